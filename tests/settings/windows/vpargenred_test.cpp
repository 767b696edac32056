#include "settings/windows/vpargenred.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "core/clusuario.h"
#include "core/password.h"
#include "dbf/dbserver.h"
#include "program_settings_fixture.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen.h"
#include "support/scripted_user_interface.h"

namespace vyr::settings {
namespace {

core::CLUSUARIO user(const std::string& name, bool administrator = false) {
    core::CLUSUARIO u;
    u.CNOMBRE = name;
    u.LADMINISTRADOR = administrator;
    u.LMENUCOMPLETO = administrator;
    u.LBANDAPRINCIPAL = administrator;
    u.LNUEVO = true;
    u.LIEMPRESAS = {0};
    return u;
}

class MultiUserPageTest : public ProgramSettingsFixture {
protected:
    // Stores the users (as the settings store them) with the other keys.
    void storedUsers(const std::vector<core::CLUSUARIO>& users,
                     std::vector<std::pair<std::string, std::string>> keys = {}) {
        const std::vector<std::string> pieces = core::userListPieces(users);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            keys.emplace_back(core::userListKey(i), pieces[i]);
        stored(keys);
    }
    // The user list as dbfread reads the table.
    std::vector<core::CLUSUARIO> usersOnDisk() const {
        return core::readUserList([this](const std::string& key) { return row(key).value_or(""); });
    }
    static VPARGENRED& page(VPARGEN& dialog) { return *dialog.red(); }
};

TEST_F(MultiUserPageTest, OptionsAreLoadedChangedAndStored) {
    // Control, key, stored value before, value set on the page, stored after.
    struct Case {
        const char* control;
        const char* key;
        const char* before;
        const char* set;
        const char* after;
    };
    const Case cases[] = {
        {"ODCSILOGRED", "SILOGRED", "N", "S", "S"},
        {"ODCSILOCKANTIGUO", "SILOCKANTIGUO", "S", "N", "N"},
        {"ODCSIPASSUSUARIOTXT", "SIPASSUSUARIOTXT", "N", "S", "S"},
        {"ODCSICONTROLRED", "SICONTROLRED", "S", "N", "N"},
        {"ODCREFRESCO", "REFRESCORED", "12", "", "0"},
    };
    std::vector<std::pair<std::string, std::string>> keys;
    for (const Case& c : cases) keys.emplace_back(c.key, c.before);
    storedUsers({}, keys);
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENRED& red = page(dialog);
        for (const Case& c : cases) {
            if (std::string_view(c.control) == "ODCREFRESCO") {
                EXPECT_EQ(red.text(c.control), c.before);
                red.setText(c.control, c.set);
            } else {
                EXPECT_EQ(red.tick(c.control), std::string_view(c.before) == "S") << c.control;
                red.setTick(c.control, std::string_view(c.set) == "S");
            }
        }
        dialog.COMANDO(ui::Cmd::Accept);
    }
    for (const Case& c : cases) EXPECT_EQ(row(c.key).value_or(""), c.after) << c.key;
}

TEST_F(MultiUserPageTest, UsersAreAddedCopiedEditedAndDeletedThenStored) {
    storedUsers({user("ANA", true), user("LUIS"), user("EVA")});
    test::ScriptedUserInterface ui;
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENRED& red = page(dialog);
        red.setCompanyList({{"Taller", 7}});
        ASSERT_EQ(red.grid()->topLevelItemCount(), 3);

        // Deleting the second of three leaves the third in row 2.
        red.setConfirm([](const std::string& q) {
            EXPECT_EQ(q, runtime::w1252("¿ Borramos al usuario : LUIS ?"));
            return true;
        });
        red.setCurrentRow(2);
        red.MENOS();
        ASSERT_EQ(red.users().size(), 2u);
        EXPECT_EQ(red.users()[1].CNOMBRE, "EVA");

        // A new user is named after the count and may choose any company.
        red.MAS();
        ASSERT_EQ(red.users().size(), 3u);
        EXPECT_EQ(red.users()[2].CNOMBRE, "Usuario3");
        red.setCurrentRow(3);
        EXPECT_EQ(red.COLUMNA("LIEMPRESAS"), "A elegir");
        EXPECT_EQ(red.COLUMNA("LEDITAR"), "S");
        EXPECT_EQ(red.COLUMNA("CCLAVE"), "?");

        // Names: trimmed, the record separator replaced; empty ignored.
        red.GRIDPONVALOR(3, "CNOMBRE", std::string(runtime::w1252("  Ana·López ")));
        EXPECT_EQ(red.users()[2].CNOMBRE, runtime::w1252("Ana.López"));
        red.GRIDPONVALOR(3, "CNOMBRE", std::string());
        EXPECT_EQ(red.users()[2].CNOMBRE, runtime::w1252("Ana.López"));

        // A full menu needs an administrator; switching the administrator
        // off takes the menu and the band away.
        red.GRIDPONVALOR(3, "LMENUCOMPLETO", true);
        EXPECT_FALSE(red.users()[2].LMENUCOMPLETO);
        EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message),
                  std::vector<std::string>{runtime::w1252(
                      "Para activar esta opción necesita permiso como Administrador")});
        red.GRIDPONVALOR(1, "LADMINISTRADOR", false);
        EXPECT_FALSE(red.users()[0].LMENUCOMPLETO);
        EXPECT_FALSE(red.users()[0].LBANDAPRINCIPAL);

        // Companies: the chooser gets the pre-selection; a number no longer
        // listed shows "?".
        red.setCompanyChooser(
            [](const std::vector<std::string>& names, const std::vector<long>& preselected) {
                EXPECT_EQ(names, (std::vector<std::string>{"Deshabilitado", "A elegir", "Taller"}));
                EXPECT_EQ(preselected, std::vector<long>{2});
                return std::vector<long>{2, 3};
            });
        red.ELIGEEMPRESAS();
        EXPECT_EQ(red.COLUMNA("LIEMPRESAS"), "A elegir,Taller");
        red.GRIDPONVALOR(3, "LIEMPRESAS", std::vector<int>{9, 7});
        EXPECT_EQ(red.COLUMNA("LIEMPRESAS"), "?,Taller");
        // A cancelled choice keeps the list.
        red.setCompanyChooser([](auto&, auto&) { return std::vector<long>{}; });
        red.ELIGEEMPRESAS();
        EXPECT_EQ(red.users()[2].LIEMPRESAS, (std::vector<int>{9, 7}));

        // The password is kept only in its stored form; cancelling keeps it.
        red.setPasswordChooser([](const std::string& name) -> std::optional<std::string> {
            EXPECT_EQ(name, runtime::w1252("Ana.López"));
            return std::string("SECRETO");
        });
        red.ELIGECLAVE();
        const std::string storedForm = red.users()[2].CCLAVE;
        red.setPasswordChooser([](const std::string&) { return std::optional<std::string>(); });
        red.ELIGECLAVE();
        EXPECT_EQ(red.users()[2].CCLAVE, storedForm);
        EXPECT_EQ(red.COLUMNA("CCLAVE"), "?");

        // A copy has the same name and password.
        red.COPIAR();
        ASSERT_EQ(red.users().size(), 4u);
        EXPECT_EQ(red.currentRow(), 4);
        EXPECT_EQ(red.users()[3].CNOMBRE, red.users()[2].CNOMBRE);
        EXPECT_EQ(red.users()[3].CCLAVE, storedForm);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    const std::vector<core::CLUSUARIO> saved = usersOnDisk();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].CNOMBRE, "ANA");
    EXPECT_FALSE(saved[0].LMENUCOMPLETO);
    EXPECT_EQ(saved[1].CNOMBRE, "EVA");
    EXPECT_EQ(saved[2].CNOMBRE, runtime::w1252("Ana.López"));
    EXPECT_EQ(saved[2].LIEMPRESAS, (std::vector<int>{9, 7}));
    for (const std::size_t n : {2u, 3u}) {
        EXPECT_TRUE(core::checkPassword(saved[n].CCLAVE, "SECRETO"));
        EXPECT_EQ(saved[n].CCLAVE.find("SECRETO"), std::string::npos);
    }
    EXPECT_EQ(programSettings().AUSUARIOS.size(), 4u);
}

