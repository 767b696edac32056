/*
 * Checks that Escape in the date field of a reopened invoice acts as the cancel button does. For
 * each book an invoice is saved through an editor that is not shown, loaded from its record into a
 * second one, shown and sent the key. SIMENSCANCELAR decides whether a question comes first; each
 * test sets it before opening the editors and the fixture puts it back. The scripted user
 * interface supplies the answers and records the questions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoice_window_fixture.h"
#include "invoicing/issued_invoice_editor.h"
#include "invoicing/received_invoice_editor.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/invoice_editor_window.h"
#include "invoicing/windows/te_datos.h"
#include "invoicing/windows/tr_datos.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/verecibidas.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;

// One invoice of each book, saved, to be opened again as the invoice lists'
// "Edición" opens it.
class InvoiceEditorEscape : public test_windows::InvoiceWindowFixture {
protected:
    InvoiceEditorEscape() {
        addBook(true);
        addBook(false);
    }
    ~InvoiceEditorEscape() override { general.SIMENSCANCELAR = savedAsk_; }

    static std::uint32_t saveIssued() {
        // The window is built just for its editor, which does the saving; it is not shown.
        VEEMITIDAS saver(nullptr);
        NewIssuedInvoice data;
        data.customer = 1;
        data.date = ymd(2025, 3, 15);
        data.amount = 121;
        data.firstDueDate = ymd(2025, 4, 15);
        // The elements are the record in the table of operation types, then its kind, number, text
        // and account.
        data.operationType = {runtime::Value(1), runtime::Value("E"), runtime::Value(1),
                              runtime::Value("VENTAS"), runtime::Value("7000000")};
        // Asked of the editor before NUEVA_, because the VAT type is part of the data that NUEVA_
        // takes.
        data.vatType = saver.editor().vatTypeOfParty();
        saver.editor().NUEVA_(data);
        // The result is the record of the saved invoice, which books() expects to be above 0 and
        // reopens.
        return saver.editor().ACEPTAR();
    }
    static std::uint32_t saveReceived() {
        VERECIBIDAS saver(nullptr);
        NewReceivedInvoice data;
        data.supplier = 1;
        data.registered = ymd(2025, 3, 20);
        data.amount = 121;
        data.dueDate = ymd(2025, 4, 15);
        data.supplierDate = ymd(2025, 3, 15);
        data.supplierNumber = "A-17";
        // The purchases' operation type is the second record of its table.
        data.operationType = {runtime::Value(2), runtime::Value("R"), runtime::Value(1),
                              runtime::Value("COMPRAS"), runtime::Value("6000000")};
        data.vatType = saver.editor().vatTypeOfParty();
        saver.editor().NUEVA_(data);
        return saver.editor().ACEPTAR();
    }

    // Each book's editor, opened on its saved invoice and shown.
    struct Book {
        const char* name;
        std::function<std::unique_ptr<InvoiceEditorWindow>(InvoiceDataPage*&)> open;
    };
    // Each call saves one more invoice per book. The lambdas capture the record numbers by value,
    // since they run after this function has returned.
    std::vector<Book> books() {
        const std::uint32_t issued = saveIssued();
        const std::uint32_t received = saveReceived();
        EXPECT_GT(issued, 0u);
        EXPECT_GT(received, 0u);
        return {{"emitidas",
                 [issued](InvoiceDataPage*& page) {
                     auto dialog = std::make_unique<VEEMITIDAS>(nullptr);
                     // The invoice is loaded before SETUP, and the page pointer is taken from the
                     // window while it is still of its own class.
                     dialog->editor().DBF2VARIABLES_(issued);
                     dialog->SETUP(data::kEmitidas);
                     page = &dialog->datos();
                     return std::unique_ptr<InvoiceEditorWindow>(std::move(dialog));
                 }},
                {"recibidas", [received](InvoiceDataPage*& page) {
                     auto dialog = std::make_unique<VERECIBIDAS>(nullptr);
                     dialog->editor().DBF2VARIABLES_(received);
                     dialog->SETUP(data::kRecibidas, runtime::Array{});
                     page = &dialog->datos();
                     return std::unique_ptr<InvoiceEditorWindow>(std::move(dialog));
                 }}};
    }

    // Escape pressed in the shown editor's "Fecha", the cursor in it.
    static void escapeInTheDate(InvoiceEditorWindow& dialog, InvoiceDataPage& page) {
        dialog.show();
        dialog.activateWindow();
        // Without an active window the date would not really hold the focus, and the key would
        // test something else.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        page.ODCFECHA->setFocus();
        QTest::keyClick(page.ODCFECHA, Qt::Key_Escape);
    }

private:
    // Initialised before the constructor's body and the test run, so it holds the setting as it
    // was found.
    bool savedAsk_ = settings::programSettings().SIMENSCANCELAR;
};

// Escape in "Fecha" of an invoice opened again closes the editor as its
// "Cancelar" does, without asking when the program is told not to ask.
TEST_F(InvoiceEditorEscape, EscapeInTheDateClosesTheEditorAsCancelDoes) {
    general.SIMENSCANCELAR = false;
    for (const Book& book : books()) {
        SCOPED_TRACE(book.name);
        InvoiceDataPage* page = nullptr;
        std::unique_ptr<InvoiceEditorWindow> dialog = book.open(page);
        escapeInTheDate(*dialog, *page);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // An empty list proves that the editor closed without a question, not that one was
        // answered.
        EXPECT_TRUE(f.ui.texts(What::AskYesNoCancel).empty());
    }
}

// With the cancel question on, Escape asks "¿ Cancelamos ?" as "Cancelar"
// does: No leaves the editor open on its data page with the invoice's
// date as it was; Yes closes it.
TEST_F(InvoiceEditorEscape, EscapeAsksAsCancelDoesAndNoLeavesThePageAsItWas) {
    general.SIMENSCANCELAR = true;
    for (const Book& book : books()) {
        SCOPED_TRACE(book.name);
        // Drops the questions recorded for the previous book, so the counts below start at 0.
        f.ui.clear();
        InvoiceDataPage* page = nullptr;
        std::unique_ptr<InvoiceEditorWindow> dialog = book.open(page);
        const std::string date = page->ODCFECHA->TEXTVALUE();
        // An empty date would let the later comparison pass without proving anything.
        ASSERT_FALSE(runtime::alltrim(date).empty());
        // The answer is queued before the key is sent, because the question is asked and answered
        // while the key is being handled.
        f.ui.answer(platform::UserInterface::Answer::No);
        escapeInTheDate(*dialog, *page);
        // \xBF is the inverted question mark as one Windows-1252 byte.
        EXPECT_EQ(f.ui.texts(What::AskYesNoCancel), std::vector<std::string>{"\xBF Cancelamos ?"});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(page->isVisible()) << "the data page was blanked";
        EXPECT_EQ(dialog->tabs()->currentWidget(), page);
        EXPECT_EQ(page->ODCFECHA->TEXTVALUE(), date);

        f.ui.answer(platform::UserInterface::Answer::Yes);
        // The editor is still open after No, so the key can be sent again without showing it anew.
        QTest::keyClick(page->ODCFECHA, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        // One question answered No and one answered Yes since the texts were cleared.
        EXPECT_EQ(f.ui.texts(What::AskYesNoCancel).size(), 2u);
    }
}

}  // namespace
}  // namespace vyr::invoicing
