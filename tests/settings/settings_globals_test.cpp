#include "settings/settings_globals.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"

#include <gtest/gtest.h>

#include "common/company_settings.h"
#include "common/csv.h"
#include "common/data_guards.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/company_context.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/driver_settings.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/expression.h"
#include "settings/settings_table.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

void storeKeys(const fs::path& file,
               std::initializer_list<std::pair<const char*, const char*>> keys) {
    BASEPARAMETROS s(0, "_G");
    s.setTableFile(file);
    s.LEERCOMANDOS();
    for (const auto& [k, v] : keys) s.ESCRIBIRCOMANDO(k, v);
    ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
}

// A data root as the start finds it: the program-wide settings in "Comun"
// and company 001 with its own settings.
TEST(StartSettingsTest, BothObjectsAreReadAndTheTableLayerFollowsThem) {
    test::TempDir root;
    fs::create_directories(root.path() / "Comun");
    fs::create_directories(root.path() / "VYR001");
    core::setFolders(root.path().string(), (root.path() / "bin").string());
    storeKeys(root.path() / "Comun" / "Pargen.dbf", {{"SIGLO", "S"}, {"SILOCKANTIGUO", "S"}});
    storeKeys(root.path() / "VYR001" / "Param.dbf",
              {{"EN_EUROS", "E"}, {"SOLO_LECTURA", "S"}, {"DIGITOS_CUENTA", "9"}});

    RPARGEN& general = loadProgramSettings(root.path());
    EXPECT_TRUE(general.SIGLO);
    EXPECT_TRUE(runtime::Expression::settings().century);
    RPARAMETROS& company = loadCompanySettings(root.path() / "VYR001", 1, "EJEMPLO");
    EXPECT_EQ(&company, &companySettings());
    EXPECT_TRUE(company.ENEUROS);
    EXPECT_EQ(company.NUMEMPRESA, 1u);
    EXPECT_EQ(core::NDIGITOSCUENTA, 9);

    data::CompanyContext& context = data::companyContext();
    EXPECT_EQ(context.PATH(), (root.path() / "VYR001").string() + "/");
    EXPECT_EQ(context.EMPRESA(), "EJEMPLO");
    EXPECT_TRUE(context.SOLOLECTURA());
    EXPECT_EQ(context.DECIMALES(), 2);
    EXPECT_TRUE(context.SILOCKANTIGUO());

    // The registry holding the company settings table does not hold off a
    // save of them. Nothing else runs here to let go of the table, so a save
    // or a reading that waited for it would end in failure, which the results
    // below show.
    {
        dbf::setDefaultFolder(root.path() / "VYR001");
        test::ScriptedUserInterface ui;
        ui.allowUnusedAnswers();
        data::SERVIDORES registry;
        ASSERT_NE(registry.N(data::kParametros), nullptr);
        ASSERT_TRUE(registry.SIABIERTO(data::kParametros));
        company.SOLOLECTURA = false;
        EXPECT_TRUE(company.GRABAR(false)) << company.errorText();
        EXPECT_FALSE(registry.SIABIERTO(data::kParametros));
        registry.CERRAR();
        dbf::setDefaultFolder({});
    }
    EXPECT_FALSE(loadCompanySettings(root.path() / "VYR001", 1, "EJEMPLO").SOLOLECTURA);
    // Nor does it, holding the table exclusively, hold off a reading of them.
    {
        dbf::setDefaultFolder(root.path() / "VYR001");
        dbf::setExclusiveDefault(true);
        data::SERVIDORES registry;
        ASSERT_NE(registry.N(data::kParametros), nullptr);
        dbf::setExclusiveDefault(false);
        core::NDIGITOSCUENTA = 7;
        company.LEER();
        EXPECT_TRUE(company.ENEUROS);
        EXPECT_EQ(core::NDIGITOSCUENTA, 9);
        EXPECT_EQ(company.VALORCOMANDO("EN_EUROS"), "E");
        registry.CERRAR();
        dbf::setDefaultFolder({});
    }
    core::NDIGITOSCUENTA = 7;
}

