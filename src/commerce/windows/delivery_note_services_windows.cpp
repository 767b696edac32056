/*
 * Fills the hooks through which the invoice windows reach the delivery notes. Both invoicing
 * commands end in invoiceNotes, which turns a list of note records into an invoice and opens it in
 * the editor of its side, "E" for issued and any other kind for received. A result of 0 tells the
 * caller that no invoice was saved.
 */
#include "commerce/windows/delivery_note_services_windows.h"

#include "accounting/windows/entry_print_protocol.h"
#include "commerce/batch_invoice_printing.h"
#include "commerce/delivery_note_services.h"
#include "commerce/document_invoicing.h"
#include "commerce/windows/invoicing_tab.h"
#include "commerce/windows/vealbaranes.h"
#include "data/jserver.h"
#include "data/record_array.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/windows/invoice_notes_page.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "platform/windows/window_handles.h"

namespace vyr::commerce {

namespace {

// The new invoice of `notes` in its editor: its record, 0 when not saved.
std::uint32_t invoiceNotes(QWidget* owner, const std::string& kind,
                           const std::vector<runtime::Array>& notes) {
    // With an empty choice no editor opens, so a cancelled pick list needs no test of its own in
    // the callers.
    if (notes.empty()) return 0;
    const invoicing::InvoiceFromNotes invoice = invoiceFromNotes(kind, notes);
    // The editor gets a pointer to the local invoice, which is valid only while this call runs.
    return kind == "E" ? invoicing::EMI1EDITA(owner, 0, &invoice)
                       : invoicing::REC1EDITA(owner, 0, &invoice);
}

}  // namespace

void installDeliveryNoteServices() {
    invoicing::DeliveryNoteServices& services = invoicing::deliveryNoteServices();
    services.invoiceTotal = [](std::string_view kind, double number) {
        return CLALBARANES(std::string(kind)).CALCULATOTALESFACTURA(number);
    };
    services.invoiceNewNote = [](platform::WindowHandle owner, std::string_view kind,
                                 double party) -> std::uint32_t {
        const std::string side(kind);
        QWidget* window = platform::widgetOf(owner);
        const std::uint32_t record = EDITA1ALBARAN(window, side, 0, false, party);
        if (record == 0) return 0;
        data::JSERVER& table = CLALBARANES(side).SALB();
        // ADBF2ARRAY is given no record number, so the table has to stand on the new note before
        // its fields are read.
        table.GOTO(record);
        return invoiceNotes(window, side, {data::ADBF2ARRAY(table)});
    };
    services.invoiceChosenNotes = [](platform::WindowHandle owner, std::string_view kind,
                                     double party) -> std::uint32_t {
        const std::string side(kind);
        return invoiceNotes(platform::widgetOf(owner), side,
                            CLALBARANES(side).ELIGELIBRES(owner, 0, party, {}));
    };
    services.printWithNotes = [](platform::WindowHandle owner,
                                 const std::vector<std::uint32_t>& records) {
        IMPRESIONCONTINUAALBARANES(owner, records, [](std::vector<printing::FormatVariable>& list) {
            accounting::FMLISTAVARIABLESCUENTAS(list);
        });
    };
    invoicing::invoiceNotesPageFactory() = [](invoicing::InvoiceEditorWindow& editor) {
        return new VEFACTURACION(editor);
    };
}

}  // namespace vyr::commerce
