#pragma once

#include <string>

#include "commerce/families.h"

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

private:
    data::FAPUNTES& lines_;
    int order_;
    CLFAMILIAS families_;
};

}  // namespace vyr::commerce
