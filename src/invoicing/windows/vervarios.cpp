/*
 * Shows the editable automatic adjustment lines of an invoice in a grid and writes the edits back.
 * The lines are copied into an in-memory table, the grid edits that table, and takeRows returns
 * its rows to the vector only after an accept. Rows and lines are matched purely by position,
 * through the same offered() selection on the way in and on the way out. The global GR_DATOS
 * result carries both the accept of the window and the account picked by the nested chooser, so it
 * is cleared between uses.
 */
#include "invoicing/windows/vervarios.h"

#include <algorithm>

#include "accounting/windows/edicioncuentas.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/windows/window_handles.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/windows/jdlv.h"

namespace vyr::invoicing {

namespace {

using runtime::Symbol;
using runtime::Value;

// The layout key the grid's columns are kept under.
constexpr const char* kLayoutKey = "138";
const Symbol kBuscaCuenta("BUSCACUENTA");

using Choices = std::vector<std::pair<std::string, std::string>>;

ui::GridDefinition column(const char* field, int kind, int width, std::string header, int align,
                          int edit) {
    return ui::gridEditColumn(Symbol(field), kind, width, std::move(header), align, edit);
}

// A choice column: the cell shows COLUMNA's text, the list stores the code.
ui::GridDefinition choiceColumn(const char* field, int width, std::string header,
                                const Choices& choices) {
    ui::GridDefinition d = column(field, ui::GridKind::Calculated, width, std::move(header),
                                  ui::GridAlign::Centre, ui::GridEdit::List);
    // Each pair is the text shown first and the code stored second; choiceText searches the same
    // pairs in the other direction.
    for (const auto& [text, code] : choices)
        d.DLV_EDICION_VARIOS.choices.push_back({text, Value(code)});
    return d;
}

ui::GridDefinition flagColumn(const char* field, std::string header) {
    return column(field, 1, 10, std::move(header), ui::GridAlign::CheckBox, ui::GridEdit::Switch);
}

Choices sides() { return {{core::TRADUCE_("Debe"), "D"}, {core::TRADUCE_("Haber"), "H"}}; }

std::shared_ptr<ui::GridDefinitions> columns(const Choices& counterparts) {
    using core::TRADUCE_;
    ui::GridDefinition text = column("TEXTO", ui::GridKind::Text, 36, TRADUCE_("Concepto"),
                                     ui::GridAlign::Right, ui::GridEdit::DisplayOnly);
    text.DLV_COLOR_TEXTO = ui::gridRgb(255, 255, 255);
    text.DLV_COLOR_FONDO = ui::gridRgb(0, 87, 166);
    text.elements = 9;
    ui::GridDefinition amount = column("IMPORTE", ui::GridKind::AmountZero, 12, TRADUCE_("Importe"),
                                       ui::GridAlign::Right, ui::GridEdit::Text);
    amount.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FEIMPORTES>();
    ui::GridDefinition due = column("VTO", ui::GridKind::Date, 12, TRADUCE_("Vencimiento"),
                                    ui::GridAlign::Centre, ui::GridEdit::Text);
    due.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::D8>();
    // Two characters wider than the account code: 8 digits give a column of 10. Editing is left to
    // the owner, so the operation set below comes back through GRIDOPERACION.
    ui::GridDefinition account =
        column("CUENTA", ui::GridKind::Text, core::NDIGITOSCUENTA + 2, TRADUCE_("Cuenta"),
               ui::GridAlign::Centre, ui::GridEdit::Owner);
    account.DLV_EDICION_VARIOS.operation = kBuscaCuenta;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        text, amount, due, choiceColumn("DH", 10, TRADUCE_("D/H"), sides()), account,
        choiceColumn("CONTRA", 18, TRADUCE_("Contrapartida"), counterparts),
        choiceColumn("CAMBIOAS", 15, TRADUCE_("Cambio asiento"), ACAMBIOASIENTO()),
        flagColumn("IVA", settings::companySettings().ETIIVA),
        flagColumn("DECLTERC", TRADUCE_("Decl Terc"))});
}

