#include <gtest/gtest.h>

#include "account_change_company.h"
#include "accounting/account_code_rewrite.h"
#include "accounting/clpgc.h"
#include "core/globals.h"
#include "data/table_numbers.h"
#include "platform/temp_file.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;
using Ui = test::ScriptedUserInterface;

// The company of the account-change tests following the plan "PGC1990",
// with a closing templates file, a line of an extra movement and two plans
// it may change to.
class PlanChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path plans = company_.root.path() / "modelos" / "estandar" / "pgcs";
        test::writeFile(plans / "pgc2007" / "pgc.ini",
                        "[GENERAL]\r\nTITULO=Plan nuevo\r\nPENDIENTE_APLICACION=555\r\n"
                        "[CUENTAS]\r\n4400001=Clientes <nuevos> & co\r\n1000000=Capital social\r\n"
                        "[CONVERSION]\r\nPGC1990=4300001,4400001;4300002,4400001;57,;1,1\r\n"
                        "[GRUPOS]\r\nG=1\xB7"
                        "2\r\n");
        test::writeFile(plans / "pgcsin" / "pgc.ini", "[GENERAL]\r\nTITULO=Sin equivalencias\r\n");
        test::writeFile(company_.folder() / "plcierre.dat", "U=4300001\r\nX=foo\r\nC=5720000\r\n");
        data::JSERVER& lines = *company_.registry.N(data::kExapun);
        ASSERT_TRUE(lines.APPEND());
        lines.FIELDPUT("CUENTA", runtime::Value("4300001"));
        lines.FIELDPUT("AYUDA", runtime::Value("old"));
        ASSERT_TRUE(lines.COMMIT());
        settings::companySettings().PGC = "PGC1990";
    }

    // Called first by the test that wants it, before anything is read.
    void addCapital() {
        company_.addAccount("1000000", "CAPITAL");
        ASSERT_TRUE(company_.accounts().COMMIT());
    }

    std::string reportText() const {
        // Temporary files go to this process's own folder, made inside the
        // first temporary folder any test used; reports of earlier tests may
        // be there too: the newest is this test's.
        const fs::path folder = platform::instanceTempFolder(core::CARPETATMP);
        fs::path newest;
        fs::file_time_type newestTime;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".htm") continue;
            if (newest.empty() || entry.last_write_time() > newestTime) {
                newest = entry.path();
                newestTime = entry.last_write_time();
            }
        }
        return newest.empty() ? std::string() : test::readFile(newest);
    }

    test::AccountChangeCompany company_;
};

