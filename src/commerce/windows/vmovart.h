#pragma once

#include <memory>

#include "commerce/item_movements.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::commerce {

// VMOVART: every line of delivery notes and inventories that names an item,
// by date: the movement, document, item, prices, quantities, discounts,
// warehouse, family and party. It only consults.
class VMOVART : public ui::ListWindowCore {
public:
    VMOVART(ui::ListSource& source, ItemMovements& movements);
    static std::shared_ptr<ui::GridDefinitions> columns();
    runtime::Value COLUMNA(runtime::Symbol key) override;

private:
    ItemMovements& movements_;
};

class ItemMovementsWindow {
public:
    explicit ItemMovementsWindow(QWidget* owner);
    VMOVART& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    ItemMovements& movements() { return movements_; }

private:
    ItemMovements movements_;
    ui::TableListSource source_;
    VMOVART logic_;
    ui::JDLV window_;
};

// EDICIONMOVART: the window until it closes.
void EDICIONMOVART(QWidget* owner);

}  // namespace vyr::commerce
