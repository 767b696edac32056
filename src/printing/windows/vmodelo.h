#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/formatohoja.h"
#include "printing/jprint.h"
#include "printing/windows/vmodelov.h"

namespace vyr::ui {
class JITOOLBAR;
}

namespace vyr::printing {

// The detail fields and variables the owner of a sheet's kind offers.
struct SheetOwnerFields {
    std::vector<CLAPUFORM> fields;
    std::vector<FormatVariable> variables;
};

// The sheet designer: a modal window over the whole screen that edits one
// sheet on its canvas, with the toolbar (save and cancel, or end for a sheet
// that may not be saved; add, test print, view, undo, cut, copy, paste,
// settings), the context menu of the marked elements, the sheet's settings
// and copying and pasting elements through a buffer every designer of the
// running program shares. The caller saves the sheet when SIGRABAR is set.
class VMODELO : public QDialog, public VisorOwner, public DesignerHost {
public:
    // `paper` in tenths of a millimetre.
    VMODELO(QWidget* owner, std::string name, FORMATOHOJA& sheet, bool canSave, bool pageTemplate,
            SizeTable paper = {2100, 2970});

    void MENUCOMMAND(int command);
    void MENUAJUSTAR(int command);
    void CONFIGURA(int command);
    void NUEVO();
    // The order in which the detail columns print, one undo step.
    void ORDENARAPUNTES();
    bool COPIAR() override;
    void CORTAR() override;
    void PEGAR() override;
    void BOTONDERECHO() override;
    // "Generar cuadro" > "Manual": the frame of the detail area chosen in
    // the generator's dialog, one undo step.
    void GENERARCUADROMANUAL();
    void SELECCIONARTODOS(bool mark);
    // The pick lists of elements: all of them (or the marked ones) to mark,
    // and the background elements, one to mark.
    void SELECCIONAR(bool all);
    void SELECCIONARUNFONDO();
    // The list rows of elements {caption, row, column, width, kind} and the
    // entry of each, detail-area elements last.
    struct ElementRows {
        runtime::Array rows;
        std::vector<int> entries;
    };
    ElementRows GENERALISTA(const std::vector<int>& entries) const;
    void DESELECCIONAR(int kind, int other);
    void IMPRIMIR();
    void TERMINAR(bool save);
    bool CONTROLERRORES();
    // The close box and Escape: asks whether to save changes.
    void reject() override;

    VMODELOV& canvas() { return *canvas_; }
    ui::JITOOLBAR& toolbar() { return *toolbar_; }

    std::string CNOMBRE;
    bool SIGRABAR = false;
    bool SIMOVIMIENTOS = false;
    bool SIPUEDEGRABAR;
    bool SIPREFORMATO;

    // VisorOwner: the designer's keys reach only the zoom and the test print.
    const OrderArray& AORDENES() const override;
    void IMPRIMIRTODO() override { IMPRIMIR(); }
    void IMPRIMIRHOJAACTUAL() override { IMPRIMIR(); }
    void IMPRIMIRDETERMINADAS() override { IMPRIMIR(); }
    void IMPRIMIRSIGUIENTES() override { IMPRIMIR(); }
    // A sheet is one page: there is no other to go to.
    void PONTEEN() override {}
    bool COMANDO(int command) override;
    void ENDDIALOG() override { close(); }

    // DesignerHost.
    void changed() override { SIMOVIMIENTOS = true; }
    int ELIGEAPUNTADO(const std::vector<int>& pointed) override;
    void EDITA(int kind, int entry) override;
    void ACTUALIZARTOOLBAR(bool canUndo, bool anyMarked) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs a pop-up menu of `items` (LANZAMENU's form) whose leaves, in
    // order, run `actions`.
    void runMenu(const runtime::Array& items, const std::vector<std::function<void()>>& actions);
    void setCaption();
    static runtime::Value listColumns();
    // The add menu's new elements: their texts and actions.
    std::vector<std::pair<std::string, std::function<void()>>> newElementItems();
    bool askName();

    FORMATOHOJA& sheet_;
    ui::JITOOLBAR* toolbar_;
    VMODELOV* canvas_;
    mutable OrderArray orders_;
    bool finishing_ = false;
};

// Edits sheet `number` of `kind` in a scope folder (0: a new blank sheet)
// in the designer and saves it when the user accepts, rewriting the record
// it was read from (found again by its key) or storing a new one. Answers
// the number saved; nothing when nothing was saved.
std::optional<int> EDITA1HOJA(QWidget* owner, const std::string& folder, const std::string& kind,
                              int number, const SheetOwnerFields& ownerFields, bool canSave);

}  // namespace vyr::printing
