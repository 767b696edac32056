/*
 * Shows the activities table as a list edited in place, and adds, deletes, reorders and prints its
 * rows. EDICIONACTIVIDADES builds the list source, the logic object and the window, then the
 * window's commands come back as calls to EDITA, BORRA, OTROS and IMPRIME. The grid source and
 * these commands work on the same table object, so its current record is shared state. ORDENAR and
 * IMPRIME therefore save the record number before the table is read through.
 */
#include "ledger/windows/vactividades.h"

#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/field_formats.h"
#include "data/table_numbers.h"
#include "ledger/activity_list.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/vordenar.h"

namespace vyr::ledger {

namespace {

using runtime::Array;
using runtime::Symbol;
using runtime::Value;

constexpr int kMinimumLines = 15;

}  // namespace

VACTIVIDADES::VACTIVIDADES(ui::ListSource& source, data::FACTIVIDAD& activities)
    : XDLV(source), activities_(activities) {}

VACTIVIDADES::~VACTIVIDADES() = default;

// NUMERO can only be displayed. ACTIVA is a calculated column, so its check box gets its state
// from COLUMNA and not straight from the field.
std::shared_ptr<ui::GridDefinitions> VACTIVIDADES::columns() {
    using core::TRADUCE_;
    ui::GridDefinition number =
        ui::gridEditColumn(Symbol("NUMERO"), ui::GridKind::Number, 6, TRADUCE_("Número"),
                           ui::GridAlign::Right, ui::GridEdit::DisplayOnly);
    const auto text = [](const char* field, int width, const char* header,
                         std::shared_ptr<const dbf::FIELDSPEC> spec) {
        ui::GridDefinition d = ui::gridEditColumn(Symbol(field), ui::GridKind::Text, width,
                                                  TRADUCE_(header), 2, ui::GridEdit::Text);
        d.DLV_EDICION_VARIOS.fieldSpec = std::move(spec);
        d.elements = 7;
        return d;
    };
    ui::GridDefinition active =
        ui::gridEditColumn(Symbol("ACTIVA"), ui::GridKind::Calculated, 6, TRADUCE_("Activa"),
                           ui::GridAlign::CheckBox, ui::GridEdit::Switch);
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        number, text("NOMBRE", 45, "Descripción", std::make_shared<data::C64>()),
        text("ETIQUETA", 20, "Etiqueta", std::make_shared<data::C20>()), active});
}

// The order of the entries fixes the numbers OTROS receives. The heading of the nested array is
// not counted: 1 reorders, 2 prints the current activity and 3 prints all the active ones.
Array VACTIVIDADES::otrosMenu() {
    using core::TRADUCE_;
    return Array{Value(TRADUCE_("Ordenar las actividades")),
                 Value(std::make_shared<Array>(
                     Array{Value("%" + TRADUCE_("Imprimir movimientos")),
                           Value(TRADUCE_("De la actividad actual")),
                           Value("%" + TRADUCE_("De todas las actividades activas"))}))};
}

std::vector<printing::CLCOLREPORT> VACTIVIDADES::FR_() {
    using core::TRADUCE_;
    return {printing::reportColumn("NOMBRE", TRADUCE_("Actividad"), TRADUCE_("Actividad"), "C",
                                   true, 64, 108.0, 2),
            printing::reportColumn("ETIQUETA", TRADUCE_("Etiqueta"), TRADUCE_("Etiqueta"), "C",
                                   true, 20, 30.0, 2)};
}

void VACTIVIDADES::refresh() {
    // The grid may not exist, so a refresh without one does nothing.
    if (grid()) grid()->REFRESH();
}

Value VACTIVIDADES::COLUMNA(Symbol key) {
    // Everything but "N" counts as active, so a record whose field is blank shows a ticked box.
    if (key == Symbol("ACTIVA")) return Value(activities_.ACTIVA() != "N");
    return {};
}

bool VACTIVIDADES::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    return PONVALORACTIVIDAD(activities_, record, field.name(), value);
}

