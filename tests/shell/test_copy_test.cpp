/*
 * Checks CREAEMPRESAPRUEBAS, which copies a company into number 950 with its private text masked
 * and enters the copy in the company list. The fixture plants recognisable secrets in company 1:
 * in live and deleted records, in replaced memo text, in the settings and in a zip file. The tests
 * then read the copy through its tables and as raw bytes. Others follow the data version that the
 * copy inherits, the place of its record in the list, and the cases where no copy may be made.
 */
#include "shell/test_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/clred.h"
#include "data/fempresas.h"
#include "dbf/dbserver.h"
#include "settings/settings_table.h"
#include "shell/data_versions.h"
#include "shell/folder_work.h"
#include "shell_root.h"
#include "support/dbfread.h"

namespace fs = std::filesystem;

namespace vyr::shell {
namespace {

using What = test::ScriptedUserInterface::What;

class TestCopy : public ::testing::Test, protected test::ShellRoot {
protected:
    TestCopy() {
        // Copies are refused without this flag. It lives in the network state that core::clred()
        // also reaches, where the last test switches it off; the destructor ends that state so it
        // doesn't pass on to the next test.
        core::INIRED(core::NetworkSettings{}).LEXCLUSIVOTOTAL = true;
        addCompany(1, "REAL, S.L.", true, "P");
        addCompany(2, "OTRA REAL", true, "E");
        {
            dbf::DBSERVER customers(company(1) / "Clientes.dbf", false);
            // A constructor can't use the ASSERT macros, since they return from the function, so
            // the fixture checks with EXPECT.
            EXPECT_TRUE(customers.APPEND());
            customers.FIELDPUT("NUMERO", 3);
            customers.FIELDPUT("NOMBRE", "BORRADO SECRETO");
            customers.FIELDPUT("NOTAS", "nota secreta del borrado");
            // Deleting only marks a dbf record; its text stays in the file until the table is
            // packed, so a plain file copy would carry it along.
            customers.DELETE();
            EXPECT_TRUE(customers.APPEND());
            customers.FIELDPUT("NUMERO", 7);
            customers.FIELDPUT("NOMBRE", "Juan Secreto");
            customers.FIELDPUT("DOMICILIO", " Calle 1 ");
            customers.FIELDPUT("NOTAS", "nota secreta");
            customers.FIELDPUT("CONTACTOS", "telefono secreto");
            // An old text of the memo file, no longer pointed at.
            customers.FIELDPUT("NOTAS", "otra nota secreta mucho mas larga que la primera");
            customers.CLOSE();

            dbf::DBSERVER banks(company(1) / "Bancos.dbf", false);
            EXPECT_TRUE(banks.APPEND());
            // Bank -1 is the contrast to bank 3: its name and branch come through the copy
            // unchanged, while the name and account of bank 3 are masked.
            banks.FIELDPUT("NUMERO", -1);
            banks.FIELDPUT("NOMBRE", "COMPENSACION");
            banks.FIELDPUT("SUCURSAL", "Central");
            EXPECT_TRUE(banks.APPEND());
            banks.FIELDPUT("NUMERO", 3);
            banks.FIELDPUT("NOMBRE", "Banco Secreto");
            banks.FIELDPUT("NUMCTA", "12345678");
            banks.CLOSE();
        }
        // The settings table is replaced by one with a secret in ID_NOMBRE, so that the byte
        // search covers the settings too.
        fs::remove(company(1) / "Param.dbf");
        fs::remove(company(1) / "Param.fpt");
        settings::writeSettingsTable(company(1) / "Param.dbf",
                                     {{"ID_NOMBRE", "Secreto S.L."}, {"DECIMALES", "2"}});
        std::ofstream(company(1) / "_vyr0101.zip") << "secreto";
    }
    ~TestCopy() { core::endNetwork(); }

    fs::path copy() const { return company(950); }

    // Every byte of every file of the copy, to look for what must not be there.
    std::string everything() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(copy())) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            all += bytes.str();
        }
        return all;
    }
};

