#pragma once

#include <string>
#include <vector>

#include "accounting/extra_editor.h"
#include "accounting/numbering.h"
#include "platform/windows/dialog_template.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace vyr::ui {
class JLISTVIEW;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::accounting {

class VEEXTRA;

// "Datos", the first page of the extra movement editor: date, document
// number (driven by the editor's numbering), description, entry type, notes
// and the line list, with buttons that add, change, delete, move and sort
// lines, edit the references and change the numbering series or template.
// The page edits the editor's NUELISTAPUNTES in place and redraws through
// the editor; it never touches a table. Enter moves to the next field except
// in the notes. Controls carry their names as object names ("FECHA",
// "CNUMERO", "TEXTO", "TIPO", "LV", "NOTAS", "SALDO", "PLANTILLA", and the
// buttons "OCCAPUNTEMAS", "OCCAPUNTECAMBIAR", "OCCAPUNTEMENOS",
// "OCCAPUNTEABAJO", "OCCAPUNTEARRIBA", "OCCNOTASBORRAR", "OCCREFERENCIAS",
// "OCCORDENAR", "OCCDEBEHABER", "OCCBORRARTODOS", "OCCCAMBIARNUMERACION",
// "OCCELEGIRPLANTILLA", "OCCORDENARPORCUENTA", "OCCORDENARSOLOPORCUENTA").
class TX_DATOS : public platform::TemplateDialog, public NumberingControls {
public:
    explicit TX_DATOS(VEEXTRA& editor);
    ~TX_DATOS() override;

    // The buttons' operations.
    void APUNTEMAS();
    void APUNTECAMBIAR();
    void APUNTEMENOS();
    void APUNTEARRIBA();
    void APUNTEABAJO();
    void ORDENAR();
    void DEBEHABER();
    void ORDENARPORCUENTA();
    void ORDENARSOLOPORCUENTA();
    void BORRARTODOS();
    void NOTASBORRAR();
    void REFERENCIAS();
    void CAMBIARNUMERACION();
    void ELEGIRPLANTILLA();
    void PONCNUMERO();

    // The selected line (from 1), 0 when none.
    int selectedLine() const;
    // Fills the line list (the columns on the first call) and the balance.
    void showLines(const std::vector<ExtraLineRow>& rows, int select);
    void showBalance(const ExtraBalance& balance);
    std::string NOTAS() const;
    void setNotes(const std::string& text);

    // NumberingControls.
    std::string numberText() override;
    void showNumber(const std::string& text, bool editable) override;
    void showSeriesName(const std::string& name) override;
    void clickNumberField() override;

    ui::KELDORSLE* ODCFECHA = nullptr;
    ui::KELDORSLE* ODCCNUMERO = nullptr;
    ui::KELDORSLE* ODCTEXTO = nullptr;
    QComboBox* ODCTIPO = nullptr;
    QPlainTextEdit* ODCNOTAS = nullptr;
    QLabel* ODCSALDO = nullptr;
    QLabel* ODCPLANTILLA = nullptr;
    QPushButton* OCCREFERENCIAS = nullptr;
    ui::JLISTVIEW* ODCLV = nullptr;

    // Enter moves to the next field (off while the notes have the focus).
    bool enterAsTab() const { return enterAsTab_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void POSTINIT();
    // Opens the line dialog for a new line (0) or line n; answers whether a
    // line came back.
    bool editLine(int n);
    // Runs a reordering that needs two lines at least, then redraws with the
    // first line selected.
    template <class Reorder>
    void reorder(Reorder&& run);
    std::vector<LineaExtra>& lines();

    VEEXTRA& editor_;
    QTreeWidget* list_ = nullptr;
    bool enterAsTab_ = true;
};

}  // namespace vyr::accounting