TEST_F(PlanChangeTest, ConvertsMergesRenamesAndReports) {
    addCapital();
    company_.confirmDangerous();
    company_.ui.answerChoice(0);
    CAMBIOPGC();
    EXPECT_EQ(company_.snapshot(),
              "Diario |0.0\n"
              "Diario 4400001|10.0\n"
              "Diario 4400001|-4.0\n"
              "Diario 5550000|-6.0\n"
              "Emi 4400001|7000000\n"
              "Tipoop C|430\n"
              "Tipoop X|4400001\n"
              "Clientes 4400001|/I4400001\xB7otro/Nnombre\n"
              "Cuentas 43|CLIENTES\n"
              "Cuentas 4400001|Clientes <nuevos> & co\n"
              "Cuentas 5550000|BANCO\n"
              "Cuentas 1000000|CAPITAL\n"
              "Param PTE_APLIC|5550000\n"
              "Param PYG|1290000\n"
              "Param CL_VARIOS|4400001\n"
              "Lbi 4400001|4400001|2810000\n");
    EXPECT_EQ(test::readFile(company_.folder() / "plcierre.dat"),
              "U=4400001\r\nX=foo\r\nC=5550000\r\n");
    EXPECT_EQ(test::readFile(company_.folder() / "apcuentas.dat"),
              "G\xB7"
              "1\xB7"
              "2\r\n");
    EXPECT_EQ(company_.registry.N(data::kExapun)->FIELDGET("AYUDA").asString().substr(0, 22),
              "Clientes <nuevos> & co");
    settings::RPARAMETROS back;
    back.PATH = settings::companySettings().PATH;
    back.LEER();
    EXPECT_EQ(back.PGC, "PGC2007");
    EXPECT_EQ(settings::companySettings().PGC, "PGC2007");

    const std::string report = reportText();
    EXPECT_NE(report.find("<td style=\"text-align: center;\">4300002</td>"), std::string::npos)
        << report;
    EXPECT_NE(report.find("<td>Clientes &lt;nuevos&gt; &amp; co</td>"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("<nuevos>"), std::string::npos);
    EXPECT_NE(report.find("<td style=\"text-align: center;\">5550000</td>"), std::string::npos);
    EXPECT_EQ(report.find(">43<"), std::string::npos);
    // An account that keeps its code but has another name in the plan is
    // listed with "=" and that name; its own name stays.
    EXPECT_NE(report.find("<td style=\"text-align: center;\">1000000</td>\r\n"
                          "<td style=\"text-align: center;\">=</td>\r\n"
                          "<td>Capital social</td>"),
              std::string::npos)
        << report;
    // The rows follow the chart's code order, not the order the accounts
    // were added in.
    EXPECT_LT(report.find(">1000000<"), report.find(">4300001<")) << report;
    EXPECT_LT(report.find(">4300002<"), report.find(">5720000<")) << report;
}

TEST_F(PlanChangeTest, RefusalsAndRecordingWithoutConversion) {
    const std::string original = company_.snapshot();
    {
        // No equivalence list from the company's plan.
        company_.confirmDangerous();
        company_.ui.answerChoice(1);
        CAMBIOPGC();
        EXPECT_EQ(company_.ui.texts(Ui::What::Message).back(),
                  "No se ha establecido un sistema de conversi\xF3n entre el sistema actual y el "
                  "nuevo.");
        EXPECT_EQ(settings::companySettings().PGC, "PGC1990");
    }
    {
        company_.confirmDangerous();
        company_.ui.answerChoice(std::nullopt);
        CAMBIOPGC();
    }
    {
        company_.confirmDangerous();
        company_.ui.answerChoice(2);
        CAMBIOPGC();
        EXPECT_EQ(settings::companySettings().PGC, "SINPLAN");
    }
    EXPECT_EQ(company_.snapshot(), original);
    {
        company_.confirmDangerous();
        CAMBIOPGC();
        EXPECT_NE(company_.ui.texts(Ui::What::Message).back().find("No se ha definido"),
                  std::string::npos);
    }
    // A path that is no entry of the plan list is never read as a plan.
    CLPGC plan;
    EXPECT_FALSE(
        plan.CAMBIAPLAN("PGC1990", PlanEntry{"PGC2007", (company_.folder() / "pgc.ini").string()}));
}

TEST(PlanChangeRules, ClosingTemplatesAndContacts) {
    core::NDIGITOSCUENTA = 7;
    CLPGC plan;
    plan.ACCAMBIO = {{"4300001", "4400001"}};
    EXPECT_EQ(plan.CCAMBIAPLCIERRE("U=4300001\r\nC=43\r\nX=4300001\r\nU"),
              "U=4400001\r\nC=4300000\r\nX=4300001\r\nU=\r\n");
    EXPECT_EQ(plan.CCAMBIAPLCIERRE(""), "");
    const auto code = [&](std::string_view c) { return plan.CCAMBIAUNA_(c); };
    EXPECT_EQ(convertContacts("I4300001\xB7"
                              "a\xB7"
                              "b",
                              code),
              "\r\nI4400001\xB7"
              "a\xB7"
              "b");
    EXPECT_EQ(convertContacts("I4300001\r\n\r\nN\xB7x", code), "\r\nI4300001\r\n\r\nN\xB7x");
}

}  // namespace
}  // namespace vyr::accounting