// The text of the choice whose code is `code`; a code that is none of
// them shows nothing.
std::string choiceText(const Choices& choices, std::string_view code) {
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [code](const auto& choice) { return choice.second == code; });
    return found == choices.end() ? std::string() : found->first;
}

// Gives the positions of the editable lines in their order: NOEDITAR values "N", "S", "N" give {0,
// 2}. Table row k therefore belongs to the line at entry k - 1 of this list, a pairing that table
// and takeRows both rely on.
std::vector<std::size_t> offered(const std::vector<AutomaticLine>& lines) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].NOEDITAR == "N") rows.push_back(i);
    return rows;
}

// Reads from the current record and strips the blanks at both ends, so that the text can be
// compared with the bare codes of the choice lists.
std::string trimmed(const ui::JTABLA& rows, const char* field) {
    return std::string(runtime::alltrim(rows.FIELDGET(Value(field)).asString()));
}

}  // namespace

VERVARIOS::VERVARIOS(ui::ListSource& source, ui::JTABLA& rows)
    : ListWindowCore(source), rows_(rows) {}

std::unique_ptr<ui::JTABLA> VERVARIOS::table(const std::vector<AutomaticLine>& lines) {
    // Keeps the CUENTA field at least one character wide when the number of account digits is
    // zero.
    const int accountWidth = std::max<int>(core::NDIGITOSCUENTA, 1);
    auto structure = std::make_shared<runtime::Array>(
        runtime::Array{ui::JTABLACAMPO("TEXTO", "C", 30, 0), ui::JTABLACAMPO("IMPORTE", "N", 14, 2),
                       ui::JTABLACAMPO("VTO", "D", 8, 0), ui::JTABLACAMPO("DH", "C", 1, 0),
                       ui::JTABLACAMPO("CUENTA", "C", accountWidth, 0),
                       ui::JTABLACAMPO("CONTRA", "C", 1, 0), ui::JTABLACAMPO("CAMBIOAS", "C", 1, 0),
                       ui::JTABLACAMPO("IVA", "L", 1, 0), ui::JTABLACAMPO("DECLTERC", "L", 1, 0)});
    auto rows = std::make_unique<ui::JTABLA>(structure, std::make_shared<runtime::Array>());
    for (const std::size_t i : offered(lines)) {
        const AutomaticLine& line = lines[i];
        // The new record becomes the current one, and the FIELDPUT calls below fill it.
        rows->APPEND();
        rows->FIELDPUT(Value("TEXTO"), Value(line.TEXTO));
        rows->FIELDPUT(Value("IMPORTE"), Value(line.IMPORTE));
        rows->FIELDPUT(Value("VTO"), Value(line.VTO));
        rows->FIELDPUT(Value("DH"), Value(line.DH));
        rows->FIELDPUT(Value("CUENTA"), Value(line.CUENTA));
        rows->FIELDPUT(Value("CONTRA"), Value(line.CONTRA));
        rows->FIELDPUT(Value("CAMBIOAS"), Value(line.CAMBIOAS));
        rows->FIELDPUT(Value("IVA"), Value(line.IVA));
        rows->FIELDPUT(Value("DECLTERC"), Value(line.DECLTERC));
    }
    rows->GOTOP();
    return rows;
}

void VERVARIOS::SETUP2(std::string_view kind) {
    // Must come before columns(), which builds the CONTRA list from these pairs; COLUMNA later
    // looks up the cell texts in the same member. Any kind other than "E" takes the "R" list.
    counterparts_ = settings::ERCONTRAS(kind == "E" ? "E" : "R");
    rows_.GOTOP();
    MINLINEASRECCOUNT(1);
    SETUPVIDEO(kLayoutKey, columns(counterparts_), 9);
    // Columns count from 1, so 2 is IMPORTE, the first one that can be edited, as TEXTO is display
    // only.
    if (grid()) grid()->COLUMNAACTIVA(2).SILINEACOMPLETA(false).SIEDITABLE(true);
    surface().setCaption(core::TRADUCE_("Ajustes en la factura"));
}

