/*
 * Checks the store of chart plans: reading a plan's description file, listing and choosing plans,
 * merging the user's adaptations and converting accounts from one plan to another. The fixture
 * gives each test its own data root, where plan() writes a description file and, if accounts are
 * given, a table beside it. adapt() stores the user's additions in the program settings, which
 * outlive a test, so TearDown blanks them. Tests that open a company through the shared company
 * settings clear its path themselves.
 */
#include "accounting/clpgc.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/settings_table.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::accounting {
namespace {

namespace fs = std::filesystem;

// A data root with chart plans under "modelos/estandar/pgcs/".
class PlanStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seven digits is the length that shorter codes are filled up to in these tests: 47
        // becomes 4700000 and 555 becomes 5550000.
        core::NDIGITOSCUENTA = 7;
        core::setFolders(dir_.path().string(), (dir_.path() / "bin").string());
    }
    void TearDown() override {
        // The keys are plan names, so a record left behind would adapt the plan of the same name
        // in a later test.
        for (const std::string& key : adaptations_) {
            settings::programSettings().ESCRIBIRCOMANDO(key, "");
        }
    }

    // The plan's "cuentas.dbf" holds `accounts`; those whose code `deleted`
    // names are marked deleted.
    fs::path plan(const std::string& folder, const std::string& ini,
                  const std::vector<std::pair<std::string, std::string>>& accounts = {},
                  const std::set<std::string>& deleted = {}) {
        const fs::path path = dir_.path() / "modelos" / "estandar" / "pgcs" / folder;
        test::writeFile(path / "pgc.ini", ini);
        // Without accounts no table is written, so such a plan has only its description file.
        if (!accounts.empty()) {
            dbf::DBSERVER::DBCREATE(path / "cuentas.dbf",
                                    {{"CUENTA", 'C', 12, 0, 0}, {"TEXTO", 'C', 60, 0, 0}});
            dbf::DBSERVER t(path / "cuentas.dbf", false);
            for (const auto& [code, name] : accounts) {
                EXPECT_TRUE(t.APPEND());
                t.FIELDPUT("CUENTA", runtime::Value(code));
                t.FIELDPUT("TEXTO", runtime::Value(name));
                if (deleted.contains(code)) {
                    EXPECT_TRUE(t.DELETE());
                }
            }
        }
        return path / "pgc.ini";
    }
    void adapt(const std::string& plan, const std::string& record) {
        // The record is stored under the plan's name, and the name is remembered for TearDown.
        settings::programSettings().ESCRIBIRCOMANDO(plan, record);
        adaptations_.push_back(plan);
    }

    test::TempDir dir_;
    std::vector<std::string> adaptations_;
};

TEST_F(PlanStoreTest, DescriptionFileRules) {
    CLPGC pgc;
    pgc.leeTexto(
        "IGNORED=before any header\r\n"
        "  [ general ]  \r\n"
        "# a comment line\r\n"
        "TITULO=  Plan 2007   # the title\r\n"
        "pendiente aplicacion=5550\r\n"
        "\tKey\tWith Tab = x\r\n"
        "ESC=a%pb%p-c%nd%te%b\r\n"
        "DUP=first\r\n"
        "DUP=second\r\n"
        "+DUP=+more\r\n"
        "EMPTY=\r\n"
        "no equals sign\r\n"
        "[CONVERSION\r\n"
        "[GENERAL]\r\n"
        "LATE=merged into GENERAL\r\n",
        false);
    // The header was written in lower case with blanks inside and outside the brackets, and is
    // still found as GENERAL.
    ASSERT_NE(pgc.DAMEBLOQUE_("GENERAL"), nullptr);
    EXPECT_EQ(pgc.GENERAL("IGNORED"), "");
    // Blanks after the equals sign belong to the value; those before the comment sign do not.
    EXPECT_EQ(pgc.GENERAL("TITULO"), "  Plan 2007");
    EXPECT_EQ(pgc.GENERAL("PENDIENTEAPLICACION"), "5550");
    // Keys lose their inner blanks and tabs and are put in capitals, while the value keeps its
    // leading blank.
    EXPECT_EQ(pgc.GENERAL("KEYWITHTAB"), " x");
    // A comment sign in a value is written as %p- and a percent sign as %p. The longer one has to
    // be recognised first, or b%p-c would give b%-c instead of b#c.
    EXPECT_EQ(pgc.GENERAL("ESC"), "a%b#c\r\nd\te ");
    // A repeated key replaces the earlier value, and a key with a plus sign adds to it: first,
    // then second, then second+more.
    EXPECT_EQ(pgc.GENERAL("DUP"), "second+more");
    EXPECT_EQ(pgc.GENERAL("LATE"), "merged into GENERAL");
    // A header without its bracket loses its own last letter.
    EXPECT_NE(pgc.DAMEBLOQUE_("CONVERSIO"), nullptr);
    // The second GENERAL header continues the existing block, so only GENERAL and CONVERSIO count.
    EXPECT_EQ(pgc.ABLOQUES.size(), 2u);

    CLPGC general;
    general.leeTexto("[CUENTAS]\nA=1\n[GENERAL]\nTITULO=T\n[CONVERSION]\nX=1\n[GENERAL]\nB=2\n",
                     true);
    // With true, reading stops at the first header after GENERAL: the block before it is kept,
    // CONVERSION is not reached and the later GENERAL adds nothing.
    EXPECT_EQ(general.V("CUENTAS", "A"), "1");
    EXPECT_EQ(general.GENERAL("TITULO"), "T");
    EXPECT_EQ(general.DAMEBLOQUE_("CONVERSION"), nullptr);
    EXPECT_EQ(general.GENERAL("B"), "");
}

