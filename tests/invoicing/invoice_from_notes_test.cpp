/*
 * Checks issued invoices made out of delivery notes. The quick dialog's data and the notes' data
 * go together into NUEVAFACT_, which fills the editor and hands the note links to the view;
 * ACEPTAR then saves the invoice and has the view write the links under its number. NotesView
 * takes the place of the window and records these calls. The last two tests change the
 * delivery-note services, which are global, and both leave them empty.
 */
#include "invoicing/invoice_from_notes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/clred.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/issued_invoice_editor.h"
#include "invoicing/issued_invoice_list.h"
#include "journal_fixture.h"
#include "plain_invoice_view.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// An issued invoice's window with an invoicing page that records what the
// editor hands it.
class NotesView : public test::PlainInvoiceView<IssuedInvoiceView> {
public:
    void showCustomer(const std::string&) override {}
    void LEEALBARANES(double invoice) override { read.push_back(invoice); }
    void PONALBARANES(const std::vector<runtime::Array>& given) override { links = given; }
    bool GRABAALBARANES(double invoice) override {
        saved.push_back(invoice);
        return true;
    }
    std::optional<LinkedNotesTotals> DAMECALCULAFACTTOTAL() override { return totals; }

    std::vector<double> read, saved;
    std::vector<runtime::Array> links;
    // Unset by default, which means there are no totals of linked notes to compare; a test fills
    // it in before saving.
    std::optional<LinkedNotesTotals> totals;
};

runtime::Array vatType(double rate) {
    using runtime::Value;
    return {Value(1),   Value("R"), Value(1.0),   Value("Tipo"), Value(rate), Value("4770000"),
            Value(0.0), Value(""),  Value(false), Value(false),  Value("T")};
}

class InvoiceFromNotesTest : public ::testing::Test {
protected:
    InvoiceFromNotesTest() : previousDecimals_(settings::companySettings().DECIMALES) {
        settings::companySettings().DECIMALES = 2;
        installInvoicePosting();
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("7000000", "VENTAS");
        f.addAccount("4380001", "ANTICIPOS CLIENTE UNO");
        f.addAccount("6290000", "OTROS SERVICIOS");
        data::FCLIENTES& customers = *f.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(1);
        customers.NOMBRE("CLIENTE UNO");
        customers.CUENTA("4300001");
        // The customer's record names both accounts, which were added above. The advances account
        // is expected to reach the notes' adjustment callback from here.
        customers.ANTICIPO("4380001");
    }
    ~InvoiceFromNotesTest() override {
        settings::companySettings().DECIMALES = previousDecimals_;
        core::endNetwork();
    }

    // The quick dialog's data for 121,00 on 15/03/2025 for customer 1.
    static NewIssuedInvoice quick() {
        NewIssuedInvoice data;
        data.customer = 1;
        data.date = ymd(2025, 3, 15);
        data.amount = 121;
        data.firstDueDate = ymd(2025, 4, 15);
        // The last value is the operation's account, which becomes the invoice's counterpart
        // unless the notes bring an advance account.
        data.operationType = {runtime::Value(1), runtime::Value("E"), runtime::Value(1),
                              runtime::Value("VENTAS"), runtime::Value("7000000")};
        return data;
    }
    // Notes of 100 at 21 % whose adjustments add 5 to the amount to declare.
    InvoiceFromNotes notes() {
        ERIVA lines("E", 0);
        lines.PONSEGUNTOTAL(121, vatType(21));
        InvoiceFromNotes n;
        n.links = {runtime::Array{runtime::Value(1), runtime::Value(4.0)}};
        n.amount = 121;
        n.vatLines = lines.ADATOS();
        // The lambda holds this fixture, so the notes must not be used beyond the test. It adds
        // one line and returns what that line adds to the amount to declare: 121 + 5 = 126.
        n.addAdjustments = [this](BASEAPUNTESER& lines, const std::string& account,
                                  const std::string& advances) {
            adjusted = {account, advances};
            lines.AGREGAR("6290000", 5, "I", false, false, true);
            return 5.0;
        };
        return n;
    }

    test::JournalFixture f;
    NotesView view;
    // Built on the view, so the view has to be declared first.
    IssuedInvoiceEditor editor{view};
    std::pair<std::string, std::string> adjusted;

private:
    int previousDecimals_;
};

