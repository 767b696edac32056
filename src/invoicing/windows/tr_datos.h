#pragma once

#include <string>

#include "invoicing/windows/invoice_data_page.h"

class QLabel;

namespace vyr::invoicing {

class VERECIBIDAS;

// "Datos", the first page of the received-invoice editor: the common page
// with the entry order number ("CNUMERO"), the accounting date
// ("CONFECHA"), the supplier ("PROVEEDOR", "BUSCARPROVEEDOR") and the
// supplier's own invoice date and number ("PRFECHA", "PRFACTURA").
// Enter in a field moves to the next field, in the notes it breaks the line.
class TR_DATOS : public InvoiceDataPage {
public:
    explicit TR_DATOS(VERECIBIDAS& editor);
    ~TR_DATOS() override;

    // The suppliers list as a chooser: the supplier chosen becomes the
    // invoice's (CAMBIAPROVEEDOR), the due dates owed on the former one's
    // account following it.
    void BUSCARPROVEEDOR();

    ui::KELDORSLE* ODCPRFECHA = nullptr;
    ui::KELDORSLE* ODCPRFACTURA = nullptr;
    QLabel* ODCPROVEEDOR = nullptr;

private:
    VERECIBIDAS& editor_;
};

}  // namespace vyr::invoicing