TEST_F(PlanStoreTest, BlankValuesWrittenWithEscapesAreKept) {
    struct Case {
        const char* lines;
        std::optional<std::string> value;
    };
    // Whether a value is blank is decided before its escapes are decoded. Plain blanks count as no
    // value and leave an earlier one alone, whereas %b is a real blank that replaces it.
    const Case cases[] = {
        {"K=%b", " "},
        {"K=%n", "\r\n"},
        {"K=%t%b%n", "\t \r\n"},
        {"K=old\nK=%b", " "},
        {"K=a\n+K=%b%b", "a  "},
        {"K=", std::nullopt},
        {"K=    ", std::nullopt},
        {"K=old\nK=", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CLPGC pgc;
        pgc.leeTexto(std::string("[GENERAL]\n") + c.lines + "\n", false);
        // The block is asked directly, because GENERAL() answers an empty string for a key that is
        // not there and could not show the difference.
        const common::CLLL_BLOQUE* general = pgc.DAMEBLOQUE_("GENERAL");
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->V("K"), c.value);
    }
}

TEST_F(PlanStoreTest, PlanListAccountsAndAdaptation) {
    const fs::path ini =
        plan("pgc2007",
             "[GENERAL]\nTITULO=Plan 2007\n"
             "[CUENTAS]\n4300000=Clientes del plan\n"
             "[CONVERSION]\nPGC1990=43,43\n",
             {{"43", "Clientes"}, {"6000000", "Borrada"}, {"5720000", "Bancos"}}, {"6000000"});
    plan("pgcpymes", "[GENERAL]\nTITULO=Pymes\n[CONVERSION]\nPGC1990=1,1\nPGC2007=2,2\n");
    plan("otro", "[GENERAL]\nTITULO=Not a plan\n");

    // Names come in capitals, the folder "otro" is left out because its name does not start with
    // pgc, and the entry for no plan closes the list.
    const auto list = CLPGC::ALEELISTA(true);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "PGC2007");
    EXPECT_EQ(list[1].name, "PGCPYMES");
    EXPECT_EQ(list[2], (PlanEntry{"SINPLAN", ""}));

    // C introduces the user's accounts and E the equivalences, the two parts separated by the \xB7
    // character. The literal is split after it because E57 are hexadecimal digits too and would be
    // read as part of the escape.
    adapt("PGC2007",
          "C4300001,Cliente propio;47,Hacienda\xB7"
          "E57,572");
    adapt("PGCPYMES", "E1,2");
    CLPGC pgc;
    ASSERT_TRUE(pgc.LEEPGC_("pgc2007"));
    // CUENTAS comes first among the blocks although the file starts with GENERAL.
    EXPECT_EQ(pgc.ABLOQUES.front().NOMBRE, "CUENTAS");
    // A record deleted in the plan's table is no plan account.
    const auto accounts = pgc.LISTACUENTAS_();
    // One account comes from the description file, one from the table and two from the user. The
    // heading 43 in the table gives no entry of its own, while the user's 47 is filled up to
    // 4700000.
    ASSERT_EQ(accounts.size(), 4u);
    EXPECT_EQ(accounts[0], (std::pair<std::string, std::string>{"4300000", "Clientes del plan"}));
    EXPECT_EQ(accounts[1].first, "5720000");
    EXPECT_EQ(accounts[2], (std::pair<std::string, std::string>{"4300001", "Cliente propio"}));
    EXPECT_EQ(accounts[3], (std::pair<std::string, std::string>{"4700000", "Hacienda"}));
    // The user's equivalence is joined to the plan's with a semicolon, as this plan has a single
    // CONVERSION entry.
    EXPECT_EQ(pgc.V("CONVERSION", "PGC1990"), "43,43;57,572");

    // Two CONVERSION entries: the user's equivalences stay out.
    ASSERT_TRUE(pgc.LEEPGC_("PGCPYMES"));
    EXPECT_EQ(pgc.V("CONVERSION", "PGC1990"), "1,1");

    // Only paths of the plan list are read.
    CLPGC other;
    EXPECT_FALSE(other.LEEFICHERO_("PGC2007", (dir_.path() / "otro" / "pgc.ini").string(), false));
    EXPECT_FALSE(other.LEEFICHERO_("OTRO", ini.string(), false));
    EXPECT_FALSE(other.LEEPGC_("../pgc2007"));
    // The refused reads must not leave blocks behind in the object.
    EXPECT_TRUE(other.ABLOQUES.empty());

    EXPECT_EQ(pgc.TITULO("pgcpymes"), "Pymes");
    EXPECT_EQ(pgc.TITULO("sinplan"), "Sin plan contable asociado");
    // A plan that is not installed gets the same title as having no plan, even though PGC1990 is
    // named as a source of equivalences.
    EXPECT_EQ(pgc.TITULO("PGC1990"), "Sin plan contable asociado");
}

