#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commerce/items.h"

namespace vyr::data {
class FARTICULOS;
}

namespace vyr::commerce {

// The item list as a chooser for a document side ("V" sales: items not
// bought only; "C" purchases: items not sold only; empty: all) and a
// supplier (0: all): a typed filter on the table, nothing when neither
// restricts.
void setChooserFilter(data::FARTICULOS& items, const std::string& side, double supplier);

// BUSCA: from the record after the current one, wrapping, the first item
// whose upper-case name or trimmed code contains `text` (upper-cased) or
// whose trimmed bar code equals it; the starting record is never tested.
// False (table back where it was) when none.
bool BUSCAARTICULO(data::FARTICULOS& items, const std::string& text);

// BORRA: an item with lines in delivery notes or inventories is refused
// ("Este artículo tiene movimientos y no se puede borrar."); otherwise,
// after "¿ Borramos este artículo ?" and under the company write lock, the
// item and its characteristics are deleted, as one save: a record another
// user holds (told) keeps them all and answers false.
bool BORRAARTICULO(data::FARTICULOS& items);

// What the item editor saves of an item besides its stock counters.
struct ItemData {
    std::string code, name, ean13, place, notes, kind = " ";
    double salePrice = 0, d1 = 0, d2 = 0, d3 = 0;
    double purchasePrice = 0, pd1 = 0, pd2 = 0, pd3 = 0;
    double minimum = 0;
    int family = 0;
    double supplier = 0;
    int vatSales = 0, vatPurchases = 0, operationSales = 0, operationPurchases = 0;
};

// ERRORENCODIGO: "Falta el código del artículo" for an empty code, "Este
// código está repetido en el artículo <name>" when another item has it (an
// existing item may keep its own `loaded` code). The table's position is
// put back.
std::optional<std::string> ERRORENCODIGO(data::FARTICULOS& items, const std::string& code,
                                         const std::string& loaded, bool isNew);

// GRABADATOS_ of the item editor: a new item (record 0) gets the next
// number; the fields, then the characteristics, are written. The item's
// record. The caller holds the company write lock; the code is checked
// again under it, so two copies cannot both save one new code (nothing is
// written and nothing answered then). Nothing is answered either when a
// table refused its part (told to the user): the caller's save is then
// taken back.
std::optional<std::uint32_t> GRABAARTICULO(data::FARTICULOS& items, std::uint32_t record,
                                           const std::string& loaded, const ItemData& data,
                                           const Characteristics& characteristics);

}  // namespace vyr::commerce
