/*
 * Checks the program-wide settings, which RPARGEN loads from Pargen.dbf in the common folder and
 * saves back there. The tests plant raw keys with stored(), load them with read(), and look at the
 * result through the fields, through raw() or in the table's rows. LEER() also hands values to
 * process-wide state, such as the number signs, the expression settings and DLVCONFDEFECTO, so a
 * check on those holds only after the matching load. Several tests keep two loaded objects side by
 * side to show that a save must not undo what another copy has saved meanwhile.
 */
#include "settings/rpargen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "common/number_format.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/password.h"
#include "dbf/dbserver.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "settings_fixture.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;

// SetUp() makes the common folder but no table, so a test that stores nothing starts from a
// missing file.
class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "Comun");
        // RPARGEN is given no path by these tests; it finds its table through this global, which
        // must therefore be set before any load.
        core::CARPETACOMUN = (dir_.path() / "Comun").string() + "/";
    }
    fs::path table() const { return dir_.path() / "Comun" / "Pargen.dbf"; }
    void stored(std::initializer_list<std::pair<const char*, std::string>> keys) {
        BASEPARAMETROS s(0, "_G");
        s.setTableFile(table());
        // Existing rows are loaded first, so a later call in a test adds to them. To drop a key,
        // the test has to store it empty.
        s.LEERCOMANDOS();
        for (const auto& [k, v] : keys) s.ESCRIBIRCOMANDO(k, v);
        ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
    }
    // The table's raw content, as another program would read it.
    BASEPARAMETROS raw() const {
        BASEPARAMETROS s(0, "_G");
        s.setTableFile(table());
        // EXPECT and not ASSERT, because a GoogleTest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(s.LEERCOMANDOS());
        return s;
    }
    RPARGEN read() const {
        RPARGEN p;
        p.LEER();
        return p;
    }

    test::TempDir dir_;
};

// The defaults that a missing, empty, unreadable or outdated table must give alike. Half of the
// checks are on globals, so it must follow directly on the load it judges.
void expectDefaults(const RPARGEN& p) {
    EXPECT_FALSE(p.SIGLO);
    EXPECT_EQ(p.DESTINOCS, "") << "no diskette drive: the backups choose their own folder";
    EXPECT_EQ(p.FONDORED, 34);
    EXPECT_EQ(p.FONDOGREEN, 67);
    EXPECT_EQ(p.FONDOBLUE, 83);
    EXPECT_EQ(p.FONDOPUNTEADOS, RGB(241, 245, 241));
    EXPECT_EQ(p.FONDODEXTRAS, RGB(244, 255, 255));
    EXPECT_EQ(p.FONDODEMITIDAS, RGB(255, 255, 223));
    EXPECT_EQ(p.FONDODRECIBIDAS, RGB(255, 230, 230));
    EXPECT_EQ(p.FONDODTESORERIA, RGB(217, 235, 255));
    EXPECT_EQ(p.FONDODCOMPENSACION, RGB(194, 196, 228));
    EXPECT_EQ(p.FONDODREMESAS, RGB(255, 200, 145));
    EXPECT_EQ(p.FONDOPTECOBRAR, 0u);
    EXPECT_EQ(p.FONDOPTEPAGAR, 0u);
    EXPECT_TRUE(p.SIFACTURACION);
    EXPECT_FALSE(p.SIANALITICA);
    EXPECT_EQ(p.MONEDA0, "Pesetas");
    EXPECT_EQ(p.MONEDA2, "Euros");
    EXPECT_DOUBLE_EQ(p.CAMBIO02, 166.386);
    EXPECT_EQ(p.SIMBOLO0, "Pts");
    // The byte \x80 is the euro sign in Windows-1252.
    EXPECT_EQ(p.SIMBOLO2, "\x80");
    // The signs live outside the object. Finding the default pair here also shows that loading
    // sets them anew and does not leave an earlier test's signs in place.
    EXPECT_EQ(common::SEPARADORDECIMAL(), ',');
    EXPECT_EQ(common::SEPARADORMILES(), '.');
    EXPECT_EQ(common::MONEDAPRINCIPAL(), "Pesetas");
    EXPECT_TRUE(p.ADVVTOSPAGADOS && p.ADVBANCOSENEXTRAS && p.ADVSTOCKNEGATIVO &&
                p.ADVFECHAFACTURAS && p.ADVIVAENEXTRASBANCOS);
    EXPECT_EQ(p.CSDIARIAS, 7);
    EXPECT_EQ(p.CSSEMANALES, 4);
    EXPECT_EQ(p.CSMENSUALES, 12);
    EXPECT_EQ(p.CSANUALES, 5);
    EXPECT_EQ(p.RESRAPIDOS, 10);
    EXPECT_EQ(p.NAJUSTEIMPRESIONANCHO, 100);
    // Loading copies the field to this global, as it does with NREFRESCORED and SEGUNDOSREFRESCO
    // below.
    EXPECT_EQ(AJUSTEANCHOIMPRESION, 100);
    EXPECT_EQ(p.NAJUSTEIMPRESIONALTO, 0);
    EXPECT_EQ(p.NREFRESCORED, 5);
    EXPECT_EQ(SEGUNDOSREFRESCO, 5);
    EXPECT_TRUE(p.SICONTROLRED);
    EXPECT_TRUE(p.SIMAXALBARANES);
    EXPECT_EQ(p.NUMLINEASALBARAN, 999);
    EXPECT_TRUE(p.SIMENSCANCELAR);
    EXPECT_EQ(p.NTIPOIVA, 4);
    // One day for each of the NTIPOIVA periods, here four.
    EXPECT_EQ(p.DIASIVA, (std::vector<long>{25, 25, 25, 25}));
    // The list has a fixed size with empty slots included, so that slot i stands for the key
    // OTRAS_ followed by i + 1.
    EXPECT_EQ(p.OTRASAPLICACIONES.size(), 50u);
    ASSERT_EQ(p.DECLTERCEROS.size(), 10u);
    EXPECT_EQ(p.DECLTERCEROS[0], "No declarable");
    EXPECT_EQ(p.DECLTERCEROS[1], "Declaraci\xF3n normal");
    EXPECT_EQ(p.DECLTERCEROS[2], "");
    // With no mark stored one is built in; it is identified by its kind BAN and its key X.
    EXPECT_EQ(p.MARCAS,
              (std::vector<Marca>{{"BAN", "X", "Pendiente de revisar", RGB(187, 233, 255)}}));
    EXPECT_TRUE(p.AUSUARIOS.empty());
    // An ASSERT, since the next check dereferences the optional.
    ASSERT_TRUE(DLVCONFDEFECTO.has_value());
    EXPECT_EQ(DLVCONFDEFECTO->ALTURALINEA, 18);
    // No password is made up.
    EXPECT_EQ(p.PASS, "");
}

