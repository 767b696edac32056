#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "runtime/value.h"

namespace vyr::data {

// Saves the position of tables (order, record, filter, scopes) so code that
// moves a table somebody else stands on can put it back. The filter is kept
// whole, so a predicate filter comes back as well as an expression. Holds
// references to the tables, not copies: a table closed or destroyed in
// between is skipped when restoring.
class MARCAPOSICION {
public:
    // An empty marker; with a table, its position is saved at once.
    explicit MARCAPOSICION(JSERVER* table = nullptr);

    // Saves the table's position; nothing for a null or closed table.
    void MARCA(JSERVER* table);
    // Restores every saved position in the order saved and empties the
    // marker. True when the entries after the last skipped one changed
    // something (a skipped table resets the answer to false). Two predicate
    // filters cannot be compared: one of the same text and callable type
    // counts as unchanged, though the saved one is put back all the same.
    bool RECUPERA();

    std::size_t size() const { return APOSICIONES.size(); }

private:
    struct Position {
        JSERVER* table;
        std::weak_ptr<const void> alive;
        int order;
        std::uint32_t record;
        dbf::DBSERVER::FilterState filter;
        runtime::Value top;
        runtime::Value bottom;
    };
    std::vector<Position> APOSICIONES;
};

}  // namespace vyr::data
