/*
 * Exercises the windows for payment terms, due dates and pending amounts over a test company's
 * tables, checking what they show and what they leave in a table or in the caller's struct. Some
 * windows are held by the test, which calls SETUP and COMANDO on them directly. Others are opened
 * modally by the code under test; for those, whenModalShows has to be registered before the call,
 * and its handler has to close the window or the call would not return. Messages are read from the
 * company's scripted user interface, cleared before each step whose exact messages are compared.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include "accounting/due_date_services.h"
#include "accounting/windows/slecuenta.h"
#include "accounting/windows/tipovtos.h"
#include "accounting_company.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/document_editors.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "treasury/payment_terms.h"
#include "treasury/windows/treasury_windows.h"
#include "treasury/windows/vetipovtos.h"
#include "treasury/windows/vevtoaut.h"
#include "treasury/windows/vpendiente.h"
#include "treasury/windows/vtipovtos.h"
#include "treasury/windows/vvto.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;
using What = test::ScriptedUserInterface::What;

class TreasuryWindows : public ::testing::Test {
protected:
    // This is the registry's table object, with one cursor: a GOTO through it changes the current
    // record for other code that uses the same object.
    data::FTIPOVTOS& terms() {
        return *company.registry.N<data::FTIPOVTOS>(data::kTiposVencimiento);
    }
    // Saves a term and returns its record, which is not the same thing as its number. No number is
    // set here: the tests count on the first term saved being 1 and the next 2. `customers` is "S"
    // or "N", the mark of the customers' default term, and `rule` may be empty. The suppliers'
    // mark is left as PaymentTerm starts it.
    std::uint32_t addTerm(const std::string& name, const char* customers, const std::string& rule) {
        PaymentTerm t;
        t.TEXTO = name;
        t.CLIDEF = customers;
        t.ESTADO = rule;
        return savePaymentTerm(t);
    }

    // Declared first so that the Qt application exists before the company and before any widget a
    // test builds.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{8};
};

TEST_F(TreasuryWindows, TheRuleEditorShowsARuleAndWritesItBack) {
    VEVTOAUT dialog(nullptr);
    // A rule has a day, a month and a year part. "=" leaves the part's add box clear and "+" ticks
    // it; a part without a number shows 0. "D=20 M+1 A=" is thus day 20 of the following month,
    // with the year left alone.
    dialog.PONCVTO("D=20 M+1 A=");
    EXPECT_EQ(dialog.days()->VALUE().asNumber(), 20);
    EXPECT_FALSE(dialog.addDays()->isChecked());
    EXPECT_EQ(dialog.months()->VALUE().asNumber(), 1);
    EXPECT_TRUE(dialog.addMonths()->isChecked());
    EXPECT_EQ(dialog.years()->VALUE().asNumber(), 0);
    EXPECT_FALSE(dialog.addYears()->isChecked());
    EXPECT_EQ(dialog.other()->currentIndex(), 0);
    EXPECT_EQ(dialog.paymentDays()->text(), QStringLiteral("Todos"));
    // rule() builds the text again from the controls. A zero is written as the bare letter and
    // sign, so "A=" comes back as "A=" and not as "A=0".
    EXPECT_EQ(dialog.rule(), "D=20 M+1 A=");

    // The sign survives without a number: "D+" and "A+" keep their boxes ticked at zero. PM picks
    // an entry of the list, and what follows DP is the text of the payment days.
    dialog.PONCVTO("D+ M+1 A+ PM DP1-5");
    EXPECT_EQ(dialog.other()->currentText(),
              platform::toQString(runtime::w1252("Próximo miércoles")));
    EXPECT_EQ(dialog.paymentDays()->text(), QStringLiteral("1-5"));
    EXPECT_EQ(dialog.rule(), "D+ M+1 A+ PM DP1-5");

    // Day 10 added, next quarter, payment days typed with blanks.
    dialog.PONCVTO("");
    // The empty rule loaded just before resets the controls, so the months and years left
    // untouched below come out as "M=" and "A=".
    dialog.days()->VALUE__(runtime::Value(10.0));
    dialog.addDays()->setChecked(true);
    dialog.other()->setCurrentIndex(1);
    // Queued before DIASPAGO, which asks for the days. The blank in "5, 20" is dropped on the way
    // to "DP5,20".
    company.ui.answerText(std::string("5, 20"));
    dialog.DIASPAGO();
    EXPECT_EQ(dialog.rule(), "D+10 M= A= PT DP5,20");

    dialog.SETUP(116);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vevtoaut")));
    dialog.COMANDO(ui::Cmd::Accept);
    // accepted() is empty until an Accept passes its checks, so it is tested before it is
    // dereferenced. It then holds the same text that rule() gave.
    ASSERT_TRUE(dialog.accepted());
    EXPECT_EQ(*dialog.accepted(), "D+10 M= A= PT DP5,20");
}

TEST_F(TreasuryWindows, TheRuleEditorRefusesAYearOutOfTheCalendar) {
    VEVTOAUT dialog(nullptr);
    dialog.SETUP(116);
    // 1850 falls below the 1900 that the message names as the lower limit, so Accept gives that
    // message and accepted() stays empty.
    dialog.years()->VALUE__(runtime::Value(1850.0));
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.accepted());
    EXPECT_EQ(company.ui.texts(What::Message),
              (std::vector<std::string>{
                  runtime::w1252("El año del vencimiento ha de estar entre 1900 y 2100")}));
}

TEST_F(TreasuryWindows, TheSettingsPagesGetTheRuleEditorOnceInstalled) {
    installTreasuryWindows();
    test::whenModalShows([](QWidget* shown) {
        auto* dialog = dynamic_cast<VEVTOAUT*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(platform::fromQString(dialog->windowTitle()),
                  runtime::w1252("Edición de un vencimiento automático"));
        // Only the day's sign is touched: "D=30" becomes "D+30" while "M=" and "A=" pass through
        // as they came.
        dialog->addDays()->setChecked(true);
        dialog->COMANDO(ui::Cmd::Accept);
    });
    EXPECT_EQ(settings::documentEditors().EDICIONVTOAUT("D=30 M= A=", {}), "D+30 M= A=");

    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<VEVTOAUT*>(shown)->COMANDO(ui::Cmd::Cancel); });
    // Cancelling returns an empty string and not the rule passed in, so a caller that wants to
    // keep the old rule must hold on to it.
    EXPECT_EQ(settings::documentEditors().EDICIONVTOAUT("D=30 M= A=", {}), "");
}

TEST_F(TreasuryWindows, TheTermEditorSavesANewDefaultTermWithItsRule) {
    // This term holds the customers' default mark and takes number 1. Saving another default term
    // below has to take the mark away from it.
    const std::uint32_t first = addTerm("CONTADO", "S", "");
    VETIPOVTOS dialog(nullptr);
    // The group boxes draw their captions in the library colour 1, dark blue.
    for (int id : {104, 105})
        EXPECT_EQ(dialog.control<QGroupBox>(id)->palette().color(QPalette::WindowText),
                  QColor(0, 0, 0x80))
            << id;
    // Record 0 stands for a term not stored yet. The values are loaded before SETUP, as in the
    // next test.
    dialog.DBF2VARIABLES_(0);
    dialog.setWindowTitle(QStringLiteral("Nuevo tipo de Vencimiento"));
    dialog.SETUP(106);
    // Registered ahead of VTOBUSCAR, which opens the rule editor modally. 30 with the add box
    // ticked gives "D+30", and accepting puts the whole rule in this dialog's own label.
    test::whenModalShows([](QWidget* shown) {
        auto* rules = dynamic_cast<VEVTOAUT*>(shown);
        ASSERT_NE(rules, nullptr);
        rules->days()->VALUE__(runtime::Value(30.0));
        rules->addDays()->setChecked(true);
        rules->COMANDO(ui::Cmd::Accept);
    });
    dialog.VTOBUSCAR();
    EXPECT_EQ(dialog.rule()->text(), QStringLiteral("D+30 M= A="));

    // No name: refused, nothing written.
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    // NUEVORECNO stays 0 as long as nothing has been saved; after a successful Accept it holds the
    // new record.
    EXPECT_EQ(dialog.NUEVORECNO, 0);
    EXPECT_EQ(company.ui.texts(What::Message),
              (std::vector<std::string>{"Falta indicar el nombre"}));

    dialog.name()->TEXTVALUE(std::string("RECIBO 30 DIAS"));
    dialog.customers()->setChecked(true);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vetipovtos")));
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_GT(dialog.NUEVORECNO, 0);
    // Read by number: CONTADO took 1, so the new term is 2. Its record is compared apart, since
    // NUEVORECNO is a record and not a number.
    const PaymentTerm saved = LEETIPOVTO(2);
    EXPECT_EQ(saved.record, std::uint32_t(dialog.NUEVORECNO));
    EXPECT_EQ(runtime::rtrim(saved.ESTADO), "D+30 M= A=");
    EXPECT_EQ(saved.CLIDEF, "S");
    // The cursor has to go back to the first term's record before its mark is read, because
    // CLIDEF() reads the current record.
    terms().GOTO(first);
    EXPECT_EQ(terms().CLIDEF(), "N");  // the mark moved to the new term
}

// A new term opens on its name: what is typed first names it, and Tab then
// goes through the rule's buttons and the default checks in their order.
TEST_F(TreasuryWindows, TheNewTermEditorOpensOnItsName) {
    VETIPOVTOS dialog(nullptr);
    dialog.DBF2VARIABLES_(0);
    dialog.SETUP(106);
    // Keyboard focus needs an active window; without one, focusWidget() would not show where
    // typing goes, so the test stops here.
    ASSERT_TRUE(test::showActive(dialog));
    ASSERT_EQ(dialog.focusWidget(), dialog.name());
    QTest::keyClicks(dialog.focusWidget(), "A 90 DIAS");
    EXPECT_EQ(runtime::rtrim(dialog.name()->TEXTVALUE()), "A 90 DIAS");
    std::vector<std::string> walked;
    for (int i = 0; i < 4; ++i) {
        // Each Tab goes to the widget that has the focus at that moment, so the walk follows the
        // real focus chain. Sending them all to the name field would not.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        walked.push_back(dialog.focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(walked,
              (std::vector<std::string>{"VTOBUSCAR", "VTOBORRAR", "CLIENTES", "PROVEEDORES"}));
}

TEST_F(TreasuryWindows, TheTermListShowsTermsAndDeletesThemFromAccounts) {
    addTerm("CONTADO", "S", "");
    addTerm("GIRO 30", "N", "D+30 M+ A+");
    company.addAccount("43000001", "CLIENTE");
    company.accounts().GOTO(1);
    // Ties the account to GIRO 30, the second term saved, so that deleting that term has a
    // reference to clear.
    company.accounts().PTIPO(2);
    ASSERT_TRUE(company.accounts().COMMIT());
    {
        // The list lives in a block of its own, so it is gone before the account and the deleted
        // term are read again.
        PaymentTermsList list(nullptr, true, true);
        EXPECT_EQ(list.window().caption(), runtime::w1252("Edición de tipos de vencimientos"));
        VTIPOVTOS& logic = list.logic();
        EXPECT_EQ(logic.COLUMNA(Symbol("CLIENTES")).asString(), "Por defecto");
        // The current row is CONTADO: its customers' mark "S" prints as "X", and the suppliers'
        // mark, which addTerm never sets, prints as nothing.
        EXPECT_EQ(logic.IMPFUNCION(Symbol("CLIENTES")).asString(), "X");
        EXPECT_EQ(logic.IMPFUNCION(Symbol("PROVEED")).asString(), "");
        list.window().show();
        EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vtipovtos")));
        // Printed as report 205, under its own title.
        std::vector<std::pair<int, std::string>> reports;
        // installReportWindow returns the runner it replaces, kept here to be put back after
        // printing. The temporary one holds a reference to the local `reports` and must not stay
        // installed once that is gone.
        const printing::ReportWindowRunner saved =
            printing::installReportWindow([&reports](const printing::ReportRequest& r) {
                reports.emplace_back(r.job, r.workTitle);
            });
        logic.IMPRIME();
        printing::installReportWindow(saved);
        EXPECT_EQ(
            reports,
            (std::vector<std::pair<int, std::string>>{{205, "Listado de tipos de vencimientos"}}));

        // The search ignores case and moves to the row it finds, "GIRO 30". BORRA then deletes
        // that current row, after the confirmation answered by the queued yes.
        EXPECT_TRUE(logic.BUSCA("giro"));
        EXPECT_EQ(terms().NUMERO(), 2);
        company.ui.answerYes();
        EXPECT_TRUE(logic.BORRA().asLogical());
    }
    company.accounts().GOTO(1);
    // Deleting the term also set the account's PTIPO from 2 to 0, so no account points at a
    // missing term.
    EXPECT_EQ(company.accounts().PTIPO(), 0);
    // A number that no term has gives a term with NUMERO 0, which is how a caller tells that it
    // was not found.
    EXPECT_EQ(LEETIPOVTO(2).NUMERO, 0);
}

// A list of one term opens as tall as a small list does (three rows), not
// one row tall.
TEST_F(TreasuryWindows, TheTermListOfOneTermOpensThreeRowsTall) {
    addTerm("CONTADO", "S", "");
    PaymentTermsList list(nullptr, true, true);
    list.window().show();
    // Lets the events posted by show() run, so that the grid has its final size when its rows are
    // counted.
    QApplication::processEvents();
    EXPECT_EQ(list.window().grid()->core().ROWCOUNT(), 3);
}

TEST_F(TreasuryWindows, ThePaymentGroupsChooseATermFromTheList) {
    addTerm("CONTADO", "S", "");
    addTerm("GIRO 30", "N", "D+30 M+ A+");
    installTreasuryWindows();
    test::whenModalShows([this](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(platform::fromQString(list->windowTitle()), "Elija un tipo de vencimiento");
        // The list hands back the term under the table's cursor, so moving the cursor stands for
        // choosing the row: Accept on record 2 makes EDICIONTIPOVTOS return 2.
        terms().GOTO(2);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    EXPECT_EQ(accounting::EDICIONTIPOVTOS(nullptr), 2);
    EXPECT_FALSE(core::GR_CONDATOS());
}

// From the main window's menu the due-date types are kept up, not chosen
// from: the list opens under its upkeep caption.
TEST_F(TreasuryWindows, TheMenuCommandOpensTheTermsForUpkeep) {
    addTerm("CONTADO", "S", "");
    core::EntryFunctions entries;
    installTreasuryCommands(entries);
    const core::EntryFunction* entry = entries.find("TIPOVTOS");
    ASSERT_NE(entry, nullptr);
    // Kept outside the handler so that the check after the call also fails if no window opened at
    // all: the caption would still be empty.
    std::string caption;
    test::whenModalShows([&caption](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        caption = platform::fromQString(list->windowTitle());
        // Closes the list without choosing a term, which lets the menu command return.
        list->logic().TERMINAR(false);
    });
    (*entry)(nullptr, 0);
    EXPECT_EQ(caption, runtime::w1252("Edición de tipos de vencimientos"));
    EXPECT_FALSE(core::GR_CONDATOS());
}

TEST_F(TreasuryWindows, ThePendingListShowsAnAccountsDueDatesAndSearchesThem) {
    // Each row gives the amount, the due date, the kind, the document, the document's date and a
    // text. The values are chosen so that "100" matches two rows and "01/03/2025" only the third.
    std::vector<PendingRow> rows = {
        {100, runtime::Date::fromYmd(2025, 1, 31), "Emitida", "E-1",
         runtime::Date::fromYmd(2025, 1, 2), ""},
        {-100, runtime::Date::fromYmd(2025, 2, 28), "Recibida", "R-7",
         runtime::Date::fromYmd(2025, 2, 1), ""},
        {55.5, runtime::Date::fromYmd(2025, 3, 31), "Mov. Extra", "X-3",
         runtime::Date::fromYmd(2025, 3, 1), "ALQUILER"},
    };
    company.addAccount("43000001", "CLIENTE UNO");
    PendingList list(nullptr, "43000001", rows);
    EXPECT_EQ(list.window().caption(), "Pendiente 43000001 : CLIENTE UNO");
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vpendiente")));

    VPENDIENTE& logic = list.logic();
    ui::JTABLA& table = list.table();
    table.GOTO(1);
    // The search starts after the current row and ignores the amount's sign. From row 1 it stops
    // at -100 in row 2; the same search again passes 55.5 in row 3 and comes round to row 1.
    EXPECT_TRUE(logic.BUSCA("100"));  // -100 too
    EXPECT_EQ(table.RECNO(), 2);
    EXPECT_TRUE(logic.BUSCA("100"));  // wraps to the first
    EXPECT_EQ(table.RECNO(), 1);
    EXPECT_TRUE(logic.BUSCA("01/03/2025"));  // the document date
    EXPECT_EQ(table.RECNO(), 3);
    // A search that finds nothing leaves the cursor where it was, here on row 3.
    EXPECT_FALSE(logic.BUSCA("nada"));
    EXPECT_EQ(table.RECNO(), 3);
    EXPECT_EQ(VPENDIENTE::FR_PENDIENTE().size(), 6u);
    // Reads the current row, still the third. Only the first eight characters are compared, so the
    // text may be followed by padding.
    EXPECT_EQ(logic.IMPFUNCION(Symbol("TEXTO")).asString().substr(0, 8), "ALQUILER");
}

// Opened from a document, the editor names its party by the set's label.
TEST_F(TreasuryWindows, TheDueDateEditorOfADocumentNamesItsParty) {
    const std::pair<const char*, const char*> cases[] = {{"E", "La cuenta del <cliente> 4300001"},
                                                         {"R", "La cuenta del <proveedor> 4300001"},
                                                         {"X", "La cuenta del <apunte> 4300001"}};
    for (const auto& [kind, caption] : cases) {
        accounting::DueDate d;
        // The init-capture copies the pointer into a plain variable, since not every compiler lets
        // a lambda capture a structured binding directly.
        test::whenModalShows([caption = caption](QWidget* shown) {
            auto* dialog = dynamic_cast<VVTO*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(platform::fromQString(dialog->ownAccount()->text()), caption);
            dialog->COMANDO(ui::Cmd::Cancel);
        });
        // Cancelling makes editDueDate return false, so a caller knows there is nothing to save.
        EXPECT_FALSE(editDueDate(nullptr, d, true, "4300001", kind)) << kind;
    }
}

// The date is the due date's own: choosing payment terms in the list (as a
// person does, with the arrow keys) leaves it as it is, a new due date's
// empty one included.
TEST_F(TreasuryWindows, ChoosingTermsLeavesTheDueDatesDate) {
    // Taken before the term is added: with terms numbered in order, the next one gets the present
    // count plus one. It is a double because PTIPO is.
    const double thirty = terms().RECCOUNT() + 1;
    addTerm("A 30 días", "S", "D+30 M+ A+");
    addTerm("Día 20 del mes siguiente", "N", "D=20 M+1 A=");
    struct Case {
        const char* what;
        double term;         // the due date's terms when opened
        const char* stored;  // its date as shown, empty for a new due date
    };
    const Case cases[] = {
        {"new, on the customer's terms", thirty, "  /  /    "},
        {"new, without terms", 0, "  /  /    "},
        {"stored", thirty, "31/03/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        accounting::DueDate d;
        d.IMPORTE = 1760;
        d.PTIPO = c.term;
        // The blank mask "  /  /    " becomes an empty date, and the editor shows an empty date as
        // that same mask, so one string serves as input and as expected text.
        d.FECHA = ui::textDate(c.stored);
        VVTO dialog(nullptr);
        dialog.SETUP(130);
        dialog.SETUP2(d, true, "43000001", "<cliente>");
        dialog.show();
        EXPECT_EQ(dialog.date()->TEXTVALUE(), c.stored);
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("FORMASPAGO"));
        ASSERT_NE(list, nullptr);
        list->setFocus();
        // A real key press makes QComboBox emit `activated` as it does for a person;
        // setCurrentIndex would only emit the index change and could miss a handler that alters
        // the date.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(dialog.date()->TEXTVALUE(), c.stored);
        dialog.COMANDO(ui::Cmd::Cancel);
    }
}

TEST_F(TreasuryWindows, TheDueDateEditorChecksAndCopiesItsValuesBack) {
    company.addAccount("40000002", "PROVEEDOR");
    company.addAccount("55500001", "COMPENSACIONES");
    addTerm("GIRO 30", "N", "D+30 M+ A+");
    // The editor writes its result into this struct on Accept, so the struct is declared before
    // the dialog and outlives it.
    accounting::DueDate d;
    VVTO dialog(nullptr);
    dialog.SETUP(130);
    dialog.SETUP2(d, false, "40000002", "<proveedor>");
    EXPECT_TRUE(dialog.pay()->isChecked());  // a zero amount takes the side given
    EXPECT_EQ(dialog.ownAccount()->text(), QStringLiteral("La cuenta del <proveedor> 40000002"));
    // Shown whole, its box clear of the payment-form box beside it.
    const QWidget* own = dialog.ownAccount();
    EXPECT_GE(own->width(), own->sizeHint().width());
    const QWidget* ownBox = dialog.control(118);
    EXPECT_GE(ownBox->geometry().right(), own->geometry().right());
    EXPECT_LT(ownBox->geometry().right(), dialog.control(124)->geometry().left());
    EXPECT_LE(dialog.control(124)->geometry().right(), dialog.width());
    // No payments yet: one column of 34 characters says so.
    auto* payments = dialog.findChild<QTreeWidget*>(QStringLiteral("LV"));
    ASSERT_NE(payments, nullptr);
    ASSERT_EQ(payments->columnCount(), 1);
    EXPECT_EQ(payments->headerItem()->text(0), QStringLiteral("No se han realizado pagos/cobros"));
    EXPECT_EQ(payments->columnWidth(0), 34 * payments->fontMetrics().averageCharWidth());
    // The frames of the payment mode, the account and the payment form are
    // titled in navy; the entity's name is framed.
    for (int id : {117, 118, 124})
        EXPECT_EQ(dialog.control(id)->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    auto* entity = dialog.findChild<QLabel*>(QStringLiteral("EP"));
    ASSERT_NE(entity, nullptr);
    EXPECT_NE(entity->frameShape(), QFrame::NoFrame);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vvto")));
    company.ui.clear();
    // Accept stops at the first check that fails and gives one message. The date is missing too,
    // yet only the amount is named. The later steps fill in one value at a time to reach the date,
    // then the paying entity, then the accrual account.
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(What::Message), (std::vector<std::string>{"Falta el importe"}));

    // A negative amount typed changes side.
    dialog.amount()->TEXTVALUE(std::string("-120.50"));
    // Called directly, as no focus change happens here. It turns -120.50 into 120.5 and moves the
    // tick from paying to collecting: the box shows a positive amount and the side carries the
    // sign.
    dialog.amountLeft();
    EXPECT_TRUE(dialog.collect()->isChecked());
    EXPECT_FALSE(dialog.pay()->isChecked());
    EXPECT_DOUBLE_EQ(dialog.amount()->VALUE().asNumber(), 120.5);
    // Back to the paying side with 120.5 in the box, which is what makes the accepted amount
    // -120.5 at the end.
    dialog.PULSADO("APAGAR");
    dialog.pay()->setChecked(true);
    dialog.collect()->setChecked(false);

    // Immediate payment and compensation exclude each other.
    dialog.immediate()->setChecked(true);
    // setChecked does not emit Qt's `clicked`, so the press is passed on by hand under the
    // control's name.
    dialog.PULSADO("PAGOINMEDIATO");
    EXPECT_FALSE(dialog.compensationAccount()->isEnabled());
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(What::Message), (std::vector<std::string>{"Falta la fecha"}));
    dialog.date()->TEXTVALUE(std::string("31/01/2025"));
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(What::Message),
              (std::vector<std::string>{
                  "Para efectuar un pago inmediato se ha de determinar la entidad de pago"}));
    // The reverse of the step above: choosing the account itself for compensation clears immediate
    // payment and enables the compensation field again. It also means that no paying entity is
    // needed for the next Accept.
    dialog.MISMACUENTACOMPENSACION();
    EXPECT_FALSE(dialog.immediate()->isChecked());
    EXPECT_TRUE(dialog.compensationAccount()->isEnabled());

    dialog.otherAccount()->setChecked(true);
    dialog.PULSADO("DEVENGOOTRA");
    // The qualified call uses KELDORSLE's own TEXTVALUE instead of one from a derived class.
    // "4000" is only the beginning of the stored 40000002, and it is refused: the account must
    // exist as written.
    dialog.accrualAccount()->KELDORSLE::TEXTVALUE(std::string("4000"));  // no account
    company.ui.clear();
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(company.ui.texts(What::Message),
              (std::vector<std::string>{"No existe la cuenta de devengo"}));
    dialog.accrualAccount()->KELDORSLE::TEXTVALUE(std::string("55500001"));
    // The third argument is the number of the payment term, here GIRO 30 as number 1; it comes
    // back in PTIPO below.
    dialog.terms().PON(0, false, 1);
    dialog.show();
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vvto")));
    dialog.COMANDO(ui::Cmd::Accept);
    // The struct has a signed amount: 120.5 on the paying side is stored as -120.5.
    EXPECT_DOUBLE_EQ(d.IMPORTE, -120.5);
    EXPECT_EQ(d.FECHA, runtime::Date::fromYmd(2025, 1, 31));
    EXPECT_EQ(d.CUENTA, "55500001");
    // The compensation account is the one the editor was opened on, put there by
    // MISMACUENTACOMPENSACION, while CUENTA takes the accrual account typed above.
    EXPECT_EQ(d.CUENTACOMPENSACION, "40000002");
    EXPECT_FALSE(d.SIPAGODIRECTO);
    EXPECT_EQ(d.PTIPO, 1);
}

TEST_F(TreasuryWindows, AFullyPaidDueDateSaysSoAndIsNeverPaidAgain) {
    // PENTIDAD 2 below refers to this bank, so the editor has an entity to show and to keep.
    data::FBANCOS& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    ASSERT_TRUE(banks.APPEND());
    banks.FIELDPUT("NUMERO", runtime::Value(2.0));
    banks.FIELDPUT("NOMBRE", runtime::Value("CAJA"));
    accounting::DueDate d;
    d.NUMERO = 4;
    d.IMPORTE = 100;
    // Paid in full: 100 less 100 leaves nothing pending, and that is what changes the title of the
    // payment mode.
    d.pagado = 100;
    d.FECHA = runtime::Date::fromYmd(2025, 1, 31);
    d.PENTIDAD = 2;
    VVTO dialog(nullptr);
    dialog.SETUP(130);
    dialog.SETUP2(d, true, "43000001", "<cliente>");
    EXPECT_EQ(platform::fromQString(dialog.paymentMode()->title()),
              runtime::w1252("No hay nada pendiente de cobrar, estos datos sólo son indicativos"));
    // `pagado` is set in the struct alone and no payment rows are stored, so the list still says
    // that none were made.
    EXPECT_EQ(dialog.payments()->headerItem()->text(0),
              QStringLiteral("No se han realizado pagos/cobros"));
    // The payment list only informs: a click or a key in it says where
    // payments are made.
    company.ui.clear();
    // Item views receive mouse events through their viewport but key events on the widget itself,
    // hence the two different targets.
    QTest::mouseClick(dialog.payments()->viewport(), Qt::LeftButton);
    QTest::keyClick(dialog.payments(), Qt::Key_Delete);
    const auto told = company.ui.texts(What::Message);
    // Exactly one message for the click and one for the key; more would mean that a single action
    // is answered twice.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], told[1]);
    EXPECT_EQ(told[0], runtime::w1252("Los cobros/pagos no se introducen, ni modifican desde esta "
                                      "pantalla.\r\nEsta pantalla sólo es informativa.\r\nPara "
                                      "realizar cambios deberá hacerlo a través de Tesorería"));
    // Asks for immediate payment on purpose, with an entity chosen so that the check for a missing
    // one cannot be what stops it. Accept keeps entity 2 but leaves SIPAGODIRECTO false, because
    // nothing is pending.
    dialog.immediate()->setChecked(true);
    dialog.PULSADO("PAGOINMEDIATO");
    dialog.terms().PON(2, true, 0);
    EXPECT_EQ(dialog.terms().entity(), 2);
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_EQ(d.PENTIDAD, 2);
    EXPECT_FALSE(d.SIPAGODIRECTO);
}

}  // namespace
}  // namespace vyr::treasury
