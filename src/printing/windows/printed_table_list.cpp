#include "printing/windows/printed_table_list.h"

#include <utility>

#include "data/marcaposicion.h"
#include "printing/jformreport.h"

namespace vyr::printing {

PrintedTableList::PrintedTableList(ui::ListSource& source, data::JSERVER& table, int tableNumber)
    : ui::ListWindowCore(source), table_(table), tableNumber_(tableNumber) {}

void PrintedTableList::printRows(const std::string& title, std::vector<CLCOLREPORT> columns) {
    data::MARCAPOSICION position(&table_);
    JFORMREPORTDBF(surface().widget(), tableNumber_, *this, title, std::move(columns));
    position.RECUPERA();
}

}  // namespace vyr::printing
