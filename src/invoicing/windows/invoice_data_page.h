#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/numbering.h"
#include "parties/windows/control_helpers.h"
#include "platform/windows/dialog_template.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vyr::dbf {
class FIELDSPEC;
}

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
// never touches a table. Each book's page builds its own layout and fields
// and then calls wire(); the controls carry the names of the page's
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
// total gaining it the due-date check.
class InvoiceDataPage : public platform::TemplateDialog, public accounting::NumberingControls {
public:
    // `rules` answers the editor's rules (they are made after the page).
    InvoiceDataPage(platform::DialogTemplate layout, QWidget* owner,
                    std::function<InvoiceEditorBase&()> rules);
    // The page of editor window `editor`, whose editor() answers its rules.
    template <class EditorWindow>
    InvoiceDataPage(platform::DialogTemplate layout, EditorWindow& editor)
        : InvoiceDataPage(std::move(layout), &editor,
                          [&editor]() -> InvoiceEditorBase& { return editor.editor(); }) {}
    ~InvoiceDataPage() override;

    // A page's layout: `controls` on a page `height` dialog units high and
    // 505 wide, without caption, group titles in blue and the due-date
    // warning ("NOCOINCIDENVTOS") in white on dark blue.
    static platform::DialogTemplate pageLayout(const char* name, int height,
                                               std::vector<platform::DialogControl> controls);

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

    // Redraws the VAT lines and the due dates from the editor's objects.
    void showLines();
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
    // Where one of the page's own masked fields stands: the pointer it
    // fills, its name, its place in dialog units (12 high) and its format.
    struct FieldPlace {
        ui::KELDORSLE** field;
        const char* name;
        int x;
        int y;
        int width;
        const dbf::FIELDSPEC& spec;
    };

    // Makes the page's own fields in tab order.
    void placeFields(std::initializer_list<FieldPlace> fields);
    // The tooltips of the controls by id, translated.
    void setTips(std::initializer_list<std::pair<int, const char*>> tips);
    // Finds the common controls once the page's own fields (number, date,
    // total, register date and number) exist, puts the notes box at
    // `notes` (dialog units), connects the buttons and lists, gives the
    // party's search button `partySearch` its picture and has it run
    // `chooseParty` with the page disabled, and watches the fields for
    // ENTERMUEVE.
    void wire(const QRect& notes, const char* partySearch, std::function<void()> chooseParty);
    // Runs `operation` with the page disabled, as the buttons that change
    // the invoice's lines, party or operation do while their dialogs are
    // open.
    void disabledAround(const std::function<void()>& operation);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches every single-line field and the notes for ENTERMUEVE.
    void routeEnter();
    double total() const;

    std::function<InvoiceEditorBase&()> rules_;
    ui::CommandDialog* editor_ = nullptr;
    QTreeWidget* vat_ = nullptr;
    QTreeWidget* dues_ = nullptr;
    bool enterMoves_ = true;
};

}  // namespace vyr::invoicing
