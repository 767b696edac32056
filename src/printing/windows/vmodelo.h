#pragma once

#include <QDialog>
#include <functional>
#include <memory>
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
    // `printer` gives the paper and receives the test print; without one the
    // default printer does (A4 when there is none). A page template gets a
    // report block when it has none.
    VMODELO(QWidget* owner, std::string name, FORMATOHOJA& sheet, bool canSave, bool pageTemplate,
            JPRINTEXTRA* printer = nullptr);

    void MENUCOMMAND(int command);
    void MENUAJUSTAR(int command);
    // The settings menu (3014) or one of its commands (from 4500; the
    // font commands from 4509).
    void CONFIGURA(int command);
    // Font command k of the settings menu, from 1: the standard and extra
    // fonts (the sheet's font), then adding a font, then removing each extra
    // font.
    void CAMBIOFUENTES(int k);
    void NUEVO();
    // The order in which the detail columns print (not an undo step).
    void ORDENARAPUNTES();
    bool COPIAR() override;
    void CORTAR() override;
    void PEGAR() override;
    void BOTONDERECHO() override;
    // "Generar cuadro" > "Manual": the frame of the detail area chosen in
    // the generator's dialog; the detail area's lines and texts it clears
    // first are one undo step, undone when the dialog is cancelled.
    void GENERARCUADROMANUAL();
    // "Papel pijama" over every detail column, its band colour asked first.
    void GENERARCUADROPIJAMA();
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
    // The test print of the sheet as the canvas shows it, with the row and
    // column references and text frames when shown: on the PDF printer
    // through the document output's PDF, else on the printer.
    void IMPRIMIR();
    // A page template's report block and detail area in their editor.
    void PREFORMATO() override;
    void TERMINAR(bool save);
    bool CONTROLERRORES();
    // The close box and Escape: asks whether to save changes.
    void reject() override;
    // Each run of the window starts unfinished, so a window run again after
    // a failed save still asks before dropping its changes.
    int exec() override;

    VMODELOV& canvas() { return *canvas_; }
    ui::JITOOLBAR& toolbar() { return *toolbar_; }

    std::string CNOMBRE;
    bool SIGRABAR = false;
    bool SIMOVIMIENTOS = false;
    bool SIPUEDEGRABAR;
    bool SIPREFORMATO;

    // VisorOwner: the canvas keeps the preview's print keys to itself, so
    // these are reached only through the toolbar's test print.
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
    // The first time: the window takes the largest client area of the
    // screen layout store at the top left corner, and the canvas, disabled
    // until then, is enabled and given the focus.
    void showEvent(QShowEvent* event) override;

private:
    // Runs a pop-up menu of `items` (LANZAMENU's form) whose leaves, in
    // order, run `actions`.
    void runMenu(const runtime::Array& items, const std::vector<std::function<void()>>& actions);
    void setCaption();
    static runtime::Value listColumns();
    // The font submenu of the settings menu.
    runtime::Value fontMenu() const;
    // The add menu's new elements: their texts and actions.
    std::vector<std::pair<std::string, std::function<void()>>> newElementItems();
    bool askName();
    // After a box generator rebuilt the detail area.
    void generatedFrame();

    FORMATOHOJA& sheet_;
    std::unique_ptr<JPRINTEXTRA> ownPrinter_;
    JPRINTEXTRA* printer_;
    ui::JITOOLBAR* toolbar_;
    VMODELOV* canvas_;
    bool SIPRIMERAVEZ = true;
    mutable OrderArray orders_;
    bool finishing_ = false;
};

// Edits sheet `number` of `kind` in a scope folder (0: a new blank sheet)
// in the designer and saves it when the user accepts, rewriting the record
// it was read from (found again by its key) or storing a new one. Answers
// the number saved; nothing when nothing was saved. `printer` goes to the
// designer. A new report page template (kind "00") starts as the built-in
// template of `templateType` for the printer's paper.
std::optional<int> EDITA1HOJA(QWidget* owner, const std::string& folder, const std::string& kind,
                              int number, const SheetOwnerFields& ownerFields, bool canSave,
                              JPRINTEXTRA* printer = nullptr, int templateType = 0);

}  // namespace vyr::printing
