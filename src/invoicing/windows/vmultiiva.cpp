/*
 * Lets the user spread an invoice's taxable bases over several VAT types in a grid, and returns
 * what was typed. MULTIIVADIALOGO creates an in-memory table, puts a list window over it and has
 * SETUP2 append a row per type. When a base is stored, GRIDPONVALOR works out that row's VAT;
 * after acceptance bases() reads the rows back. Row n of the table and element n - 1 of types_
 * belong together throughout, so rows must not be reordered, added or removed in between.
 */
#include "invoicing/windows/vmultiiva.h"

#include "core/globals.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "invoicing/vat_types.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/windows/jdlv.h"

namespace vyr::invoicing {

namespace {

using runtime::Symbol;
using runtime::Value;

// The layout key the dialog's columns are kept under.
constexpr const char* kLayoutKey = "143";

// A column shown and not typed: white on dark red.
ui::GridDefinition shownColumn(const char* field, int width, std::string header, int align) {
    // Colours and editing mode are shared by the description and the VAT amount, neither of which
    // the user types. The kind defaults to an amount, so a text column must replace it afterwards.
    ui::GridDefinition column =
        ui::gridEditColumn(Symbol(field), ui::GridKind::AmountZero, width, std::move(header), align,
                           ui::GridEdit::DisplayOnly);
    column.DLV_COLOR_TEXTO = ui::gridRgb(255, 255, 255);
    column.DLV_COLOR_FONDO = ui::gridRgb(128, 0, 0);
    column.elements = 9;
    return column;
}

ui::GridDefinition flagColumn(const char* field, std::string header) {
    ui::GridDefinition column = ui::gridEditColumn(Symbol(field), 1, 14, std::move(header),
                                                   ui::GridAlign::CheckBox, ui::GridEdit::Switch);
    column.elements = 6;
    return column;
}

// The base is the second column, which SETUP2 relies on when it makes column 2 active. The VAT
// column is display-only because GRIDPONVALOR fills it.
std::shared_ptr<ui::GridDefinitions> columns() {
    using core::TRADUCE_;
    ui::GridDefinition text = shownColumn("TEXTO", 40, "", 2);
    text.DLV_TIPO = ui::GridKind::Text;
    ui::GridDefinition base =
        ui::gridEditColumn(Symbol("BASE"), ui::GridKind::AmountZero, 14, TRADUCE_("Base imponible"),
                           ui::GridAlign::Right, ui::GridEdit::Text);
    base.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FEIMPORTES>();
    base.elements = 7;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        text, base,
        shownColumn("IVA", 14, core::_1(TRADUCE_("Importe %1"), settings::companySettings().ETIIVA),
                    ui::GridAlign::Right),
        flagColumn("NODEDU", TRADUCE_("No deducible")),
        flagColumn("BINVERSION", TRADUCE_("Bien Inversión"))});
}

}  // namespace

VMULTIIVA::VMULTIIVA(ui::ListSource& source, ui::JTABLA& bases)
    : ListWindowCore(source), bases_(bases) {}

// Column names here must match the keys used by FIELDPUT, FIELDGET and columns(), and the width of
// 30 matches the padding in SETUP2.
std::unique_ptr<ui::JTABLA> VMULTIIVA::table() {
    const auto field = [](const char* name, const char* type, int width, int decimals) {
        return Value::array({Value(name), Value(type), Value(width), Value(decimals)});
    };
    auto structure = std::make_shared<runtime::Array>(runtime::Array{
        field("TEXTO", "C", 30, 0), field("BASE", "N", 14, 2), field("IVA", "N", 14, 2),
        field("NODEDU", "L", 1, 0), field("BINVERSION", "L", 1, 0)});
    return std::make_unique<ui::JTABLA>(structure, std::make_shared<runtime::Array>());
}

// Expects the empty table from table(): rows are appended, while types_ is replaced, so a second
// call would break the match between rows and types.
void VMULTIIVA::SETUP2(const std::vector<runtime::Array>& types) {
    types_ = types;
    for (const runtime::Array& type : types_) {
        bases_.APPEND();
        // The field positions count from 1 and the array from 0, hence the - 1. Trimming and then
        // padding brings any description to exactly 30 characters.
        bases_.FIELDPUT(
            Value("TEXTO"),
            Value(runtime::padr(runtime::rtrim(type[vat_type::kTexto - 1].asString()), 30)));
        bases_.FIELDPUT(Value("BASE"), Value(0.0));
        bases_.FIELDPUT(Value("IVA"), Value(0.0));
        bases_.FIELDPUT(Value("NODEDU"), Value(false));
        bases_.FIELDPUT(Value("BINVERSION"), Value(false));
    }
    bases_.GOTOP();
    MINLINEASRECCOUNT(2);
    SETUPVIDEO(kLayoutKey, columns(), 5);
    if (grid()) grid()->COLUMNAACTIVA(2).SILINEACOMPLETA(false).SIEDITABLE(true);
    surface().setCaption(
        core::_1(core::TRADUCE_("Bases imponibles de %1"), settings::companySettings().ETIIVA));
}

// The base class stores the value first, and the VAT follows only if that worked. Records count
// from 1, so record 2 takes types_[1]; the range test keeps a record outside the types from
// reading past the end. Changes to other fields leave the VAT alone.
bool VMULTIIVA::GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                             const runtime::Value& value) {
    const bool stored = ListWindowCore::GRIDPONVALOR(grid, record, field, value);
    if (stored && field == Symbol("BASE") && record >= 1 && record <= types_.size()) {
        VatLineInput line;
        line.takeType(types_[record - 1]);
        line.base = value.asNumber();
        bases_.GOTO(static_cast<long>(record));
        bases_.FIELDPUT(Value("IVA"), Value(line.expectedVat()));
    }
    return stored;
}

// Although const, it moves the table's current row. It gives one element per type, including those
// whose base stayed at 0, so the caller can match results to types by position.
std::vector<MultiVatBase> VMULTIIVA::bases() const {
    std::vector<MultiVatBase> rows;
    for (std::size_t i = 0; i < types_.size(); ++i) {
        bases_.GOTO(static_cast<long>(i + 1));
        rows.push_back({bases_.FIELDGET(Value("BASE")).asNumber(),
                        bases_.FIELDGET(Value("NODEDU")).asLogical(),
                        bases_.FIELDGET(Value("BINVERSION")).asLogical()});
    }
    return rows;
}

std::optional<std::vector<MultiVatBase>> MULTIIVADIALOGO(QWidget* owner,
                                                         const std::vector<runtime::Array>& types) {
    // The table is declared first, so it is destroyed last: source and logic both hold on to it.
    const std::unique_ptr<ui::JTABLA> table = VMULTIIVA::table();
    ui::MemoryListSource source(*table);
    VMULTIIVA logic(source, *table);
    ui::JDLV window(owner, logic);
    logic.SETUPALT();
    window.buildToolbar();
    logic.SETUP2(types);
    // Clears an older result before showing the window, since any data found afterwards is read as
    // acceptance. The second clearing below removes the dialog's own result, because the bases are
    // taken from the table.
    core::GR_LIMPIA();
    window.SHOW();
    if (!core::GR_CONDATOS()) return std::nullopt;
    core::GR_LIMPIA();
    return logic.bases();
}

}  // namespace vyr::invoicing
