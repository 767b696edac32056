/*
 * Lets the user pick the customer of an issued invoice: the chosen number goes to the editor's
 * rules first, then the due dates are shown again; without a choice nothing changes.
 */
#include "invoicing/windows/te_datos.h"

#include <QLabel>

#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/veemitidas.h"

namespace vyr::invoicing {

TE_DATOS::TE_DATOS(VEEMITIDAS& editor)
    : InvoiceDataPage(InvoiceBook::Issued, editor), editor_(editor) {
    ODCCLIENTE = control<QLabel>("CLIENTE");
    wire("BUSCARCLIENTE", [this] { BUSCARCLIENTE(); });
}

TE_DATOS::~TE_DATOS() = default;

void TE_DATOS::BUSCARCLIENTE() {
    if (const std::optional<double> customer = chooseCustomer(this)) {
        editor_.editor().CAMBIACLIENTE(*customer);
        showDueDates();
    }
}

}  // namespace vyr::invoicing
