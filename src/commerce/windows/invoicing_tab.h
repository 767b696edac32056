#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commerce/invoice_notes.h"
#include "commerce/invoice_print_protocol.h"
#include "invoicing/windows/invoice_notes_page.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace vyr::invoicing {
class InvoiceEditorWindow;
}
namespace vyr::printing {
class CLFORMATOS;
}
namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::commerce {

// VEFACTURACION, the "Facturación" page of both invoice editors: the
// delivery notes the invoice links ("LV"), added ("MAS"), created ("NUEVO"),
// edited ("MODIFICAR", or a double click), removed ("MENOS"), moved
// ("ARRIBA", "ABAJO") and ordered ("ORDENARFECHAMAS", "ORDENARFECHAMENOS",
// "ORDENARLIBRE"); their totals, the warning when they differ from the
// invoice's total with "CAMBIARFACTURA" ("Rehacer factura"), the copy of a
// note's observations ("COPIAOBSERVACIONES"), and the printing of the
// invoice through its document formats ("FE"/"FR"). The links are written
// only when the editor saves.
class VEFACTURACION : public invoicing::InvoiceNotesPage {
public:
    explicit VEFACTURACION(invoicing::InvoiceEditorWindow& editor);
    ~VEFACTURACION() override;

    // InvoiceNotesPage.
    void LEEALBARANES(double invoice) override;
    void PONALBARANES(const std::vector<runtime::Array>& links) override;
    bool GRABAALBARANES(double invoice) override;
    std::optional<invoicing::LinkedNotesTotals> DAMECALCULAFACTTOTAL() override;
    void FMTOOLS(int command) override;

    // Shows the links with row `row` selected (0: none) and the totals.
    void ESCRIBELV(int row = 1);
    void CALCULATOTALES();
    void MAS();
    void NUEVO();
    void MODIFICAR();
    void MENOS();
    void ARRIBA();
    void ABAJO();
    void ORDENARFECHAMAS();
    void ORDENARFECHAMENOS();
    void ORDENARLIBRE();
    void CAMBIARFACTURA();
    void COPIAOBSERVACIONES();
    // The empty labelled values of the invoice's "+ Datos" page take those
    // of delivery note `note`.
    void COPIAINFOADICIONALALBARAN(double note);

    InvoiceNotes& notes() { return notes_; }
    InvoicePrintProtocol& protocol() { return protocol_; }
    const std::string& kind() const { return kind_; }

    ui::JLISTVIEW* ODCLV = nullptr;
    QLabel* ODCSUMA = nullptr;
    QLabel* ODCIVA = nullptr;
    QLabel* ODCTOTAL = nullptr;
    QLabel* ODCIMPIRPF = nullptr;
    QLabel* ODCTXTIRPF = nullptr;
    QLabel* ODCTOTALFINAL = nullptr;
    QLabel* ODCTXTTOTFINAL = nullptr;
    QLabel* ODCNOCOINCIDETOTAL = nullptr;
    QPushButton* OCCCAMBIARFACTURA = nullptr;

private:
    double party() const;
    int selected() const;
    int rowAfterRemoval(int row) const;
    InvoicePrintSource printSource();

    invoicing::InvoiceEditorWindow& editor_;
    std::string kind_;
    InvoiceNotes notes_;
    InvoicePrintProtocol protocol_;
    std::unique_ptr<printing::CLFORMATOS> formats_;
    InvoiceNotesTotals totals_;
    QTreeWidget* list_ = nullptr;
};

}  // namespace vyr::commerce
