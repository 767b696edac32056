/*
 * Covers the routines that serve a company's folder: names and keys, the version marker, the bank
 * lookups, the marking choice and the rebuilding of a table with another structure. Most tests
 * build their files in a temporary folder and let the routine work on them. Rebuilt tables are
 * read with dbfread, a reader independent of the code that wrote them, so an error shared by its
 * own writing and reading would still show. Where a routine depends on global folders, the test
 * changes them and puts them back.
 */
#include "common/company_routines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/globals.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

using vyr::test::readFile;

namespace vyr::common {
namespace {

namespace fs = std::filesystem;
using runtime::Value;
using UI = test::ScriptedUserInterface;

// The table as Debian's dbfread reads it: the field names joined by ",", then
// one line per record printing `row` (a Python expression over the record r).
std::string fieldsAndRows(const fs::path& table, const std::string& row) {
    // `row` is pasted inside print(...), so it may hold several expressions parted by commas,
    // which print with a blank between them.
    return test::readWithDbfread(
        table, "print(','.join(table.field_names))\nfor r in table: print(" + row + ")\n");
}

TEST(CompanyRoutines, NamesAndKeys) {
    // The number is filled with zeros to three digits.
    const std::pair<int, const char*> folders[] = {{7, "VYR007"}, {123, "VYR123"}, {0, "VYR000"}};
    for (auto [n, name] : folders) EXPECT_EQ(DIREMPRESA(n), name);
    const std::pair<int, const char*> keys[] = {{2, "CLI"},  {31, "AREC"}, {47, "APC"},
                                                {-1, "SEG"}, {1, ""},      {99, ""}};
    for (auto [n, key] : keys) EXPECT_EQ(CLAVESEGUNDBF(n), key) << n;
    // Exactly thirteen tables carry marks.
    const std::vector<int> marked{2, 3, 4, 7, 9, 13, 14, 28, 30, 31, 33, 40, 47};
    // The loop also covers the numbers without marks. Having a key is not enough: -1 has the key
    // "SEG" but no marks.
    for (int n = -1; n <= 50; ++n)
        EXPECT_EQ(SITIENEMARCA(n), std::find(marked.begin(), marked.end(), n) != marked.end()) << n;
    // Lines of blanks disappear and blanks at the end of a line are cut, while those at its start
    // stay, as before "tres". A memo with nothing else becomes empty.
    EXPECT_EQ(REDUCEMEMO("uno  \r\n\r\n   \r\ndos\r\n  tres \r\n"), "uno\r\ndos\r\n  tres\r\n");
    EXPECT_EQ(REDUCEMEMO(" \r\n"), "");
}

TEST(CompanyRoutines, VersionMarker) {
    test::TempDir root;
    fs::create_directories(root / "bin");
    fs::create_directories(root / "VYR001");
    // PONVERSIONDIR gets just the folder's name and finds its place through these globals, which
    // other tests share, so their values are saved first.
    const std::string savedRoot = core::CARPETARAIZ, savedBin = core::CARPETABIN;
    core::CARPETARAIZ = root.path().string() + "/";
    core::CARPETABIN = (root / "bin").string() + "/";
    core::setProgramVersion();
    const std::string version = core::VERSIONDATOS + core::REVISIONDATOS;
    // The folder has no marker yet, so this call creates it.
    PONVERSIONDIR("VYR001");
    EXPECT_EQ(readFile(root / "VYR001" / "__VERSION.dat"), version);
    std::ofstream(root / "VYR001" / "__VERSION.dat", std::ios::binary) << version << "+extra";
    PONVERSIONDIR("VYR001");
    EXPECT_EQ(readFile(root / "VYR001" / "__VERSION.dat"), version + "+extra")
        << "a marker that begins with the version is left alone";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // routine reads it. A marker that does not begin with the version is replaced.
    std::ofstream(root / "VYR001" / "__VERSION.dat", std::ios::binary) << "2Z";
    PONVERSIONDIR("VYR001");
    EXPECT_EQ(readFile(root / "VYR001" / "__VERSION.dat"), version);
    // The checks above do not stop the test when they fail, so the globals are restored in that
    // case too.
    core::CARPETARAIZ = savedRoot;
    core::CARPETABIN = savedBin;
}

class Banks : public ::testing::Test {
protected:
    void SetUp() override {
        const Value structure = Value::array(
            {Value::array({"NUMERO", "N", 4, 0}), Value::array({"NOMBRE", "C", 30, 0})});
        const auto path = dbf::DBSERVER::DBCREATE(dir_ / "Bancos.dbf", structure);
        table_ = std::make_unique<dbf::DBSERVER>(path, false);
        // The bank numbers are neither in order nor equal to the record numbers throughout: bank 5
        // is record 1. A lookup that confused the two would be noticed.
        for (auto [n, name] : {std::pair{5, "Caja Norte"}, {2, "Banco Sur"}, {9, "Efectivo"}}) {
            ASSERT_TRUE(table_->APPEND());
            table_->FIELDPUT("NUMERO", n);
            table_->FIELDPUT("NOMBRE", name);
        }
        // Creation sets the numbering of the orders: 1 is by NUMERO and 2 by NOMBRE.
        table_->CREATEORDER("NUMERO", "", "NUMERO");
        table_->CREATEORDER("NOMBRE", "", "NOMBRE");
    }
    test::TempDir dir_;
    std::unique_ptr<dbf::DBSERVER> table_;
};

TEST_F(Banks, NombrebancoKeepsThePosition) {
    // The table is left in name order on the last record, so a search by number has a different
    // order and record to restore.
    table_->SETORDER(2);
    table_->GOTO(3);
    EXPECT_EQ(NOMBREBANCO(5, *table_), "Caja Norte");
    EXPECT_EQ(NOMBREBANCO(77, *table_), "");
    // Negative numbers stand for fixed descriptions, not for records of the table.
    EXPECT_EQ(NOMBREBANCO(-1, *table_), "Compensaci\xF3n de vencimientos");
    EXPECT_EQ(NOMBREBANCO(-3, *table_), "Remesas de vencimientos");
    EXPECT_EQ(table_->INDEXORD(), 2);
    EXPECT_EQ(table_->RECNO(), 3u);
}

TEST_F(Banks, LeebancoLeavesTheTableOnTheBank) {
    table_->SETORDER(2);
    // The third argument picks one item: 1 is the record number and 3 the name. Without it an
    // array of the three items comes back.
    EXPECT_EQ(LEEBANCO(5, *table_, 1), Value(1.0)) << "the record number";
    const Value record = LEEBANCO(2, *table_);
    ASSERT_TRUE(record.isArray());
    ASSERT_EQ(record.asArray()->size(), 3u);
    EXPECT_EQ((*record.asArray())[0], Value(2.0));
    // Comparing the first nine characters leaves out blanks that may fill the 30-character field.
    EXPECT_EQ((*record.asArray())[2].asString().substr(0, 9), "Banco Sur");
    EXPECT_EQ(table_->RECNO(), 2u) << "the bank read becomes the current one";
    // The record moves but the order does not, unlike NOMBREBANCO, which restores both.
    EXPECT_EQ(table_->INDEXORD(), 2);
    EXPECT_EQ(LEEBANCO(2, *table_, 3).asString().substr(0, 9), "Banco Sur");
}

// The three actions come as a pop-up list; leaving it chooses none.
TEST(CompanyRoutines, GlobalMarkingChoice) {
    UI ui;
    ui.answerPopup(3);
    EXPECT_EQ(NELIGEGLOBAL(), 3);
    // The one scripted answer is used up, so the second list is left without a choice and gives 0.
    EXPECT_EQ(NELIGEGLOBAL(), 0);
    const std::vector<std::string> shown = ui.texts(UI::What::PopupList);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Marcar todos\nDesmarcar todos\nInvertir marcas");
}

TEST(CompanyRoutines, CorrigefdRebuildsWithTheNewStructure) {
    test::useScratchTmp();
    test::TempDir dir;
    {
        // SOBRA is missing from the new structure, and NOMBRE and NOTAS are missing from this one,
        // so the rebuild must both drop and add fields.
        const Value old = Value::array(
            {Value::array({"CUENTA", "C", 12, 0}), Value::array({"SOBRA", "C", 5, 0})});
        dbf::DBSERVER t(dbf::DBSERVER::DBCREATE(dir / "cuentas.dbf", old), false);
        for (const char* c : {"4300001", "5720000"}) {
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("CUENTA", c);
            t.FIELDPUT("SOBRA", "x");
        }
        // The order makes the index file that the rebuild is later expected to remove.
        t.CREATEORDER("CUENTA", "", "CUENTA");
        t.CLOSE();
    }
    ASSERT_TRUE(fs::exists(dir / "cuentas.cdx"));
    const Value structure =
        Value::array({Value::array({"CUENTA", "C", 12, 0}), Value::array({"NOMBRE", "C", 40, 0}),
                      Value::array({"NOTAS", "M", 10, 0})});
    // The name is given in other capitals than the file on disk has, and the table must still be
    // found.
    EXPECT_TRUE(CORRIGEFD((dir / "Cuentas.DBF").string(), structure));
    EXPECT_FALSE(fs::exists(dir / "cuentas.cdx"));
    // The new memo field needs its companion file, even though no record has a memo yet.
    EXPECT_TRUE(fs::exists(dir / "cuentas.fpt"));

    // The account numbers must come through in their former record order.
    EXPECT_EQ(fieldsAndRows(dir / "cuentas.dbf", "r['CUENTA']"),
              "CUENTA,NOMBRE,NOTAS\n4300001\n5720000\n");
}

// An index that no longer reads is no reason to keep the old structure: the
// records are read without it.
TEST(CompanyRoutines, CorrigefdRebuildsATableWhoseIndexIsDamaged) {
    test::useScratchTmp();
    test::TempDir dir;
    {
        const Value old = Value::array({Value::array({"CUENTA", "C", 12, 0})});
        dbf::DBSERVER t(dbf::DBSERVER::DBCREATE(dir / "cuentas.dbf", old), false);
        for (const char* c : {"4300001", "5720000"}) {
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("CUENTA", c);
        }
        t.CREATEORDER("CUENTA", "", "CUENTA");
        t.CLOSE();
    }
    {
        // The block closes the stream, so the junk has replaced the index before the table is
        // opened.
        std::ofstream junk(dir / "cuentas.cdx", std::ios::binary | std::ios::trunc);
        junk << std::string(1024, 'Z');
    }
    // Opening the table the usual way must fail, or the rebuild would prove nothing about a
    // damaged index.
    EXPECT_THROW(dbf::DBSERVER(dir / "cuentas.dbf", false), runtime::Error)
        << "the fixture's index is damaged";
    const Value structure =
        Value::array({Value::array({"CUENTA", "C", 12, 0}), Value::array({"NOMBRE", "C", 40, 0})});
    EXPECT_TRUE(CORRIGEFD((dir / "cuentas.dbf").string(), structure));
    EXPECT_FALSE(fs::exists(dir / "cuentas.cdx"));
    EXPECT_EQ(fieldsAndRows(dir / "cuentas.dbf", "r['CUENTA']"),
              "CUENTA,NOMBRE\n4300001\n5720000\n");
}

TEST(CompanyRoutines, CorrigefdKeepsMemosAndLeavesNothingBehind) {
    test::useScratchTmp();
    test::TempDir dir;
    {
        const Value old = Value::array(
            {Value::array({"CUENTA", "C", 12, 0}), Value::array({"NOTAS", "M", 10, 0})});
        dbf::DBSERVER t(dbf::DBSERVER::DBCREATE(dir / "cuentas.dbf", old), false);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("CUENTA", "4300001");
        // The memo's text lives in cuentas.fpt and not in the record, so the rebuild has to carry
        // it over from one memo file to the other.
        t.FIELDPUT("NOTAS", "nota antigua");
        t.CLOSE();
    }
    // Files a rewrite of another program left beside the table are not ours
    // to use or remove.
    fs::create_directories(dir / "cuentas.fpt.new");
    fs::create_directories(dir / "cuentas.dbf.new");
    // The fields also change places: copying by position would put the account into NOTAS, so
    // values have to be matched by field name.
    const Value structure =
        Value::array({Value::array({"NOTAS", "M", 10, 0}), Value::array({"CUENTA", "C", 12, 0}),
                      Value::array({"NOMBRE", "C", 40, 0})});
    EXPECT_TRUE(CORRIGEFD((dir / "cuentas.dbf").string(), structure));
    const char* row = "r['CUENTA'], r['NOTAS']";
    EXPECT_EQ(fieldsAndRows(dir / "cuentas.dbf", row),
              "NOTAS,CUENTA,NOMBRE\n4300001 nota antigua\n");
    EXPECT_TRUE(fs::is_directory(dir / "cuentas.fpt.new"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename());
    // A folder is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"cuentas.dbf", "cuentas.dbf.new", "cuentas.fpt",
                                              "cuentas.fpt.new"}))
        << "no work folder or marker is left behind";
}

TEST(CompanyRoutines, CorrigefdOfAMissingTableChangesNothing) {
    test::useScratchTmp();
    test::TempDir dir;
    // A missing table is reported by the result and not by an exception, and no empty table is
    // created in its place.
    EXPECT_FALSE(CORRIGEFD((dir / "cuentas.dbf").string(),
                           Value::array({Value::array({"CUENTA", "C", 12, 0})})));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace vyr::common
