#include "ui/grid_owner.h"

namespace vyr::ui {

void GridOwner::GRIDPREGUNTACOLOR(GridCore&, bool) {}
runtime::Value GridOwner::COLUMNA(runtime::Symbol) { return {}; }
void GridOwner::GRIDTECLAPULSADA(runtime::Symbol, int, std::uint32_t, runtime::Symbol) {}
void GridOwner::GRIDTECLACONTROL(runtime::Symbol, int) {}
void GridOwner::CONTROLB() {}
void GridOwner::PULSADODELETE() {}
void GridOwner::PULSADOINSERT() {}
void GridOwner::GRIDBOTONDERECHO(runtime::Symbol) {}
void GridOwner::GRIDCOLBOTONDERECHO(int) {}
void GridOwner::GRIDCAMBIAORDEN(runtime::Symbol, runtime::Symbol) {}
void GridOwner::GRIDDOBLECLICK(runtime::Symbol) {}
bool GridOwner::GRIDSIEDITAMOS(runtime::Symbol, std::uint32_t, runtime::Symbol) { return true; }
std::string GridOwner::GRIDTOMAVALOR(runtime::Symbol, std::uint32_t, runtime::Symbol) { return {}; }
void GridOwner::GRIDBUSCAR(runtime::Symbol, std::uint32_t, runtime::Symbol) {}
runtime::Value GridOwner::GRIDOPERACION(runtime::Symbol, runtime::Symbol, int) { return {}; }
bool GridOwner::GRIDPONVALOR(runtime::Symbol, std::uint32_t, runtime::Symbol,
                             const runtime::Value&) {
    return true;
}
void GridOwner::GRIDCONFIGURACION() {}
void GridOwner::PANTALLAREHACERANCHO() {}

}  // namespace vyr::ui
