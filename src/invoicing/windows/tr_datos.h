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
    // invoice's and its account the due dates' default.
    void BUSCARPROVEEDOR();
    // The page's keyboard mode in which Enter in a field moves to the next
    // one. The notes box switches it off while it has the focus, so that
    // Enter breaks its lines; the editor switches it on for each new
    // invoice.
    void ENTERMUEVE(bool on) { enterMoves_ = on; }
    bool enterMoves() const { return enterMoves_; }

    ui::KELDORSLE* ODCPRFECHA = nullptr;
    ui::KELDORSLE* ODCPRFACTURA = nullptr;
    QLabel* ODCPROVEEDOR = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VERECIBIDAS& editor_;
    bool enterMoves_ = true;
};

}  // namespace vyr::invoicing
