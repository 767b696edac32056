#include "accounting/windows/vcuentas.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <algorithm>
#include <deque>

#include "accounting/due_date_services.h"
#include "accounting_company.h"
#include "data/fcuentas.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/popup_answers.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;

// The list of the chart with balances from the journal: computed cells,
// orders by header, the search, and a grab of the window.
TEST(AccountsListWindow, CellsOrdersAndSearch) {
    test::ensureQtApplication();
    test::AccountingCompany company{5};
    company.addAccount("57000", "CAJA");
    company.addAccount("43000", "CLIENTES");
    company.addRow('X', 1, "43000", 12.5, runtime::Date::fromYmd(2024, 1, 2));
    company.addRow('X', 1, "43000", 10, runtime::Date::fromYmd(2024, 1, 3));
    AccountsList list(nullptr);
    VCUENTAS& logic = list.logic();
    data::FCUENTAS& accounts = company.accounts();

    logic.GRIDCAMBIAORDEN(Symbol("CUENTA"));
    EXPECT_EQ(accounts.CUENTA(), "43000");
    EXPECT_EQ(logic.COLUMNA(Symbol("SALDO")).asString(), "22,50");
    EXPECT_EQ(logic.COLUMNA(Symbol("CUENTA")).asString(), "43000");
    EXPECT_TRUE(logic.BUSCA("CAJ"));
    EXPECT_EQ(accounts.CUENTA(), "57000");
    EXPECT_EQ(logic.COLUMNA(Symbol("SALDO")).asString(), "");
    logic.GRIDCAMBIAORDEN(Symbol("TEXTO"));
    EXPECT_EQ(runtime::rtrim(accounts.TEXTO()), "CAJA");
    EXPECT_FALSE(logic.BUSCA("ZZZ"));

    const auto columns = VCUENTAS::FR_();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].NANCHODBF, 7);
    EXPECT_DOUBLE_EQ(columns[0].DANCHO, 12.3);

    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vcuentas")));
    EXPECT_EQ(list.window().caption(), "Edici\xF3n de Cuentas");

    AccountsList chooser(nullptr, false);
    EXPECT_EQ(chooser.window().caption(), "Elija una cuenta");
    // Both modes create accounts with the button "Nuevo".
    for (AccountsList* shown : {&list, &chooser}) {
        const auto& buttons = shown->logic().toolbarButtons();
        const auto created = std::find_if(buttons.begin(), buttons.end(),
                                          [](const auto& b) { return b.command == ui::Cmd::New; });
        ASSERT_NE(created, buttons.end());
        EXPECT_EQ(created->caption, "Nuevo");
    }
    EXPECT_EQ(VCUENTAS::columns(false)->size() + 1, VCUENTAS::columns(true)->size());
}

// The mark column writes through MARCA_GRABA and paints the row in the
// mark's colour.
TEST(AccountsListWindow, MarksColourAndWrite) {
    test::ensureQtApplication();
    test::AccountingCompany company{5};
    const auto saved = settings::programSettings().MARCAS;
    settings::programSettings().MARCAS = {{"CUE", "A", "REVISAR", 0x3366CC}};
    company.addAccount("43000", "CLIENTES");
    AccountsList list(nullptr);
    VCUENTAS& logic = list.logic();
    ASSERT_NE(logic.grid(), nullptr);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol(), 1, Symbol("MARCA"), runtime::Value("A")));
    data::FCUENTAS& accounts = company.accounts();
    accounts.GOTO(1);
    EXPECT_EQ(accounts.MARCA(), "A");
    logic.grid()->TMPCOLORFONDO(0);
    logic.GRIDPREGUNTACOLOR(*logic.grid(), false);
    EXPECT_EQ(logic.grid()->state().TMPCOLORFONDO, 0x3366CCu);
    EXPECT_TRUE(logic.GRIDPONVALOR(Symbol(), 1, Symbol("MARCA"), runtime::Value(" ")));
    accounts.GOTO(1);
    EXPECT_EQ(accounts.MARCA(), " ");
    settings::programSettings().MARCAS = saved;
}

// Ends whatever window an item opened: a record-edit dialog by its cancel,
// a list by its closing, any other dialog by rejecting it.
void closeWindow(QWidget* w) {
    if (auto* dialog = dynamic_cast<ui::CommandDialog*>(w)) {
        dialog->COMANDO(ui::Cmd::Cancel);
    } else if (auto* list = dynamic_cast<ui::JDLV*>(w)) {
        list->logic().TERMINAR(false);
    } else if (auto* plain = qobject_cast<QDialog*>(w)) {
        plain->reject();
    }
}

// The right-click menu of an account, clicked as a person clicks it: every
// item, in the menu and in its submenus, runs its own action.
TEST(AccountsListWindow, RightClickMenuRunsTheChosenItem) {
    test::ensureQtApplication();
    test::AccountingCompany company{5};
    company.addAccount("43000", "CLIENTES");
    company.addRow('X', 1, "", 0, runtime::Date::fromYmd(2024, 1, 2));
    company.addRow('X', 1, "43000", 12.5, runtime::Date::fromYmd(2024, 1, 2));
    struct Restore {
        DueDateServices saved = dueDateServices();
        ~Restore() { dueDateServices() = saved; }
    } restore;
    std::vector<std::string> pendingShown;
    dueDateServices().MENU = [](const std::string&, bool) {
        return runtime::Array{runtime::Value("Pendiente"), runtime::Value("Vto. 1"),
                              runtime::Value("Vto. 2")};
    };
    dueDateServices().MUESTRA = [&](platform::WindowHandle, const std::string& account, bool) {
        pendingShown.push_back(account);
    };
    AccountsList list(nullptr);
    list.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list.window()));
    ui::JGRIDE* grid = list.window().grid();
    const QPoint firstRow(20, list.logic().grid()->ALTURACAB() + 4);

    // The menu: "Edición de 43000", a separator, "Consulta del PGC", the
    // pending submenu, a separator and the ledger submenu ("De ... a ..."
    // per period, a separator, "De un periodo concreto").
    struct Case {
        const char* item;
        std::deque<int> picks;
        QString window;  // the caption of the window the item opens (a part of it)
        std::vector<std::string> pending;
    } cases[] = {
        {"edit", {1}, QStringLiteral("Edici\u00f3n de una cuenta"), {}},
        {"plan lookup", {3}, QStringLiteral("Consulta del Plan General Contable"), {}},
        {"a pending due date", {4, 2}, QString(), {"43000"}},
        {"the latest period's ledger", {6, 1}, QStringLiteral("DE 43000 : CLIENTES"), {}},
        {"a period of one's own", {6, 3}, QStringLiteral("Indica las fechas del periodo"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        pendingShown.clear();
        QString opened;
        if (!c.window.isEmpty()) {
            test::whenModalShows(
                [&](QWidget* w) {
                    opened = w->windowTitle();
                    closeWindow(w);
                },
                5000, &list.window());
        }
        test::PopupAnswers answers(c.picks);
        QTest::mouseClick(grid, Qt::RightButton, {}, firstRow);
        ASSERT_FALSE(answers.shown.empty());
        EXPECT_EQ(answers.shown.front().front(), QStringLiteral("Edici\u00f3n de 43000"));
        if (!c.window.isEmpty()) {
            EXPECT_TRUE(opened.contains(c.window)) << opened.toStdString();
        }
        EXPECT_EQ(pendingShown, c.pending);
    }
    list.window().close();
}

}  // namespace
}  // namespace vyr::accounting
