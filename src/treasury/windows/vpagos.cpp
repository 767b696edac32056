#include "treasury/windows/vpagos.h"

#include <algorithm>

#include "accounting/windows/vreferencias.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "platform/windows/window_handles.h"
#include "printing/jformreport.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

constexpr int kLayout = 11;
constexpr int kMinimumRows = 10;

Value field(const char* name, const char* type, int width) {
    return Value::array({Value(name), Value(type), Value(width), Value(type[0] == 'N' ? 2 : 0)});
}

runtime::ArrayRef structure() {
    return std::make_shared<runtime::Array>(
        runtime::Array{field("FECHA", "D", 8), field("PENDIENTE", "N", 14), field("TIPO", "C", 20),
                       field("NUMERO", "C", 20), field("DESCRIPCION", "C", 128),
                       field("FECHADOC", "C", 10), field("FORMA", "C", 30)});
}

runtime::ArrayRef dataOf(const std::vector<ListedDueDate>& rows) {
    auto data = std::make_shared<runtime::Array>();
    for (const ListedDueDate& r : rows)
        data->push_back(
            Value::array({Value(r.FECHA), Value(r.PENDIENTE), Value(r.TIPO), Value(r.NUMERO),
                          Value(r.DESCRIPCION), Value(r.FECHADOC), Value(r.FORMA)}));
    return data;
}

// Report alignments: 1 right, 2 left, 3 centred; the rows are no table.
printing::CLCOLREPORT printed(const char* key, const char* header, const char* type, int tableWidth,
                              double width, int alignment) {
    return printing::reportColumn(key, core::TRADUCE_(header), core::TRADUCE_(header), type, false,
                                  tableWidth, width, alignment);
}

}  // namespace

VPAGOS::VPAGOS(ui::ListSource& source, ui::JTABLA& rows)
    : ui::ListWindowCore(source), rows_(rows) {}

std::shared_ptr<ui::GridDefinitions> VPAGOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    // Grid alignments: 1 centred, 2 left, 3 right.
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Vencimiento"), 1),
        ui::gridColumn("PENDIENTE", K::Amount, 12, TRADUCE_("Pendiente"), 3),
        ui::gridColumn("TIPO", K::Text, 10, TRADUCE_("Tipo"), 1),
        ui::gridColumn("NUMERO", K::Text, 15, TRADUCE_("N\xFAmero"), 1),
        ui::gridColumn("DESCRIPCION", K::Text, 50, TRADUCE_("Descripci\xF3n"), 2),
        ui::gridColumn("FECHADOC", K::Text, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("FORMA", K::Text, 12, TRADUCE_("Forma"), 1)});
}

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

void VPAGOS::IMPRIME() {
    const long position = rows_.RECNO();
    printing::JFORMREPORT(surface().widget(), nullptr, *this, settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Listado de vencimientos"), kLayout, FR_());
    rows_.GOTO(position);
}

Value VPAGOS::IMPNUEVOREGISTRO(bool first) { return nextSourceRow(first); }

Value VPAGOS::IMPFUNCION(Symbol key) {
    // The printed "FECHA" is the document's date; the due date's is
    // "VENCIMIENTO".
    const std::string name = key.name();
    if (name == "VENCIMIENTO") return rows_.SYMFIELDGET(Symbol("FECHA"));
    if (name == "FECHA") return rows_.SYMFIELDGET(Symbol("FECHADOC"));
    return rows_.SYMFIELDGET(key);
}

DueDateRelation::DueDateRelation(QWidget* owner, const std::vector<ListedDueDate>& rows,
                                 int initial, bool choosing)
    : table_(structure(), dataOf(rows)),
      source_(table_),
      logic_(source_, table_),
      window_(owner, logic_) {
    window_.setCaption(core::TRADUCE_("Relaci\xF3n de vencimientos"));
    logic_.MINLINEAS = std::max<int>(kMinimumRows, static_cast<int>(rows.size()));
    logic_.SETUP(!choosing, std::nullopt, {}, false, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO(std::to_string(kLayout), VPAGOS::columns(), 7, false);
    table_.GOTO(initial + 1);
}

std::optional<int> DueDateRelation::SHOW() {
    core::GR_LIMPIA();
    window_.SHOW();
    const std::optional<double> chosen = accounting::chosenRecordNumber(0);
    if (!chosen || *chosen < 1) return std::nullopt;
    return static_cast<int>(*chosen) - 1;
}

void installDueDateRelation() {
    dueDateListWindow() = [](platform::WindowHandle owner, const std::vector<ListedDueDate>& rows,
                             int initial, bool choosing) -> std::optional<int> {
        DueDateRelation window(platform::widgetOf(owner), rows, initial, choosing);
        const std::optional<int> chosen = window.SHOW();
        return choosing ? chosen : std::nullopt;
    };
}

}  // namespace vyr::treasury
