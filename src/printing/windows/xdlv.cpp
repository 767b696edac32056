#include "printing/windows/xdlv.h"

#include <stdexcept>

#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "ui/grid_core.h"

namespace vyr::printing {

namespace {

// The last record number of the table, whatever its order and filter.
std::uint32_t lastRecord(data::JSERVER& table) {
    data::MARCAPOSICION mark(&table);
    table.CLEARFILTER();
    table.SETORDER(0);
    table.GOBOTTOM();
    const std::uint32_t last = table.EOF_() ? 0 : table.RECNO();
    mark.RECUPERA();
    return last;
}

}  // namespace

void XDLV::CONFFILTRO(int tableNumber) {
    data::JSERVER* table = source().table();
    if (!table) throw std::logic_error("CONFFILTRO: the list is not over a table");
    filter_ = std::make_unique<CLFILTRO>(*this, tableNumber, *table);
}

void XDLV::filterChanged() {
    if (grid()) grid()->REFRESH(2);
}

void XDLV::OTROCOMANDO(int command) {
    if (!filter_ || command < CLFILTRO::kCommand ||
        command > CLFILTRO::kCommand + filter_->NFILTROS() + 4)
        return;
    if (filter_->EJECUTAR(command - CLFILTRO::kCommand) && grid()) grid()->REFRESH(2);
}

runtime::Value XDLV::XNUEVO(const std::function<runtime::Value()>& edit) {
    data::JSERVER* table = source().table();
    if (!SIFILTRANDO() || !table) return edit();
    const std::uint32_t before = lastRecord(*table);
    runtime::Value result = edit();
    const std::uint32_t after = lastRecord(*table);
    for (std::uint32_t record = before + 1; record <= after; ++record) filter_->MASEXTERNO(record);
    return result;
}

}  // namespace vyr::printing