TEST_F(ProgramSettingsTest, AnEmptyOrMissingTableGivesTheDefaults) {
    expectDefaults(read());
    // The first check ran with no file at all; this one writes a table without any settings.
    stored({});
    expectDefaults(read());
}

TEST_F(ProgramSettingsTest, AnUnreadableTableGivesTheDefaultsAndIsLeftAlone) {
    std::ofstream(table(), std::ios::binary) << "garbage";
    test::ScriptedUserInterface ui;
    RPARGEN p = read();
    expectDefaults(p);
    // A save after a failed load is refused, as it would replace the unread file with defaults.
    EXPECT_FALSE(p.GRABAR());
    // One message in all, counted after both the load and the refused save.
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_EQ(test::readFile(table()), "garbage");
}

TEST_F(ProgramSettingsTest, AReadOnlyTableGivesEveryFileOfTheDataRootItsWritePermissionBack) {
    const std::string savedRoot = core::CARPETARAIZ;
    // The root is the folder whose files get their permission back, so it has to point at the
    // temporary tree.
    core::CARPETARAIZ = dir_.path().string() + "/";
    stored({{"SIGLO", "S"}});
    fs::create_directories(dir_.path() / "VYR001");
    const fs::path company = dir_.path() / "VYR001" / "Param.dbf";
    // The content is of no interest here; only the permission bits of this file are checked.
    std::ofstream(company, std::ios::binary) << "x";
    auto readOnly = [](const fs::path& f) {
        fs::permissions(f,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    };
    // Looks at the permission bit instead of trying to write, because a privileged user can write
    // to a read-only file anyway.
    auto writable = [](const fs::path& f) {
        return (fs::status(f).permissions() & fs::perms::owner_write) != fs::perms::none;
    };

    // A writable table leaves the other files as they are.
    readOnly(company);
    EXPECT_TRUE(read().SIGLO);
    EXPECT_FALSE(writable(company));

    // Only a read-only settings table sets off the repair, which then reaches the company's file
    // as well as the table itself.
    readOnly(table());
    RPARGEN p = read();
    EXPECT_TRUE(p.SIGLO);
    EXPECT_TRUE(writable(table()));
    EXPECT_TRUE(writable(company));
    p.SIGLO = false;
    // The save has to work on the same object, without loading again after the permissions
    // changed.
    EXPECT_TRUE(p.GRABAR());
    EXPECT_FALSE(read().SIGLO);
    // The checks in this test are EXPECTs, which do not leave it, so the global is restored after
    // a failed check too.
    core::CARPETARAIZ = savedRoot;
}

TEST_F(ProgramSettingsTest, AnOldLayoutAsksForTheTablesToBeUpdated) {
    // The columns are not those of the current layout. The load must then give the defaults and
    // leave the marker file checked below.
    dbf::DBSERVER::DBCREATE(table(), {{"CLAVE", 'C', 10, 0, 0}, {"VALOR", 'C', 10, 0, 0}});
    expectDefaults(read());
    EXPECT_EQ(test::readFile(dir_.path() / "Comun" / "actualiza.dat"), "XX");
}

TEST_F(ProgramSettingsTest, KeysAreReadWithTheirRules) {
    // The check receives the loaded object, but some cases ignore it and look at the globals that
    // the load has set.
    struct Case {
        std::vector<std::pair<const char*, std::string>> keys;
        std::function<void(const RPARGEN&)> check;
    };
    // Among the short cases, the delivery note limit is the stored 25 when its switch is N, 11
    // when nothing is stored beside the N, and 999 when the switch holds any other text.
    const std::vector<Case> cases = {
        {{{"FONDO_GREEN", "200"}},
         [](const RPARGEN& p) {
             // The three colour parts count only together with FONDO_RED: a green of 200 alone is
             // ignored and the whole default colour stays.
             EXPECT_EQ(p.FONDORED, 34);
             EXPECT_EQ(p.FONDOGREEN, 67);
         }},
        {{{"FONDO_RED", "1"}, {"FONDO_GREEN", "2"}},
         [](const RPARGEN& p) {
             EXPECT_EQ(p.FONDORED, 1);
             EXPECT_EQ(p.FONDOGREEN, 2);
             // Once red is there, a missing part is 0 and no longer its default of 83.
             EXPECT_EQ(p.FONDOBLUE, 0);
         }},
        {{{"FONDO_DEXTRAS", "0"}, {"FONDO_DREMESAS", "255"}},
         [](const RPARGEN& p) {
             // A stored 0 counts as no colour and gives the default, whereas 255 is taken as it
             // is: full red in a Windows colour value.
             EXPECT_EQ(p.FONDODEXTRAS, RGB(244, 255, 255));
             EXPECT_EQ(p.FONDODREMESAS, 255u);
         }},
        {{{"SIMAXALBARANES", "N"}, {"NUMLINEASALBARAN", "25"}},
         [](const RPARGEN& p) { EXPECT_EQ(p.NUMLINEASALBARAN, 25); }},
        {{{"SIMAXALBARANES", "N"}}, [](const RPARGEN& p) { EXPECT_EQ(p.NUMLINEASALBARAN, 11); }},
        {{{"SIMAXALBARANES", "x"}, {"NUMLINEASALBARAN", "25"}},
         [](const RPARGEN& p) { EXPECT_EQ(p.NUMLINEASALBARAN, 999); }},
        {{{"CAMBIO02", "166,386"}},
         [](const RPARGEN& p) { EXPECT_DOUBLE_EQ(p.CAMBIO02, 166.386); }},
        {{{"CAMBIO02", "0"}}, [](const RPARGEN& p) { EXPECT_EQ(p.CAMBIO02, 0); }},
        {{{"SIGNODECIMAL", "."}},
         [](const RPARGEN&) {
             // A decimal point moves the comma to the thousands, so the two signs never coincide.
             // The expression evaluator must be given the same sign.
             EXPECT_EQ(common::SEPARADORDECIMAL(), '.');
             EXPECT_EQ(common::SEPARADORMILES(), ',');
             EXPECT_EQ(runtime::Expression::settings().signs.decimal, '.');
         }},
        // Any other sign is the decimal sign, with a comma for thousands.
        {{{"SIGNODECIMAL", ";"}},
         [](const RPARGEN&) {
             EXPECT_EQ(common::SEPARADORDECIMAL(), ';');
             EXPECT_EQ(common::SEPARADORMILES(), ',');
             EXPECT_EQ(runtime::Expression::settings().signs.thousands, ',');
             // Formatting and parsing must agree on the unusual sign: 1234.5 is written with two
             // decimals as 1,234;50, and 1,234;5 is read back as 1234.5.
             EXPECT_EQ(common::CPNUMERO(runtime::Value(1234.5), 0, 2), "1,234;50");
             EXPECT_DOUBLE_EQ(common::VALPUNTOS("1,234;5"), 1234.5);
         }},
        // A digit would be read as part of the number: the comma stays.
        {{{"SIGNODECIMAL", "5"}},
         [](const RPARGEN&) {
             EXPECT_EQ(common::SEPARADORDECIMAL(), ',');
             EXPECT_EQ(common::SEPARADORMILES(), '.');
         }},
        {{{"ERVENCIMIENTOS", "S"}}, [](const RPARGEN& p) { EXPECT_TRUE(p.ERVENCIMIENTOS); }},
        {{{"ERVENCIMIENTOS", "N"}}, [](const RPARGEN& p) { EXPECT_FALSE(p.ERVENCIMIENTOS); }},
        {{{"REFRESCORED", "0"}}, [](const RPARGEN& p) { EXPECT_EQ(p.NREFRESCORED, 0); }},
        {{{"SIGLO", "S"}},
         [](const RPARGEN& p) {
             EXPECT_TRUE(p.SIGLO);
             // The setting has to reach the expression evaluator, which decides how dates show
             // their year.
             EXPECT_TRUE(runtime::Expression::settings().century);
         }},
        {{{"IMP_EXPOR", "/tmp/exp"}},
         [](const RPARGEN&) { EXPECT_EQ(CARPETAEXPORTAR, "/tmp/exp"); }},
        {{{"DLVTAMLETRA", "11"}, {"DLVNEGRITA", "S"}},
         [](const RPARGEN&) {
             EXPECT_EQ(DLVCONFDEFECTO->TAMLETRA, 11);
             EXPECT_TRUE(DLVCONFDEFECTO->SINEGRITA);
             // Keys that are absent keep their own default, so a partly stored style is completed
             // and not discarded.
             EXPECT_EQ(DLVCONFDEFECTO->TIPOLETRA, "MS Sans Serif");
         }},
        {{{"DIASIVA", std::string(25, '1')}},
         [](const RPARGEN& p) { EXPECT_EQ(p.DIASIVA, (std::vector<long>(4, 25))); }},
        {{{"DIASIVA", "053105310531053105310531"}},
         [](const RPARGEN& p) {
             // Each entry takes two digits, so 24 characters make twelve entries, 05, 31 and so
             // on. The 25 characters of the case before this one are not accepted and give the
             // four default days.
             EXPECT_EQ(p.NTIPOIVA, 12);
             EXPECT_EQ(p.DIASIVA, (std::vector<long>{5, 31, 5, 31, 5, 31, 5, 31, 5, 31, 5, 31}));
         }},
        {{{"DIASIVA", "100032404015"}},
         [](const RPARGEN& p) {
             // The text splits into 10, 00, 32, 40, 40 and 15. The four that are no day from 1 to
             // 31 are replaced by 25 one by one, and the valid ones stay.
             EXPECT_EQ(p.DIASIVA, (std::vector<long>{10, 25, 25, 25, 25, 15}));
         }},
        {{{"OTRAS_7",
           "Calc\xB7"
           "calc.exe"},
          {"OTRAS_8", "Calc"},
          {"OTRAS_9", "Calc\xB7"}},
         [](const RPARGEN& p) {
             EXPECT_EQ(p.OTRASAPLICACIONES[6], (OtherApplication{"Calc", "calc.exe"}));
             // An entry needs both a name and a program. Without the separator, or with nothing
             // after it, the slot stays empty.
             EXPECT_EQ(p.OTRASAPLICACIONES[7], OtherApplication{});
             EXPECT_EQ(p.OTRASAPLICACIONES[8], OtherApplication{});
         }},
        {{{"MARCA_CLI_A",
           "Moroso\xB7"
           "255"},
          {"MARCA_BAN_X", "Mia"},
          {"MARCA_CLI_Y", "Never"}},
         [](const RPARGEN& p) {
             // Kind and key come from the setting's name, and the value holds text and colour. Mia
             // has no colour and gets 0, and as it is the mark BAN X it takes the place of the
             // built-in one. CLI Y is not taken as a mark.
             EXPECT_EQ(p.MARCAS,
                       (std::vector<Marca>{{"CLI", "A", "Moroso", 255}, {"BAN", "X", "Mia", 0}}));
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Without this, keys of an earlier case would stay in the table and mix with those of the
        // next.
        fs::remove(table());
        BASEPARAMETROS s(0, "_G");
        s.setTableFile(table());
        for (const auto& [k, v] : cases[i].keys) s.ESCRIBIRCOMANDO(k, v);
        ASSERT_TRUE(s.GRABARCOMANDOS());
        // The same loop runs every check, so a failure report needs the index to tell which case
        // it was.
        SCOPED_TRACE("case " + std::to_string(i));
        cases[i].check(read());
    }
}

TEST_F(ProgramSettingsTest, SavingWritesTheFieldsBack) {
    stored({{"MARCA_CLI_Y", "Never"}, {"OTRO_MODULO", "kept"}, {"FONDO_ERRORES", "255"}});
    RPARGEN p = read();
    // No BAN X mark is stored, so the built-in one is made, with its colour taken from
    // FONDO_ERRORES instead of the default.
    EXPECT_EQ(p.MARCAS.back(), (Marca{"BAN", "X", "Pendiente de revisar", 255}));
    p.ADVSTOCKNEGATIVO = false;
    // The literal is split because B is a hexadecimal digit: written in one piece, it would be
    // read as part of the \xB7 escape.
    p.MARCAS.push_back({"CLI", "B",
                        "A\xB7"
                        "B",
                        5});
    p.OTRASAPLICACIONES[0] = {"Editor", "/usr/bin/editor"};
    p.DIASIVA = {5, 10, 15, 20};
    ASSERT_TRUE(p.GRABAR());

    BASEPARAMETROS s = raw();
    EXPECT_EQ(s.VALORCOMANDO("ADVSTOCKNEGATIVO"), "N");
    // A warning that is on is stored by the absence of its key; only the switched-off one above
    // gets an N.
    EXPECT_EQ(s.VALORCOMANDO("ADVVTOSPAGADOS"), "");
    // The separator inside the name was replaced by a point. Left in, it would make B look like
    // the colour when the value is split again.
    EXPECT_EQ(s.VALORCOMANDO("MARCA_CLI_B"),
              "A.B\xB7"
              "5");
    // A stored mark that was not accepted on loading is gone after the save.
    EXPECT_EQ(s.VALORCOMANDO("MARCA_CLI_Y"), "");
    EXPECT_EQ(s.VALORCOMANDO("MARCA_BAN_X"),
              "Pendiente de revisar\xB7"
              "255");
    // Its colour has moved into the mark itself, so the older key is emptied and can no longer
    // override it.
    EXPECT_EQ(s.VALORCOMANDO("FONDO_ERRORES"), "");
    EXPECT_EQ(s.VALORCOMANDO("OTRAS_1"), "Editor\xB7/usr/bin/editor");
    // Days are padded to two digits: 5 becomes 05, which keeps the fixed-width pairs readable.
    EXPECT_EQ(s.VALORCOMANDO("DIASIVA"), "05101520");
    EXPECT_EQ(s.VALORCOMANDO("DECLTERC_1"), "No declarable");
    EXPECT_EQ(s.VALORCOMANDO("DECLTERC_2"), "Declaraci\xF3n normal");
    EXPECT_EQ(s.VALORCOMANDO("DECLTERC_3"), "");
    EXPECT_EQ(s.VALORCOMANDO("OTRO_MODULO"), "kept");
    EXPECT_EQ(s.VALORCOMANDO("PASS"), "");

    // Read twice, the marks do not double; the built-in mark is not made again.
    RPARGEN back = read();
    // Loads into an object that already holds its lists, so each list has to be rebuilt and not
    // appended to.
    back.LEER();
    ASSERT_EQ(back.MARCAS.size(), 2u);
    EXPECT_EQ(back.MARCAS[0], (Marca{"CLI", "B", "A.B", 5}));
    EXPECT_FALSE(back.ADVSTOCKNEGATIVO);

    // Switched on again, the warning's key leaves the table.
    back.ADVSTOCKNEGATIVO = true;
    ASSERT_TRUE(back.GRABAR());
    // Checks the rows and not the value, since an empty value could also come from a row that was
    // left behind.
    for (const auto& row : test::dbfreadRows(table())) EXPECT_NE(row.key, "ADVSTOCKNEGATIVO");
    EXPECT_TRUE(read().ADVSTOCKNEGATIVO);
}

TEST_F(ProgramSettingsTest, UserListPieces) {
    // The length of a user's text with an empty name. A name of 400 - base characters then makes a
    // text of exactly 400.
    const std::size_t base = core::CLUSUARIO().TEXTO().size();
    auto user = [](std::size_t nameLength) {
        core::CLUSUARIO u;
        u.CNOMBRE = std::string(nameLength, 'u');
        return u;
    };
    auto keys = [this] {
        std::vector<std::string> found;
        for (const auto& row : test::dbfreadRows(table())) {
            // A long value may take several rows with the same key, so a key equal to the last one
            // found is not listed again.
            if (row.key.starts_with("SEGCOPDATOS") && (found.empty() || found.back() != row.key)) {
                found.push_back(row.key);
            }
        }
        return found;
    };
    RPARGEN p = read();
    p.AUSUARIOS = {user(400 - base)};
    ASSERT_TRUE(p.GRABAR());
    EXPECT_EQ(keys(), (std::vector<std::string>{"SEGCOPDATOS"}));
    // One character over 400 is enough to open a second piece.
    p.AUSUARIOS = {user(401 - base)};
    ASSERT_TRUE(p.GRABAR());
    EXPECT_EQ(keys(), (std::vector<std::string>{"SEGCOPDATOS", "SEGCOPDATOS1"}));
    p.AUSUARIOS = {user(300), user(300), user(100)};
    ASSERT_TRUE(p.GRABAR());
    EXPECT_EQ(keys(), (std::vector<std::string>{"SEGCOPDATOS", "SEGCOPDATOS1", "SEGCOPDATOS2"}));
    // The list shrinks from three pieces to one. The pieces no longer needed must leave the table,
    // or they would be read as a continuation of the new list.
    p.AUSUARIOS = {user(10)};
    ASSERT_TRUE(p.GRABAR());
    EXPECT_EQ(keys(), (std::vector<std::string>{"SEGCOPDATOS"}));
    RPARGEN back = read();
    ASSERT_EQ(back.AUSUARIOS.size(), 1u);
    EXPECT_EQ(back.AUSUARIOS[0].CNOMBRE, std::string(10, 'u'));
    back.AUSUARIOS.clear();
    ASSERT_TRUE(back.GRABAR());
    // With no users left, not even the first piece remains.
    EXPECT_TRUE(keys().empty());
}

TEST_F(ProgramSettingsTest, TheUserListIsCipheredWithTheKeyOfTheSettings) {
    core::CLUSUARIO ana;
    ana.CNOMBRE = "Ana";
    // The cipher key is stored in the same table as the list, so loading has to settle the key
    // before it can decipher the users.
    stored({{"CLAVECIFRADO", "Otra"}, {"SEGCOPDATOS", core::ENCRIPTA(ana.TEXTO(), "Otra")}});
    RPARGEN p = read();
    EXPECT_EQ(core::ROTULODLL(), "Otra");
    ASSERT_EQ(p.AUSUARIOS.size(), 1u);
    EXPECT_EQ(p.AUSUARIOS[0].CNOMBRE, "Ana");

    // Without the setting the key is the default one.
    stored({{"CLAVECIFRADO", ""}, {"SEGCOPDATOS", core::ENCRIPTA(ana.TEXTO(), "VyR")}});
    p = read();
    // The key in use is global, so this also shows that the new load replaced the one set by the
    // previous load.
    EXPECT_EQ(core::ROTULODLL(), "VyR");
    ASSERT_EQ(p.AUSUARIOS.size(), 1u);
    EXPECT_EQ(p.AUSUARIOS[0].CNOMBRE, "Ana");
}

TEST_F(ProgramSettingsTest, AUserListIsSavedWholeOverAnotherCopysList) {
    auto user = [](char letter, std::size_t nameLength) {
        core::CLUSUARIO u;
        u.CNOMBRE = std::string(nameLength, letter);
        return u;
    };
    // Both copies are loaded before either saves, like two running programs that share the table.
    RPARGEN a = read();
    RPARGEN b = read();
    b.AUSUARIOS = {user('b', 300), user('c', 300), user('d', 300)};  // three pieces
    ASSERT_TRUE(b.GRABAR());
    a.AUSUARIOS = {user('a', 10)};  // one piece
    ASSERT_TRUE(a.GRABAR());
    // The last saver's list, not its first piece followed by the other
    // copy's later pieces.
    RPARGEN back = read();
    ASSERT_EQ(back.AUSUARIOS.size(), 1u);
    EXPECT_EQ(back.AUSUARIOS[0].CNOMBRE, std::string(10, 'a'));
    // The read() above would also pass if later pieces were merely skipped; the raw value shows
    // that they were removed.
    EXPECT_EQ(raw().VALORCOMANDO("SEGCOPDATOS1"), "");

    // A copy that did not change the users leaves the other copy's list.
    RPARGEN c = read();
    RPARGEN d = read();
    d.AUSUARIOS = {user('e', 300), user('f', 300)};
    ASSERT_TRUE(d.GRABAR());
    c.SIGLO = true;
    ASSERT_TRUE(c.GRABAR());
    back = read();
    ASSERT_EQ(back.AUSUARIOS.size(), 2u);
    EXPECT_EQ(back.AUSUARIOS[1].CNOMBRE, std::string(300, 'f'));
}

TEST_F(ProgramSettingsTest, TheRunTimeSwitchOffOfNetworkControlIsNeverSaved) {
    RPARGEN p = read();
    // Changes a run-time state next to the field: SICONTROLRED keeps its stored meaning, while
    // controlRedActivo() and ajustesRed() report the effective one.
    p.apagarControlRed(true);
    EXPECT_FALSE(p.controlRedActivo());
    EXPECT_FALSE(p.ajustesRed().SICONTROLRED);
    // A real change, so that the save has something of its own to write while the control is off.
    p.SIGLO = true;
    ASSERT_TRUE(p.GRABAR());
    EXPECT_EQ(raw().VALORCOMANDO("SICONTROLRED"), "S");
    RPARGEN back = read();
    EXPECT_TRUE(back.SICONTROLRED);
    EXPECT_TRUE(back.controlRedActivo());
}

TEST_F(ProgramSettingsTest, ADefaultMadeExplicitNeverOverwritesAnotherCopysSetting) {
    // Both copies start from a missing table, so their defaults have no rows yet. The save by a,
    // which comes second, makes defaults explicit and must skip the keys that b has stored by
    // then.
    RPARGEN a = read();
    RPARGEN b = read();
    b.DESTINOCS = "D:\\copias";
    b.CSDIARIAS = 3;
    ASSERT_TRUE(b.GRABAR());
    a.SIGLO = true;
    a.CSDIARIAS = 9;  // changed here too: the last saver wins this key
    ASSERT_TRUE(a.GRABAR());
    RPARGEN back = read();
    // Still empty in a, which never changed it, so the folder saved by b has to survive.
    EXPECT_EQ(back.DESTINOCS, "D:\\copias");
    EXPECT_TRUE(back.SIGLO);
    EXPECT_EQ(back.CSDIARIAS, 9);
}

TEST_F(ProgramSettingsTest, TheFirstSaveStoresTheDefaults) {
    stored({{"OTRO_MODULO", "kept"}});
    RPARGEN p = read();
    // A key without a field, set through the base class; its value ends in a backslash, which must
    // come back unchanged.
    p.ESCRIBIRCOMANDO("CONTAPLUS_DIREXPORT", "/datos/exportar\\");
    ASSERT_TRUE(p.GRABAR());
    std::map<std::string, std::string> rows;
    std::vector<std::string> keys;
    for (const auto& row : test::dbfreadRows(table())) {
        keys.push_back(row.key);
        // Values that take several rows are joined in table order, while the separate list of keys
        // keeps the order of the file.
        rows[row.key] += row.text;
    }
    ASSERT_FALSE(keys.empty());
    // The row that was there before keeps its place; the defaults are added after it.
    EXPECT_EQ(keys.front(), "OTRO_MODULO");
    const std::pair<const char*, std::string> expected[] = {
        {"OTRO_MODULO", "kept"},
        {"CONTAPLUS_DIREXPORT", "/datos/exportar\\"},
        {"FONDO_RED", "34"},
        {"FONDO_GREEN", "67"},
        {"FONDO_DEXTRAS", std::to_string(RGB(244, 255, 255))},
        {"MARCA_BAN_X", "Pendiente de revisar\xB7" + std::to_string(RGB(187, 233, 255))},
        {"DIASIVA", "25252525"},
        {"MONEDA0", "Pesetas"},
        {"MONEDA2", "Euros"},
        {"CAMBIO02", "166.386"},
        {"SIMBOLO2", "\x80"},
        {"SIGNODECIMAL", ","},
        {"CSDIARIAS", "7"},
        {"RESRAPIDOS", "10"},
        {"AJIMPANCHO", "100"},
        {"REFRESCORED", "5"},
        {"NUMLINEASALBARAN", "999"},
        {"SIFACTURACION", "S"},
        {"SIGLO", "N"},
        {"DLVNEGRITA", "N"},
        {"DECLTERC_1", "No declarable"},
        {"DECLTERC_2", "Declaraci\xF3n normal"},
        // A warning that is on, a free application and an empty password
        // keep no row.
        {"ADVVTOSPAGADOS", ""},
        {"OTRAS_1", ""},
        {"PASS", ""},
    };
    for (const auto& [key, value] : expected) {
        const auto it = rows.find(key);
        // A key without a row is compared as empty text, which is how the last three entries are
        // met. Trailing blanks are trimmed because the table's text columns have a fixed width.
        EXPECT_EQ(it == rows.end() ? std::string() : std::string(runtime::rtrim(it->second)), value)
            << key;
    }
    EXPECT_EQ(read().VALORCOMANDO("CONTAPLUS_DIREXPORT"), "/datos/exportar\\");
}

TEST_F(ProgramSettingsTest, Warnings) {
    RPARGEN p = read();
    {
        // Switched off: no box, not cancelled.
        test::ScriptedUserInterface ui;
        p.ADVBANCOSENEXTRAS = false;
        // The return value says whether the user cancelled, so a warning that is off answers false
        // and the caller goes on.
        EXPECT_FALSE(p.ADVIERTEBANCOSENEXTRAS("5720001"));
        EXPECT_TRUE(ui.events().empty());
    }
    {
        // Without the framework's box: a question (yes cancels) or a message.
        test::ScriptedUserInterface ui;
        // The answers are used up in order: yes for the paid due dates, which cancels, and no for
        // the tax account, which does not.
        ui.answerYes().answerNo();
        EXPECT_TRUE(p.ADVIERTEVTOSPAGADOS());
        EXPECT_FALSE(p.ADVIERTEIVAENEXTRASBANCOS("4720000", "IGIC"));
        auto asked = ui.texts(test::ScriptedUserInterface::What::Ask);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_NE(asked[1].find("La cuenta 4720000 corresponde a una cuenta de IGIC (incluida en "
                                "los tipos de IGIC)"),
                  std::string::npos);
        // When the caller passes no tax name, the text takes it from the shared company settings.
        companySettings().ETIIVA = "IVA";
        ui.answerNo();
        EXPECT_FALSE(p.ADVIERTEIVAENEXTRASBANCOS("4720000"));
        EXPECT_NE(ui.texts(test::ScriptedUserInterface::What::Ask).back().find("cuenta de IVA"),
                  std::string::npos);
        // This warning is a plain message with nothing to cancel, so it uses up no answer and
        // returns false.
        EXPECT_FALSE(p.ADVIERTESTOCKNEGATIVO(true, "ART1"));
        auto shown = ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0],
                  "Los siguientes art\xED"
                  "culos tienen un stock negativo :\r\nART1");
    }
    // Ticking the box turns the warning off for good.
    std::vector<std::pair<std::string, bool>> seen;
    // The box captures a local variable by reference, so it has to be removed again before the
    // test ends.
    installWarningBox([&](const std::string& text, bool withCancel) {
        seen.emplace_back(text, withCancel);
        // The first value says not cancelled, the second that the user ticked the box.
        return WarningAnswer{false, true};
    });
    EXPECT_FALSE(p.ADVIERTEFECHAFACTURAS("fuera de orden"));
    installWarningBox({});
    ASSERT_EQ(seen.size(), 1u);
    // The false shows that this warning is offered without a cancel button.
    EXPECT_EQ(seen[0], (std::pair<std::string, bool>{"fuera de orden", false}));
    EXPECT_FALSE(p.ADVFECHAFACTURAS);
    // The test never calls GRABAR() after the answer: the warning itself has to store the change.
    EXPECT_EQ(raw().VALORCOMANDO("ADVFECHAFACTURAS"), "N");
}

}  // namespace
}  // namespace vyr::settings
