#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/source_documents.h"
#include "printing/windows/xdlv.h"
#include "ui/grid_definition.h"

class QWidget;

namespace vyr::ui {
class JDLV;
}

namespace vyr::data {
class FDIARIO;
class FDIARIOTXT;
}  // namespace vyr::data

namespace vyr::accounting {

// VDIARIO: the company's journal row by row in date and entry order, one
// coloured line per row (by document kind, head rows darker). From it the
// user searches, opens or creates the document behind a row, deletes
// documents, types a fixed entry number on a head row, renumbers, chooses
// the row colours, exchanges the journal with another company and prints.
// The journal must outlive the window; the texts table is taken from the
// registry by SETUP2.
class VDIARIO : public printing::XDLV {
public:
    VDIARIO(ui::ListSource& source, data::FDIARIO& journal);
    ~VDIARIO() override;

    unsigned declaredListHooks() const override;
    unsigned declaredGridHooks() const override;

    // The twelve column definitions (every one calculated by COLUMNA; the
    // first nine shown by default); "Asiento" edits as an 8-digit number.
    static std::shared_ptr<ui::GridDefinitions> columns();
    // The "Otros" menu (items 1 to 13 from command 5001).
    static runtime::Array otrosMenu();

    // Hooks of the list framework: cells, amounts, colours, search, edit.
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // The debit (true) or credit amount the row shows: the amount on its
    // side, moved to the other side with the opposite sign when its line is
    // marked negative; 0 when the row shows nothing on that side.
    double DAMEIMPORTE(bool debit);
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    // Opens the editor of the current row's document (item 0) or of a new
    // document of the new-document menu's item (1 issued invoice, 2
    // received invoice, 3 extra movement, 4 several extra movements, 5 and
    // up a bank movement of the fifth, sixth... bank offered). The record
    // to show after it, or nil.
    runtime::Value MODIFICA(std::uint32_t record, int item);
    void LANZAMENUNUEVO();
    // The current row's source description as a pop-up menu that informs
    // only; nothing off the rows (an empty list).
    void BOTONDERECHO() override;
    void IMPRIME() override;
    runtime::Value OTROS(int item) override { return OTROS(item, true); }
    runtime::Value OTROS(int item, bool refresh);
    runtime::Value BORRA() override;
    bool BORRAASIENTOS();
    bool GRIDSIEDITAMOS(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    bool RENUMERARHASTAFINAL();
    // Imports another company's journal rows as extra movements: needs a
    // writable company and the administrator permission. True when rows
    // came in: the window then closes and every document is posted again
    // once it has (repostOnClosing).
    bool IMPORTAR();
    bool repostOnClosing() const { return repostOnClosing_; }
    void SETUP2();

    data::FDIARIO& journal() const { return journal_; }
    const std::vector<BankEntry>& banks() const { return banks_; }

protected:
    // The pop-up menus of the window (the new-document menu from 5101 and
    // the source description from 10500): the chosen command or 0.
    virtual int LANZAMENU(const runtime::Array& items, int firstCommand);
    // Runs `task` once the current command has finished.
    virtual void deferred(std::function<void()> task);
    // Chooses a colour starting from `colour` (the standard colour dialog).
    virtual std::uint32_t CAMBIACOLOR(std::uint32_t colour);
    QWidget* owner() const;
    // Repaints the grid (mode 2) and gives it the focus.
    void repaint();
    // Last row, first order, repaint.
    void refreshToEnd();

private:
    data::FDIARIOTXT& texts();

    data::FDIARIO& journal_;
    data::FDIARIOTXT* texts_ = nullptr;
    std::vector<BankEntry> banks_;
    bool repostOnClosing_ = false;
};

// Sets the journal list up in its window as EDICIONDIARIO shows it: search
// help, caption "Diario", toolbar with the "Otros" menu, the layout of table
// 17 (nine columns by default), row colours, record filters and the texts
// table.
void SETUPDIARIO(ui::JDLV& window, VDIARIO& logic);

// EDICIONDIARIO: opens the journal list window over `owner` and returns
// when it has closed (and, after an import, the journal is posted again).
void EDICIONDIARIO(QWidget* owner);

// Posts every document of the company again (REGENERAASIENTOS:TODOS) with
// every table of the registry closed and reopened exclusively around it;
// the opening mode is put back and the tables closed afterwards.
void REPOSTDIARIO();

}  // namespace vyr::accounting
