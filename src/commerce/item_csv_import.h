#pragma once

#include <functional>
#include <optional>
#include <string>

#include "parties/party_types.h"

namespace vyr::commerce {

// CSVIMPORTAR of the item list: a supplier's price list loaded into the
// items of that supplier. Lines are matched to items by code, then by bar
// code; the others become new items of the supplier. The columns (any
// order, any missing): Codigo, EAN13, Nombre, Precio, Descuento,
// Descuento2, Descuento3, Venta, Descuento Venta, Descuento2 Venta,
// Descuento3 Venta, Familia (by name), Notas, with their alternative
// names.
//
// Every line is checked before anything is written, and the first fault
// stops the import naming its line: an item of another supplier, a line
// without code for a new item, a new item without the name column, an
// unknown family, two lines for one new code or bar code (they would make
// two items of one code), and a discount outside what its field holds
// (-9.99 to 99.99). An empty code or bar code cell leaves the item's own.
// Writes under the company write lock as bulk writers
// do. `chooseSupplier` picks the supplier; `file` skips the file choice
// when given. True when the items were written.
using SupplierChooser = std::function<std::optional<parties::ChosenType>()>;
bool CSVIMPORTARARTICULOS(const SupplierChooser& chooseSupplier, const std::string& file = {});

}  // namespace vyr::commerce