TEST_F(PlanStoreTest, ChoosingAPlan) {
    plan("pgc2007",
         "[GENERAL]\nTITULO=Plan 2007\n[CONVERSION]\nPGC1990=4,4\n[GRUPOS]\nG1=a\nG2=b\n");
    plan("pgcz", "[CUENTAS]\n1=x\n");
    test::ScriptedUserInterface ui;
    // The answers are used in order: item 1 is the closing entry for no plan, item 0 is PGC2007,
    // and the last one cancels.
    ui.answerChoice(1).answerChoice(0).answerChoice(std::nullopt);
    CLPGC pgc;
    // The plan without GENERAL ends the list before it: the last item is
    // the second.
    EXPECT_EQ(pgc.ELIGEUNO(), (PlanEntry{"SINPLAN", ""}));
    EXPECT_EQ(pgc.ELIGEUNO()->name, "PGC2007");
    EXPECT_EQ(pgc.ELIGEUNO(), std::nullopt);

    // The cancelled choice leaves the plan chosen before it in place; the equivalence and the
    // groups below are those of PGC2007.
    const auto choice = pgc.ELIGEUNOCONVERSION();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->from, "PGC1990");
    EXPECT_EQ(pgc.CGENERAGRUPOSTMP(),
              "G1\xB7"
              "a\r\nG2\xB7"
              "b\r\n");

    // The company's groups file is replaced whole.
    const fs::path company = dir_.path() / "VYR001";
    test::writeFile(company / "apcuentas.dat", "old groups\r\n");
    settings::companySettings().PATH = company.string() + "/";
    EXPECT_TRUE(pgc.CGENERAGRUPOS());
    // The shared path is cleared before the results are compared, and the comparison uses the
    // local folder.
    settings::companySettings().PATH.clear();
    EXPECT_EQ(test::readFile(company / "apcuentas.dat"), pgc.CGENERAGRUPOSTMP());
    EXPECT_FALSE(fs::exists(company / "apcuentas.dat.nuevo"));
}

