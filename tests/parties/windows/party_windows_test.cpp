/*
 * Opens the customer lists, the receipt values dialog, the bank page and the search pop-up under a
 * Qt application and checks layout, key and mouse handling and what is handed back. A modal window
 * holds up its caller, so a test first queues a callback, with whenModalShows for the windows, and
 * then makes the opening call; the callback inspects the window and must end it, or the call does
 * not return. A chosen record arrives through core::GR_DATOS, which is shared and is emptied with
 * GR_LIMPIA before the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "accounting/record_marks.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "installed_party_windows.h"
#include "parties/party_tables.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_pages.h"
#include "parties/windows/party_windows.h"
#include "parties/windows/receipt_variables_window.h"
#include "parties/windows/vclientes.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/windows/artifacts.h"
#include "support/windows/field_in_window.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {
namespace {

TEST(ButtonRow, LeftoverPixelsGoToTheFirstButtonsAndGaps) {
    // 26 buttons need 27 gaps of 2, 54 pixels, which leaves 446 of the 500: 17 for each button and
    // 4 over. Two of these widen the first two buttons to 18 and two widen the gaps after them to
    // 3, so x runs 2, 2 + 18 + 3 = 23, 23 + 18 + 3 = 44.
    const std::vector<ButtonPlace> places = buttonRowPlaces(500, 2, std::vector<int>(26, 16));
    ASSERT_EQ(places.size(), 26u);
    EXPECT_EQ(places[0].x, 2);
    EXPECT_EQ(places[0].width, 18);
    EXPECT_EQ(places[1].x, 23) << "the gap after button 1 is 3";
    EXPECT_EQ(places[1].width, 18);
    EXPECT_EQ(places[2].x, 44);
    for (std::size_t i = 2; i < places.size(); ++i) EXPECT_EQ(places[i].width, 17) << i;
    EXPECT_EQ(places[25].x + places[25].width + 2, 500) << "the row fills the grid";

    // Whatever the width, the row starts and ends with the same gap, give or
    // take the leftover pixels.
    for (int width = 480; width < 640; ++width) {
        const std::vector<ButtonPlace> row = buttonRowPlaces(width, 2, std::vector<int>(26, 16));
        const int end = width - (row.back().x + row.back().width);
        EXPECT_TRUE(end == row.front().x || end == row.front().x + 1) << width;
    }
}

// A customer list as the lists' library would build it: name and account
// columns, the letter pressed remembered.
class TestCustomerList : public JDLVCONBOTONES {
public:
    using JDLVCONBOTONES::JDLVCONBOTONES;
    std::vector<printing::CLCOLREPORT> FR_() override {
        printing::CLCOLREPORT name, account;
        name.SCLAVE = runtime::Symbol("NOMBRE");
        name.CCABECERA = "Nombre";
        name.DANCHO = 60;
        name.NALINEACION = 2;
        account.SCLAVE = runtime::Symbol("CUENTA");
        account.CCABECERA = "Cuenta";
        account.DANCHO = 20;
        return {name, account};
    }
    runtime::Value COLUMNA(runtime::Symbol key) override {
        if (key == runtime::Symbol("MARCA"))
            return runtime::Value(accounting::MARCA_COLUMNA(data::OSERVIDORES()->N(data::kClientes),
                                                            data::kClientes));
        return {};
    }
    // Buttons count from 1, so button 3 adds 64 + 3 = 67, 'C'. The string keeps the presses in
    // order, and a press delivered twice would show as "CC".
    void PULSADOBOTON(int n) override { letters += static_cast<char>(64 + n); }
    std::string letters;
};

// Gives each test a company with three customers, stored out of name order so that record order
// and list order differ: CARPINTERIA LOPEZ is record 1, ALMACENES GIL 2, BODEGAS RUIZ 3. The
// customer list is a TestCustomerList until a test replaces the factories.
class PartyListWindow : public ::testing::Test {
protected:
    PartyListWindow() {
        partyListFactories().customers = [](ui::ListSource& source, data::JSERVER&) {
            return std::make_unique<TestCustomerList>(source);
        };
        data::FCLIENTES& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
        for (const char* name : {"CARPINTERIA LOPEZ", "ALMACENES GIL", "BODEGAS RUIZ"}) {
            // LASTREC() is read before the append, so the account ends in the number of the record
            // about to be added and no two are alike.
            appendParty(customers, "43000" + std::to_string(customers.LASTREC() + 1));
            customers.NOMBRE(name);
        }
    }
    // Runs even when an ASSERT has left the test early. The factories, BUSQRAPCLPR and the search
    // line's default are shared by the process, so a change left in place would reach the tests
    // that follow.
    ~PartyListWindow() override {
        partyListFactories() = {};
        settings::programSettings().BUSQRAPCLPR = true;
        ui::ListWindowCore::defaults().SIBUSCAARRIBA = searchAbove_;
    }
    // Members are initialised in the order they are declared: the Qt application must exist before
    // a window is built, and searchAbove_ has to take the default before a test changes it. The
    // comma expression serves to run the call at this point.
    const bool application_ = (test::ensureQtApplication(), true);
    const bool searchAbove_ = ui::ListWindowCore::defaults().SIBUSCAARRIBA;
    test::AccountingCompany company{7};
};

TEST_F(PartyListWindow, ChooserWithLetterButtonsHandsBackTheChosenCustomer) {
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Elija un Cliente"));
        auto& logic = static_cast<TestCustomerList&>(list->logic());
        ASSERT_EQ(logic.ABOTONES().size(), 26u);
        // Button names are 500 plus the place in the row: PB503 is the third letter, C, and PB526
        // the last, Z.
        auto* c = list->findChild<QPushButton*>(QStringLiteral("PB503"));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->text(), QStringLiteral("C"));
        EXPECT_TRUE(c->isVisible());
        const QRect grid = list->grid()->geometry();
        EXPECT_LE(c->geometry().bottom(), grid.top()) << "the row stands above the grid";
        auto* z = list->findChild<QPushButton*>(QStringLiteral("PB526"));
        // QRect::right() is the last pixel inside, so the difference is the exact width of the
        // closing gap: at least 2, plus at most 25 pixels that do not divide among 26 buttons.
        const int rest = grid.right() - z->geometry().right();
        EXPECT_TRUE(rest >= 2 && rest < 2 + 26) << "the last gap closes the row: " << rest;
        QTest::mouseClick(c, Qt::LeftButton);
        EXPECT_EQ(logic.letters, "C");
        test::grabToArtifact(list, QStringLiteral("customer-list"));
        // Name order: ALMACENES GIL first; Enter chooses it.
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    EDICIONCLIENTES(nullptr, false, false, 0);
    ASSERT_TRUE(core::GR_CONDATOS());
    const runtime::Array chosen = *core::GR_DATOS.asArray();
    // The record number, not the place in the list: ALMACENES GIL is first by name but was stored
    // second.
    EXPECT_EQ(chosen[1].asNumber(), 2);
    EXPECT_EQ(chosen.size(), 29u);
    core::GR_LIMPIA();
}

// The letter row's lower edge stands the grid's height, the search
// button's and 5 pixels above the bottom of the window's client area, with
// the search line below the grid or above it: between the toolbar and what
// lies under the row, covering neither.
TEST_F(PartyListWindow, LetterRowStandsAboveTheSearchLineAndTheGrid) {
    const struct {
        bool searchAbove;
        const char* shot;
    } cases[] = {{false, "customer-list-search-below"}, {true, "customer-list-search-above"}};
    // The fixture's factory goes first, so that the list is built by what InstalledPartyWindows
    // puts in place; the cast to VCLIENTES& below throws std::bad_cast on a list of another class.
    partyListFactories() = {};
    test::InstalledPartyWindows windows;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        ui::ListWindowCore::defaults().SIBUSCAARRIBA = c.searchAbove;
        test::whenModalShows([&c](QWidget* shown) {
            auto* list = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(list, nullptr);
            const QRect grid = list->grid()->geometry();
            const QRect field = list->searchField()->geometry();
            const QRect search = list->searchButton()->geometry();
            EXPECT_EQ(field.bottom() < grid.top(), c.searchAbove);
            // 20 is the search button's height. For example, a window 400 high with a grid of 300
            // puts the edge at 400 - 325 = 75, and a row 18 high then starts at 57.
            const int lowerEdge = list->height() - (grid.height() + 20 + 5);
            const auto& row = dynamic_cast<VCLIENTES&>(list->logic()).ABOTONES();
            ASSERT_EQ(row.size(), 26u);
            for (const RowButton& b : row) {
                ASSERT_NE(b.control, nullptr);
                const QRect r = b.control->geometry();
                EXPECT_EQ(r.y() + r.height(), lowerEdge) << b.caption;
                EXPECT_EQ(r.height(), 18);
                EXPECT_GE(r.top(), list->toolbarHeight()) << b.caption;
                EXPECT_FALSE(r.intersects(field)) << b.caption;
                EXPECT_FALSE(r.intersects(search)) << b.caption;
                EXPECT_FALSE(r.intersects(grid)) << b.caption;
            }
            test::grabToArtifact(list, QString::fromLatin1(c.shot));
            // Ends the modal window; only then does EDICIONCLIENTES return and the loop go on to
            // the next case.
            list->logic().TERMINAR(false);
        });
        EDICIONCLIENTES(nullptr, true, true, 0);
    }
}

TEST_F(PartyListWindow, WithoutLetterButtonsTheGridTakesTheStrip) {
    // Has to come before the PartyList is constructed, as LBOTONES() is already settled before
    // SHOW.
    settings::programSettings().BUSQRAPCLPR = false;
    PartyList list(nullptr, "C", true, true, 3);
    EXPECT_FALSE(list.logic().LBOTONES());
    EXPECT_EQ(list.window().windowTitle(), QStringLiteral("Edici\u00f3n de Clientes"));
    EXPECT_EQ(list.logic().ACOLSFR.size(), 2u);
    EXPECT_EQ(company.registry.N<data::FCLIENTES>(data::kClientes)->RECNO(), 3u);
    test::whenModalShows([](QWidget* shown) {
        EXPECT_TRUE(shown->findChildren<QPushButton*>(QStringLiteral("PB501")).isEmpty());
        static_cast<ui::JDLV*>(shown)->logic().TERMINAR(false);
    });
    list.SHOW();
}

TEST_F(PartyListWindow, SuppliersAreNotPartOfThisBuildWithoutTheirList) {
    // The fixture sets no supplier factory, so the call ends in one message to the scripted user
    // interface. No modal window opens, and so no callback is queued.
    EDICIONPROVEEDORES(nullptr, true, true, 0);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
}

TEST_F(PartyListWindow, TheProgramsListsOpenThroughTheEntryFunctions) {
    partyListFactories() = {};
    test::InstalledPartyWindows windows;
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        auto* customers = dynamic_cast<VCLIENTES*>(&list->logic());
        ASSERT_NE(customers, nullptr);
        EXPECT_EQ(customers->ABOTONES().size(), 26u);
        EXPECT_EQ(customers->ACOLSFR.size(), FR_CLIENTES().size());
        // "B" goes to the first name with B, which Enter chooses.
        QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("PB502")), Qt::LeftButton);
        test::grabToArtifact(list, QStringLiteral("customer-list-program"));
        // Without the click on B, Enter would choose ALMACENES GIL, the first by name, so the name
        // checked below also proves that the letter moved the list.
        QTest::keyClick(list->grid(), Qt::Key_Return);
    });
    EDICIONCLIENTES(nullptr, false, false, 0);
    ASSERT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ(std::string(runtime::rtrim((*core::GR_DATOS.asArray())[2].asString())),
              "BODEGAS RUIZ");
    core::GR_LIMPIA();
}

TEST(CustomerBankPage, AccountInCapitalsGroupedAndMandateLimited) {
    test::ensureQtApplication();
    TC_BANCO page(nullptr);
    page.show();
    EXPECT_FALSE(page.control(109)->isVisible()) << "the bank tool does not exist here";
    page.BANCO_DIG->setFocus();
    QTest::keyClicks(page.BANCO_DIG, "es9121000418450200051332");
    page.PON24DIGITOS();  // what every focus change runs
    // The same 24 characters in two forms: capitals in groups of four for display, and without
    // spaces as the field's value.
    EXPECT_EQ(page.FORM20DIGITOS->text(), QStringLiteral("ES91 2100 0418 4502 0005 1332"));
    EXPECT_EQ(page.BANCO_DIG->TEXTVALUE(), "ES9121000418450200051332");
    page.MANDATO->setFocus();
    QTest::keyClicks(page.MANDATO, QString(35, QLatin1Char('m')));
    EXPECT_EQ(std::string(runtime::rtrim(page.MANDATO->TEXTVALUE())), std::string(30, 'm'));
}

TEST(ReceiptValues, TypedValuesComeBackOnlyWhenAccepted) {
    test::ensureQtApplication();
    test::AccountingCompany company(7);
    std::vector<ReceiptVariableRow> rows{{"Importe", "CUOTA1", "50"}, {"Concepto", "NOTA", ""}};
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Claves de recibos"));
        EXPECT_EQ(list->grid()->core().state().COLUMNAACTIVA, 3);
        // Changes DATO in row 1 from 50 to 100. COMANDO(5) then accepts the dialog, while
        // COMANDO(6) further down cancels it.
        list->logic().GRIDPONVALOR(runtime::Symbol("DLV"), 1, runtime::Symbol("DATO"),
                                   runtime::Value("100"));
        test::grabToArtifact(list, QStringLiteral("receipt-values"));
        list->logic().COMANDO(5);
    });
    EXPECT_TRUE(editReceiptVariables(nullptr, rows));
    EXPECT_EQ(std::string(runtime::rtrim(rows[0].DATO)), "100");
    EXPECT_FALSE(core::GR_CONDATOS());

    test::whenModalShows([](QWidget* shown) {
        auto* list = static_cast<ui::JDLV*>(shown);
        // The X goes into row 2 of the dialog only. The caller's rows are written on acceptance,
        // so rows[1].DATO is still empty after the cancel.
        list->logic().GRIDPONVALOR(runtime::Symbol("DLV"), 2, runtime::Symbol("DATO"),
                                   runtime::Value("X"));
        list->logic().COMANDO(6);
    });
    EXPECT_FALSE(editReceiptVariables(nullptr, rows));
    EXPECT_EQ(rows[1].DATO, "") << "a cancelled dialog changes nothing";
}

// The customer and supplier search opens its pop-ups on the search field:
// the pointer goes to the field's centre on the screen and the menu opens
// there, wherever the field's window stands.
TEST(PartySearchPopups, TheMenuOpensOnTheSearchField) {
    test::ensureQtApplication();
    test::InstalledPartyWindows windows;
    test::FieldInWindow placed({300, 200, 500, 300}, {10, 20, 120, 22});
    // (60, 11) is half of the field's 120 by 22, in the field's own coordinates.
    const QPoint centre = placed.field.mapToGlobal(QPoint(60, 11));
    QPoint openedAt;
    // Queued before the call because menu() blocks: the zero timer fires once the pop-up's event
    // loop runs. Closing the menu there lets menu() return, with 0 for nothing chosen.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        openedAt = menu->pos();
        menu->close();
    });
    const runtime::Array items = {runtime::Value("Nuevo cliente"), runtime::Value("Buscar")};
    EXPECT_EQ(partySearchPopups().menu(&placed.window, &placed.field, items, 1), 0);
    EXPECT_EQ(QCursor::pos(), centre);
    EXPECT_EQ(openedAt, centre);
}

}  // namespace
}  // namespace vyr::parties
