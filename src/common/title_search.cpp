#include "common/title_search.h"

#include "runtime/text.h"

namespace vyr::common {

bool BUSCATITULO(dbf::DBSERVER& table, std::string_view field, std::string_view text) {
    if (table.EOF_()) return false;
    const std::string wanted = runtime::upper(text);
    const std::uint32_t start = table.RECNO();
    const auto next = [&table] {
        table.SKIP(1);
        if (table.EOF_()) table.GOTOP();
    };
    // A start the view does not show (a filter changed meanwhile) is never
    // met again: the walk then ends after one round.
    std::uint64_t left = table.ORDERKEYCOUNT();
    for (next(); !table.EOF_() && table.RECNO() != start && left > 0; next(), --left) {
        const runtime::Value value = table.FIELDGET(field);
        if (value.isString() && value.asString().find(wanted) != std::string::npos) return true;
    }
    if (table.RECNO() != start) table.GOTO(start);
    return false;
}

}  // namespace vyr::common