TEST_F(PlanStoreTest, PlanOfACompanyAndTheCheckAtOpening) {
    plan("pgc2007", "[GENERAL]\nTITULO=Plan 2007\n");
    fs::create_directories(dir_.path() / "VYR002");
    fs::create_directories(dir_.path() / "base");
    settings::writeSettingsTable(dir_.path() / "VYR002" / "PARAM.dbf",
                                 {{"DIGITOS_CUENTA", "7"}, {"PGC", "PGC2007"}});
    settings::writeSettingsTable(dir_.path() / "base" / "PARAM.dbf", {{"EMPRESA", "x"}});
    // Company 2 has its plan recorded. The base table has no PGC row and 0 gives an empty name,
    // while company 4 has no folder and gives SINPLAN.
    EXPECT_EQ(PGCEMPRESA(2), "PGC2007");
    EXPECT_EQ(PGCEMPRESA(0), "");
    EXPECT_EQ(PGCEMPRESA(4), "SINPLAN");

    // The open company records no plan yet: the user is told and chooses.
    settings::RPARAMETROS& company = settings::companySettings();
    const fs::path folder = dir_.path() / "VYR003";
    fs::create_directories(folder);
    company.PATH = folder.string() + "/";
    company.NUMEMPRESA = 3;
    company.PGC.clear();
    test::ScriptedUserInterface ui;
    ui.answerChoice(0);
    MIRAPGC();
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_EQ(company.PGC, "PGC2007");
    EXPECT_EQ(PGCEMPRESA(3), "PGC2007");
    // Company 3 is no longer the open one, so its plan can now only come from its own table. This
    // shows that MIRAPGC saved the choice and did not just keep it in memory.
    company.NUMEMPRESA = 0;
    EXPECT_EQ(PGCEMPRESA(3), "PGC2007");
    // A plan that is recorded asks nothing.
    MIRAPGC();
    company.PATH.clear();
    company.PGC.clear();
}

TEST_F(PlanStoreTest, ConvertingRowsFromAnotherPlan) {
    plan("pgc2007",
         "[GENERAL]\nTITULO=Plan 2007\nPENDIENTE_APLICACION=555\n"
         "[CONVERSION]\nPGC1990=43,44;57,\n",
         {{"4400001", "Clientes nuevos"}});
    // The columns passed below count from 1: the code is in column 1, index 0 here, and the name
    // in column 3, index 2.
    std::vector<runtime::Array> rows{
        {runtime::Value("4300001"), runtime::Value("x"), runtime::Value("old name")},
        {runtime::Value("5720000"), runtime::Value("x"), runtime::Value("bank")},
        {runtime::Value("1000000"), runtime::Value("x"), runtime::Value("capital")},
    };
    CLPGC pgc;
    // Nothing is converted between a plan and itself, from no plan, or from a plan for which the
    // target has no equivalences.
    EXPECT_FALSE(pgc.CONVERSIONCUENTAS("PGC2007", "PGC2007", rows, 1, 3));
    EXPECT_FALSE(pgc.CONVERSIONCUENTAS("SINPLAN", "PGC2007", rows, 1, 3));
    EXPECT_FALSE(pgc.CONVERSIONCUENTAS("PGC2000", "PGC2007", rows, 1, 3));
    ASSERT_TRUE(pgc.CONVERSIONCUENTAS("pgc1990", "PGC2007", rows, 1, 3));
    // The equivalence 43,44 changes only the start of the code, so 4300001 becomes 4400001. The
    // target plan knows that account, and its name replaces the old one.
    EXPECT_EQ(rows[0][0].asString(), "4400001");
    EXPECT_EQ(rows[0][2].asString(), "Clientes nuevos");
    // The equivalence for 57 has no target, so the account goes to the pending one, 555 filled up
    // to seven digits. The plan has no name for it, so the row keeps "bank".
    EXPECT_EQ(rows[1][0].asString(), "5550000");
    EXPECT_EQ(rows[1][2].asString(), "bank");
    EXPECT_EQ(rows[2][0].asString(), "1000000");
    // Only the two changed codes are recorded; 1000000 matches no equivalence and stays as it was.
    ASSERT_EQ(pgc.ACCAMBIO.size(), 2u);
    // An eight-digit code is brought to the seven digits in use as well as converted, and an empty
    // one stays empty.
    EXPECT_EQ(pgc.CCAMBIAUNA_("43000010"), "4400001");
    EXPECT_EQ(pgc.CCAMBIAUNA_(""), "");
}

}  // namespace
}  // namespace vyr::accounting
