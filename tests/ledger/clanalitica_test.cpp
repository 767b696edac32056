/*
 * Checks how allocation rows become amounts per activity, for list cells, printed columns and
 * windows in other folders. A key ACT_n asks for activity n, and ACT_0 in a cell for the part of
 * the given total that no activity takes. LEEDLV holds the rows of the last document, so tests add
 * rows between two reads to tell held rows from fresh ones. The root folder, the open company, the
 * analytic switch and the installed services are global, so SetUp() and TearDown() set and put
 * them back around each test.
 */
#include "ledger/clanalitica.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/models.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::ledger {
namespace {

class Analytic : public ::testing::Test {
protected:
    void SetUp() override {
        // Company folders are looked up under this root, so it points into the fixture's own
        // folder, and company 1 is made the open one.
        previousRoot_ = core::CARPETARAIZ;
        core::CARPETARAIZ = f.root.path().string() + "/";
        settings::companySettings().NUMEMPRESA = 1;
    }
    void TearDown() override {
        // Tests turn the switch on or install services midway; leaving them set would change the
        // tests that run later in the same process.
        settings::programSettings().SIANALITICA = false;
        settings::companySettings().NUMEMPRESA = 0;
        core::CARPETARAIZ = previousRoot_;
        accounting::journalPrintServices() = {};
    }

    data::FACTIVIDAD& activities() { return *f.registry.N<data::FACTIVIDAD>(data::kActividades); }
    data::FANALITICA& allocations() { return *f.registry.N<data::FANALITICA>(data::kAnalitica); }

    void addActivity(double number, const std::string& name, const std::string& label = "",
                     const std::string& active = "S") {
        auto& t = activities();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.NOMBRE(name);
        t.ETIQUETA(label);
        t.ACTIVA(active);
    }
    void allocate(const std::string& kind, double number, const std::string& account,
                  double activity, double amount) {
        auto& t = allocations();
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.CUENTA(account);
        t.ACTIVIDAD(activity);
        t.IMPORTE(amount);
    }
    // The document of the worked example: account A 100.00 to activity 3
    // and 25.50 to 1, account B 40.00 to 3.
    void example(const std::string& kind = "E", double number = 7) {
        // Activity 3 gets 140.00 over two accounts and activity 1 gets 25.50, 165.50 in all.
        allocate(kind, number, "6000000", 3, 100.00);
        allocate(kind, number, "6000000", 1, 25.50);
        allocate(kind, number, "4000000", 3, 40.00);
    }

