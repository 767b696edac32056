#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "accounting/numbering.h"
#include "invoicing/windows/book_controls.h"
#include "parties/windows/control_helpers.h"
#include "platform/windows/dialog_template.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vyr::ui {
class CommandDialog;
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::invoicing {

class InvoiceEditorBase;

// The "Datos" page both invoice editors have: number and dates, operation
// type, total, register date and number, cash basis, the VAT lines and due
// dates with their buttons, the declared amount and the notes. Its buttons
// call the editor's objects (VAT lines, due dates, numbering) and redraw; it
// never touches a table. Both books' pages are built from one table of
// their controls and fields (invoice_data_layout.h), each book's page
// taking its own places; the controls carry the names of the page's
// resource ("CNUMERO", "TOTAL", "REGFECHA", "REGISTRO", "OPERACION",
// "PLANTILLA", "LVIVA", "LVVTOS", "NOTAS", "CCAJA", "NOCOINCIDENVTOS",
// "TOTALDECL", "DECLTERC", "ODCMARCA" and the buttons "IVAMAS", "IVAMENOS",
// "IVACAMBIAR", "VTODIVIDIR", "REFERENCIAS",
// "IVAREDONDEOMAS", "IVAREDONDEOMENOS", "IVAPONSEGUNTOTAL", "VTOMAS",
// "VTOMODIFICAR", "VTOMENOS", "VTOPONSEGUNTOTAL", "BUSCAROPERACION",
// "NOTASMENOS", "CAMBIARNUMERACION", "TOTALDECLTOTAL", "TIPOCUENTA",
// "ELEGIRPLANTILLA"). While the editor is active, the number typed for the
// free series is handed to the numbering whenever its field gains or loses
// the focus; the date gaining it shows the number for the dates typed, the
// total gaining it the due-date check. A choice in any of its lists or
// combo boxes writes the declared amount's caption again.
class InvoiceDataPage : public platform::TemplateDialog, public accounting::NumberingControls {
public:
    // `book`'s page; `rules` answers the editor's rules (they are made
    // after the page).
    InvoiceDataPage(InvoiceBook book, QWidget* owner, std::function<InvoiceEditorBase&()> rules);
    // The page of editor window `editor`, whose editor() answers its rules.
    template <class EditorWindow>
    InvoiceDataPage(InvoiceBook book, EditorWindow& editor)
        : InvoiceDataPage(book, &editor,
                          [&editor]() -> InvoiceEditorBase& { return editor.editor(); }) {}
    ~InvoiceDataPage() override;

    void BUSCAROPERACION();
    void IVAMAS();
    void IVAMENOS();
    // Column "C7" toggles deductibility, "C8" the investment flag, any
    // other (or none) edits the line.
    void IVACAMBIAR(const std::string& column = {});
    void IVAREDONDEO(bool up);
    // The VAT lines from the total with the party's VAT type.
    void IVAPONSEGUNTOTAL();
    void VTOMAS();
    void VTOMODIFICAR();
    void VTOMENOS();
    // The due dates brought to what the party owes or is owed.
    void VTOPONSEGUNTOTAL();
    // Splits the selected due date.
    void VTODIVIDIR();
    // The invoice's references through their pop-up list.
    void REFERENCIAS();
    // The free series' number typed into the numbering.
    void PONLIBRE();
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

    // Redraws the VAT lines and the due dates from the editor's objects,
    // the VAT line the user selected still selected. The warning that the
    // due dates do not add up is left as it stands: the due-date
    // operations, the total gaining the focus and the editor (loading an
    // invoice, showing the page) check it again.
    void showLines();
    // Redraws the VAT lines after they changed (a line added, removed,
    // edited or recomputed, an invoice loaded): the first line is then the
    // selected one, in the list and for the next VAT command.
    void showVatLines();
    // Redraws the due dates alone; the VAT list stays as it is.
    void showDueDates();
    std::string NOTAS() const;
    void setNotes(const std::string& text);
    // The page's keyboard mode in which Enter in a field moves to the next
    // one. The notes box switches it off while it has the focus, so that
    // Enter breaks its lines; the editor switches it on for each new
    // invoice.
    void ENTERMUEVE(bool on) { enterMoves_ = on; }
    bool enterMoves() const { return enterMoves_; }

    // NumberingControls.
    std::string numberText() override;
    void showNumber(const std::string& text, bool editable) override;
    void showSeriesName(const std::string& name) override;
    void clickNumberField() override;

    ui::KELDORSLE* ODCCNUMERO = nullptr;
    ui::KELDORSLE* ODCFECHA = nullptr;  // the accounting date
    ui::KELDORSLE* ODCTOTAL = nullptr;
    ui::KELDORSLE* ODCREGFECHA = nullptr;
    ui::KELDORSLE* ODCREGISTRO = nullptr;
    QLabel* ODCOPERACION = nullptr;
    QLabel* ODCPLANTILLA = nullptr;
    QLabel* ODCNOCOINCIDENVTOS = nullptr;
    QCheckBox* ODCCCAJA = nullptr;
    QPlainTextEdit* ODCNOTAS = nullptr;
    QPushButton* OCCTOTALDECL = nullptr;
    QComboBox* ODCDECLTERC = nullptr;
    // The declaration key of the invoice loaded last.
    std::unique_ptr<parties::DECLTERCEROS> declaration;
    ui::JLISTVIEW* ODCLVIVA = nullptr;
    ui::JLISTVIEW* ODCLVVTOS = nullptr;

protected:
    // Makes the book's masked fields in their tab order and the notes box,
    // finds the common controls, connects the buttons and lists, gives the
    // party's search button `partySearch` its picture and has it run
    // `chooseParty` with the page disabled, watches the fields for
    // ENTERMUEVE, gives the controls their tooltips and translates the
    // page. A company whose tax is not called IVA has its own label, not
    // translated, on the VAT box.
    void wire(const char* partySearch, std::function<void()> chooseParty);
    // One of the book's own masked fields, by name.
    ui::KELDORSLE* field(const char* name) const;
    // Runs `operation` with the page disabled, as the buttons that change
    // the invoice's lines, party or operation do while their dialogs are
    // open.
    void disabledAround(const std::function<void()>& operation);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // `book`'s page layout: without caption, group titles in blue and the
    // due-date warning ("NOCOINCIDENVTOS") in white on dark blue.
    static platform::DialogTemplate pageLayout(InvoiceBook book);
    // Watches every single-line field and the notes for ENTERMUEVE.
    void routeEnter();
    double total() const;
    // The VAT list from the lines, the line the lines keep selected
    // selected.
    void drawVatLines();

    InvoiceBook book_;
    std::function<InvoiceEditorBase&()> rules_;
    ui::CommandDialog* editor_ = nullptr;
    QTreeWidget* vat_ = nullptr;
    QTreeWidget* dues_ = nullptr;
    bool enterMoves_ = true;
};

}  // namespace vyr::invoicing