TEST_F(InvoiceFromNotesTest, AnInvoiceOfNotesTakesTheirLinesAndWritesItsLinksOnSave) {
    settings::companySettings().SICCAJAEMITIDAS = true;
    editor.NUEVAFACT_(quick(), notes());
    // The fixture does not restore this setting, so it is put back at once, before an ASSERT can
    // end the test.
    settings::companySettings().SICCAJAEMITIDAS = false;
    EXPECT_EQ(view.links.size(), 1u) << "the invoicing page lists the notes";
    EXPECT_FALSE(view.cash) << "cash basis stays off";
    EXPECT_DOUBLE_EQ(editor.OIVA().SUMABASES(), 100);
    EXPECT_DOUBLE_EQ(editor.OVTOS().SUMA(), 121) << "one due date for the whole amount";
    EXPECT_EQ(editor.OVTOS().NUMVENCIMIENTOS(), 1);
    EXPECT_DOUBLE_EQ(editor.TOTDECLARAR, 126);
    EXPECT_EQ(editor.TOCUENTA, "7000000");
    EXPECT_EQ(adjusted, std::make_pair(std::string("7000000"), std::string("4380001")));
    EXPECT_EQ(editor.OAPUNTES().NUMAPUNTES(), 1) << "the notes' adjustment, no automatic accounts";

    view.totals = LinkedNotesTotals{100, 21, 121};
    ASSERT_NE(editor.ACEPTAR(), 0u);
    EXPECT_EQ(view.saved, std::vector<double>{editor.NUMERO});
    EXPECT_TRUE(f.ui.texts(What::Ask).empty()) << "notes and invoice agree";
}

TEST_F(InvoiceFromNotesTest, AnAdvanceOfTheNotesBecomesTheCounterpart) {
    InvoiceFromNotes n = notes();
    n.advanceAccount = "4380001";
    editor.NUEVAFACT_(quick(), n);
    // The advance account replaces the 7000000 of the operation type, and the invoice is left with
    // operation type 0.
    EXPECT_EQ(editor.TIPOOP, 0);
    EXPECT_EQ(editor.TOCUENTA, "4380001");
}

TEST_F(InvoiceFromNotesTest, NotesThatDisagreeWithTheInvoiceAreAskedAbout) {
    // The invoice's VAT is not passed on its own: the 21,00 in the question below is 121 - 100.
    EXPECT_TRUE(confirmLinkedNotes(std::nullopt, 100, 121, 121));
    // A difference of 0.0005 is less than a cent and does not count.
    EXPECT_TRUE(confirmLinkedNotes(LinkedNotesTotals{100, 21, 121.0005}, 100, 121, 121));
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    f.ui.answerNo();
    EXPECT_FALSE(confirmLinkedNotes(LinkedNotesTotals{90, 18.9, 108.9}, 100, 121, 121));
    EXPECT_EQ(f.ui.texts(What::Ask),
              (std::vector<std::string>{runtime::w1252(
                  "Facturación\r\nLas bases imponibles son diferentes 90,00 <> 100,00\r\n"
                  "Son importe de IVA son diferentes 18,90 <> 21,00\r\n"
                  "El importe total es diferente 108,90 <> 121,00\r\n\r\n¿ Es correcto ?")}));
}

TEST_F(InvoiceFromNotesTest, WithoutDeliveryNotesTheListsSayTheyAreNotAvailable) {
    // With no services installed the calls must still return: a sum of 0, no record and no
    // callback.
    deliveryNoteServices() = {};
    EXPECT_DOUBLE_EQ(SUMAALBARANES("E", 4), 0);
    EXPECT_EQ(ASOCIAR(nullptr, "R", 1), 0u);
    int made = 0;
    FACTURAR(nullptr, "E", 1, [&made](std::uint32_t) { ++made; });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(f.ui.texts(What::Message).size(), 2u);
}

TEST_F(InvoiceFromNotesTest, InvoicingNewNotesGoesOnWhileTheUserSaysSo) {
    std::vector<std::string> kinds;
    deliveryNoteServices().invoiceNewNote = [&kinds](platform::WindowHandle, std::string_view kind,
                                                     double) {
        kinds.emplace_back(kind);
        // Returns 11, 12 and then 0. A record other than 0 goes to the callback and is followed by
        // a question; the two queued answers say yes, so a third note is tried, and its 0 ends the
        // loop without a callback.
        return kinds.size() < 3 ? std::uint32_t(kinds.size() + 10) : 0u;
    };
    std::vector<std::uint32_t> made;
    f.ui.answerYes().answerYes();
    FACTURAR(nullptr, "R", 2, [&made](std::uint32_t record) { made.push_back(record); });
    EXPECT_EQ(made, (std::vector<std::uint32_t>{11, 12}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"R", "R", "R"})) << "a third note was not saved";
    // The service refers to the local kinds, so it must not outlive this test.
    deliveryNoteServices() = {};
}

}  // namespace
}  // namespace vyr::invoicing
