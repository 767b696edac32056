/*
 * Keeps the one shared factory, empty until code assigns it.
 */
#include "invoicing/windows/invoice_notes_page.h"

namespace vyr::invoicing {

InvoiceNotesPageFactory& invoiceNotesPageFactory() {
    static InvoiceNotesPageFactory factory;
    return factory;
}

}  // namespace vyr::invoicing