TEST_F(MultiUserPageTest, EmptyListAndNoCurrentRowChangeNothing) {
    storedUsers({});
    VPARGEN dialog(nullptr);
    VPARGENRED& red = page(dialog);
    EXPECT_EQ(red.grid()->topLevelItemCount(), 0);
    EXPECT_EQ(red.COLUMNA("CNOMBRE"), "");
    red.setConfirm([](const std::string&) { return true; });
    red.MENOS();
    red.COPIAR();
    red.GRIDPONVALOR(1, "CNOMBRE", std::string("X"));
    EXPECT_TRUE(red.users().empty());
    red.MAS();
    ASSERT_EQ(red.users().size(), 1u);
    EXPECT_EQ(red.users()[0].CNOMBRE, "Usuario1");
    // The administrator's Alt+9 button shows "?" without a band.
    EXPECT_EQ(red.control<QPushButton>("OCCALT9ADM")->text(),
              QStringLiteral("Banda activada con ALT9 : ?"));
    dialog.COMANDO(ui::Cmd::Cancel);
}

// The user list edited is the settings' own: a cancel keeps its edits in
// the running program and the next write of the table stores them; the
// options reach the settings only with the page's save.
TEST_F(MultiUserPageTest, CancelKeepsTheUserEditsAndDropsTheOptions) {
    storedUsers({user("ANA", true), user("LUIS")}, {{"SILOGRED", "N"}});
    const std::string before = bytes();
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENRED& red = page(dialog);
        red.setConfirm([](const std::string&) { return true; });
        red.setCurrentRow(1);
        red.MENOS();
        red.MAS();
        red.GRIDPONVALOR(1, "LSOLOLECTURA", true);
        EXPECT_EQ(programSettings().AUSUARIOS.size(), 2u);
        red.setTick("ODCSILOGRED", true);
        dialog.COMANDO(ui::Cmd::Cancel);
    }
    EXPECT_EQ(bytes(), before);
    const auto& users = programSettings().AUSUARIOS;
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].CNOMBRE, "LUIS");
    EXPECT_TRUE(users[0].LSOLOLECTURA);
    EXPECT_EQ(users[1].CNOMBRE, "Usuario2");
    EXPECT_FALSE(programSettings().SILOGRED);
    ASSERT_TRUE(programSettings().GRABAR());
    const std::vector<core::CLUSUARIO> saved = usersOnDisk();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].CNOMBRE, "LUIS");
    EXPECT_EQ(saved[1].CNOMBRE, "Usuario2");
    EXPECT_EQ(row("SILOGRED").value_or(""), "N");
}

