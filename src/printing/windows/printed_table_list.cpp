/*
 * Binds a list window to one table and its number, so that the window itself serves as the row
 * provider when its list is printed. Subclasses build their columns with translatedColumn and hand
 * them to printRows.
 */
#include "printing/windows/printed_table_list.h"

#include <utility>

#include "core/traduce.h"
#include "data/marcaposicion.h"
#include "printing/jformreport.h"

namespace vyr::printing {

PrintedTableList::PrintedTableList(ui::ListSource& source, data::JSERVER& table, int tableNumber)
    : ui::ListWindowCore(source), table_(table), tableNumber_(tableNumber) {}

CLCOLREPORT PrintedTableList::translatedColumn(const char* key, const char* description,
                                               const char* header, const char* type, bool fromTable,
                                               int tableWidth, double paperWidth, int alignment) {
    return reportColumn(key, core::TRADUCE_(description), core::TRADUCE_(header), type, fromTable,
                        tableWidth, paperWidth, alignment);
}

void PrintedTableList::printRows(const std::string& title, std::vector<CLCOLREPORT> columns,
                                 int job) {
    // The report walks the same table the list is showing, so the position is taken before it
    // starts and recovered once the call returns.
    data::MARCAPOSICION position(&table_);
    JFORMREPORTDBF(surface().widget(), tableNumber_, *this, title, std::move(columns), job);
    position.RECUPERA();
}

}  // namespace vyr::printing
