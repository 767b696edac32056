#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/value.h"

namespace vyr::data {
class FARTICULOS;
}

namespace vyr::commerce {

// Positions (from 1) in an item array: the record number of the item in
// "F_art", then its 31 fields in table order.
namespace item {
inline constexpr int kRecord = 1;
inline constexpr int kNumero = 2;
inline constexpr int kCodigo = 3;
inline constexpr int kEan13 = 4;
inline constexpr int kUbicacion = 5;
inline constexpr int kProveedor = 6;
inline constexpr int kFamilia = 7;
inline constexpr int kNombre = 8;
inline constexpr int kPventa = 9;
inline constexpr int kPventaIva = 10;
inline constexpr int kDcto = 11;
inline constexpr int kTdcto = 12;
inline constexpr int kDcto2 = 13;
inline constexpr int kDcto3 = 14;
inline constexpr int kPcompra = 15;
inline constexpr int kPcdcto = 16;
inline constexpr int kPcdcto2 = 17;
inline constexpr int kPcdcto3 = 18;
inline constexpr int kTipoIvaC = 19;
inline constexpr int kTipoIvaV = 20;
inline constexpr int kOperacionC = 21;
inline constexpr int kOperacionV = 22;
inline constexpr int kFinvent = 24;
inline constexpr int kQinvent = 25;
inline constexpr int kQcompras = 26;
inline constexpr int kQventas = 27;
inline constexpr int kMinimo = 28;
inline constexpr int kTipo = 29;
inline constexpr int kNotas = 32;
}  // namespace item

// The registry's item table (28).
data::FARTICULOS& itemTable();

// A new item numbered `number` appended to `items`, which stands on it:
// every other field is blank by its type, its numbers (prices, discounts,
// stock counters) 0 rather than blanks, so that every reader that adds them
// up finds numbers. False, after telling the user, when the record cannot
// be appended.
bool appendItem(data::FARTICULOS& items, double number);

// LEEARTICULO: item `number` as an item array (`element` 0) or one element
// of it. The table seeks by number (order 1, the previous order put back)
// only when its current record is not the item already; it stays on the item
// found, or at the end of the table: a missing item is the blank array of
// the phantom record past the end.
runtime::Value LEEARTICULO(double number, int element = 0);

// One characteristic value of an item: its row (CARNUM, 1 to 20) and text.
struct Characteristic {
    int row = 0;
    std::string value;
    friend bool operator==(const Characteristic&, const Characteristic&) = default;
};
using Characteristics = std::vector<Characteristic>;

// LEEARTCARACTERISTICAS: the item's rows of "F_artc" in record order, the
// values without trailing blanks.
Characteristics LEEARTCARACTERISTICAS(double number);
// GRABAARTCARACTERISTICAS: rewrites the item's rows from `list`, reusing its
// rows in order, appending what is missing and deleting (blanked, for reuse)
// what is left over. The caller holds the company write lock. False, the
// user told, when the table is read-only or a row to delete is held by
// another user: the caller's save then fails and is taken back.
[[nodiscard]] bool GRABAARTCARACTERISTICAS(double number, const Characteristics& list);

// The company's warehouses (AALMACENES) as {name, code}.
struct Warehouse {
    std::string name;
    std::string code;
};
std::vector<Warehouse> warehouses();
// The name of the warehouse of `code`; empty for a code the company lacks.
std::string warehouseName(const std::string& code);

// Asks which of the listed warehouse names to take (all offered ticked):
// the positions chosen (from 1) in list order; empty when none.
using WarehouseChooser = std::function<std::vector<long>(const std::vector<std::string>& names)>;
// ELIGEALMACEN: the codes of the warehouses chosen, joined in list order;
// empty without asking when the company has fewer than two.
std::string ELIGEALMACEN(const WarehouseChooser& choose);

// TIPOARTICULOS: the item kinds {text, code}: "Compra y Venta" " ",
// "Compra" "C", "Venta" "V", built once.
struct ItemKind {
    std::string text;
    std::string code;
};
const std::vector<ItemKind>& TIPOARTICULOS();

}  // namespace vyr::commerce
