/*
 * Checks account groups, pairs of a code and a description, on their way between the text file
 * that keeps them and the table in which they are edited. CLAPCUENTAS loads its list from the
 * company's folder, AccountGroupRows lays such a list out in a table with blank rows to spare, and
 * groups() gathers the complete rows again for GRABAR to write. The fixture has to point the
 * company's path at a temporary folder before a list is built.
 */
#include "accounting/account_groups.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/files.h"
#include "support/marks.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

using vyr::test::kDot;

class AccountGroupsTest : public ::testing::Test {
protected:
    // Both settings are process-wide, so TearDown puts the old values back; otherwise later tests
    // would run with seven digits and this test's folder.
    void SetUp() override {
        digits_ = core::NDIGITOSCUENTA;
        path_ = settings::companySettings().PATH;
        core::NDIGITOSCUENTA = 7;
        settings::companySettings().PATH = dir.path().string() + "/";
    }
    void TearDown() override {
        core::NDIGITOSCUENTA = digits_;
        settings::companySettings().PATH = path_;
    }
    test::TempDir dir;
    test::ScriptedUserInterface ui;

private:
    std::int16_t digits_ = 7;
    std::string path_;
};

TEST_F(AccountGroupsTest, ReadsSkipsBadLinesAndKeepsDotsInDescriptions) {
    // Two of the four lines survive: the second has nothing before the mark and the third has no
    // mark. The last ends in a bare line feed and still counts. Only its first mark divides it,
    // and the blanks around code and text are kept as read.
    test::writeFile(dir / "apcuentas.dat", "43" + kDot + "Clientes\r\n" + kDot + "sin prefijo\r\n" +
                                               "sin separador\r\n" + "57 " + kDot +
                                               " Tesorer\xED"
                                               "a" +
                                               kDot + "caja\n");
    const CLAPCUENTAS groups;
    EXPECT_EQ(groups.ALISTA, (std::vector<AccountGroup>{{"43", "Clientes"},
                                                        {"57 ",
                                                         " Tesorer\xED"
                                                         "a" +
                                                             kDot + "caja"}}));
    // Blanks after the code asked for do not matter, but otherwise a whole group code must match:
    // neither 430 nor 4 finds the title of 43.
    EXPECT_EQ(groups.TITULO("43  "), "Clientes");
    EXPECT_EQ(groups.TITULO("430"), "");
    EXPECT_EQ(groups.TITULO("4"), "");
    EXPECT_TRUE(CLAPCUENTAS::LEER((dir / "missing").string()).empty());
}

TEST_F(AccountGroupsTest, AnAcceptedEditIsSortedWrittenAndReadBack) {
    CLAPCUENTAS groups;
    EXPECT_EQ(groups.NLISTA(), 0u);
    AccountGroupRows rows(groups.ALISTA);
    EXPECT_EQ(rows.table().RECCOUNT(), 50);
    const Symbol cuenta = AccountGroupRows::kCuenta, texto = AccountGroupRows::kTexto;
    rows.GRIDPONVALOR(1, cuenta, Value(" 57 "));
    rows.GRIDPONVALOR(1, texto,
                      Value("Tesorer\xED"
                            "a  "));
    rows.GRIDPONVALOR(2, cuenta, Value("4"));
    rows.GRIDPONVALOR(2, texto, Value("Acreedores y deudores"));
    rows.GRIDPONVALOR(3, cuenta, Value("43"));          // no description: dropped
    rows.GRIDPONVALOR(30, texto, Value("Solo texto"));  // no code: dropped
    EXPECT_EQ(rows.table().RECNO(), 30);
    EXPECT_EQ(rows.table().RECCOUNT(), 75);  // fewer than 25 rows were left after row 30
    // Only rows 1 and 2 are complete. They reach the file trimmed and in code order, 4 before 57,
    // although 57 was typed first.
    groups.ALISTA = rows.groups();
    ASSERT_TRUE(groups.GRABAR());
    EXPECT_EQ(test::readFile(dir / "apCuentas.dat"), "4" + kDot + "Acreedores y deudores\r\n57" +
                                                         kDot +
                                                         "Tesorer\xED"
                                                         "a\r\n");
    EXPECT_EQ(CLAPCUENTAS().ALISTA, groups.ALISTA);
}

