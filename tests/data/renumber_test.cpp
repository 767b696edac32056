/*
 * Creates a company of empty tables, fills a few with records, runs RECREODEINTERNOS over them and
 * reads the columns back through dbfread, outside the program's own table code. The cases cover a
 * full run, numbers that need no change, a read-only company, and runs resumed from the state an
 * interruption leaves in reInt.pro. Expected values follow from one rule: the numbers of a main
 * table become 1, 2, 3 and the fields that refer to them follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "data/recrearinternos.h"
#include "registry_fixture.h"
#include "sample_table.h"

#include "support/dbfread.h"
#include "support/files.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

// Every table of the company carries every reference field, which is enough
// for the renumbering: it reads the fields it is told to.
const char* const kFields[] = {"NUMERO",   "TIPO",     "TALBARAN",   "CLIENTE",   "PROVEEDOR",
                               "FACTURA",  "RECIBIDA", "IVA",        "OPERACION", "TIPOOP",
                               "TIVA",     "PENTIDAD", "PTIPO",      "BANCO",     "BANCOT",
                               "NUMEROT",  "VTO",      "EXTRA",      "INFORME",   "TPNUMERO",
                               "TIPOIVAV", "TIPOIVAC", "OPERACIONV", "OPERACIONC"};
const int kTables[] = {1,  2,  3,  4,  5,  7,  8,  9,  10, 11, 13, 14, 18, 19, 20, 21,
                       22, 25, 26, 27, 28, 30, 31, 32, 33, 35, 36, 40, 42, 44, 46, 47};

using Row = std::map<std::string, Value>;

class InternalNumbersTest : public ::testing::Test, protected test::CompanyFixture {
protected:
    void SetUp() override {
        std::vector<dbf::DbfField> fields;
        for (const char* name : kFields) {
            const std::string n(name);
            fields.push_back(n == "TIPO" || n == "TALBARAN" ? dbf::DbfField{n, 'C', 1, 0}
                                                            : dbf::DbfField{n, 'N', 8, 0});
        }
        for (int n : kTables) {
            registry.REGISTRAR(n, "F", "T" + std::to_string(n), "T" + std::to_string(n));
            dbf::DBSERVER::DBCREATE(company() / ("T" + std::to_string(n) + ".dbf"), fields);
        }
    }

    // A failed ASSERT_TRUE leaves only put(), so the test itself goes on. The table object is gone
    // on return, before the run opens the same file.
    void put(int table, std::initializer_list<Row> rows) {
        dbf::DBSERVER t(company() / ("T" + std::to_string(table) + ".dbf"), false);
        for (const Row& row : rows) {
            ASSERT_TRUE(t.APPEND());
            for (const auto& [field, value] : row) t.FIELDPUT(field, value);
        }
    }

    // The column as an independent reader sees it.
    std::string column(int table, const std::string& field) {
        // The field name goes unescaped into the Python expression, so it has to be a plain name.
        // Python's print ends the list with a line break, hence the "\n" in the expected values.
        return test::readWithDbfread(company() / ("T" + std::to_string(table) + ".dbf"),
                                     "print([r['" + field + "'] for r in table])");
    }

    test::TestRegistry registry;
};

TEST_F(InternalNumbersTest, MainTablesAndTheirReferencesAreRenumbered) {
    // Only the positive number moves: 3 becomes 1 while -1 stays, and PENTIDAD in table 3 follows,
    // with 0 left as it is.
    put(1, {{{"NUMERO", -1}}, {{"NUMERO", 3}}});
    put(3, {{{"PENTIDAD", 3}}, {{"PENTIDAD", -1}}, {{"PENTIDAD", 0}}});
    put(2, {{{"NUMERO", 5}}, {{"NUMERO", 9}}, {{"NUMERO", 12}}});
    put(13, {{{"NUMERO", 7}}});
    // The sign of CLIENTE picks the table: 9 is the second number of table 2 and becomes 2, while
    // -7 points at number 7 of table 13 and becomes -1. Table 2 has no 50, so that one stays.
    put(4, {{{"NUMERO", 1}, {"CLIENTE", 9}},
            {{"NUMERO", 2}, {"CLIENTE", -7}},
            {{"NUMERO", 3}, {"CLIENTE", 50}}});
    put(30, {{{"CLIENTE", 9}}});
    put(33, {{{"CLIENTE", 12}}});
    put(44, {{{"TIPO", "C"}, {"NUMERO", 12}}, {{"TIPO", "P"}, {"NUMERO", 12}}});
    // Each TIPO is counted on its own: R 1, 3 and S 2, 4 both become 1, 2. Table 22 must therefore
    // match on TIPO and number together, which gives 2 for S 4 and for R 3.
    put(8, {{{"TIPO", "R"}, {"NUMERO", 1}},
            {{"TIPO", "S"}, {"NUMERO", 2}},
            {{"TIPO", "R"}, {"NUMERO", 3}},
            {{"TIPO", "S"}, {"NUMERO", 4}}});
    put(22, {{{"TIPO", "S"}, {"NUMERO", 4}}, {{"TIPO", "R"}, {"NUMERO", 3}}});

    // This setting is global: the run has to hand it back as found, and the test then clears it so
    // that later tests don't inherit it.
    core::PONGSITUACION("elsewhere/");
    data::RECREODEINTERNOS(registry);
    EXPECT_EQ(core::DAMEGSITUACION(), "elsewhere/");
    core::PONGSITUACION("");

    EXPECT_EQ(column(1, "NUMERO"), "[-1, 1]\n");
    EXPECT_EQ(column(3, "PENTIDAD"), "[1, -1, 0]\n");
    EXPECT_EQ(column(2, "NUMERO"), "[1, 2, 3]\n");
    EXPECT_EQ(column(4, "CLIENTE"), "[2, -1, 50]\n");
    EXPECT_EQ(column(30, "CLIENTE"), "[2]\n");
    EXPECT_EQ(column(33, "CLIENTE"), "[3]\n");
    EXPECT_EQ(column(44, "NUMERO"), "[3, 12]\n");
    EXPECT_EQ(column(8, "NUMERO"), "[1, 1, 2, 2]\n");
    EXPECT_EQ(column(22, "NUMERO"), "[2, 2]\n");

    EXPECT_FALSE(fs::exists(company() / "reInt.pro"));
    for (const auto& entry : fs::directory_iterator(company()))
        EXPECT_EQ(entry.path().stem().string().find("_ri"), std::string::npos) << entry.path();
    for (int n : kTables) EXPECT_FALSE(registry.SIABIERTO(n)) << n;
    EXPECT_FALSE(ui.waitIsOpen());
}

TEST_F(InternalNumbersTest, ConsecutiveNumbersChangeNothing) {
    put(2, {{{"NUMERO", 1}}, {{"NUMERO", 2}}});
    put(4, {{{"NUMERO", 1}, {"CLIENTE", 2}}});
    // The write time shows a rewrite even if it put back equal bytes, which comparing contents
    // would miss.
    const auto before = fs::last_write_time(company() / "T4.dbf");
    const std::string bytes = test::readFile(company() / "T2.dbf");
    data::RECREODEINTERNOS(registry);
    EXPECT_EQ(test::readFile(company() / "T2.dbf"), bytes);
    EXPECT_EQ(fs::last_write_time(company() / "T4.dbf"), before);
}

TEST_F(InternalNumbersTest, ReadOnlyCompanyIsLeftAlone) {
    put(2, {{{"NUMERO", 5}}});
    context.readOnly = true;
    data::RECREODEINTERNOS(registry);
    EXPECT_EQ(column(2, "NUMERO"), "[5]\n");
    EXPECT_TRUE(ui.events().empty());
}

// An earlier run renumbered the customers (2, 3 became 1, 2) and stopped
// before the invoices: the resumed run rewrites them once, with the saved
// pairs, not renumbering twice.
TEST_F(InternalNumbersTest, InterruptedRunIsResumed) {
    put(2, {{{"NUMERO", 1}}, {{"NUMERO", 2}}});
    put(4, {{{"NUMERO", 1}, {"CLIENTE", 3}}});
    put(30, {{{"CLIENTE", 3}}});
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run reads it. The pairs are old:new: 3 becomes 2, and applying them twice would turn that 2
    // into 1.
    std::ofstream(company() / "reInt.pro") << "M A 0\nM B 1 2:1 3:2\n";
    data::RECREODEINTERNOS(registry);
    EXPECT_EQ(column(4, "CLIENTE"), "[2]\n");
    EXPECT_EQ(column(30, "CLIENTE"), "[2]\n");
    EXPECT_FALSE(fs::exists(company() / "reInt.pro"));
}

// The run stopped after the rewritten copy of the invoices was announced and
// before it was swapped in: the swap is finished and the copy not rewritten
// again.
TEST_F(InternalNumbersTest, AnnouncedSwapIsFinished) {
    put(2, {{{"NUMERO", 1}}, {{"NUMERO", 2}}});
    put(4, {{{"NUMERO", 1}, {"CLIENTE", 3}}});
    fs::copy_file(company() / "T4.dbf", company() / "T4_ri.dbf");
    {
        // The copy gets the 2 of a finished rewrite while T4 still has 3, so a right result can
        // come from the swap. Passing the copy through the pairs again would give 1.
        dbf::DBSERVER copy(company() / "T4_ri.dbf", false);
        copy.GOTO(1);
        copy.FIELDPUT("CLIENTE", Value(2));
    }
    put(30, {{{"CLIENTE", 3}}});
    std::ofstream(company() / "reInt.pro") << "M A 0\nM B 1 2:1 3:2\nS 4 D B 0\n";
    data::RECREODEINTERNOS(registry);
    EXPECT_EQ(column(4, "CLIENTE"), "[2]\n");
    EXPECT_EQ(column(30, "CLIENTE"), "[2]\n");
    EXPECT_FALSE(fs::exists(company() / "T4_ri.dbf"));
}

// A run that fails on a table leaves that table untouched and no copy
// behind; once the table is repaired the run goes on where it stopped.
TEST_F(InternalNumbersTest, AFilterThatDoesNotCompileRenumbersNothing) {
    put(4, {{{"NUMERO", 5}}, {{"NUMERO", 9}}});
    data::RECREARINTERNOS run(registry);
    // The filter lacks its right operand. The error has to come before any change reaches the
    // table, where 5 and 9 would otherwise become 1 and 2.
    EXPECT_THROW(run.PROCESA(4, "NUMERO >"), runtime::Error);
    EXPECT_EQ(column(4, "NUMERO"), "[5, 9]\n");
    for (const auto& entry : fs::directory_iterator(company()))
        EXPECT_EQ(entry.path().stem().string().find("_ri"), std::string::npos) << entry.path();
}

TEST_F(InternalNumbersTest, FailedRunResumesAfterRepair) {
    put(2, {{{"NUMERO", 2}}, {{"NUMERO", 3}}});
    put(4, {{{"NUMERO", 1}, {"CLIENTE", 3}}});
    const fs::path broken = company() / "T30.dbf";
    // Table 30 loses its CLIENTE field and gets one record to work on. Tables 2 and 4 are done
    // before the run reaches it, so their new numbers stand when it throws.
    dbf::DBSERVER::DBCREATE(broken, {{"OTRO", 'N', 8, 0}});
    ASSERT_TRUE(dbf::DBSERVER(broken, false).APPEND());
    EXPECT_THROW(data::RECREODEINTERNOS(registry), runtime::Error);
    EXPECT_EQ(column(2, "NUMERO"), "[1, 2]\n");
    EXPECT_EQ(column(4, "CLIENTE"), "[2]\n");
    EXPECT_FALSE(fs::exists(company() / "T30_ri.dbf"));
    EXPECT_TRUE(fs::exists(company() / "reInt.pro"));

    registry.CERRAR();
    dbf::DBSERVER::DBCREATE(broken, {{"CLIENTE", 'N', 8, 0}});
    put(30, {{{"CLIENTE", 3}}});
    // Table 2 already reads 1, 2, so the old numbers survive only in reInt.pro. T4 must be
    // skipped: its 2 matches the pair 2:1 and would end as 1.
    data::RECREODEINTERNOS(registry);
    EXPECT_EQ(column(4, "CLIENTE"), "[2]\n") << "rewritten once";
    EXPECT_EQ(column(30, "CLIENTE"), "[2]\n");
    EXPECT_FALSE(fs::exists(company() / "reInt.pro"));
}

// Customer orders name their customer and due dates of bank movements name
// their movement: both follow the renumbered numbers, as the other documents
// of those parties and movements do. Due dates of other kinds keep theirs.
TEST_F(InternalNumbersTest, CustomerOrdersAndBankMovementDueDatesFollow) {
    put(2, {{{"NUMERO", 5}}, {{"NUMERO", 9}}});
    put(47, {{{"CLIENTE", 9}}, {{"CLIENTE", 5}}, {{"CLIENTE", 0}}});
    put(9, {{{"NUMERO", 4}}, {{"NUMERO", 8}}});
    // Table 9 turns 4, 8 into 1, 2. The "X" row holds the same 8 as the first "B" row and must
    // keep it, so TIPO decides.
    put(21, {{{"NUMERO", 1}, {"TIPO", "B"}, {"TPNUMERO", 8}},
             {{"NUMERO", 2}, {"TIPO", "X"}, {"TPNUMERO", 8}},
             {{"NUMERO", 3}, {"TIPO", "B"}, {"TPNUMERO", 4}}});

    data::RECREODEINTERNOS(registry);

    EXPECT_EQ(column(47, "CLIENTE"), "[2, 1, 0]\n");
    EXPECT_EQ(column(21, "TPNUMERO"), "[2, 8, 1]\n");
}

}  // namespace
}  // namespace vyr
