/*
 * Drives the bank list, the chooser that opens it and the bank editor as real Qt windows over the
 * bank table of a company built for the test. Tests fill that table, open a window or call its
 * entry function, send commands or keys, and then check the window, the table, the global answer
 * or the recorded messages. The windows and the tests share the table's cursor, so moving it
 * selects the row that the list reports. A modal call blocks until its window closes, so its
 * handler has to be registered with whenModalShows beforehand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "accounting_company.h"
#include "bank_rows.h"
#include "core/globals.h"
#include "data/fbancos.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/shipped_help.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/banks.h"
#include "treasury/windows/vbancos.h"
#include "treasury/windows/vebancos.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;

// Googletest builds a new fixture for each test, so bank rows added by one test do not reach the
// next.
class BankWindows : public ::testing::Test {
protected:
    data::FBANCOS& banks() { return *company.registry.N<data::FBANCOS>(data::kBancos); }
    void addBank(double number, const std::string& name, const std::string& account,
                 double initial = 0, double movements = 0) {
        test::addBank(banks(), number, name, account, initial, movements);
    }

    // Members are initialised in declaration order, so the Qt application exists before the
    // company is built. The comma expression drops the result of the call and stores true;
    // swapping the two members would reverse the order.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{8};
};

// The list has room for at least three entities, and for all of them.
TEST_F(BankWindows, TheListHasRowsForTheEntitiesShownAndAtLeastThree) {
    {
        // The line minimum is read from a newly built list. The block destroys that list before a
        // bank is added and the next list is opened on the same table.
        BankList list(nullptr, false, true, 0);
        EXPECT_EQ(list.logic().MINLINEAS, 3) << "no entity yet";
    }
    addBank(1, "CAJA", "570");
    {
        BankList list(nullptr, false, true, 0);
        EXPECT_EQ(list.logic().MINLINEAS, 3) << "one entity";
    }
    // With entities 2 to 5 beside the first there are five, so the floor of three no longer
    // decides: 0 and 1 entities give 3, five give 5.
    for (int n = 2; n <= 5; ++n)
        addBank(n, "BANCO " + std::to_string(n), "572" + std::to_string(n));
    BankList list(nullptr, false, true, 0);
    EXPECT_EQ(list.logic().MINLINEAS, 5);
}

TEST_F(BankWindows, TheListShowsRealEntitiesByNameAndSearchesThem) {
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "419");
    addBank(1, "CAJA", "570", 100, 0);
    addBank(2, "BANCO NORTE", "572", 0, 0);
    addBank(3, "BANCO SUR", "5721", 1000, -250);
    {
        BankList list(nullptr, true, true, 0);
        EXPECT_EQ(list.window().caption(), runtime::w1252("Edición de bancos"));
        VBANCOS& logic = list.logic();
        data::FBANCOS& t = banks();
        std::vector<double> shown;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) shown.push_back(t.NUMERO());
        // By name the order is BANCO NORTE, BANCO SUR, CAJA, hence 2, 3, 1 and not the order of
        // insertion. Entity -1 is in the table but must not appear.
        EXPECT_EQ(shown, (std::vector<double>{2, 3, 1}));

        t.GOTOP();
        // The first row, BANCO NORTE, has neither initial balance nor movements; a zero balance is
        // written out and not left blank.
        EXPECT_EQ(logic.COLUMNA(Symbol("SALDOACTREAL")).asString(), "0,00");
        EXPECT_TRUE(logic.BUSCA("sur"));
        EXPECT_EQ(t.NUMERO(), 3);
        // The search ignored case and moved the shared cursor to BANCO SUR, so the column now
        // reports 1000 + (-250) = 750. The column gives formatted text, IMPFUNCION the bare
        // number.
        EXPECT_EQ(logic.COLUMNA(Symbol("SALDOACTREAL")).asString(), "750,00");
        EXPECT_EQ(logic.IMPFUNCION(Symbol("SALDOACT")).asNumber(), 750);
        EXPECT_FALSE(logic.BUSCA("SUR"));  // only the row it starts from holds it
        // A search that finds nothing leaves the cursor on the row where it started.
        EXPECT_EQ(t.NUMERO(), 3);
        EXPECT_FALSE(logic.BUSCA("COMPENSACION"));  // the pseudo-entity is not listed

        t.GOTOP();
        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vbancos")));
    }
    // The list is destroyed at the end of the block above, so this reads what the shared table
    // keeps after the window has gone.
    EXPECT_EQ(banks().FILTER(), "");
}

TEST_F(BankWindows, TheChooserAnswersAtOnceWhenOnlyOneOtherEntityIsLeft) {
    addBank(1, "CAJA", "570");
    addBank(2, "BANCO NORTE", "572");
    core::GR_LIMPIA();
    // The last argument is the entity to leave out. Without 1 just BANCO NORTE remains, so the
    // answer arrives with no window and no modal handler is needed. The globals were cleared first
    // so that the answer can only come from this call.
    EDICIONBANCOS(nullptr, false, false, 1);
    ASSERT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ(core::GR_DATOS.asArray()->at(1).asNumber(), 2);

    addBank(3, "BANCO SUR", "5721");
    // A third entity leaves two candidates, 2 and 3, so this time a window does open and has to be
    // answered.
    test::whenModalShows([](QWidget* shown) {
        auto* window = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(platform::fromQString(window->windowTitle()), "Elija un banco");
        window->logic().COMANDO(ui::Cmd::Accept);  // "Elegir" on the first by name
    });
    core::GR_LIMPIA();
    EDICIONBANCOS(nullptr, false, false, 1);
    ASSERT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ(core::GR_DATOS.asArray()->at(1).asNumber(), 2);
    // The answer is global and would outlive this test.
    core::GR_LIMPIA();
}

// The treasury command's chooser maintains the entities too; the reference
// window's only chooses.
TEST_F(BankWindows, OnlyTheTreasuryCommandsChooserMaintains) {
    addBank(1, "CAJA", "570");
    addBank(2, "BANCO NORTE", "572");
    for (const bool maintenance : {true, false}) {
        // Starts as the opposite of the expected value, so the check after the call fails if the
        // handler never ran.
        bool tools = !maintenance;
        test::whenModalShows([&tools](QWidget* shown) {
            auto* window = dynamic_cast<ui::JDLV*>(shown);
            ASSERT_NE(window, nullptr);
            tools = window->logic().hasButton(ui::Cmd::New) &&
                    window->logic().hasButton(ui::Cmd::Delete);
            EXPECT_TRUE(window->logic().hasButton(ui::Cmd::Accept));
            window->logic().COMANDO(ui::Cmd::Cancel);
        });
        // The window runs inside this call, so the handler has set tools by the time it returns.
        // Cancelling gives no bank at all.
        EXPECT_EQ(chooseBank(nullptr, maintenance), std::nullopt);
        EXPECT_EQ(tools, maintenance);
    }
}

// F1 opens the page of the window it is pressed in, the list's and then the
// editor's over it, from the program folder; a page missing there says
// there is no help for the window.
TEST_F(BankWindows, F1OpensTheHelpPageOfTheWindowItIsPressedIn) {
    addBank(1, "CAJA", "570");
    test::ShippedHelp help;
    BankList list(nullptr, true, true, 0);
    list.window().show();
    list.window().activateWindow();
    // The key is sent once the window is active, because the help page depends on the window in
    // which F1 is pressed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list.window()));
    QTest::keyClick(list.window().grid(), Qt::Key_F1);
    // Registered before the Edit command, which does not return until the editor closes. The
    // handler cancels the editor itself after pressing F1 in it.
    test::whenModalShows([](QWidget* shown) {
        auto* editor = dynamic_cast<VEBANCOS*>(shown);
        ASSERT_NE(editor, nullptr);
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_F1);
        editor->COMANDO(ui::Cmd::Cancel);
    });
    list.logic().COMANDO(ui::Cmd::Edit);
    EXPECT_EQ(help.opened(),
              (std::vector<std::string>{help.page("Bancos"), help.page("BancosEdita")}));
    EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::Message).empty());

    help.remove("Bancos");
    list.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list.window()));
    QTest::keyClick(list.window().grid(), Qt::Key_F1);
    // Still the two pages from before: the missing page opens nothing and leaves a message
    // instead.
    EXPECT_EQ(help.opened().size(), 2u);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{"No hay ayuda disponible para esta pantalla"});
}

TEST_F(BankWindows, TheEditorShowsTheBalanceOfWhatIsTyped) {
    addBank(1, "CAJA", "570", 100, 40.5);
    VEBANCOS dialog(nullptr);
    dialog.DBF2VARIABLES_(1);
    EXPECT_EQ(dialog.name()->TEXTVALUE().substr(0, 4), "CAJA");
    // Account 570 is completed with zeros on the right to eight digits.
    EXPECT_EQ(dialog.account()->text(), QStringLiteral("57000000"));
    // Initial balance plus movements: 100 + 40.5.
    EXPECT_EQ(dialog.balance()->text(), QStringLiteral("140,50"));
    dialog.SETUP(1);
    dialog.show();
    dialog.initialBalance()->VALUE__(runtime::Value(200.0));
    // The value was set by code, so the focus change is signalled by hand to recalculate the
    // balance: 200 + 40.5 = 240.5, before anything is saved.
    dialog.EDITFOCUSCHANGE();
    EXPECT_EQ(dialog.balance()->text(), QStringLiteral("240,50"));
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vebancos")));

    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(dialog.NUEVORECNO, 1);
    EXPECT_DOUBLE_EQ(readBank(1)->SALDOINI, 200);
    EXPECT_DOUBLE_EQ(readBank(1)->SALDOACT, 40.5);  // never written by the editor
}

TEST_F(BankWindows, TheEditorRefusesANewEntityWithoutAccount) {
    VEBANCOS dialog(nullptr);
    // Record 0 stands for a new entity; after a save NUEVORECNO holds the record written, and
    // after a refusal it stays 0.
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(1);
    dialog.name()->TEXTVALUE("CAJA CHICA");
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(dialog.NUEVORECNO, 0);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{
                  "Es necesario poner una cuenta para generar los asientos contables"});
    // The refusal leaves the dialog usable, so the same one is completed and accepted again. Seven
    // digits are typed and one zero is added on the right, which gives 57000010.
    dialog.account()->setText(QStringLiteral("5700001"));
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(dialog.NUEVORECNO, 1);
    EXPECT_EQ(readBank(1)->NOMBRE, "CAJA CHICA");
    EXPECT_EQ(readBank(1)->CUENTA, "57000010");
    // The save says what it wrote.
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "Grabado el banco CAJA CHICA, cuenta 57000010");
}

}  // namespace
}  // namespace vyr::treasury
