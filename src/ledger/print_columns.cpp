/*
 * Copies a column table, in its order, into report columns whose texts are translated at the time
 * of the call.
 */
#include "ledger/print_columns.h"

#include <string>

#include "core/traduce.h"

namespace vyr::ledger {

std::vector<printing::CLCOLREPORT> printColumns(std::span<const PrintColumn> table) {
    std::vector<printing::CLCOLREPORT> out;
    for (const PrintColumn& c : table) {
        const std::string header = c.header;
        printing::CLCOLREPORT r = printing::reportColumn(
            c.key, core::TRADUCE_(c.description), header == "T" ? header : core::TRADUCE_(header),
            c.type, false, c.tableWidth, c.printedWidth, c.alignment);
        r.SIPORDEFECTO = c.byDefault;
        // Read back from the column just built: type "N" gets thousands signs, another type none.
        r.SIPUNTOS = r.CTIPO == "N";
        r.SISUMAR = false;
        out.push_back(r);
    }
    return out;
}

}  // namespace vyr::ledger