TEST_F(AccountGroupsTest, SortDeleteAndImportOfTheEditor) {
    AccountGroupRows rows({{"57", "Tesoreria"}, {"43", "Clientes"}});
    rows.table().GOTO(10);
    // This code goes straight into the table, past GRIDPONVALOR, and leaves a gap after row 2.
    // Sorting closes the gap and leaves 25 blank rows after the three filled ones.
    rows.table().SYMFIELDPUT(AccountGroupRows::kCuenta, Value("40"));
    rows.ORDENAR();
    ASSERT_EQ(rows.table().RECCOUNT(), 3 + 25);
    std::vector<std::string> codes;
    for (long r = 1; r <= 4; ++r) {
        rows.table().GOTO(r);
        codes.emplace_back(rows.table().SYMFIELDGET(AccountGroupRows::kCuenta).asString());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"40", "43", "57", "       "}));
    // Importing twice from the same groups adds nothing the second time.
    const std::vector<AccountGroup> other{{"43", "Otro titulo"}, {"60", "Compras"}};
    // Code 43 is already there and keeps its own title, so only 60 is added.
    rows.IMPORTAR(other);
    EXPECT_EQ(rows.table().RECCOUNT(), 4 + 25);
    rows.IMPORTAR(other);
    EXPECT_EQ(rows.table().RECCOUNT(), 4 + 25);
    // Row 1 holds 40, which has no text. Three filled rows remain without it, yet the count stays
    // at 29 and the cursor on row 1.
    rows.table().GOTO(1);
    rows.BORRAR();
    EXPECT_EQ(rows.table().RECNO(), 1);
    EXPECT_EQ(rows.table().RECCOUNT(), 4 + 25);
    EXPECT_EQ(rows.groups(), (std::vector<AccountGroup>{
                                 {"43", "Clientes"}, {"57", "Tesoreria"}, {"60", "Compras"}}));
    // The print walk passes over rows without a code or a text.
    std::vector<std::string> printed;
    // Passing true starts the walk and false moves it on; the result is false once no printable
    // row is left.
    for (bool more = rows.IMPNUEVOREGISTRO(true); more; more = rows.IMPNUEVOREGISTRO(false)) {
        printed.emplace_back(rows.table().SYMFIELDGET(AccountGroupRows::kCuenta).asString());
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"43", "57", "60"}));
}

TEST_F(AccountGroupsTest, RebuildingFromATableTrimsAndWrites) {
    AccountGroupRows rows({{" 43 ", " Clientes "}, {"57", "  "}});
    CLAPCUENTAS groups;
    // The second row has only blanks as its text and is dropped. GRABATABLA replaces ALISTA as
    // well as writing the file.
    ASSERT_TRUE(groups.GRABATABLA(rows.table()));
    EXPECT_EQ(groups.ALISTA, (std::vector<AccountGroup>{{"43", "Clientes"}}));
    EXPECT_EQ(test::readFile(dir / "apCuentas.dat"), "43" + kDot + "Clientes\r\n");
}

TEST_F(AccountGroupsTest, ACompanyWithoutGroupsIsOfferedItsPlansGroups) {
    // The fixture does not restore the folders or the plan, so this test puts them back itself.
    const std::string root = core::CARPETARAIZ, bin = core::CARPETABIN, tmp = core::CARPETATMP,
                      common = core::CARPETACOMUN;
    const std::string plan = settings::companySettings().PGC;
    core::setFolders(dir.path().string(), (dir.path() / "bin").string());
    test::writeFile(dir / "modelos" / "estandar" / "pgcs" / "pgc2007" / "pgc.ini",
                    "[GENERAL]\nTITULO=Plan 2007\n[GRUPOS]\n43=Clientes\n57=Tesoreria\n");
    settings::companySettings().PGC = "PGC2007";

    EXPECT_TRUE(CLAPCUENTAS().ALISTA.empty());  // no owner: never asked
    // A no leaves nothing in the file, so the next list built with an owner asks again.
    ui.answerNo();
    EXPECT_TRUE(CLAPCUENTAS(true).ALISTA.empty());
    EXPECT_TRUE(test::readFile(dir / "apCuentas.dat").empty());
    ui.answerYes();
    const std::vector<AccountGroup> expected{{"43", "Clientes"}, {"57", "Tesoreria"}};
    EXPECT_EQ(CLAPCUENTAS(true).ALISTA, expected);
    EXPECT_EQ(CLAPCUENTAS(true).ALISTA, expected);  // read from the file, not asked again
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Ask).size(), 2u);

    settings::companySettings().PGC = plan;
    core::CARPETARAIZ = root;
    core::CARPETABIN = bin;
    core::CARPETATMP = tmp;
    core::CARPETACOMUN = common;
}

}  // namespace
}  // namespace vyr::accounting
