/*
 * Shows due dates in a grid, either to browse or to choose one, and prints the same rows as a
 * report. Grid and report both move the one due-date table and read the record it stands on, so
 * its position is saved and put back around printing and window setup. DueDateRelation builds the
 * window and turns the shared result area into a record number. installDueDateRelation places it
 * behind the hook through which it is opened.
 */
#include "treasury/windows/vpagos.h"

#include <algorithm>
#include <cstdint>

#include "accounting/windows/vreferencias.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "platform/windows/window_handles.h"
#include "printing/jformreport.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

// Used for the grid and, as a number, for the report, so both go by the same layout.
constexpr int kLayout = 11;
constexpr int kMinimumRows = 10;

// Report alignments: 1 right, 2 left, 3 centred; IMPFUNCION answers every
// value.
printing::CLCOLREPORT printed(const char* key, const char* header, const char* type, int tableWidth,
                              double width, int alignment) {
    return printing::reportColumn(key, core::TRADUCE_(header), core::TRADUCE_(header), type, false,
                                  tableWidth, width, alignment);
}

}  // namespace

VPAGOS::VPAGOS(ui::ListSource& source, data::FVENCIMIENTOS& dueDates)
    : ui::ListWindowCore(source), dueDates_(dueDates) {}

std::shared_ptr<ui::GridDefinitions> VPAGOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    // Grid alignments: 1 centred, 2 left, 3 right.
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Vencimiento"), 1),
        ui::gridColumn("PENDIENTE", K::Amount, 12, TRADUCE_("Pendiente"), 3),
        ui::gridColumn("TIPO", K::Calculated, 10, TRADUCE_("Tipo"), 1),
        ui::gridColumn("NUMERO", K::Calculated, 15, TRADUCE_("N\xFAmero"), 1),
        ui::gridColumn("DESCRIPCION", K::Calculated, 50, TRADUCE_("Descripci\xF3n"), 2),
        ui::gridColumn("FECHADOC", K::Calculated, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("FORMA", K::Calculated, 12, TRADUCE_("Forma"), 1)});
}

// The same seven columns in the grid's order, under the keys IMPFUNCION understands; two differ
// from the grid's, as VENCIMIENTO here is FECHA there and FECHA here is FECHADOC there.
std::vector<printing::CLCOLREPORT> VPAGOS::FR_() {
    printing::CLCOLREPORT pending = printed("PENDIENTE", "Pendiente", "N", 17, 20, 1);
    pending.NDECIMALES = -1;
    pending.SIPUNTOS = true;
    pending.SISUMAR = true;
    return {printed("VENCIMIENTO", "Vencimiento", "F", 10, 15.5, 3),
            pending,
            printed("TIPO", "Tipo", "C", 20, 14, 3),
            printed("NUMERO", "N\xFAmero", "C", 20, 14, 3),
            printed("DESCRIPCION", "Descripci\xF3n", "C", 128, 44, 2),
            printed("FECHA", "Fecha", "C", 10, 15.5, 3),
            printed("FORMA", "Forma", "C", 20, 14, 3)};
}

Value VPAGOS::COLUMNA(Symbol key) {
    // FORMA takes the way through ELMODO, so grid, report and direct callers get the same text.
    if (key == Symbol("FORMA")) return Value(ELMODO());
    return Value(dueDateListColumn(dueDates_, key.name()));
}

std::string VPAGOS::ELMODO() { return dueDateListColumn(dueDates_, "FORMA"); }

void VPAGOS::IMPRIME() {
    // The report walks the table through IMPNUEVOREGISTRO; without the saved position the grid
    // would be left on the last row read.
    data::MARCAPOSICION position(&dueDates_);
    printing::JFORMREPORT(surface().widget(), &dueDates_, *this,
                          settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Listado de vencimientos"), kLayout, FR_());
    position.RECUPERA();
}

Value VPAGOS::IMPNUEVOREGISTRO(bool first) { return nextSourceRow(first); }

Value VPAGOS::IMPFUNCION(Symbol key) {
    // The printed "FECHA" is the document's date; the due date's is
    // "VENCIMIENTO".
    if (key == Symbol("VENCIMIENTO")) return Value(dueDates_.FECHA());
    // Date and amount go out as typed values straight from the record, matching the "F" and "N"
    // types in FR_; the other columns are text.
    if (key == Symbol("PENDIENTE")) return Value(dueDates_.PENDIENTE());
    if (key == Symbol("FECHA")) return COLUMNA(Symbol("FECHADOC"));
    return COLUMNA(key);
}

DueDateRelation::DueDateRelation(QWidget* owner, data::FVENCIMIENTOS& dueDates, bool choosing)
    : source_(dueDates), logic_(source_, dueDates), window_(owner, logic_) {
    window_.setCaption(core::TRADUCE_("Relaci\xF3n de vencimientos"));
    // Taken before the window is set up and returned to at the end, so the list opens on the
    // record the search found.
    const std::uint32_t standing = dueDates.RECNO();
    const std::uint64_t listed = dueDates.ORDERKEYCOUNT();
    // 3 due dates give 10 lines and 25 give 25; the upper bound keeps the 64-bit count within an
    // int.
    logic_.MINLINEAS = static_cast<int>(std::clamp<std::uint64_t>(listed, kMinimumRows, INT32_MAX));
    logic_.SETUP(!choosing, std::nullopt, {}, false, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO(std::to_string(kLayout), VPAGOS::columns(), 7, false);
    dueDates.GOTO(standing);
}

std::optional<std::uint32_t> DueDateRelation::SHOW() {
    // Emptied first, so an answer left by an earlier window is not taken for a choice made here.
    core::GR_LIMPIA();
    window_.SHOW();
    const std::optional<double> chosen = accounting::chosenRecordNumber(0);
    // Record numbers start at 1, so a smaller value counts as no choice.
    if (!chosen || *chosen < 1) return std::nullopt;
    return static_cast<std::uint32_t>(*chosen);
}

void installDueDateRelation() {
    // Assigns the function behind the hook; installing again merely replaces it. The due-date
    // table stays the caller's, while the window lasts for one call.
    dueDateListWindow() = [](platform::WindowHandle owner, data::FVENCIMIENTOS& dueDates,
                             bool choosing) -> std::optional<std::uint32_t> {
        DueDateRelation window(platform::widgetOf(owner), dueDates, choosing);
        const std::optional<std::uint32_t> chosen = window.SHOW();
        // A browser answers nothing, even if the result area holds a record.
        return choosing ? chosen : std::nullopt;
    };
}

}  // namespace vyr::treasury
