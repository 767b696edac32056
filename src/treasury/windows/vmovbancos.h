#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "accounting/journal_print_services.h"
#include "printing/windows/xdlv.h"
#include "runtime/date.h"
#include "treasury/banks.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// VMOVBANCOS: the movements of one treasury entity in date order with the
// running balance (the entity's initial balance added), the tick against
// the bank statement, the notes' first line, the references, the record
// mark and, as the general settings say, the additional-information and
// activity columns. New, edit and delete go through the movement editor
// and the movement deletion; an amount condition typed in the search line
// ("+n", "-n", "*n", ">n", "<n") goes to the previous movement of that
// amount, a date to that day, other text to the previous movement whose
// concept holds it. The tick, the mark and the additional information are
// edited in place. The "Otros" menu shows every movement again or those
// between two dates, reorders a day, ticks or unticks, deletes or moves
// every listed movement, gives them a reference, rebuilds invoice
// descriptions, marks them, exchanges them with another company,
// recomputes the balance, checks it against the ledger, imports bank
// statements and renumbers. A record filter walks only the entity's
// movements. The entity is the window's own.
class VMOVBANCOS : public printing::XDLV {
public:
    VMOVBANCOS(ui::ListSource& source, data::FMOVBANCOS& movements, TreasuryEntity entity);

    unsigned declaredListHooks() const override { return Busca | Imprime | ConfFiltro; }
    static std::shared_ptr<ui::GridDefinitions> columns(bool numbered);
    // The "Otros" items: those of every entity (the compensation pseudo-entity
    // stops after the marks), then the exchange between companies, the
    // balance check, the statement import and, when numbered, renumbering.
    static runtime::Array othersMenu(const TreasuryEntity& entity);

    const TreasuryEntity& entity() const { return entity_; }
    // The entity's movements (the date range's only, once one was chosen),
    // on the last one unless `keep`.
    void PONORDEN(bool keep);
    // "Cambiar orden de apuntes en una fecha": the movements of the current
    // one's day put in the order the user gives.
    void POSICION();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    // The listed movements with their payment lines (and notes, when the
    // user wants them) through the report window.
    void IMPRIME() override;
    // The tick, the mark or an additional-information cell edited in place.
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    // Ticked movements take the general settings' background.
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    // A record filter starts from the entity's movements only.
    void INICIAFILTRO() override;

private:
    void refresh();
    std::string readBankName() const;
    // The entries of a real entity, from the exchange on; true to refresh.
    bool realEntityOtros(int item);

    data::FMOVBANCOS& movements_;
    TreasuryEntity entity_;
    std::optional<runtime::DateRange> range_;
    // The activity cells' allocations, kept between cells.
    accounting::ActivityCells activities_;
};

// The window as EDICIONMOVBANCOS opens it: the caption is the entity's
// name; the movement table's order and scope are put back when it goes.
class MovementList {
public:
    // `editing` gives the new, edit and delete tools.
    MovementList(QWidget* owner, double entity, bool standAlone = true, bool editing = true);
    ~MovementList();
    VMOVBANCOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    data::FMOVBANCOS& movements_;
    int order_;
    ui::TableListSource source_;
    VMOVBANCOS logic_;
    ui::JDLV window_;
};

// EDICIONMOVBANCOS: the movement list of entity `entity`, until closed.
// Without `standAlone` it is a chooser: the chosen movement's record array
// {record, ENTIDAD, NUMERO, ...} is left in the result array (GR_DATOS).
// Without `editing` it has no new, edit and delete tools.
void EDICIONMOVBANCOS(QWidget* owner, double entity, bool standAlone = true, bool editing = true);

}  // namespace vyr::treasury
