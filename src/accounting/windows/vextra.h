#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/extra_list_tools.h"
#include "accounting/journal_print_services.h"
#include "printing/windows/xdlv.h"
#include "ui/date_range.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class FEXTRAS;
}

namespace vyr::accounting {

class PLCONCRETA;

// VEXTRA: the list of the extra movements (company table 7), one row per
// manual journal document, in the day order (date, entry type, CLAVE). From
// it the user creates, edits, copies and deletes extras, searches, filters
// and prints, ticks and marks rows in place, and runs the list tools of the
// "Otros" menu (renumbering, exchange with another company, CSV import,
// references, mass deletion, date changes, account summary, day order,
// marks). Every writing action needs the window's edit flag and runs as a
// bulk writer (read-only company, user's edit right, company write lock).
// The table must outlive the window.
class VEXTRA : public printing::XDLV {
public:
    VEXTRA(ui::ListSource& source, data::FEXTRAS& extras, bool editable);
    ~VEXTRA() override;

    unsigned declaredListHooks() const override {
        return Busca | Imprime | BotonDerechoHook | ConfFiltro;
    }

    // The column set: date, document number, description, entry type,
    // pending amount (the first five shown by default), debit sum, ticked,
    // notes, references, due date and pending due date, then the mark
    // column and, as the general settings say, the analytic columns.
    static std::shared_ptr<ui::GridDefinitions> columns();
    // The "Otros" items (numbered from 5001, submenu titles taking none).
    static runtime::Array otrosMenu();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value OTROS(int item) override;
    void BOTONDERECHO() override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    std::string CTIPO();
    double SUMAAPUNTES();
    void ENTRADAMULTIPLE();
    void POSICION();
    void CAMBIOFECHATODAS(int mode);
    void BORRATODOS();
    void IMPRIMEYA();
    void RESUMENCUENTAS();
    bool CSVIMPORTAR();

    data::FEXTRAS& extras() const { return extras_; }
    bool editable() const { return editable_; }

protected:
    // The window's pop-up menus: the chosen command (from `firstCommand`) or
    // 0 when dismissed.
    virtual int LANZAMENU(const runtime::Array& items, int firstCommand);
    // The journal's date-range dialog; nothing when cancelled.
    virtual std::optional<ui::DateRange> askRange();
    // The new order of the day's rows (positions from 1), as the ordering
    // dialog answers it; nothing when the user kept the order.
    virtual std::optional<std::vector<int>> askDayOrder(const ExtraDay& day);
    // Prints the text lines through the report window with the column sets
    // under `title` and the saved-format key `job`.
    virtual void printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                            std::vector<runtime::Value> columnSets, int job);
    QWidget* owner() const;

private:
    // False, after telling the user, when the window may not write.
    bool mayWrite() const;
    void refresh();
    void restrictTo(const ui::DateRange& range);
    void showAll();
    void copyCurrent();
    // The printout's lines of the listed extras under the wait box, the
    // table put back on its record afterwards.
    std::vector<printing::FormLine> collectLines(
        const std::function<std::vector<printing::FormLine>(
            data::FEXTRAS&, const std::function<void()>&)>& collect);

    data::FEXTRAS& extras_;
    bool editable_;
    // The activity cells' allocations, kept between cells.
    ActivityCells activities_;
};

// Sets the list up in its window as EDICIONEXTRAS shows it: search help,
// 15 rows at least, caption ("Edición de Movimientos Extras" to maintain,
// "Elija un Movimiento Extra" to choose), row colours, Enter choosing on
// cells that do not edit, the toolbar with the "Otros" menu and the
// "Nuevos" button (multiple entry), the layout of table 7 and the record
// filters.
void SETUPEXTRAS(ui::JDLV& window, VEXTRA& logic, bool editable, bool browse);

// EDICIONEXTRAS: the list over the registry's extras table in its day order,
// on the last extra; with `browse` false a chooser whose choice comes back
// in the result array. Answers what showing the window answers.
int EDICIONEXTRAS(QWidget* owner, bool editable, bool browse);

// The extra movement editor as EXT1EDITA opens it: on `record`, on a copy
// of it (`copy`) or on a new extra (record 0) made from `plantilla`;
// answers the editor's new-record slot. The editor window VEEXTRA by
// default; installing another (tests) answers the previous one, installing
// an empty one puts the editor window back.
using ExtraEditorOpener = std::function<std::uint32_t(QWidget* owner, std::uint32_t record,
                                                      bool copy, const PLCONCRETA* plantilla)>;
ExtraEditorOpener installExtraEditorOpener(ExtraEditorOpener opener);

// EXT1EDITA: edits extra `record`, a copy of it, or (record 0) a new extra
// whose date, title and lines the user first chooses from the templates,
// proposed on the date of the last extra in the day order (the fiscal
// year's start when there is none). Nothing when the template choice was
// cancelled; otherwise the editor's new-record slot.
std::optional<std::uint32_t> EXT1EDITA(QWidget* owner, std::uint32_t record, bool copy);

// Installs the list's operations where other windows reach them: the
// editor of one extra and the deletion of the current extra.
void installExtraListWindows();

}  // namespace vyr::accounting