TEST_F(TestCopy, MasksThePrivateDataAndLeavesNothingOfItInAnyFile) {
    EXPECT_TRUE(CREAEMPRESAPRUEBAS(1, "P")) << "made, for the list to say so";
    EXPECT_TRUE(ui.texts(What::Message).empty());
    ASSERT_TRUE(fs::exists(copy() / "Clientes.dbf"));
    // Customer 3 was deleted and is absent. The name becomes a word and the record's number, the 7
    // characters of "Calle 1" become 7 X, inner space included, and NOTAS is masked character by
    // character, while CONTACTOS is emptied and so reads as None.
    EXPECT_EQ(test::readWithDbfread(copy() / "Clientes.dbf",
                                    "for r in table: print(int(r['NUMERO']), r['NOMBRE'].strip(), "
                                    "repr(r['DOMICILIO'].strip()), repr(r['NIF']), "
                                    "repr(r['CONTACTOS']), repr(r['NOTAS']))"),
              "7 CLIENTE 7 'XXXXXXX' '' None "
              "'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'\n");
    // Bank -1 has no account, hence the space before the line end; bank 3 has no branch, hence the
    // two spaces before its 8 X, one for each digit of 12345678.
    EXPECT_EQ(test::readWithDbfread(copy() / "Bancos.dbf",
                                    "for r in table: print(int(r['NUMERO']), r['NOMBRE'].strip(), "
                                    "r['SUCURSAL'].strip(), r['NUMCTA'].strip())"),
              "-1 COMPENSACION Central \n3 BANCO 3  XXXXXXXX\n");
    const std::string all = everything();
    // Parts of words are enough: "ecret" finds both Secreto and secreta, and "ECRET" finds the
    // name in the deleted record, which a search through the table alone would miss.
    for (const char* secret : {"ecret", "ECRET", "Calle"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
    EXPECT_TRUE(fs::exists(copy() / "Clientes.cdx")) << "indexes are rebuilt";
    EXPECT_FALSE(fs::exists(copy() / "_vyr0101.zip")) << "only tables travel";
    EXPECT_EQ(listedNumbers(), "1,2,950");
    // Index 2 is the copy's record, as companies 1 and 2 were listed before it.
    EXPECT_EQ(test::readWithDbfread(fs::path(root()) / "Comun" / "Empresas.dbf",
                                    "r = list(table)[2]; print(r['NOMBRE'].strip(), r['MONEDA'])"),
              "Empresa de pruebas P\n");
    EXPECT_FALSE(ui.waitIsOpen());
}

// The copy carries its company's data version: a current company's copy
// opens without the upgrade and without a reindex, an older one's still
// needs the upgrade.
TEST_F(TestCopy, TheCopyKeepsItsCompanysDataVersion) {
    mark("VYR001", "3A");
    ASSERT_TRUE(CREAEMPRESAPRUEBAS(1, "P"));
    // Cleared so that events of the copying itself can't be taken for those of an upgrade below.
    ui.clear();
    EXPECT_FALSE(SINECESITAACTUALIZARDIR("VYR950", true));
    EXPECT_TRUE(ui.events().empty()) << "no update kit started";
    EXPECT_FALSE(fs::exists(folder("actualizar")));
    EXPECT_FALSE(SINECESITAORDENARDIR(copy().string() + "/", "clientes.cdx"));

    // Company 1, marked 3A, gave a copy that needs no upgrade; company 2, marked 2A, gives one
    // that does, under the same number 950.
    mark("VYR002", "2A");
    ASSERT_TRUE(CREAEMPRESAPRUEBAS(2, "E"));
    EXPECT_TRUE(SINECESITAACTUALIZARDIR("VYR950", false));
}

TEST_F(TestCopy, ASecondCopyReplacesTheFirstFromAnEmptyFolder) {
    CREAEMPRESAPRUEBAS(1, "P");
    // A file that no copy would write, so its absence later shows that the folder was emptied
    // first.
    std::ofstream(copy() / "sobrante.txt") << "x";
    CREAEMPRESAPRUEBAS(2, "E");
    EXPECT_FALSE(fs::exists(copy() / "sobrante.txt"));
    // The first copy had one customer and company 2 has none, so zero shows that no table of the
    // first copy was left.
    EXPECT_EQ(test::readWithDbfread(copy() / "Clientes.dbf", "print(len(table))"), "0\n");
    EXPECT_EQ(listedNumbers(), "1,2,950");
    EXPECT_EQ(test::readWithDbfread(fs::path(root()) / "Comun" / "Empresas.dbf",
                                    "print(list(table)[2]['MONEDA'])"),
              "E\n");
}

// An earlier copy's list record that lies before the company copied next is
// deleted and a new one appended at the end; the list is packed at once when
// nobody holds it, and otherwise marked to be packed at its next opening,
// the deleted record hidden till then.
TEST_F(TestCopy, TheNewCopysRecordGoesAtTheEndOfTheList) {
    const fs::path list = fs::path(root()) / "Comun" / "Empresas.dbf";
    const fs::path packMarker = fs::path(root()) / "Comun" / "pack.dat";
    // In dbfread, len(table) counts the live records and table.deleted holds the marked ones, so
    // "5 1" means five companies and one record waiting to be packed.
    const std::string records = "print(len(table), len(table.deleted))";
    CREAEMPRESAPRUEBAS(1, "P");
    addCompany(3, "TERCERA", true, "E");
    ASSERT_EQ(listedNumbers(), "1,2,950,3");
    // The list goes from 1,2,950,3 to 1,2,3,950: the old 950 lies before company 3, so it is
    // deleted and a new one is appended.
    CREAEMPRESAPRUEBAS(3, "E");
    EXPECT_EQ(listedNumbers(), "1,2,3,950");
    EXPECT_EQ(test::readWithDbfread(list, records), "4 0\n") << "packed";
    EXPECT_FALSE(fs::exists(packMarker));

    // The list is now 1,2,3,950,4. Copying company 4 deletes the 950 before it and appends
    // another, but the table held open below keeps the list from being packed.
    addCompany(4, "CUARTA", true, "E");
    {
        // As the company list window holds it while the copy is made.
        dbf::DBSERVER held(list);
        CREAEMPRESAPRUEBAS(4, "E");
    }
    EXPECT_EQ(test::readWithDbfread(list, records), "5 1\n");
    EXPECT_EQ(test::readWithDbfread(list, "print(int(list(table)[-1]['NUMERO']))"), "950\n");
    EXPECT_TRUE(fs::exists(packMarker));

    // The exclusive administrator's list window holds the list alone: the
    // copy packs that table and leaves it on the company copied.
    {
        // Declared before held, so that it is in force when the list is opened and is still there
        // when the list is closed.
        ExclusiveOpening exclusive;
        data::FEMPRESAS held;
        held.GOTOP();
        // The open table is passed in because the list is held alone and can't be opened a second
        // time. GOTOP left it on the first record, so finding it on company 2 afterwards is the
        // work of the copy.
        EXPECT_TRUE(CREAEMPRESAPRUEBAS(2, "E", &held));
        EXPECT_EQ(static_cast<int>(held.NUMERO()), 2);
    }
    EXPECT_EQ(test::readWithDbfread(list, records), "5 0\n");
    EXPECT_EQ(listedNumbers(), "1,2,3,4,950");
}

TEST_F(TestCopy, NeverReplacesARealCompanyNumbered950) {
    // Number 950 is taken here by an ordinary company. Its banks table must stay empty; a copy of
    // company 1 would have brought two records.
    addCompany(950, "REAL NOVECIENTOS");
    EXPECT_FALSE(CREAEMPRESAPRUEBAS(1, "P"));
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(test::readWithDbfread(copy() / "Bancos.dbf", "print(len(table))"), "0\n");
    EXPECT_EQ(listedNumbers(), "1,2,950");
}

TEST_F(TestCopy, NeverReplacesAFolderWithDataThatNoCopyMade) {
    // The folder holds data but the list has no company 950, so the list alone can't tell that it
    // must be kept.
    fs::create_directories(copy());
    std::ofstream(copy() / "PARAM.DBF") << "not a copy";
    CREAEMPRESAPRUEBAS(1, "P");
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_TRUE(fs::exists(copy() / "PARAM.DBF"));
    EXPECT_EQ(listedNumbers(), "1,2");
}

TEST_F(TestCopy, RefusedWithoutTheExclusiveAdministratorAndForTheCopyItself) {
    // Without the flag the refusal is told in one message, before the folder of the copy is
    // created.
    core::clred()->LEXCLUSIVOTOTAL = false;
    CREAEMPRESAPRUEBAS(1, "P");
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_FALSE(fs::exists(copy()));

    // With the flag back on, the numbers 950 and 0 are turned down without any message.
    core::clred()->LEXCLUSIVOTOTAL = true;
    ui.clear();
    CREAEMPRESAPRUEBAS(950, "P");
    CREAEMPRESAPRUEBAS(0, "P");
    EXPECT_TRUE(ui.events().empty());
    EXPECT_FALSE(fs::exists(copy()));
}

}  // namespace
}  // namespace vyr::shell
