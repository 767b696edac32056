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

ui::GridDefinitions gridDefinitions(const std::vector<CLCOLREPORT>& columns) {
    ui::GridDefinitions definitions;
    const runtime::Value all = FR_ADLV(columns);
    for (const runtime::Value& element : *all.asArray()) {
        const runtime::Array& e = *element.asArray();
        ui::GridDefinition d;
        d.DLV_SIMBOLO = e[0].isSymbol() ? e[0].asSymbol() : runtime::Symbol(e[0].asString());
        d.DLV_TIPO = static_cast<int>(e[1].asNumber());
        d.DLV_LONGITUD = static_cast<int>(e[2].asNumber());
        d.DLV_CABECERA = e[3].asString();
        d.DLV_ALINEACION = static_cast<int>(e[4].asNumber());
        if (e[5].isNumber()) {
            d.DLV_EDICION = static_cast<int>(e[5].asNumber());
            d.elements = 6;
        }
        if (e[7].isNumber()) {
            d.DLV_COLOR_TEXTO = static_cast<ui::GridColour>(e[7].asNumber());
            d.elements = 8;
        }
        if (e[8].isNumber()) {
            d.DLV_COLOR_FONDO = static_cast<ui::GridColour>(e[8].asNumber());
            d.elements = 9;
        }
        definitions.push_back(std::move(d));
    }
    return definitions;
}

}  // namespace vyr::printing
