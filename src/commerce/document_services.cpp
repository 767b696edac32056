/*
 * Fills two callback slots of the receipts and invoicing code, so that those can total an issued
 * note or redo its invoicing through the classes here.
 */
#include "commerce/document_services.h"

#include <string>

#include "commerce/document_amounts.h"
#include "commerce/document_invoicing.h"
#include "commerce/document_totals.h"
#include "invoicing/invoice_deletion.h"
#include "parties/clgenrecibos.h"

namespace vyr::commerce {

void installDocumentServices() {
    parties::receiptInvoiceServices().ALBARANTOTALES = [](double number) {
        CALCULAFACT engine("E", "R");
        // The blank key loads the lines of every split key, leaving out only those marked "X".
        engine.LEEALBARAN("E", number, true, false, " ");
        engine.INIFACTURA();
        engine.MASALBARAN();
        return parties::ReceiptInvoiceServices::NoteTotals{
            REDONDEA(engine.TOTAL()), double(engine.NUMAPUNTES()), engine.CPI()};
    };
    invoicing::PONFACTURAYREPARTO() = [](std::string_view kind, double number) {
        return CLALBARANES(std::string(kind)).PONFACTURAYREPARTO(number);
    };
}

}  // namespace vyr::commerce
