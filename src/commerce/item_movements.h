#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commerce/families.h"
#include "printing/clcolreport.h"
#include "runtime/value.h"

namespace vyr::data {
class FAPUNTES;
}

namespace vyr::commerce {

// What the item movements list shows of a line of delivery notes and
// inventories ("F_apu" lines bound to an item): the movement ("Venta",
// "Compra", "Inventario"), the document's number text, the party, the
// item's code, bar code and family, the warehouse, prices, quantities and
// discounts. Every value of a line seeks at most one document, party or
// item; the family names are read once.
class ItemMovements {
public:
    // F_apu of the registry in date order, showing only lines with an item
    // (a typed filter).
    ItemMovements();
    ~ItemMovements();
    data::FAPUNTES& lines() { return lines_; }
    // Shows only the lines with an item again (after a record filter
    // cleared the table's filter).
    void onlyItemLines();

    // COLUMNA: the text of column `key` for the current line; empty for a
    // key it does not know.
    std::string COLUMNA(const std::string& key);
    // ALBARAN: the document side of a line: its number text ("ALBARAN"),
    // the customer of a sale ("CLIENTE"), the supplier of a purchase
    // ("PROVEEDOR"), either ("CLIPROV").
    static std::string ALBARAN(double number, const std::string& kind, const std::string& key);
    // NAGENTE: the customer ("CLIENTE") of a sale or supplier ("PROVEEDOR")
    // of a purchase of the current line; 0 otherwise.
    double NAGENTE(const std::string& key);
    // FILTRODAME: what the record filter asks of the current line: the
    // family of its item ("FAMILIA", 0 without the item) and the party of
    // its document ("CLIENTE", "PROVEEDOR", as NAGENTE); 0 for any other key.
    runtime::Value FILTRODAME(const std::string& key);
    // FR_: the printed columns, the line's fields and the values COLUMNA
    // answers; "IMPORTE BRUTO" (PXQ) is the number price times quantity.
    static std::vector<printing::CLCOLREPORT> FR_();
    // The printed value of a column that is not a field of the line.
    runtime::Value IMPFUNCION(const std::string& key);

private:
    // The family of the current line's item; nothing without the item.
    std::optional<int> itemFamily();

    data::FAPUNTES& lines_;
    int order_;
    CLFAMILIAS families_;
};

}  // namespace vyr::commerce
