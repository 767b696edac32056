/*
 * Shows the access log as a modal list, prints it and deletes from it. EDICIONREDLOG opens the log
 * and ties its table, a list source, the list logic and the window together for as long as the
 * window is shown. The grid and the report share COLUMNA for their computed columns, and both work
 * on the log's one table, so its current record is shared state: whatever walks it for a while has
 * to put it back.
 */
#include "shell/windows/vredlog.h"

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "printing/jformreport.h"
#include "ui/grid_core.h"
#include "ui/list_source.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/jdlv.h"

namespace vyr::shell {

using core::TRADUCE_;
using runtime::Value;

namespace {
constexpr int kMinimumRows = 25;
}

VREDLOG::VREDLOG(ui::ListSource& source, AccessLog& log) : printing::XDLV(source), log_(log) {}

// The order here has to match the numbers OTROS tests: the first item is its option 1, the second
// its option 2.
runtime::Array VREDLOG::otherItems() {
    return runtime::Array{Value(TRADUCE_("Borrar hasta una fecha")),
                          Value("%" + TRADUCE_("Borrar todos los registros activos"))};
}

// The columns marked Calculated are the ones COLUMNA has to answer; the others name fields of the
// log table. FR_ makes the same split with its fromTable flag, so a column that changes sides here
// must change there too.
std::shared_ptr<ui::GridDefinitions> VREDLOG::columns() {
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("USUARIO", K::Text, 14, TRADUCE_("Usuario"), 2),
        ui::gridColumn("EMPRESA", K::Calculated, 26, TRADUCE_("Empresa"), 2),
        ui::gridColumn("ACCION", K::Calculated, 15, TRADUCE_("Acción"), 2),
        ui::gridColumn("PROCESO", K::Text, 20, TRADUCE_("Proceso"), 2),
        ui::gridColumn("FECHA", K::Date, 10, TRADUCE_("Fecha"), ui::GridAlign::Centre),
        ui::gridColumn("HORA", 1, 8, TRADUCE_("Hora"), ui::GridAlign::Centre),
        ui::gridColumn("FICHEROS", K::Calculated, 30, TRADUCE_("Ficheros modificados"), 2)});
}

Value VREDLOG::COLUMNA(runtime::Symbol column) { return Value(log_.COLUMNA(column.name())); }

// Does nothing while the list has no grid yet.
void VREDLOG::refresh() {
    if (grid()) grid()->REFRESH(2);
}

Value VREDLOG::OTROS(int option) {
    // The deletion walks the whole log: a record filter's list of records
    // would not survive the packing.
    const auto unfiltered = [this] {
        if (SIFILTRANDO()) OFILTRO()->MOSTRARTODOS();
    };
    if (option == 1) {
        const runtime::Date last = ui::LEEFECHA(surface().widget(), {}, TRADUCE_("Borrar hasta"));
        // Leaving without a date returns before the filter is lifted, so the list stays as the
        // user had it.
        if (last.empty()) return {};
        unfiltered();
        log_.BORRARHASTA(last);
        refresh();
    } else if (option == 2) {
        if (!core::PREGUNTA(TRADUCE_("¿ Borramos todos los registros activos ?"))) return {};
        unfiltered();
        log_.BORRARTODOS();
        // The rows shown are gone from the packed table.
        refresh();
    }
    return {};
}

std::vector<printing::CLCOLREPORT> VREDLOG::FR_() {
    const auto column = [](const char* key, const char* description, const char* header,
                           bool fromTable, const char* type, int tableWidth, double paperWidth,
                           int alignment) {
        return printing::reportColumn(key, TRADUCE_(description), TRADUCE_(header), type, fromTable,
                                      tableWidth, paperWidth, alignment);
    };
    return {column("USUARIO", "USUARIO", "Usuario", true, "C", 30, 26, 2),
            column("EMPRESA", "EMPRESA", "Empresa", false, "C", 64, 60, 2),
            column("ACCION", "ACCION", "Acción", false, "C", 20, 26, 3),
            column("PROCESO", "PROCESO", "Proceso", true, "C", 32, 30, 3),
            column("FECHA", "FECHA", "Fecha", true, "F", 8, 18, 3),
            column("HORA", "HORA", "Hora", true, "C", 8, 14, 3),
            column("FICHEROS", "FICHEROS GRABADOS", "Ficheros", false, "C", 90, 90, 2)};
}

// The report walks the same table the list is showing, so the record number is taken first and
// gone back to afterwards; otherwise the list would be left at the place where printing stopped.
void VREDLOG::IMPRIME() {
    data::JSERVER& table = log_.table();
    const std::uint32_t record = table.RECNO();
    printing::JFORMREPORT(surface().widget(), &table, *this, {},
                          TRADUCE_("Seguimiento de actividades"), 229, FR_(), false, false, 2);
    table.GOTO(record);
}

// Moves the report to its next entry: to the top on the first call, one record on after that. The
// answer is false once the table is past its end, so an empty log gives false on the very first
// call.
Value VREDLOG::IMPNUEVOREGISTRO(bool first) {
    data::JSERVER& table = log_.table();
    if (first) {
        table.GOTOP();
    } else {
        table.SKIP();
    }
    return Value(!table.EOF_());
}

// Taking the text from COLUMNA keeps the printed columns equal to those of the grid.
Value VREDLOG::IMPFUNCION(runtime::Symbol key) { return COLUMNA(key); }

void EDICIONREDLOG(QWidget* owner) {
    AccessLog log;
    if (!log.ok()) return;
    data::JSERVER& table = log.table();
    table.GOTOP();
    // Each object from here on holds a reference to one declared before it. They are destroyed in
    // reverse order, window first and log last, so the declarations must keep this order.
    ui::TableListSource source(table);
    VREDLOG logic(source, log);
    ui::JDLV window(owner, logic);
    logic.MINLINEAS = kMinimumRows;
    window.setCaption(TRADUCE_("Seguimiento de la actividad"));
    logic.SETUPA(true, VREDLOG::otherItems(), "Seguimiento", false, true);
    window.buildToolbar();
    logic.SETUPVIDEO("SEA", VREDLOG::columns(), 7);
    logic.CONFFILTRO(-1, core::CARPETACOMUN);
    window.SHOW();
}

}  // namespace vyr::shell