    test::JournalFixture f;
    std::string previousRoot_;
};

TEST_F(Analytic, AllocationAccountReadsCutToTheDigitsAndEqualWritesChangeNothing) {
    allocate("E", 1, "600000012345", 1, 10);
    auto& t = allocations();
    EXPECT_EQ(t.CUENTA(), "6000000");
    ASSERT_TRUE(t.COMMIT());
    t.LW = false;
    // The same digits with three blanks more and the same amount 10 are no change; 10.5 below is
    // one.
    t.CUENTA("600000012345   ");
    t.IMPORTE(10);
    EXPECT_FALSE(t.LW) << "texts compare without trailing blanks, numbers by value";
    t.IMPORTE(10.5);
    EXPECT_TRUE(t.LW);
}

TEST_F(Analytic, ActivitiesOfferedAreNamedAndNumberedOneToNinetyNineInRecordOrder) {
    // Offered although its mark is N. The 0, the -2, the blank name and the 100 are dropped, and 5
    // stays ahead of 2 because the records are not sorted.
    addActivity(5, "OBRAS", "", "N");
    addActivity(0, "CERO");
    addActivity(-2, "NEGATIVA");
    addActivity(3, "");
    addActivity(100, "CIEN");
    addActivity(2, "TIENDA", "TDA");
    std::vector<std::string> names;
    for (const Activity& a : LEEACTIVIDADES()) names.push_back(a.nombre.substr(0, 6));
    EXPECT_EQ(names, (std::vector<std::string>{"OBRAS ", "TIENDA"}));

    // A list window may stand on the table: its record stays.
    activities().GOTO(3);
    LEEACTIVIDADES();
    EXPECT_EQ(activities().RECNO(), 3u);
}

TEST_F(Analytic, AnotherCompanysTablesAreReadFromItsFolder) {
    const auto other = f.root.path() / "VYR002";
    data::makeModels(other);
    {
        // The block ends both table objects before the routines read the same files.
        data::JSERVER table(other / "Actividad.dbf");
        ASSERT_TRUE(table.APPEND());
        table.FIELDPUT("NUMERO", runtime::Value(4.0));
        table.FIELDPUT("NOMBRE", runtime::Value("AJENA"));
        data::JSERVER rows(other / "Analitica.dbf");
        // Appended out of order: 7000000, then 6000000 with activity 9 before 1, so the sorted
        // result must come from the key.
        for (auto [account, activity] :
             {std::pair{"7000000", 2.0}, {"6000000", 9.0}, {"6000000", 1.0}}) {
            ASSERT_TRUE(rows.APPEND());
            rows.FIELDPUT("TIPO", runtime::Value("R"));
            rows.FIELDPUT("NUMERO", runtime::Value(3.0));
            rows.FIELDPUT("CUENTA", runtime::Value(account));
            rows.FIELDPUT("ACTIVIDAD", runtime::Value(activity));
        }
        ASSERT_TRUE(rows.APPEND());
        rows.FIELDPUT("TIPO", runtime::Value("E"));
        rows.FIELDPUT("NUMERO", runtime::Value(3.0));
    }
    addActivity(1, "PROPIA");
    // The open company has its own document R 3; it must not mix with that of company 2.
    allocate("R", 3, "5720000", 1, 1);

    ASSERT_EQ(LEEACTIVIDADES(2).size(), 1u);
    EXPECT_EQ(LEEACTIVIDADES(2)[0].nombre.substr(0, 5), "AJENA");
    std::vector<std::string> rows;
    for (const Allocation& a : LEEDATOSACTIVIDAD(2, "R", 3))
        rows.push_back(a.cuenta.substr(0, 7) + runtime::str(a.actividad, 2));
    EXPECT_EQ(rows, (std::vector<std::string>{"6000000 1", "6000000 9", "7000000 2"}))
        << "in the order of the allocations' key";
    ASSERT_EQ(LEEDATOSACTIVIDAD(1, "R", 3).size(), 1u) << "the open company's own table";
    EXPECT_EQ(LEEDATOSACTIVIDAD(1, "R", 3)[0].cuenta.substr(0, 7), "5720000");
}

// The worked example: LEEDLV sums every account, LEEDLVEXT one; "ACT_0" is
// what the total leaves unallocated.
TEST_F(Analytic, AmountsOfAnActivityAndTheUnallocatedPart) {
    example();
    // Rows of another number and of another kind; a sum that included either would be 999 too
    // high.
    allocate("E", 8, "6000000", 3, 999);
    allocate("R", 7, "6000000", 3, 999);
    CLANALITICA reader("E");
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_3", "", 0), 140.00);
    // 200 less the 165.50 allocated on both accounts leaves 34.50; the 150 below is set only
    // against the 125.50 of account 6000000 and leaves 24.50.
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_0", "", 200), 34.50);
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_2", "", 0), 0.0);
    EXPECT_DOUBLE_EQ(reader.LEEDLVEXT("E", 7, "6000000", "ACT_3", 0), 100.00);
    EXPECT_DOUBLE_EQ(reader.LEEDLVEXT("E", 7, "6000000", "ACT_0", 150), 24.50);
    EXPECT_DOUBLE_EQ(reader.LEEDLVEXT("E", 7, "6", "ACT_3", 0), 100.00)
        << "accounts compare in their normal form";
    CLANALITICA none("E");
    EXPECT_DOUBLE_EQ(none.LEEDLV(99, "ACT_0", "", 80), 80.0) << "a document without rows";
}

TEST_F(Analytic, ADocumentIsReadOnceUntilReset) {
    example();
    CLANALITICA reader("E");
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_1", "", 0), 25.50);
    // Appended after the read, so it counts only once RESET() drops the held rows: 25.50 + 4.50 =
    // 30.00.
    allocate("E", 7, "6000000", 1, 4.50);
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_1", "", 0), 25.50) << "held rows";
    reader.RESET();
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_1", "", 0), 30.00);
}

TEST_F(Analytic, AnEmptyKindKeepsTheKindForLeedlvButNotForLeedlvext) {
    example("X", 7);
    CLANALITICA reader("X");
    // The empty kind falls back on the X given to the constructor.
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_3", "", 0), 140.00);
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_3", "E", 0), 0.0) << "another kind reads again";
    EXPECT_DOUBLE_EQ(reader.LEEDLV(7, "ACT_3", "X", 0), 140.00);
    // Here the empty kind is taken as it stands and matches no row.
    EXPECT_DOUBLE_EQ(reader.LEEDLVEXT("", 7, "6000000", "ACT_3", 0), 0.0);
}

TEST_F(Analytic, FilmiraTellsWhetherADocumentUsesAnyOfTheActivities) {
    example();
    CLANALITICA reader("E");
    // One match is enough: 1 is used, 5 is not.
    EXPECT_TRUE(reader.FILMIRA(7, {5, 1}));
    EXPECT_FALSE(reader.FILMIRA(7, {2}));
    EXPECT_FALSE(reader.FILMIRA(7, {}));
    EXPECT_FALSE(reader.FILMIRA(8, {1, 3}));
    allocate("E", 8, "6000000", 2, 1);
    EXPECT_TRUE(reader.FILMIRA(8, {2})) << "reads at every call";
}

// Every allocation of the document on the old account follows the party's
// new one, whatever activity it goes to; other accounts and documents stay.
TEST_F(Analytic, AChangedPartyAccountMovesEveryRowOfThatAccount) {
    allocate("E", 7, "4300001", 1, 60);
    allocate("E", 7, "4300001", 2, 40);
    allocate("E", 7, "7000000", 1, 10);
    allocate("E", 7, "4300001", 3, 5);
    allocate("E", 9, "4300001", 1, 10);
    // The old account matches despite its blanks, and the new one is cut to seven digits, 43000020
    // to 4300002.
    ANALITICACAMBIACUENTA("E", 7, "4300001     ", "43000020");
    // The row on 7000000 stands between matching ones, so the change has to go on past it to reach
    // the fourth row.
    const std::vector<std::string> changed{"7|4300002|1", "7|4300002|2", "7|7000000|1",
                                           "7|4300002|3", "9|4300001|1"};
    EXPECT_EQ(test::readTableRows(allocations(), "NUMERO,CUENTA,ACTIVIDAD"), changed);
    ANALITICACAMBIACUENTA("E", 5, "4300001", "4300002");
    ANALITICACAMBIACUENTA("R", 9, "4300001", "4300002");
    EXPECT_EQ(test::readTableRows(allocations(), "NUMERO,CUENTA,ACTIVIDAD"), changed)
        << "documents without rows change nothing";
}

TEST_F(Analytic, ListColumnsTakeTheLabelFirstAndPrintedColumnsTheName) {
    addActivity(1, "ALMACEN CENTRAL", "ALM");
    addActivity(2, "TIENDA");
    std::vector<accounting::ActivityColumn> columns;
    // Activity 2 has no label and falls back on its name; true adds the column for the unallocated
    // part.
    CLANALITICA("E").PONETIQUETASDLV(columns, true);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].key, "ACT_1");
    EXPECT_EQ(columns[0].caption, "ALM");
    EXPECT_EQ(columns[1].caption, "TIENDA");
    EXPECT_EQ(columns[2].key, "ACT_0");
    EXPECT_EQ(columns[2].caption, "Sin repartir");

    std::vector<printing::CLCOLREPORT> printed;
    ANALITICA_MASCOL(printed, true, true);
    EXPECT_TRUE(printed.empty()) << "analytic accounting is off";
    settings::programSettings().SIANALITICA = true;
    // The first flag adds the ACT_0 column, giving 2 + 1 = 3, and the second makes the activity
    // columns totalled.
    ANALITICA_MASCOL(printed, true, false);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].CCABECERA, "ALMACEN CENTRAL");
    EXPECT_EQ(printed[0].CDESCRIPCION.substr(0, 23), "ACTIV.: ALMACEN CENTRAL");
    EXPECT_EQ(printed[0].SCLAVE.name(), "ACT_1");
    EXPECT_EQ(printed[2].CDESCRIPCION, "ACTIV.:Sin repartir");
    for (const printing::CLCOLREPORT& c : printed) {
        EXPECT_FALSE(c.SICAMPO);
        EXPECT_FALSE(c.SIPORDEFECTO);
        EXPECT_FALSE(c.totalled());
        EXPECT_EQ(c.SISUMABLE, 2);
        EXPECT_EQ(c.NDECIMALES, -1);
    }
    printed.clear();
    ANALITICA_MASCOL(printed, false, true);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(printed[0].totalled());
}

