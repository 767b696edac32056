/*
 * Runs the issued invoices' list through its numbered commands, its chooser and the main window's
 * entry, and checks what is shown, asked and printed and which record the table is left on. Two
 * tests drive a scripted list over the fixture's table, with canned choices set in its fields and
 * results read back from them; the other two answer a real modal window. Answers and window
 * callbacks are set up before the call that needs them, because the call returns only once they
 * have been used. The carrier chooser and the delivery-note services outlive a test, so the tests
 * that install them also clear them.
 */
#include "invoicing/windows/issued_invoice_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "accounting/related_entity_services.h"
#include "accounting/windows/vreferencias.h"
#include "common/windows/lanzamenu.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "invoice_list_fixture.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/invoicing_commands.h"
#include "parties/party_side.h"
#include "parties/windows/party_window_services.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::invoicing {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;

using lists::ScriptedIssuedList;

// Customer 1 and supplier 7; invoice 1 of customer 1 (January), invoice 2
// of an occasional customer (February, ticked, 50.00 pending), invoice 3 a
// self-invoice of supplier 7 dated before invoice 1, invoice 4 of customer
// 1 in March.
class IssuedInvoiceList : public ::testing::Test, public lists::InvoiceListFixture {
protected:
    IssuedInvoiceList() : InvoiceListFixture(lists::issuedBook()) {}

    // The tests count on each call reaching the same open table as the list: a GOTO made here is
    // the row the next command starts from, and RECNO afterwards tells where the command left it.
    data::FEMITIDAS& invoices() { return *f.registry.N<data::FEMITIDAS>(data::kEmitidas); }
};

// "Acumular importes por Cliente" asks no dates over a filtered list and
// shows the customers whose gross total passes the condition; "Listado por
// Clientes" prints under its own job.
TEST_F(IssuedInvoiceList, CustomerTotalsAndListing) {
    // Customer 2 has no invoices, so its total cannot pass the "> 100" condition set below; its
    // absence from the accumulated customers shows that the condition is applied.
    auto& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
    EXPECT_TRUE(customers.APPEND());
    customers.NUMERO(2);
    customers.NOMBRE("CLIENTE DOS");
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    logic.condition = std::pair<std::string, double>{">", 100};
    logic.party = 1;
    logic.OTROS(3);
    logic.OTROS(4);
    EXPECT_EQ(logic.rangesAsked, 1) << "only the customer command's range";
    EXPECT_EQ(logic.accumulatedShown, (std::vector<double>{1}));
    EXPECT_EQ(logic.shownOrder, 4) << "by gross total";
    EXPECT_EQ(customers.filterState().text, "") << "the customers' table keeps no filter";
    // The customers were last shown by gross total, so the order is set again before GOTOP picks
    // the row to read. The 242 is customer 1's invoices 1 and 4 together.
    customers.SETORDER(1);
    customers.GOTOP();
    EXPECT_EQ(customers.FIELDGET("BRUTO").asNumber(), 242);

    f.ui.answerYes();
    logic.OTROS(5);
    EXPECT_EQ(logic.printedTitle, "Listado de Facturas por cliente");
    EXPECT_EQ(logic.printedJob, 208);
    // Five lines leave room for one group only, that of customer 1.
    EXPECT_EQ(logic.printed.size(), 5u) << "header, titles, two invoices, closing";
}