// Works on the current record of rows_. A side other than "D", an empty one included, reads
// "Haber", while an unknown CONTRA or CAMBIOAS code gives an empty text.
Value VERVARIOS::COLUMNA(Symbol field) {
    if (field == Symbol("DH"))
        return Value(core::TRADUCE_(trimmed(rows_, "DH") == "D" ? "Debe" : "Haber"));
    if (field == Symbol("CONTRA"))
        return Value(choiceText(counterparts_, trimmed(rows_, "CONTRA")));
    if (field == Symbol("CAMBIOAS"))
        return Value(choiceText(ACAMBIOASIENTO(), trimmed(rows_, "CAMBIOAS")));
    return {};
}

Value VERVARIOS::GRIDOPERACION(Symbol operation, Symbol, int) {
    if (operation == kBuscaCuenta) return BUSCACUENTA();
    return {};
}

Value VERVARIOS::BUSCACUENTA() {
    accounting::EDICIONCUENTAS(surface().widget(), true, false, trimmed(rows_, "CUENTA"));
    Value chosen;
    if (core::GR_CONDATOS()) {
        const runtime::Array& record = *core::GR_DATOS.asArray();
        // record refers into GR_DATOS, so the code is copied into its own string before GR_LIMPIA
        // clears the global.
        chosen = Value(std::string(runtime::rtrim(record.at(1).asString())));
    }
    // Cleared whether or not an account was chosen: the grid window's own accept is read from the
    // same global after SHOW, and an account left there would make a cancelled grid look accepted.
    core::GR_LIMPIA();
    return chosen;
}

// Needs the vector that table() received, with its order and NOEDITAR values unchanged. With "N",
// "S", "N", row 1 goes to lines[0] and row 2 to lines[2], while lines[1] is not touched. TEXTO is
// not written back, since the grid does not let it be edited.
void VERVARIOS::takeRows(std::vector<AutomaticLine>& lines) const {
    long row = 0;
    for (const std::size_t i : offered(lines)) {
        AutomaticLine& line = lines[i];
        // Records are numbered from 1, hence the increment before the move.
        rows_.GOTO(++row);
        line.IMPORTE = rows_.FIELDGET(Value("IMPORTE")).asNumber();
        line.VTO = rows_.FIELDGET(Value("VTO")).asDate();
        line.DH = trimmed(rows_, "DH");
        line.CUENTA = trimmed(rows_, "CUENTA");
        line.CONTRA = trimmed(rows_, "CONTRA");
        line.CAMBIOAS = trimmed(rows_, "CAMBIOAS");
        line.IVA = rows_.FIELDGET(Value("IVA")).asLogical();
        line.DECLTERC = rows_.FIELDGET(Value("DECLTERC")).asLogical();
    }
}

void installAutomaticLinesGrid() {
    automaticLinesGrid() = [](platform::WindowHandle owner, std::string_view kind,
                              std::vector<AutomaticLine>& lines) {
        // The source, the logic and the window all work on this table by reference, so it is
        // declared first and destroyed last.
        const std::unique_ptr<ui::JTABLA> rows = VERVARIOS::table(lines);
        ui::MemoryListSource source(*rows);
        VERVARIOS logic(source, *rows);
        ui::JDLV window(platform::widgetOf(owner), logic);
        logic.SETUPALT();
        window.buildToolbar();
        logic.SETUP2(kind);
        // Empties the global result, so that data found in it after SHOW can be taken as the
        // accept.
        core::GR_LIMPIA();
        window.SHOW();
        // On a cancel the edits stay in the temporary table and the caller's lines are unchanged.
        if (!core::GR_CONDATOS()) return false;
        core::GR_LIMPIA();
        logic.takeRows(lines);
        return true;
    };
}

}  // namespace vyr::invoicing