// The printed invoice lists read each invoice's rows once and sum them per
// column; with analytic accounting off nothing is read and every sum is 0.
TEST_F(Analytic, PrintedListsReadADocumentOnceAndSumItsActivities) {
    example("E", 7);
    allocate("E", 8, "6000000", 3, 5);
    // Skipped while the switch is off, so turning it on afterwards finds an empty list.
    ANALITICA_LEE("E", 7);
    EXPECT_DOUBLE_EQ(ANALITICA_SUMA("ACT_3"), 0.0);
    settings::programSettings().SIANALITICA = true;
    EXPECT_DOUBLE_EQ(ANALITICA_SUMA("ACT_3"), 0.0) << "nothing was read while off";
    ANALITICA_LEE("E", 7);
    allocate("E", 7, "6000000", 3, 1000);
    EXPECT_DOUBLE_EQ(ANALITICA_SUMA("ACT_3"), 140.00) << "the rows read";
    EXPECT_DOUBLE_EQ(ANALITICA_SUMA("ACT_1"), 25.50);
    // No total is passed here, so ACT_0 sums the rows of activity 0, of which there are none, and
    // not a remainder.
    EXPECT_DOUBLE_EQ(ANALITICA_SUMA("ACT_0"), 0.0);
    ANALITICA_LEE("E", 8);
    EXPECT_DOUBLE_EQ(ANALITICA_SUMA("ACT_3"), 5.0);
    settings::programSettings().SIANALITICA = false;
    // Does nothing while off and does not clear either, so the 5 of document 8 remains.
    ANALITICA_LEE("E", 7);
    settings::programSettings().SIANALITICA = true;
    EXPECT_DOUBLE_EQ(ANALITICA_SUMA("ACT_3"), 5.0) << "the list of the last read stays";
}