// Record 0 asks for a new activity, while a positive one only gets the hint to type in the grid.
// The answer is the number of the added record, or an empty Value when NUEVAACTIVIDAD returns 0.
Value VACTIVIDADES::EDITA(std::uint32_t record) {
    if (record > 0) {
        core::MENSAJE(core::TRADUCE_("Para modificar, escriba directamente sobre los campos"));
        return {};
    }
    const std::uint32_t added = NUEVAACTIVIDAD(activities_);
    return added > 0 ? Value(double(added)) : Value();
}

Value VACTIVIDADES::BORRA() { return Value(BORRAACTIVIDAD(activities_)); }

Value VACTIVIDADES::OTROS(int item) {
    switch (item) {
        case 1:
            ORDENAR();
            break;
        case 2:
            // Past the end there is no current activity whose number and name could be printed.
            if (!activities_.EOF_())
                movements_.IMPMOVIMIENTOSACTUAL(surface().widget(), activities_.NUMERO(),
                                                activities_.NOMBRE());
            break;
        case 3:
            movements_.IMPMOVIMIENTOSTODAS(surface().widget(), activities_);
            break;
        default:
            break;
    }
    // Runs after each item, even an unknown one, because reordering and printing share the grid's
    // table.
    refresh();
    return {};
}

void VACTIVIDADES::IMPRIME() {
    const std::uint32_t record = activities_.RECNO();
    printing::JFORMREPORTDBF(surface().widget(), data::kActividades, *this,
                             core::TRADUCE_("Listado de actividades"), FR_());
    // The report takes its rows from this same list through IMPNUEVOREGISTRO, so the user's row
    // has to be restored afterwards.
    activities_.GOTO(record);
}

Value VACTIVIDADES::IMPNUEVOREGISTRO(bool first) { return nextSourceRow(first); }

std::optional<std::vector<int>> VACTIVIDADES::askOrder(const std::vector<Activity>& held) {
    using core::TRADUCE_;
    ui::VORDENAR dialog(surface().widget());
    dialog.setWindowTitle(platform::toQString(TRADUCE_("Reordenación de actividades")));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    dialog.CABECERAS(
        {{TRADUCE_("Actividad"), 25}, {TRADUCE_("Etiqueta"), 12}, {TRADUCE_("Activa"), 6}});
    // Rows go in the order of `held`, which lets the positions in the answer refer back to it:
    // position 1 is held[0].
    for (const Activity& a : held) dialog.NUEVOREGISTRO({a.nombre, a.etiqueta, a.activa});
    dialog.SHOW();
    return ui::acceptedOrder();
}

void VACTIVIDADES::ORDENAR() {
    if (activities_.EOF_()) return;
    const std::uint32_t record = activities_.RECNO();
    const std::vector<Activity> held = heldActivities(activities_);
    // The record is restored before the dialog opens, so a user who keeps the order stays on the
    // same row.
    activities_.GOTO(record);
    if (const auto order = askOrder(held)) {
        REORDENAACTIVIDADES(activities_, held, *order);
        // After a reordering the old record number may hold another activity, so the list starts
        // again at the top.
        activities_.GOTOP();
    }
}

bool EDICIONACTIVIDADES(QWidget* owner) {
    using core::TRADUCE_;
    // The administrator test applies only when core::clred() returns an object. With a null
    // pointer the list opens directly.
    if (core::CLRED* network = core::clred(); network && !network->SIADMINISTRADOR()) return false;
    auto& activities = data::companyTable<data::FACTIVIDAD>(data::kActividades);
    activities.GOTOP();
    // The source, the logic and the window refer to each other in this order. Locals are destroyed
    // in reverse, so the window goes first and its references stay valid.
    ui::TableListSource source(activities);
    VACTIVIDADES logic(source, activities);
    ui::JDLV window(owner, logic);
    logic.MINLINEAS = kMinimumLines;
    window.setCaption(TRADUCE_("Edición de actividades"));
    logic.SETUPA(true, VACTIVIDADES::otrosMenu(), "Actividades", true, true);
    window.buildToolbar();
    logic.SETUPVIDEO(std::to_string(data::kActividades), VACTIVIDADES::columns(), 4);
    if (logic.grid()) logic.grid()->SIEDITABLE(true);
    logic.CONFFILTRO(data::kActividades);
    return window.SHOW() != 0;
}

}  // namespace vyr::ledger
