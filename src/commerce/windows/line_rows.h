#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/value.h"

class QWidget;

namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

// The row commands of the lines grid of the document and inventory editors,
// by function key: 113 (F2) up, 114 (F3) down, 115 (F4) the item chooser,
// 117 (F6) the items of a supplier (several unless Shift), 116 (F5) insert,
// 118 (F7) copy the row after the last copied one, 119 (F8) delete.
struct LineRows {
    ui::JTABLA& rows;
    // The item chooser's side ("V" sales, "C" purchases, "" any).
    std::string side;
    // Fills the current row from a chosen item array.
    std::function<void(const runtime::Array& item)> fillItem;
    // Makes room for one more row; false when the grid is full (the user
    // has been told).
    std::function<bool()> room;
    // Where the next copy goes: after this row.
    long copyPosition = 0;
    // The supplier whose items F6 lists; unset, the items list asks for
    // one; nothing stops the command.
    std::function<std::optional<double>()> supplier;
    // After a copy the cursor goes to the copy (else it stays on the row
    // copied).
    bool toCopy = false;
};
// False for a key that is no row command.
bool lineRowCommand(QWidget* owner, LineRows& lines, int key);

// ALMACEN: the code of the warehouse chosen among the company's (without
// asking when there is one); nothing without warehouses or without a choice.
std::optional<std::string> chooseWarehouseCode(QWidget* owner);

}  // namespace vyr::commerce
