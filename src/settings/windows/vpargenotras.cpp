/*
 * Shows the list of external programs in an editable grid over an in-memory table. The constructor
 * sets the table's structure, LEER copies the settings into it and attaches the grid, and GRABAR
 * copies it back. While editing, the grid calls its owner: GRIDOPERACION supplies a command from
 * the file chooser and GRIDPONVALOR writes a value into the table. The constructor must come
 * before LEER, and LEER before the grid is used.
 */
#include "settings/windows/vpargenotras.h"

#include "common/csv.h"
#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "settings/program_settings_form.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/jgride.h"

namespace vyr::settings {

namespace {

using runtime::Symbol;
using runtime::Value;

const Symbol kAplicacion("APLICACION");
const Symbol kComando("COMANDO");
const Symbol kGridComando("GRIDCOMANDO");
// Field numbers count from 1 in the order given to PONSTRU; GRABAR reads by them, so both must
// change together.
constexpr int kNameField = 1;
constexpr int kCommandField = 2;

platform::DialogTemplate otrasResource() {
    platform::DialogControl grid{100, platform::ControlKind::Panel, "ODCDLV", 0, 16, 405, 182};
    platform::DialogControl minus = pageButton(101, "OCCMENOS", "-", 409, 21, 13, 12);
    return pageResource("vParGenOtras", 437, 216, {grid, minus});
}

}  // namespace

VPARGENOTRAS::VPARGENOTRAS(QWidget* owner) : SettingsPage(owner, otrasResource(), "VPARGENOTRAS") {
    control("OCCMENOS")->setToolTip(QStringLiteral("Elimina el seleccionado"));
    showPicture("OCCMENOS", common::BMPMENOS{});
    chooser_ = [this] {
        return common::CPIDEFICHERODIR(core::TRADUCE_("Elija una aplicación"), "DIRPARGENOTRAS",
                                       {{"*.*"}, {core::TRADUCE_("Todos los ficheros")}}, "",
                                       false);
    };
    // The panel of the resource just marks the place. grid() finds a JGRIDE under this name only
    // from here on.
    replaceControl("ODCDLV", new ui::JGRIDE(this, *this));
    table_.PONSTRU(runtime::Value::array({ui::JTABLACAMPO("APLICACION", "C", 30, 0),
                                          ui::JTABLACAMPO("COMANDO", "C", 64, 0)})
                       .asArray());
    operation("OCCMENOS", [this] { MENOS(); });
}

ui::JGRIDE* VPARGENOTRAS::grid() const { return control<ui::JGRIDE>("ODCDLV"); }

void VPARGENOTRAS::LEER() {
    const auto& entries = programSettings().OTRASAPLICACIONES;
    auto rows = std::make_shared<runtime::Array>();
    // The table gets its full number of rows whatever the settings hold: with three entries
    // stored, rows 4 onwards are blank and can be filled in. Entries beyond kOtherApplications are
    // not shown.
    for (std::size_t n = 0; n < kOtherApplications; ++n) {
        const OtherApplication entry = n < entries.size() ? entries[n] : OtherApplication{};
        rows->push_back(Value::array({Value(entry.nombre), Value(entry.comando)}));
    }
    table_.PONDATOS(rows);
    ui::GridDefinition name =
        ui::gridEditColumn(kAplicacion, ui::GridKind::Text, 30,
                           core::TRADUCE_("Nombre de la aplicación"), 2, ui::GridEdit::Text);
    name.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C30>();
    ui::GridDefinition command =
        ui::gridEditColumn(kComando, ui::GridKind::Text, 64, core::TRADUCE_("Comando a ejecutar"),
                           2, ui::GridEdit::Owner);
    // The column is edited by its owner, so the grid sends this symbol to GRIDOPERACION, which
    // answers the chosen path. An operation with another symbol gets nil.
    command.DLV_EDICION_VARIOS.operation = kGridComando;
    table_.GOTOP();
    ui::JGRIDE* list = grid();
    list->SETUP(&table_, std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{name, command}));
    list->core()
        .TAMCABECERA(18)
        .TAMFILA(18)
        .SIEDITABLE(true)
        .SITAMCOLUMNAS(false)
        .SIMOVCOLUMNAS(false)
        .SILINEACOMPLETA(false);
    list->SETUPSIZE();
}

Value VPARGENOTRAS::GRIDOPERACION(Symbol operation, Symbol grid, int key) {
    return operation == kGridComando ? GRIDCOMANDO(grid, key) : Value();
}

Value VPARGENOTRAS::GRIDCOMANDO(Symbol, int) {
    const std::string chosen = chooser_();
    return chosen.empty() ? Value() : Value(chosen);
}

bool VPARGENOTRAS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    // SYMFIELDPUT writes to the table's current record, so the table is moved to the edited one
    // first.
    table_.GOTO(long(record));
    table_.SYMFIELDPUT(field, value);
    return true;
}

// Record 0 means that there is no current row. The texts are blanked in place, so the entries
// below keep their numbers.
void VPARGENOTRAS::MENOS() {
    const std::uint32_t current = grid()->core().GETCURREC();
    if (current == 0 || !table_.GOTO(long(current))) return;
    table_.SYMFIELDPUT(kAplicacion, Value(std::string()));
    table_.SYMFIELDPUT(kComando, Value(std::string()));
    grid()->core().REFRESH(1);
}

// Both numbers count from 1: cell(2, 2) reads index 1 of the second row's array, its command. A
// value that is not a string comes back as "".
std::string VPARGENOTRAS::cell(long row, int field) const {
    const runtime::Value& value = (*(*table_.DATA())[std::size_t(row - 1)].asArray())[field - 1];
    return value.isString() ? value.asString() : std::string();
}

void VPARGENOTRAS::GRABAR() {
    // A name still open in the cell editor has to reach the table before the rows are read, or
    // saving would lose it.
    grid()->commitEdit();
    std::vector<std::pair<std::string, std::string>> rows;
    // Blank rows are passed along too, so position n still means entry n for
    // otherApplicationsOfRows.
    for (long n = 1; n <= table_.RECCOUNT(); ++n)
        rows.emplace_back(cell(n, kNameField), cell(n, kCommandField));
    programSettings().OTRASAPLICACIONES = otherApplicationsOfRows(rows);
}

}  // namespace vyr::settings
