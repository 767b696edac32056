#pragma once

#include <memory>

#include "treasury/windows/movement_table_scope.h"
#include "treasury/windows/vmovbancos.h"

class QWidget;

namespace vyr::treasury {

// The compensation list: the movement list over the compensation
// pseudo-entity -1 with its own columns (date, description, tick, notes)
// and a shorter "Otros" menu (every movement again or those between two
// dates, reorder a day, tick or untick all, delete all, give them a
// reference, rebuild invoice descriptions).
class VCOMPVTOS : public VMOVBANCOS {
public:
    VCOMPVTOS(ui::ListSource& source, data::FMOVBANCOS& movements);

    static std::shared_ptr<ui::GridDefinitions> columns();
    static runtime::Array othersMenu();
    // The menu's items: the movement list's operations on entity -1.
    runtime::Value OTROS(int item) override;
};

// EDICIONCOMPVTOS's window over table 9 scoped to entity -1, on its last
// movement, captioned "Compensación de vencimientos". The table's order and
// scopes are put back when it goes.
class CompensationList {
public:
    explicit CompensationList(QWidget* owner);
    VCOMPVTOS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    MovementTableScope scope_;
    ui::TableListSource source_;
    VCOMPVTOS logic_;
    ui::JDLV window_;
};

// EDICIONCOMPVTOS: the list (entity -1's record must exist: the caller
// makes sure of it).
void EDICIONCOMPVTOS(QWidget* owner);

}  // namespace vyr::treasury