TEST_F(MultiUserPageTest, SavingWithNothingChangedKeepsTheTableByteForByte) {
    core::CLUSUARIO limited = user("LUIS");
    limited.LIEMPRESAS = {3, 7};
    limited.CCLAVE = core::storePassword("CLAVE");
    storedUsers({user("ANA", true), limited}, {{"REFRESCORED", "9"}, {"SICONTROLRED", "N"}});
    // Saved once so that every key the settings write is in the table.
    ASSERT_TRUE(programSettings().GRABAR());
    const std::string before = bytes();
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        dialog.COMANDO(ui::Cmd::Accept);
    }
    EXPECT_EQ(bytes(), before);
}

TEST_F(MultiUserPageTest, TheCompaniesOfTheCompanyListFollowTheTwoChoices) {
    core::CLUSUARIO limited = user("LUIS");
    limited.LIEMPRESAS = {12, 0, 4, 5};
    storedUsers({limited});
    const auto list = dir_.path() / "Comun" / "Empresas.dbf";
    dbf::DBSERVER::DBCREATE(list, {{"NUMERO", 'N', 3, 0, 0}, {"NOMBRE", 'C', 64, 0, 0}});
    {
        dbf::DBSERVER table(list, false);
        for (const auto& [number, name] : {std::pair{12, "  Taller  "}, std::pair{4, "Tienda"}}) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT(1, runtime::Value(number));
            table.FIELDPUT(2, runtime::Value(name));
        }
    }
    VPARGEN dialog(nullptr);
    VPARGENRED& red = page(dialog);
    using Company = VPARGENRED::Company;
    EXPECT_EQ(red.companies(),
              (std::vector<Company>{
                  {"Deshabilitado", -1}, {"A elegir", 0}, {"  Taller", 12}, {"Tienda", 4}}));
    red.setCurrentRow(1);
    EXPECT_EQ(red.COLUMNA("LIEMPRESAS"), "  Taller,A elegir,Tienda,?");
    dialog.COMANDO(ui::Cmd::Cancel);
}

