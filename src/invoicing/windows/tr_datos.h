#pragma once

#include <string>

#include "invoicing/windows/invoice_data_page.h"

class QComboBox;
class QLabel;

namespace vyr::invoicing {

class VERECIBIDAS;

// "Datos", the first page of the received-invoice editor: the common page
// with the entry order number ("CNUMERO"), the accounting date
// ("CONFECHA"), the supplier ("PROVEEDOR", "BUSCARPROVEEDOR"), the
// supplier's own invoice date and number ("PRFECHA", "PRFACTURA"), the
// declaration key ("DECLTERC") and the split of a due date ("VTODIVIDIR").
// The number typed for the free series is handed to the numbering whenever
// its field gains or loses the focus; the accounting date gaining it shows
// the number for the dates typed, the total gaining it the due-date check.
// Enter in a field moves to the next field, in the notes it breaks the line.
class TR_DATOS : public InvoiceDataPage {
public:
    explicit TR_DATOS(VERECIBIDAS& editor);
    ~TR_DATOS() override;

    // The suppliers list as a chooser: the supplier chosen becomes the
    // invoice's and its account the due dates' default.
    void BUSCARPROVEEDOR();
    void VTODIVIDIR();
    // The free series' number typed into the numbering.
    void PONLIBRE();
    // The page's keyboard mode in which Enter in a field moves to the next
    // one. The notes box switches it off while it has the focus, so that
    // Enter breaks its lines; the editor switches it on for each new
    // invoice.
    void ENTERMUEVE(bool on) { enterMoves_ = on; }
    bool enterMoves() const { return enterMoves_; }

    ui::KELDORSLE* ODCPRFECHA = nullptr;
    ui::KELDORSLE* ODCPRFACTURA = nullptr;
    QLabel* ODCPROVEEDOR = nullptr;
    QComboBox* ODCDECLTERC = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VERECIBIDAS& editor_;
    bool enterMoves_ = true;
};

}  // namespace vyr::invoicing
