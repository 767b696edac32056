#pragma once

#include <string>

#include "accounting/numbering.h"
#include "platform/windows/dialog_template.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::invoicing {

class VEEMITIDAS;

// "Datos", the first page of the issued-invoice editor: number and date,
// customer and invoice type, total, register date and number, cash basis,
// the VAT lines and due dates with their buttons, the declared amount and
// the notes. Its buttons call the editor's objects (VAT lines, due dates,
// numbering) and redraw; it never touches a table. Controls carry the
// names of the page's resource ("CNUMERO", "FECHA", "TOTAL", "REGFECHA",
// "REGISTRO", "CLIENTE", "OPERACION", "LVIVA", "LVVTOS", "NOTAS", "CCAJA",
// "NOCOINCIDENVTOS", "TOTALDECL" and the buttons "IVAMAS", "IVAMENOS",
// "IVACAMBIAR", "IVAREDONDEOMAS", "IVAREDONDEOMENOS", "IVAPONSEGUNTOTAL",
// "VTOMAS", "VTOMODIFICAR", "VTOMENOS", "VTOPONSEGUNTOTAL",
// "BUSCARCLIENTE", "BUSCAROPERACION", "NOTASMENOS", "CAMBIARNUMERACION",
// "TOTALDECLTOTAL", "TIPOCUENTA", "ELEGIRPLANTILLA").
class TE_DATOS : public platform::TemplateDialog, public accounting::NumberingControls {
public:
    explicit TE_DATOS(VEEMITIDAS& editor);
    ~TE_DATOS() override;

    // The buttons' operations.
    void BUSCARCLIENTE();
    void BUSCAROPERACION();
    void IVAMAS();
    void IVAMENOS();
    // Column "C7" toggles deductibility, "C8" the investment flag, any
    // other (or none) edits the line.
    void IVACAMBIAR(const std::string& column = {});
    void IVAREDONDEO(bool up);
    void IVAPONSEGUNTOTAL();
    void VTOMAS();
    void VTOMODIFICAR();
    void VTOMENOS();
    // The due dates brought to what the customer owes: the total less the
    // adjustments against the customer account.
    void VTOPONSEGUNTOTAL();
    void NOTASMENOS();
    void CAMBIARNUMERACION();
    void PONCNUMERO();
    void PONTOTALDECL();
    // Asks for the amount to declare to third parties.
    void TOTALDECL();
    void TOTALDECLTOTAL();
    // The invoice type from an account chosen in the chart: the first
    // operation type of that account, or none.
    void TIPOCUENTA();
    void ELEGIRPLANTILLA();
    void MIRAVENCIMIENTOS();

    // Redraws the VAT lines and the due dates from the editor's objects.
    void showLines();
    std::string NOTAS() const;
    void setNotes(const std::string& text);

    // NumberingControls.
    std::string numberText() override;
    void showNumber(const std::string& text, bool editable) override;
    void showSeriesName(const std::string& name) override;
    void clickNumberField() override;

    ui::KELDORSLE* ODCCNUMERO = nullptr;
    ui::KELDORSLE* ODCFECHA = nullptr;
    ui::KELDORSLE* ODCTOTAL = nullptr;
    ui::KELDORSLE* ODCREGFECHA = nullptr;
    ui::KELDORSLE* ODCREGISTRO = nullptr;
    QLabel* ODCCLIENTE = nullptr;
    QLabel* ODCOPERACION = nullptr;
    QLabel* ODCPLANTILLA = nullptr;
    QLabel* ODCNOCOINCIDENVTOS = nullptr;
    QCheckBox* ODCCCAJA = nullptr;
    QPlainTextEdit* ODCNOTAS = nullptr;
    QPushButton* OCCTOTALDECL = nullptr;
    ui::JLISTVIEW* ODCLVIVA = nullptr;
    ui::JLISTVIEW* ODCLVVTOS = nullptr;

private:
    double total() const;

    VEEMITIDAS& editor_;
    QTreeWidget* vat_ = nullptr;
    QTreeWidget* dues_ = nullptr;
};

}  // namespace vyr::invoicing