TEST_F(MultiUserPageTest, ATickToggledInTheGridReachesTheUser) {
    storedUsers({user("ANA")});
    test::ScriptedUserInterface ui;
    VPARGEN dialog(nullptr);
    VPARGENRED& red = page(dialog);
    QTreeWidgetItem* item = red.grid()->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    item->setCheckState(6, Qt::Checked);  // "Solo Leer"
    EXPECT_TRUE(red.users()[0].LSOLOLECTURA);
    item->setCheckState(3, Qt::Checked);  // "Menú completo", refused
    EXPECT_FALSE(red.users()[0].LMENUCOMPLETO);
    EXPECT_EQ(item->checkState(3), Qt::Unchecked);
    dialog.COMANDO(ui::Cmd::Cancel);
}

// The band cells and the Alt+9 button use the choosers and the band names
// the main window installs: the band set starts from the user's own, a single
// band replaces the Alt+9 band; Enter or a typed character on such a cell
// opens its chooser as a double click does.
TEST_F(MultiUserPageTest, TheBandCellsUseTheInstalledChoosers) {
    storedUsers({user("ANA", true)});
    test::ScriptedUserInterface ui;
    std::vector<std::string> asked;
    const BandChoosers saved = bandChoosers();
    bandChoosers() = {[&asked](QWidget*) {
                          asked.push_back("band");
                          return std::string("C002");
                      },
                      [&asked](QWidget*, const std::string& used) {
                          asked.push_back("set " + used);
                          return std::string("B001C002");
                      },
                      [](const std::string& used) {
                          return used == "B001C002" ? std::string("Ventas,Compras")
                                                    : std::string("?");
                      }};
    {
        VPARGEN dialog(nullptr);
        dialog.SETUP(104);
        VPARGENRED& red = page(dialog);
        QTreeWidget* grid = red.grid();
        QTreeWidgetItem* item = grid->topLevelItem(0);
        grid->setCurrentItem(item, 5);  // "Bandas"
        QTest::keyClick(grid, Qt::Key_Return);
        grid->setCurrentItem(item, 15);  // "Usar ALT9"
        QTest::keyClick(grid, Qt::Key_A);
        EXPECT_EQ(red.users()[0].CBANDAS, "B001C002");
        EXPECT_EQ(red.users()[0].CALT9, "C002");
        // The cell shows the bands' names, not the stored key.
        EXPECT_EQ(red.COLUMNA("CBANDAS"), "Ventas,Compras");
        EXPECT_EQ(item->text(5), QStringLiteral("Ventas,Compras"));
        // A key on a typed or toggled cell opens no chooser.
        grid->setCurrentItem(item, 1);
        QTest::keyClick(grid, Qt::Key_A);
        dialog.COMANDO(ui::Cmd::Cancel);
    }
    bandChoosers() = saved;
    EXPECT_EQ(asked, (std::vector<std::string>{"set ", "band"}));
    EXPECT_TRUE(ui.texts(test::ScriptedUserInterface::What::Message).empty());
}

}  // namespace
}  // namespace vyr::settings