// Where other windows choose an issued invoice (the references, the
// remittances), the list answers the chosen invoice's internal number.
TEST_F(IssuedInvoiceList, AChosenInvoiceIsAnsweredByItsNumber) {
    installIssuedInvoiceList();
    std::string caption;
    test::whenModalShows([&](QWidget* window) {
        auto* list = dynamic_cast<ui::JDLV*>(window);
        ASSERT_NE(list, nullptr);
        caption = platform::fromQString(window->windowTitle());
        // GOTO takes a record number while the chooser answers an invoice number; in this fixture
        // the two agree, so record 2 comes back as 2.
        invoices().GOTO(2);
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    // Starting away from the record chosen in the callback makes the RECNO check below meaningful:
    // 4 can only come from the position being restored.
    invoices().GOTO(4);
    EXPECT_EQ(accounting::chooseCarrier(nullptr, "E"), std::optional<double>(2));
    EXPECT_EQ(invoices().RECNO(), 4u) << "the table goes back where it was";
    EXPECT_FALSE(core::GR_CONDATOS());
    EXPECT_NE(caption, "Edici\xF3n de facturas Emitidas") << "a chooser";

    // Cancelling must give no value at all, not a number such as 0.
    test::whenModalShows([](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
    EXPECT_EQ(accounting::chooseCarrier(nullptr, "E"), std::nullopt);
    accounting::installCarrierChooser('E', {});
}

// "Albarán", "Asociar" and the continuous print go to the delivery notes'
// subsystem for the list's customer; without it they say so.
TEST_F(IssuedInvoiceList, DeliveryNoteCommands) {
    ui::TableListSource source(invoices());
    ScriptedIssuedList logic(source, invoices());
    NCLIENTEEMITIDAS = 1;
    logic.OTROS(101);
    ASSERT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u)
        << "not available without delivery notes";

    std::vector<double> customers;
    // Records answered by successive new notes: 2, then Yes to go on, then 3, then No. The list
    // therefore ends on record 3, and customer 1 is passed twice here and once more by command
    // 102.
    std::vector<std::uint32_t> made{2, 3};
    std::vector<std::uint32_t> printed;
    DeliveryNoteServices& services = deliveryNoteServices();
    services.invoiceNewNote = [&](platform::WindowHandle, std::string_view, double customer) {
        customers.push_back(customer);
        // The empty check keeps an unexpected extra call from reading the front of an empty
        // vector; it would show up as an extra customer instead.
        const std::uint32_t record = made.empty() ? 0 : made.front();
        if (!made.empty()) made.erase(made.begin());
        return record;
    };
    services.invoiceChosenNotes = [&](platform::WindowHandle, std::string_view, double customer) {
        customers.push_back(customer);
        return std::uint32_t(4);
    };
    services.printWithNotes = [&](platform::WindowHandle, const std::vector<std::uint32_t>& r) {
        printed = r;
    };
    f.ui.answerYes().answerNo();
    logic.OTROS(101);
    EXPECT_EQ(invoices().RECNO(), 3u) << "on the last invoice made";
    EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Ask).at(0),
              runtime::w1252("Factura grabada.\r\n\r\n¿ Seguimos introduciendo facturas ?"));
    logic.OTROS(102);
    EXPECT_EQ(invoices().RECNO(), 4u) << "on the invoice of the chosen notes";
    EXPECT_EQ(customers, (std::vector<double>{1, 1, 1}));
    // Invoice 2 belongs to an occasional customer, so the list stands on a record that is itself
    // left out of the print, as is self-invoice 3.
    invoices().GOTO(2);
    f.ui.answerYes();
    logic.OTROS(18);
    EXPECT_EQ(printed, (std::vector<std::uint32_t>{1, 4})) << "invoices of a customer record";
    EXPECT_EQ(invoices().RECNO(), 2u);
    // The services hold lambdas that refer to this test's local vectors, so they must be emptied
    // before those go out of scope.
    services = DeliveryNoteServices{};
}

// The main window reaches the register through its entry.
TEST_F(IssuedInvoiceList, MainWindowRegisterEntry) {
    core::EntryFunctions entries;
    installInvoicingCommands(entries);
    const core::EntryFunction* entry = entries.find("ADMONLEMIG");
    ASSERT_TRUE(entry);
    // Stays "none" unless a window really opens, which is what the last check tells apart;
    // rejecting the window lets the entry return.
    std::string shown = "none";
    test::whenModalShows([&](QWidget* window) {
        shown = platform::fromQString(window->windowTitle());
        static_cast<QDialog*>(window)->reject();
    });
    (*entry)(nullptr, 0);
    EXPECT_NE(shown, "none") << "the register's options";
}

}  // namespace
}  // namespace vyr::invoicing
