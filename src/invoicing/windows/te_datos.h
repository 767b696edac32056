#pragma once

#include "invoicing/windows/invoice_data_page.h"

class QLabel;

namespace vyr::invoicing {

class VEEMITIDAS;

// "Datos", the first page of the issued-invoice editor: the common page
// with the customer ("CLIENTE", "BUSCARCLIENTE") and the invoice date
// ("FECHA").
class TE_DATOS : public InvoiceDataPage {
public:
    explicit TE_DATOS(VEEMITIDAS& editor);
    ~TE_DATOS() override;

    void BUSCARCLIENTE();

    QLabel* ODCCLIENTE = nullptr;

private:
    VEEMITIDAS& editor_;
};

}  // namespace vyr::invoicing
