#include "settings/settings_globals.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/globals.h"
#include "data/company_context.h"
#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "runtime/expression.h"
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
    // save of them.
    {
        dbf::setDefaultFolder(root.path() / "VYR001");
        test::ScriptedUserInterface ui;
        ui.allowUnusedAnswers();
        data::SERVIDORES registry;
        ASSERT_NE(registry.N(12), nullptr);
        ASSERT_TRUE(registry.SIABIERTO(12));
        company.SOLOLECTURA = false;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(company.GRABAR(false)) << company.errorText();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
        EXPECT_FALSE(registry.SIABIERTO(12));
        registry.CERRAR();
        dbf::setDefaultFolder({});
    }
    EXPECT_FALSE(loadCompanySettings(root.path() / "VYR001", 1, "EJEMPLO").SOLOLECTURA);
    core::NDIGITOSCUENTA = 7;
}

}  // namespace
}  // namespace vyr::settings
