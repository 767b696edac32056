/*
 * Lets the user pick the supplier of a received invoice: the chosen row goes to the editor's
 * rules, then the due dates are shown again.
 */
#include "invoicing/windows/tr_datos.h"

#include <QLabel>

#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/verecibidas.h"

namespace vyr::invoicing {

TR_DATOS::TR_DATOS(VERECIBIDAS& editor)
    : InvoiceDataPage(InvoiceBook::Received, editor), editor_(editor) {
    ODCPROVEEDOR = control<QLabel>("PROVEEDOR");
    wire("BUSCARPROVEEDOR", [this] { BUSCARPROVEEDOR(); });
    ODCPRFECHA = field("PRFECHA");
    ODCPRFACTURA = field("PRFACTURA");
}

TR_DATOS::~TR_DATOS() = default;

void TR_DATOS::BUSCARPROVEEDOR() {
    ReceivedInvoiceEditor& rules = editor_.editor();
    const std::optional<runtime::Array> supplier =
        chooseSupplier(this, static_cast<int>(rules.PROVEEDOR));
    // Cells count from 0, so CUENTA, the 11th, is index 10; a shorter row passes an empty account.
    if (!supplier) return;
    // {record, NUMERO, NOMBRE, ..., CUENTA (11), ...}
    rules.CAMBIAPROVEEDOR((*supplier)[1].asNumber(),
                          supplier->size() > 10 ? (*supplier)[10].asString() : std::string());
    showDueDates();
}

}  // namespace vyr::invoicing
