/*
 * Checks when the invoice data page warns that the due dates do not add up to the total. One test
 * runs over both books: it opens a new invoice through the book's own window class, then changes
 * the total, the VAT and the focus through the shared InvoiceDataPage. The expected warnings
 * depend on that order of steps, since each one starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <functional>
#include <memory>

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
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {
namespace {

// Both books, each with its new invoice of 121,00 whose one due date covers
// the total.
class DueDateWarning : public test_windows::InvoiceWindowFixture {
protected:
    DueDateWarning() {
        addBook(true);
        addBook(false);
    }

    // `open` returns the window, which the caller owns, and sets the page pointer to a part of it,
    // valid only while the window lives.
    struct Book {
        const char* name;
        std::function<std::unique_ptr<InvoiceEditorWindow>(InvoiceDataPage*&)> open;
    };
    static std::vector<Book> books() {
        return {{"emitidas",
                 [](InvoiceDataPage*& page) {
                     auto dialog = std::make_unique<VEEMITIDAS>(nullptr);
                     dialog->editor().NUEVA_(quickIssuedInvoice());
                     dialog->SETUP(data::kEmitidas);
                     page = &dialog->datos();
                     return std::unique_ptr<InvoiceEditorWindow>(std::move(dialog));
                 }},
                {"recibidas", [](InvoiceDataPage*& page) {
                     auto dialog = std::make_unique<VERECIBIDAS>(nullptr);
                     dialog->editor().NUEVA_(quickReceivedInvoice());
                     dialog->SETUP(data::kRecibidas, runtime::Array{});
                     page = &dialog->datos();
                     return std::unique_ptr<InvoiceEditorWindow>(std::move(dialog));
                 }}};
    }
    static bool warned(const InvoiceDataPage& page) {
        // Asks whether the label would show if the page did, so the answer does not depend on the
        // page's own visibility.
        return page.ODCNOCOINCIDENVTOS->isVisibleTo(&page);
    }
};

// A new total is checked against the due dates when the total gains the
// focus and after each due-date operation, never by a VAT operation nor by
// leaving the total.
TEST_F(DueDateWarning, TheTotalsFocusAndTheDueDateOperationsCheckTheDueDates) {
    for (const Book& book : books()) {
        SCOPED_TRACE(book.name);
        InvoiceDataPage* page = nullptr;
        std::unique_ptr<InvoiceEditorWindow> dialog = book.open(page);
        // Focus events reach a widget only in an active window, and the checks below depend on
        // them.
        ASSERT_TRUE(showActive(*dialog));
        ASSERT_FALSE(warned(*page));

        // From here 200,00 stands against a due date of 121,00, yet no check has run.
        page->ODCTOTAL->TEXTVALUE("200,00");
        page->ODCLVIVA->SELECCIONA(1);
        page->IVAREDONDEO(true);
        page->IVAPONSEGUNTOTAL();
        EXPECT_FALSE(warned(*page)) << "a VAT operation";

        page->ODCTOTAL->setFocus();
        EXPECT_TRUE(warned(*page)) << "the total gained the focus";
        // The sums agree again, but the warning stays because leaving the total does not check
        // them anew.
        page->ODCTOTAL->TEXTVALUE("121,00");
        page->ODCNOTAS->setFocus();
        EXPECT_TRUE(warned(*page)) << "the total lost the focus";

        page->VTOPONSEGUNTOTAL();  // the due date already covers the total
        EXPECT_FALSE(warned(*page)) << "a due-date operation";
        dialog->hide();
    }
}

}  // namespace
}  // namespace vyr::invoicing