// A read-only company kept in pesetas with accounting limits and a default
// series of its own: every layer below reads it once its settings are
// loaded, and the lower layers' own answers again once it is closed.
// A file chooser opens in the folder the user last took a file of that kind
// from, also after the program starts again: the folder is written with the
// program-wide settings.
TEST(StartSettingsTest, FileChoosersRememberTheirFolderInTheProgramSettings) {
    test::TempDir root;
    fs::create_directories(root.path() / "Comun");
    fs::create_directories(root.path() / "fotos");
    core::setFolders(root.path().string(), (root.path() / "bin").string());
    loadProgramSettings(root.path());
    const std::string chosen = platform::storedPath(root.path() / "fotos" / "alta.csv");
    {
        test::ScriptedUserInterface ui;
        ui.answerFile(chosen);
        EXPECT_EQ(common::CPIDEFICHERODIR("Fichero a importar", "DIRCSVIMPORTAR", {}, "", false),
                  chosen);
    }
    const std::string folder = platform::FILEPATH(chosen);
    BASEPARAMETROS stored(0, "_G");
    stored.setTableFile(root.path() / "Comun" / "Pargen.dbf");
    stored.LEERCOMANDOS();
    EXPECT_EQ(stored.VALORCOMANDO("DIRCSVIMPORTAR"), folder);
    loadProgramSettings(root.path());
    {
        test::ScriptedUserInterface ui;
        ui.answerFile(std::nullopt);
        EXPECT_EQ(common::CPIDEFICHERODIR("Fichero a importar", "DIRCSVIMPORTAR", {}, "", false),
                  "");
        EXPECT_EQ(ui.lastFileRequest().folder, folder);
    }
    programSettings().ESCRIBIRCOMANDO("DIRCSVIMPORTAR", "");
}

TEST(StartSettingsTest, LowerLayersReadTheLoadedCompanyUntilItCloses) {
    test::TempDir root;
    fs::create_directories(root.path() / "VYR002");
    const std::string sep = kSeparadorTexto;
    storeKeys(root.path() / "VYR002" / "Param.dbf",
              {{"EN_EUROS", "P"},
               {"SOLO_LECTURA", "S"},
               {"FECHA_INICIO", "01/01/2024"},
               {"FECHA_FINAL", "31/12/2024"},
               {"NUMEXT_0", ("Normal" + sep + "{EXTRA}" + sep + "N").c_str()},
               {"NUMEXT_B", ("Segunda" + sep + "B-{EXTRA}" + sep + "S").c_str()}});
    const std::string folder = (root.path() / "VYR002").string() + "/";

    loadCompanySettings(root.path() / "VYR002", 2, "PESETAS");
    const common::CompanySettings& shared = common::companySettings();
    data::CompanyContext& context = data::companyContext();
    for (const common::CompanySettings* seen :
         {&shared, static_cast<const common::CompanySettings*>(&context)}) {
        SCOPED_TRACE(seen == &shared ? "common" : "data");
        EXPECT_EQ(seen->NUMEMPRESA(), 2);
        EXPECT_EQ(seen->PATH(), folder);
        EXPECT_TRUE(seen->SOLOLECTURA());
        EXPECT_EQ(seen->FECHAINICIO(), runtime::Date::fromYmd(2024, 1, 1));
        EXPECT_EQ(seen->FECHAFINAL(), runtime::Date::fromYmd(2024, 12, 31));
        EXPECT_EQ(seen->TIPONUMDEFECTO(7), "B");
        EXPECT_EQ(seen->TIPONUMDEFECTO(4), "0");
        EXPECT_EQ(seen->DECIMALES(), 0);
        EXPECT_FALSE(seen->ENEUROS());
    }
    EXPECT_EQ(context.EMPRESA(), "PESETAS");

    {
        test::ScriptedUserInterface ui;
        EXPECT_FALSE(common::NOSOLOLECTURA());
        EXPECT_TRUE(common::CONTROLFECHACONTABLE(runtime::Date::fromYmd(2024, 12, 31)));
        EXPECT_FALSE(common::CONTROLFECHACONTABLE(runtime::Date::fromYmd(2025, 1, 1)));
        auto shown = ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[0].find("SOLO LECTURA"), std::string::npos) << shown[0];
        EXPECT_NE(shown[1].find("31/12/"), std::string::npos) << shown[1];
    }

    closeCompanySettings();
    EXPECT_TRUE(companySettings().PATH.empty());
    for (const common::CompanySettings* seen :
         {&common::companySettings(),
          static_cast<const common::CompanySettings*>(&data::companyContext())}) {
        EXPECT_EQ(seen->NUMEMPRESA(), core::openCompanyNumber());
        EXPECT_EQ(seen->PATH(), core::openCompanyFolder());
        EXPECT_FALSE(seen->SOLOLECTURA());
        EXPECT_TRUE(seen->FECHAFINAL().empty());
        EXPECT_EQ(seen->TIPONUMDEFECTO(7), "0");
        EXPECT_EQ(seen->DECIMALES(), 2);
        EXPECT_TRUE(seen->ENEUROS());
    }
    EXPECT_TRUE(common::NOSOLOLECTURA());

    // Settings installed over the adapter are not the closing's to take out.
    loadCompanySettings(root.path() / "VYR002", 2, "PESETAS");
    const common::CompanySettings other;
    common::installCompanySettings(&other);
    closeCompanySettings();
    EXPECT_EQ(&common::companySettings(), &other);
    common::installCompanySettings(nullptr);
}

}  // namespace
}  // namespace vyr::settings
