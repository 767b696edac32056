/*
 * Tests the due-date enquiry both directly, through its logic object, and through the functions
 * and commands that open it modally, and ends with the documents and payments its columns look up.
 * Tests append due dates, open an enquiry and then work through the shared table: its cursor picks
 * the row, its filter and order decide what listed() returns. Service hooks are process-wide, so a
 * test that fills them with lambdas over its own locals empties them when it finishes. Modal
 * handlers are registered before the call that opens the window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "accounting/source_documents.h"
#include "accounting/windows/vcuentas.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "common/amount_texts.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
#include "printing/clfiltro.h"
#include "runtime/codepage.h"
#include "support/dates.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/popup_answers.h"
#include "support/windows/qt_application.h"
#include "treasury/bank_settlements.h"
#include "treasury/origin_describer.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/treasury_windows.h"
#include "treasury/windows/vconsultavtos.h"
#include "ui/desformatea.h"
#include "ui/windows/jddw.h"

namespace vyr::treasury {
namespace {

using runtime::Symbol;
using runtime::Value;
using What = test::ScriptedUserInterface::What;

using vyr::test::ymd;

class DueDateEnquiryTest : public ::testing::Test {
protected:
    // Looks in the fixture's own company, also while a test has a second company open.
    data::FVENCIMIENTOS& vtos() {
        return *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    }
    // Adds to the fixture's company; the static version below takes the table, so that another
    // company's can be filled as well.
    void addDueDate(double numero, const char* tipo, runtime::Date fecha, double importe,
                    double pendiente, const std::string& cuentadef, double entidad = 0,
                    const std::string& cuenta = "") {
        appendDueDate(vtos(), numero, tipo, fecha, importe, pendiente, cuentadef, entidad, cuenta);
    }
    // The document number TPNUMERO is set to the due date's own number, so due date 2 of type R
    // belongs to received invoice 2. A collection has a positive amount and a payment a negative
    // one. The cursor stays on the new record, which lets a caller change further fields of it.
    static void appendDueDate(data::FVENCIMIENTOS& t, double numero, const char* tipo,
                              runtime::Date fecha, double importe, double pendiente,
                              const std::string& cuentadef, double entidad = 0,
                              const std::string& cuenta = "") {
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(numero);
        t.TIPO(tipo);
        t.TPNUMERO(numero);
        t.FECHA(fecha);
        t.IMPORTE(importe);
        t.PENDIENTE(pendiente);
        t.CUENTA(cuenta);
        t.CUENTADEF(cuentadef);
        t.PENTIDAD(entidad);
        ASSERT_TRUE(t.COMMIT());
    }
    // The due dates the table lets through, by NUMERO, in its order.
    std::vector<double> listed() {
        // Walks the table under whatever filter and order are in force and leaves the cursor past
        // the end, so callers have to move it before they read a row again.
        data::FVENCIMIENTOS& t = vtos();
        std::vector<double> numbers;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) numbers.push_back(t.NUMERO());
        return numbers;
    }
    // A collection, a payment and a settled collection of two customers.
    void threeDueDates() {
        addDueDate(1, "E", ymd(2025, 1, 31), 100, 100, "43000001", 2);
        // Entity -1 is the compensation pseudo-entity, not a real bank. The pending amount is
        // negative here, so "pending" has to mean different from zero, not above zero.
        addDueDate(2, "R", ymd(2025, 2, 28), -100, -100, "40000001", -1);
        addDueDate(3, "E", ymd(2025, 3, 31), 50, 0, "43000002", 2);
        // Order 4 is by date. The dates rise with the numbers, so the listing reads 1, 2, 3.
        vtos().SETORDER(4);
    }

    // Declared before the company so that the Qt application exists first.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{8};
};

TEST_F(DueDateEnquiryTest, ShowsCollectionsAndPaymentsAndTogglesToTheSettledOnes) {
    company.addAccount("43000001", "CLIENTE UNO");
    company.addAccount("40000001", "PROVEEDOR UNO");
    threeDueDates();
    vtos().GOBOTTOM();  // where the treasury menu's enquiry opens
    DueDateEnquiry enquiry(nullptr, vtos(), "  Consulta de vencimientos ", false, {});
    VCONSULTAVTOS& logic = enquiry.logic();
    // Opening the enquiry does not move the cursor: it is still on the last record, where the
    // caller left it.
    EXPECT_EQ(vtos().RECNO(), 3u);
    // The blanks around the given title are trimmed.
    EXPECT_EQ(enquiry.window().caption(), "Consulta de vencimientos");
    EXPECT_EQ(listed(), (std::vector<double>{1, 2, 3}));  // the caller's filter: none

    logic.togglePending();  // the flag starts on "pending": all of them
    EXPECT_EQ(listed(), (std::vector<double>{1, 2, 3}));
    // The second toggle returns to pending ones, which drops due date 3 because its pending amount
    // is 0.
    logic.togglePending();
    EXPECT_EQ(listed(), (std::vector<double>{1, 2}));

    vtos().GOTOP();
    // The sign of the amount decides the column. 100 goes under COBROS with PAGOS blank; the
    // payment of -100 on the next row goes under PAGOS without its sign.
    EXPECT_EQ(logic.COLUMNA(Symbol("COBROS")).asString(), common::PNUMERO(100));
    EXPECT_EQ(logic.COLUMNA(Symbol("PAGOS")).asString(), "");
    EXPECT_EQ(logic.COLUMNA(Symbol("CUENTA")).asString(), "43000001");
    EXPECT_EQ(logic.COLUMNA(Symbol("NOMBRE")).asString(), "CLIENTE UNO");
    EXPECT_EQ(logic.COLUMNA(Symbol("TIPO")).asString(), "Emitida");
    vtos().SKIP(1);
    EXPECT_EQ(logic.COLUMNA(Symbol("COBROS")).asString(), "");
    EXPECT_EQ(logic.COLUMNA(Symbol("PAGOS")).asString(), common::PNUMERO(100));
    EXPECT_EQ(logic.COLUMNA(Symbol("NOMBRE")).asString(), "PROVEEDOR UNO");

    enquiry.window().show();
    EXPECT_TRUE(test::grabToArtifact(&enquiry.window(), QStringLiteral("vconsultavtos")));
    EXPECT_FALSE(logic.hasButton(ui::Cmd::New));
    EXPECT_FALSE(logic.hasButton(ui::Cmd::Delete));
    EXPECT_TRUE(logic.hasButton(5001));
    EXPECT_FALSE(logic.hasButton(5002));
}

TEST_F(DueDateEnquiryTest, TheChooserGathersEachMarkedDueDateOnce) {
    threeDueDates();
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", true, {});
    VCONSULTAVTOS& logic = enquiry.logic();
    EXPECT_TRUE(logic.RESULTADO().empty());  // three listed: none marked at opening
    // The chooser flag brings button 5002; the enquiry opened with false in the test before does
    // not have it.
    EXPECT_TRUE(logic.hasButton(5002));
    const Symbol mark("ELEGIDO");
    vtos().GOTO(2);
    // Marked, unmarked, then marked twice. Unmarking has to take the row out and the repeated mark
    // must not add it again, so one row remains.
    logic.GRIDPONVALOR(Symbol(), 2, mark, Value(true));
    logic.GRIDPONVALOR(Symbol(), 2, mark, Value(false));
    logic.GRIDPONVALOR(Symbol(), 2, mark, Value(true));
    logic.GRIDPONVALOR(Symbol(), 2, mark, Value(true));
    ASSERT_EQ(logic.RESULTADO().size(), 1u);
    const runtime::ArrayRef row = logic.RESULTADO()[0].asArray();
    // A result row carries the record at index 0, NUMERO at 1 and IMPORTE at 5. Record and number
    // agree here because the due dates were added in sequence.
    EXPECT_EQ(row->at(0).asNumber(), 2);           // the record
    EXPECT_EQ(row->at(1).asNumber(), 2);           // NUMERO
    EXPECT_EQ(row->at(5).asNumber(), -100);        // IMPORTE
    EXPECT_TRUE(logic.COLUMNA(mark).asLogical());  // on record 2 still

    // Marking all adds records 1 and 3 to the one already there, giving three and not four, and
    // the cursor comes back to record 2. Option 2 then clears every mark.
    logic.MARCAR(1);
    EXPECT_EQ(logic.RESULTADO().size(), 3u);
    EXPECT_EQ(vtos().RECNO(), 2u);
    logic.MARCAR(2);
    EXPECT_TRUE(logic.RESULTADO().empty());
}

TEST_F(DueDateEnquiryTest, AnAccountsPendingDueDatesOpenAsAChooserWithTheOnlyOneMarked) {
    company.addAccount("43000001", "CLIENTE UNO");
    company.addAccount("43000002", "CLIENTE DOS");
    threeDueDates();
    // The account's own (CUENTA) or default (CUENTADEF) account: moved from
    // the account to another one and from another one to the account, both
    // settled.
    addDueDate(4, "E", ymd(2025, 4, 30), 70, 0, "43000001", 0, "43000009");
    addDueDate(6, "E", ymd(2025, 6, 30), 60, 0, "43000002", 0, "43000001");
    // A quote in an account never becomes part of a condition's text.
    addDueDate(5, "E", ymd(2025, 5, 31), 10, 10, "4300'.or.'1");

    data::FVENCIMIENTOS& t = vtos();
    const DueDateCondition mine = dueDatesOfAccount("43000001");
    // The filter keeps a reference to mine, so it is cleared further down, before that local is
    // destroyed. Of the six due dates just number 1 is both of this account and pending.
    t.SETFILTER([&mine](dbf::DBSERVER& row) {
        return mine(static_cast<data::FVENCIMIENTOS&>(row)) &&
               stillPending()(static_cast<data::FVENCIMIENTOS&>(row));
    });
    EXPECT_EQ(listed(), (std::vector<double>{1}));
    // The enquiry receives the account condition without the pending one. That is what lets the
    // toggle bring in settled due dates and still keep to the account. A chooser that opens on a
    // single row marks it.
    DueDateEnquiry enquiry(nullptr, t, "Vencimientos", true, mine);
    ASSERT_EQ(enquiry.logic().RESULTADO().size(), 1u);
    EXPECT_EQ(enquiry.logic().RESULTADO()[0].asArray()->at(1).asNumber(), 1);
    enquiry.logic().togglePending();  // the settled ones of the account too
    // 4 matches by its default account and 6 by its own; 2, 3 and 5 belong to other accounts and
    // stay out even with the settled ones shown.
    EXPECT_EQ(listed(), (std::vector<double>{1, 4, 6}));
    t.CLEARFILTER();

    test::whenModalShows([this](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(platform::fromQString(list->windowTitle()),
                  "Vencimientos pendientes : CLIENTE UNO [43000001]");
        EXPECT_EQ(listed(), (std::vector<double>{1}));
        // listed() left the cursor past the end, so it is put on the row before accepting.
        vtos().GOTOP();
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    const runtime::Array chosen = VTOSPTES(nullptr, "43000001", true);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].asArray()->at(1).asNumber(), 1);
    // The shared table is left unfiltered: a due date settled meanwhile (by
    // the movement the chosen one went into) is still found by its number.
    vtos().GOTO(1);
    vtos().PENDIENTE(0);
    ASSERT_TRUE(vtos().COMMIT());
    // SEEK searches by the active order, so the order by number is needed to look for 1.
    vtos().SETORDER(data::orders::vencimientos::kNumero);
    EXPECT_TRUE(vtos().SEEK(runtime::Value(1.0)));

    company.ui.clear();
    // The due dates of 43000002 are 3 and 6, both settled. With nothing to choose from, the call
    // returns an empty result and a message and opens no window.
    EXPECT_TRUE(VTOSPTES(nullptr, "43000002", true).empty());
    EXPECT_EQ(
        company.ui.texts(What::Message),
        (std::vector<std::string>{"No hay vencimientos pendientes de CLIENTE DOS [43000002]"}));
    EXPECT_EQ(vtos().FILTER(), "");
}

TEST_F(DueDateEnquiryTest, AHeaderDoubleClickOrdersThisAndLaterEnquiries) {
    threeDueDates();
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", false, {});
    // Order 3 sorts by pending amount: -100, 0, 100, which are due dates 2, 3, 1. The choice is
    // also kept in NORDENVTOSCONSULTA, outside the window, where later enquiries find it.
    enquiry.logic().GRIDCAMBIAORDEN(Symbol(), Symbol("PENDIENTE"));
    EXPECT_EQ(NORDENVTOSCONSULTA(), 3);
    EXPECT_EQ(vtos().INDEXORD(), 3);
    EXPECT_EQ(listed(), (std::vector<double>{2, 3, 1}));
    enquiry.logic().GRIDCAMBIAORDEN(Symbol(), Symbol("NOMBRE"));  // no order of its own
    EXPECT_EQ(NORDENVTOSCONSULTA(), 3);
    enquiry.logic().GRIDCAMBIAORDEN(Symbol(), Symbol("FECHA"));
    EXPECT_EQ(NORDENVTOSCONSULTA(), 4);
}

TEST_F(DueDateEnquiryTest, AnImmediatePaymentGoesOnlyThroughARealEntity) {
    threeDueDates();
    addDueDate(4, "E", ymd(2025, 4, 30), 70, 70, "43000001", 3);
    std::vector<DueDateSettlement> paid, compensated;
    // The hooks take the place of the real settlement and just record what they are given.
    // Returning true reports the settlement as done.
    bankSettlementServices().PIDIRECTO = [&](const DueDateSettlement& s) {
        paid.push_back(s);
        return true;
    };
    bankSettlementServices().PICOMPENSACION = [&](const DueDateSettlement& s) {
        compensated.push_back(s);
        return true;
    };
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", false, {});
    VCONSULTAVTOS& logic = enquiry.logic();

    vtos().GOTO(2);  // expected in the compensation pseudo-entity
    // The call answers true although no payment is made, because the row's entity is -1. The list
    // still moves on to the next record.
    EXPECT_TRUE(logic.COMPENSARPINMEDIATO('P'));
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(vtos().RECNO(), 3u);  // the one that followed

    vtos().GOTO(1);
    EXPECT_TRUE(logic.COMPENSARPINMEDIATO('P'));
    ASSERT_EQ(paid.size(), 1u);
    // Due date 1 is paid through its expected entity, 2, for the 100 it has pending.
    EXPECT_EQ(paid[0].dueDate, 1);
    EXPECT_EQ(paid[0].entity, 2);
    EXPECT_DOUBLE_EQ(paid[0].amount, 100);

    vtos().GOTO(4);  // the last one: the list stays on the last record
    EXPECT_TRUE(logic.COMPENSARPINMEDIATO('C'));
    ASSERT_EQ(compensated.size(), 1u);
    // The first eight characters are compared, so anything that follows the account number does
    // not matter.
    EXPECT_EQ(compensated[0].compensationAccount.substr(0, 8), "43000001");
    EXPECT_EQ(vtos().RECNO(), 4u);
    // The hooks hold references to this test's vectors and would dangle if they were left
    // installed.
    bankSettlementServices() = {};
}

// Without a paying entity the right click still offers the three items, the
// immediate one greyed, and the third compensates.
TEST_F(DueDateEnquiryTest, TheRightClickGreysTheImmediatePaymentWithoutAnEntity) {
    threeDueDates();
    std::vector<DueDateSettlement> compensated;
    bankSettlementServices().PICOMPENSACION = [&](const DueDateSettlement& s) {
        compensated.push_back(s);
        return true;
    };
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", false, {});
    VCONSULTAVTOS& logic = enquiry.logic();
    vtos().GOTO(2);  // a payment expected in the compensation pseudo-entity

    QStringList texts;
    bool greyed = false;
    QTimer look;
    // The menu runs its own event loop inside BOTONDERECHO, so it can be inspected only from a
    // timer. A tick that comes before the menu is up returns and leaves the work to the next one.
    // Closing the menu is what lets the call return.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) texts << action->text();
        greyed = menu->actions().size() == 3 && !menu->actions().at(1)->isEnabled();
        menu->close();
    });
    look.start(10);
    logic.BOTONDERECHO();
    // Left running, the timer would also close the menu that is opened next.
    look.stop();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(platform::fromQString(texts[1]), "Pago inmediato en la entidad prevista");
    EXPECT_TRUE(greyed);

    // The cursor is set again because the row under it decides what the menu acts on. The scripted
    // answer picks the third item, which compensates and needs no paying entity.
    vtos().GOTO(2);
    {
        test::PopupAnswers answers({3});
        logic.BOTONDERECHO();
    }
    ASSERT_EQ(compensated.size(), 1u);
    EXPECT_EQ(compensated[0].dueDate, 2);
    bankSettlementServices() = {};
}

TEST_F(DueDateEnquiryTest, TheMainWindowsCommandOpensThePendingDueDatesFromTheLast) {
    threeDueDates();
    core::EntryFunctions entries;
    installTreasuryCommands(entries);
    const core::EntryFunction* entry = entries.find("TESORERIAVENCIMIENTOS");
    ASSERT_NE(entry, nullptr);
    test::whenModalShows([this](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(platform::fromQString(list->windowTitle()), "Consulta de vencimientos");
        // The last record is 3, but it is settled, so the window opens on 2. This is read before
        // listed(), which moves the cursor.
        EXPECT_EQ(vtos().NUMERO(), 2);
        EXPECT_EQ(listed(), (std::vector<double>{1, 2}));
        list->logic().TERMINAR(false);
    });
    (*entry)(nullptr, 0);
    // Browsing must not leave an answer in the globals for a caller to pick up.
    EXPECT_FALSE(core::GR_CONDATOS());
}

TEST_F(DueDateEnquiryTest, APartysListOpensThePendingDueDatesOfItsAccountToBrowse) {
    company.addAccount("43000001", "CLIENTE UNO");
    threeDueDates();
    installTreasuryWindows();
    // The hook is copied and the services are emptied at once, so nothing stays installed for
    // other tests; the copy can still be called.
    const auto pendingDueDates = parties::partyWindowServices().pendingDueDates;
    parties::partyWindowServices() = {};
    ASSERT_TRUE(pendingDueDates);
    bool shown = false;
    test::whenModalShows([&](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        // Without this flag the test would pass even if no window opened, since the checks are
        // inside the handler.
        shown = true;
        EXPECT_EQ(platform::fromQString(list->windowTitle()),
                  "Vencimientos pendientes : CLIENTE UNO [43000001]");
        EXPECT_EQ(listed(), (std::vector<double>{1}));
        EXPECT_FALSE(list->logic().hasButton(5002)) << "a browser, not a chooser";
        list->logic().TERMINAR(false);
    });
    pendingDueDates(nullptr, "43000001");
    EXPECT_TRUE(shown);
}

// The account list reads the pending due dates when it opens: what this
// copy paid since, or the due dates of another company opened meanwhile, are
// what the list shows, never an earlier reading.
TEST_F(DueDateEnquiryTest, TheAccountListReadsThePendingDueDatesEachTimeItOpens) {
    installTreasury();
    company.addAccount("43000001", "CLIENTE UNO");
    addDueDate(1, "E", ymd(2025, 1, 31), 100, 100, "43000001");
    // Builds a new list on each call and destroys it on return, so a figure kept from an earlier
    // opening would be noticed. The accounts come from companyTable, which follows the company now
    // open, and the cursor is put on the account before its pending amount is asked for.
    const auto pendingShown = [] {
        accounting::AccountsList list(nullptr);
        data::FCUENTAS& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
        EXPECT_TRUE(accounts.SEEK(Value("43000001")));
        return list.logic().PENDIENTE();
    };
    EXPECT_EQ(pendingShown(), 100);

    vtos().GOTOP();
    vtos().PENDIENTE(40);  // a payment of 60 saved by this copy
    ASSERT_TRUE(vtos().COMMIT());
    EXPECT_EQ(pendingShown(), 40);

    {
        // Opening a second company makes it the current one until the block ends. Its table is
        // taken from its own registry, because vtos() stays with the fixture's company. The same
        // account now shows 25 and not the 40 of the first.
        test::AccountingCompany other{8};
        other.addAccount("43000001", "CLIENTE DE OTRA EMPRESA");
        appendDueDate(*other.registry.N<data::FVENCIMIENTOS>(data::kVencimientos), 1, "E",
                      ymd(2025, 6, 30), 25, 25, "43000001");
        EXPECT_EQ(pendingShown(), 25);
    }
}

// The record filters of "Vtos" narrow the enquiry inside its fixed set, and
// showing all again returns to that set.
TEST_F(DueDateEnquiryTest, RecordFiltersNarrowTheEnquiryWithinItsFixedSet) {
    threeDueDates();
    addDueDate(4, "X", ymd(2025, 4, 30), 70, 70, "43000001");
    const DueDateCondition mine = dueDatesOfAccount("43000001");
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", false, mine);
    VCONSULTAVTOS& logic = enquiry.logic();
    printing::CLFILTRO* filter = logic.OFILTRO();
    ASSERT_NE(filter, nullptr);
    // Less than 80 also holds for due date 2 with -100 and for 3 with 50, but those are of other
    // accounts. Just 4, with 70, passes both the filter and the fixed set.
    ASSERT_TRUE(filter->APLICA({"", {{"IMPORTE", printing::Comparison::Less, "80"}}}));
    EXPECT_EQ(listed(), (std::vector<double>{4}));
    // An extra movement's due date is named by its document's own label.
    vtos().GOTOP();
    EXPECT_EQ(logic.COLUMNA(Symbol("TIPO")).asString(), "Extra");
    filter->MOSTRARTODOS();
    // Showing all gives back the two of this account, not the four in the table.
    EXPECT_EQ(listed(), (std::vector<double>{1, 4}));
    vtos().CLEARFILTER();
}

TEST_F(DueDateEnquiryTest, InvertingTheMarksLeavesTheOthersMarked) {
    threeDueDates();
    addDueDate(4, "E", ymd(2025, 4, 30), 70, 70, "43000001");
    addDueDate(5, "E", ymd(2025, 5, 31), 80, 80, "43000001");
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", true, {});
    VCONSULTAVTOS& logic = enquiry.logic();
    logic.GRIDPONVALOR(Symbol(), 2, Symbol("ELEGIDO"), Value(true));
    logic.GRIDPONVALOR(Symbol(), 4, Symbol("ELEGIDO"), Value(true));
    vtos().GOTO(3);
    // Option 3 inverts: with 2 and 4 marked out of five, 1, 3 and 5 remain. The cursor was put on
    // 3 to check that the pass over all rows brings it back.
    logic.ELIGEGLOBAL(3);
    std::vector<double> chosen;
    for (const Value& row : logic.RESULTADO()) chosen.push_back(row.asArray()->at(1).asNumber());
    // Sorted first, because the order in which marked rows are gathered is not what is being
    // checked.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(vtos().RECNO(), 3u);
    logic.ELIGEGLOBAL(0);  // no choice
    EXPECT_EQ(logic.RESULTADO().size(), 3u);
}

TEST_F(DueDateEnquiryTest, EachDueDateOpensItsOwnDocument) {
    threeDueDates();
    auto& invoices = *company.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    // Puts another invoice in record 1, so invoice 2 has to be found by its number; taking the
    // first record would open R1.
    ASSERT_TRUE(invoices.APPEND());  // record 1: another invoice
    invoices.NUMERO(7);
    ASSERT_TRUE(invoices.APPEND());
    invoices.NUMERO(2);
    std::vector<std::string> opened;
    accounting::SourceDocumentServices& documents = accounting::sourceDocumentServices();
    // The hooks note the kind and the record they are asked to open in place of showing an editor.
    documents.EMI1EDITA = [&](platform::WindowHandle, std::uint32_t r) {
        opened.push_back("E" + std::to_string(r));
    };
    documents.REC1EDITA = [&](platform::WindowHandle, std::uint32_t r) {
        opened.push_back("R" + std::to_string(r));
    };
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", false, stillPending());
    vtos().SETFILTER(
        [](dbf::DBSERVER& row) { return static_cast<data::FVENCIMIENTOS&>(row).PENDIENTE() != 0; });
    VCONSULTAVTOS& logic = enquiry.logic();
    vtos().GOTO(2);
    logic.EDITA(2);  // the received invoice numbered 2
    logic.EDITA(1);  // issued invoice 1 is not in its table: nothing opens
    EXPECT_EQ(opened, (std::vector<std::string>{"R2"}));
    // EDITA was last given record 1 while the cursor was on 2, and it had to search other tables.
    // Cursor, order and filter must all be as before.
    EXPECT_EQ(vtos().RECNO(), 2u) << "the list keeps its place";
    EXPECT_EQ(vtos().INDEXORD(), 4);
    EXPECT_EQ(listed(), (std::vector<double>{1, 2})) << "and its filter";
    documents = {};
}

// The document columns say what the invoices' describer says of the
// document, an issued invoice by its customer's name.
TEST_F(DueDateEnquiryTest, TheDocumentColumnsDescribeTheInvoiceByItsParty) {
    threeDueDates();
    // The describer is global, so the installed one is kept and put back at the end.
    const auto installed = originDescriber();
    originDescriber() = [](std::string_view kind, double number) {
        return OriginText{"Emitida",
                          std::string(kind) + std::to_string(int(number)) + "/2025",
                          runtime::w1252("Hostelería La Ribera, S.L.   "),
                          ymd(2025, 3, 27),
                          "4300003",
                          "",
                          true};
    };
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", false, {});
    vtos().GOTOP();
    VCONSULTAVTOS& logic = enquiry.logic();
    // The column shows the describer's text, built from kind E and number 1, not the due date's
    // own number field.
    EXPECT_EQ(logic.COLUMNA(Symbol("NUMERO")).asString(), "E1/2025");
    // The name was supplied with three trailing blanks, which the column removes.
    EXPECT_EQ(logic.COLUMNA(Symbol("TEXTO")).asString(),
              runtime::w1252("Hostelería La Ribera, S.L."));
    EXPECT_EQ(logic.COLUMNA(Symbol("XFECHA")).asString(), ui::dateText(ymd(2025, 3, 27)));
    originDescriber() = installed;
}

TEST_F(DueDateEnquiryTest, PaymentColumnsNameWhatPaidTheDocumentOrItsExpectedEntity) {
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    test::addBank(banks, 2, "BANCO DOS", "57200002");
    test::addBank(banks, 3, "CAJA", "57000001");
    auto& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    ASSERT_TRUE(movements.APPEND());
    // The chain is due date 3, the payment whose VTO is 3, and then the movement with the same
    // bank and number, 3 and 20, which supplies the date.
    movements.BANCO(3);
    movements.NUMERO(20);
    movements.FECHA(ymd(2025, 2, 3));
    auto& payments = *company.registry.N<data::FPAGOS>(data::kPagos);
    ASSERT_TRUE(payments.APPEND());
    payments.BANCO(3);
    payments.NUMERO(20);
    payments.IMPORTE(50);
    payments.VTO(3);
    threeDueDates();
    DueDateEnquiry enquiry(nullptr, vtos(), "Vencimientos", false, {});
    VCONSULTAVTOS& logic = enquiry.logic();
    vtos().GOTO(3);  // settled through the cash box
    EXPECT_EQ(logic.COLUMNA(Symbol("FPAGO")).asString(), ui::dateText(ymd(2025, 2, 3)));
    // Due date 3 expects entity 2, so CAJA can only come from the payment, which takes precedence
    // over the expected entity.
    EXPECT_EQ(logic.COLUMNA(Symbol("ENTPAGO")).asString(), "CAJA");
    // The lookups behind these columns leave the due-date table on its record and in its order.
    EXPECT_EQ(vtos().RECNO(), 3u);
    EXPECT_EQ(vtos().INDEXORD(), 4);
    vtos().GOTO(1);  // nothing paid: its expected entity
    EXPECT_EQ(logic.COLUMNA(Symbol("FPAGO")).asString(), "");
    EXPECT_EQ(logic.COLUMNA(Symbol("ENTPAGO")).asString(), "BANCO DOS");
}

TEST_F(DueDateEnquiryTest, AnExtraMovementsDueDatesAreThoseOfItsLines) {
    auto& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    ASSERT_TRUE(extras.APPEND());
    extras.NUMERO(5);
    extras.TEXTO("ALQUILER");
    auto& lines = *company.registry.N<data::FEXAPUNTES>(data::kExapun);
    // Due dates of an extra movement hang from its lines, not from its own number: one with
    // document number 11 or 12 belongs to movement 5.
    for (double line : {11.0, 12.0}) {
        ASSERT_TRUE(lines.APPEND());
        lines.NUMERO(line);
        lines.EXTRA(5);
    }
    addDueDate(12, "X", ymd(2025, 1, 31), 100, 0, "55500001");    // settled: listed too
    addDueDate(13, "X", ymd(2025, 2, 28), 100, 100, "55500001");  // another movement's line
    // The cursor is still on due date 13, just added. Its document number becomes 99, which is no
    // line of movement 5.
    vtos().TPNUMERO(99);
    ASSERT_TRUE(vtos().COMMIT());
    // Set to another order beforehand, so that the change to 4 made by the call can be seen.
    NORDENVTOSCONSULTA() = 3;
    test::whenModalShows([this](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_NE(platform::fromQString(list->windowTitle()).find(", ALQUILER"), std::string::npos);
        EXPECT_EQ(listed(), (std::vector<double>{12}));
        vtos().GOTOP();
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    const runtime::Array chosen = VTOSPTESERX(nullptr, "X", 5);
    ASSERT_EQ(chosen.size(), 1u);  // the only one, marked at opening
    EXPECT_EQ(NORDENVTOSCONSULTA(), 4);

    company.ui.clear();
    // Movement 6 has no lines, so there is nothing to list: the result is empty, one message is
    // given and no window needs an answer.
    EXPECT_TRUE(VTOSPTESERX(nullptr, "X", 6).empty());
    EXPECT_EQ(company.ui.texts(What::Message).size(), 1u);
    EXPECT_EQ(vtos().FILTER(), "");
}

}  // namespace
}  // namespace vyr::treasury
