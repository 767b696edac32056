#include "shell/regeneration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "dbf/driver_settings.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "shell/company_maintenance.h"
#include "shell_root.h"
#include "support/dbfread.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

// Company 1 open; its banks table is of an older layout (a field the model
// dropped, a field the model added missing) and holds one bank; its table
// of activities is missing.
class Regeneration : public ::testing::Test, protected test::ShellRoot {
protected:
    Regeneration() : saved_(companyMaintenanceServices()) {
        addCompany(1, "UNO");
        for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
            fs::remove(company(1) / ("Bancos" + std::string(ext)));
            fs::remove(company(1) / ("Actividad" + std::string(ext)));
        }
        dbf::DBSERVER::DBCREATE(
            company(1) / "Bancos.dbf",
            {{"NUMERO", 'N', 3, 0}, {"NOMBRE", 'C', 40, 0}, {"VIEJO", 'C', 5, 0}});
        dbf::DBSERVER banks(company(1) / "Bancos.dbf", false);
        EXPECT_TRUE(banks.APPEND());
        banks.FIELDPUT("NUMERO", 2);
        banks.FIELDPUT("NOMBRE", "SEGUNDO");
        banks.FIELDPUT("VIEJO", "x");
        banks.CLOSE();
        settings::loadProgramSettings(root());
        settings::loadCompanySettings(company(1), 1, "UNO");
        dbf::setDefaultFolder(company(1));
        host.SIGUE = [this] { calls.push_back("SIGUE"); };
        companyMaintenanceServices().RECSALDOTODOSBANCOS = [this] { calls.push_back("SALDOS"); };
        companyMaintenanceServices().VTOS_REHAZ = [this] { calls.push_back("REHAZ"); };
    }
    ~Regeneration() {
        companyMaintenanceServices() = saved_;
        settings::closeCompanySettings();
    }

    std::string bankFields() {
        return test::readWithDbfread(company(1) / "Bancos.dbf",
                                     "print(','.join(table.field_names))");
    }

    ShellHost host;
    std::vector<std::string> calls;

private:
    CompanyMaintenanceServices saved_;
};

TEST_F(Regeneration, TablesTakeTheModelsStructureAndKeepTheirRecords) {
    // Left pointing at the shared format tables by earlier work.
    core::PONGSITUACION(core::CARPETACOMUN);
    EXPECT_EQ(REGENERARTODO(host, false), WorkEnd::Done);
    EXPECT_EQ(core::DAMEGSITUACION(), "") << "the format tables are the company's again";
    const std::string fields = bankFields();
    EXPECT_EQ(fields.find("VIEJO"), std::string::npos) << fields;
    EXPECT_NE(fields.find("SUCURSAL"), std::string::npos) << fields;
    EXPECT_EQ(test::readWithDbfread(company(1) / "Bancos.dbf",
                                    "for r in table: print(int(r['NUMERO']), r['NOMBRE'].strip())"),
              "2 SEGUNDO\n");
    EXPECT_TRUE(fs::exists(company(1) / "Bancos.cdx"));
    EXPECT_TRUE(fs::exists(company(1) / "Actividad.dbf")) << "a model the company lacked";
    EXPECT_FALSE(fs::exists(company(1) / "Actividad.cdx")) << "it declares no order";
    EXPECT_FALSE(fs::exists(company(1) / "reindex.dat"));
    EXPECT_TRUE(ui.texts(What::Ask).empty());
    // The entries and due dates each end with their own reset; the run adds none.
    EXPECT_EQ(calls, (std::vector<std::string>{"SALDOS", "SIGUE", "SIGUE", "REHAZ"}));
}

TEST_F(Regeneration, AFailureBeforeTheSwapLeavesTheCompanyAsItWas) {
    std::ofstream(folder("Modelos") / "Roto.dbf") << "not a table";
    EXPECT_EQ(REGENERARTODO(host, false), WorkEnd::NothingChanged);
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_NE(bankFields().find("VIEJO"), std::string::npos);
    EXPECT_FALSE(fs::exists(company(1) / "Actividad.dbf"));
    EXPECT_FALSE(fs::exists(company(1) / "reindex.dat"));
    for (const auto& entry : fs::directory_iterator(company(1)))
        EXPECT_NE(entry.path().filename().string().rfind(".regenera", 0), 0u) << entry.path();
    EXPECT_TRUE(calls.empty());
}

TEST_F(Regeneration, TheMenuRoadNeedsTheRiskWarningsAdministrator) {
    EXPECT_EQ(REGENERARTODO(host), WorkEnd::NothingChanged);
    EXPECT_NE(bankFields().find("VIEJO"), std::string::npos);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Regeneration, AReadOnlyCompanyIsNotTouched) {
    settings::companySettings().SOLOLECTURA = true;
    EXPECT_EQ(REGENERARTODO(host, false), WorkEnd::NothingChanged);
    EXPECT_NE(bankFields().find("VIEJO"), std::string::npos);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace vyr::shell
