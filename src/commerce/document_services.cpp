#include "commerce/document_services.h"

#include "commerce/document_amounts.h"
#include "commerce/document_totals.h"
#include "parties/clgenrecibos.h"

namespace vyr::commerce {

void installDocumentServices() {
    parties::receiptInvoiceServices().ALBARANTOTALES = [](double number) {
        CALCULAFACT engine("E", "R");
        engine.LEEALBARAN("E", number, true, false, " ");
        engine.INIFACTURA();
        engine.MASALBARAN();
        return parties::ReceiptInvoiceServices::NoteTotals{
            REDONDEA(engine.TOTAL()), double(engine.NUMAPUNTES()), engine.CPI()};
    };
}

}  // namespace vyr::commerce