// The windows of other folders reach the routines through the services,
// which offer no activity while analytic accounting is off. Each window's
// cells keep the last document read, so a row reads it once, until the
// window resets them after an edit.
TEST_F(Analytic, TheInstalledServicesAnswerTheWindowsOfOtherFolders) {
    addActivity(1, "TIENDA");
    example("B", 4);
    // Without services the cells answer 0 instead of failing.
    accounting::journalPrintServices() = {};
    accounting::ActivityCells cells;
    EXPECT_DOUBLE_EQ(cells.LEEDLV("B", 4, "ACT_3", 0), 0.0) << "nothing installed";
    installAnalyticServices();
    EXPECT_TRUE(accounting::ACTIVIDADESANALITICA(true).empty());
    settings::programSettings().SIANALITICA = true;
    // One for TIENDA and one for the unallocated part. Activity 3 is not in the list, yet its cell
    // still sums the allocation rows.
    EXPECT_EQ(accounting::ACTIVIDADESANALITICA(true).size(), 2u);
    EXPECT_DOUBLE_EQ(cells.LEEDLV("B", 4, "ACT_3", 0), 140.00);
    EXPECT_DOUBLE_EQ(cells.LEEDLVEXT("B", 4, "4000000", "ACT_0", 50), 10.00);

    allocate("B", 4, "4000000", 3, 5);
    EXPECT_DOUBLE_EQ(cells.LEEDLV("B", 4, "ACT_3", 0), 140.00) << "the same document, not read";
    // A second set of cells holds its own rows, so it reads 140 + 5 = 145 while the first one
    // still has 140.
    accounting::ActivityCells otherWindow;
    EXPECT_DOUBLE_EQ(otherWindow.LEEDLV("B", 4, "ACT_3", 0), 145.00);
    cells.RESET();
    EXPECT_DOUBLE_EQ(cells.LEEDLV("B", 4, "ACT_3", 0), 145.00) << "read again after RESET";

    accounting::ANALITICACAMBIACUENTA("B", 4, "4000000", "4100000");
    // The cells hold rows with the old account until reset; then 40 + 5 = 45 is found on the new
    // one.
    cells.RESET();
    EXPECT_DOUBLE_EQ(cells.LEEDLVEXT("B", 4, "4100000", "ACT_3", 0), 45.00)
        << "both rows of the old account moved";
}

}  // namespace
}  // namespace vyr::ledger
