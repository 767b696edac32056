/*
 * Shows the bank movements filed under the remittance pseudo-entity as a list that can be edited,
 * searched and printed. The work is done on one shared movement table: its date order and entity
 * scope decide which records belong, and the column and colour hooks read the record it stands on.
 * Code that moves the table must therefore put it back or leave it on the row to show.
 * RemittanceList scopes the table first, then builds source, logic and window over it, and
 * EDICIONREMESAS keeps them alive while the window is shown.
 */
#include "treasury/windows/vremesas.h"

#include "accounting/amount_search.h"
#include "accounting/posting_services.h"
#include "accounting/record_marks.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "printing/jrepform.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/bank_list_operations.h"
#include "treasury/bank_movements.h"
#include "treasury/banks.h"
#include "treasury/due_date_functions.h"
#include "treasury/movement_page_columns.h"
#include "treasury/windows/veremesas.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

const std::string& remittanceKey() {
    static const std::string key = entityKey(kRemittanceEntity);
    return key;
}

// The order is chosen before the bounds because a scope applies to the active order. The same key
// as top and bottom bound leaves just that entity's movements in view.
void scopeRemittances(data::FMOVBANCOS& movements) {
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    movements.ORDERSCOPE(0, Value(remittanceKey()));
    movements.ORDERSCOPE(1, Value(remittanceKey()));
}

// Cuts as well as pads, so an overlong text cannot push the columns after it: width 4 turns "AB"
// into "AB" plus two blanks and "ABCDE" into "ABCD".
std::string padRight(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}
std::string padLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text.substr(0, width)
                                : std::string(width - text.size(), ' ') + text;
}
// When the spare room is odd the extra blank goes to the right: "123" in 6 has 3 to spare, 1 on
// the left and 2 on the right.
std::string centred(const std::string& text, std::size_t width) {
    const std::string t(runtime::alltrim(text));
    if (t.size() >= width) return t.substr(0, width);
    const std::size_t left = (width - t.size()) / 2;
    return std::string(left, ' ') + t + std::string(width - t.size() - left, ' ');
}

// The observations as printed: each stored line (they end in CR LF) cut
// into pieces of 80 characters.
std::vector<std::string> noteLines(const std::string& notes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < notes.size()) {
        std::size_t end = notes.find('\n', start);
        // A last line without a line feed runs to the end of the notes; `start` then passes the
        // size and the loop ends.
        if (end == std::string::npos) end = notes.size();
        std::string_view stored = std::string_view(notes).substr(start, end - start);
        // Taking the carriage return off first leaves the blanks before it at the end, where rtrim
        // can drop them.
        if (!stored.empty() && stored.back() == '\r') stored.remove_suffix(1);
        const std::string line(runtime::rtrim(stored));
        // A line of 170 characters gives pieces of 80, 80 and 10; an empty line gives none, so
        // blank lines are not printed.
        for (std::size_t at = 0; at < line.size(); at += 80) out.push_back(line.substr(at, 80));
        start = end + 1;
    }
    return out;
}

Value column(std::initializer_list<Value> items) { return Value::array(runtime::Array(items)); }

}  // namespace

// The table is held by reference and must outlive the list.
VREMESAS::VREMESAS(ui::ListSource& source, data::FMOVBANCOS& movements)
    : printing::XDLV(source), movements_(movements) {}

void VREMESAS::INICIAFILTRO() { scopeRemittances(movements_); }

// The calculated columns get their cells from COLUMNA under the same keys, and PUNTEADO and the
// mark come back through GRIDPONVALOR, so a key changed here has to change there too.
std::shared_ptr<ui::GridDefinitions> VREMESAS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    auto set = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("VTO", K::Calculated, 12, TRADUCE_("Vencimiento"), 1),
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("TEXTO", K::Calculated, 70, TRADUCE_("Descripción"), 2),
        ui::gridColumn("TOTAL", K::AmountZero, 15, TRADUCE_("Importe"), 3),
        ui::gridEditColumn(Symbol("PUNTEADO"), K::Calculated, 5, TRADUCE_("Pdo."),
                           ui::GridAlign::CheckBox, ui::GridEdit::Switch)});
    // back() is the PUNTEADO column just as long as nothing has been appended, so the title is set
    // before the mark and page columns are added.
    set->back().DLV_ROTULO = TRADUCE_("Punteado");
    accounting::MARCA_ADLV(*set, data::kMovBancos);
    appendMovementPageColumns(*set);
    return set;
}

Value VREMESAS::COLUMNA(Symbol key) {
    if (key == Symbol("VTO")) return Value(VTOS_FECHA("B", movements_.NUMERO()));
    if (key == Symbol("TEXTO"))
        return Value(std::string(runtime::rtrim(accounting::TEXTOREAL(movements_))));
    // Any state that is not blank counts as ticked, not just the "P" that GRIDPONVALOR writes.
    if (key == Symbol("PUNTEADO")) return Value(!runtime::alltrim(movements_.ESTADO()).empty());
    if (key == Symbol("MARCA"))
        return Value(accounting::MARCA_COLUMNA(&movements_, data::kMovBancos));
    return movementPageValue(movements_, activities_, key).value_or(Value());
}

// Offers the edited cell to the record mark, then to the page columns, then to the tick; a field
// that is none of these goes to the base class.
bool VREMESAS::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field, const Value& value) {
    if (field == Symbol("MARCA"))
        return accounting::MARCA_GRABA(movements_, record,
                                       value.isString() ? value.asString() : std::string(" "));
    // No value means the field is not a page column and the search goes on; a value, even false,
    // is the final result of the write.
    if (std::optional<bool> written = writeMovementPageValue(movements_, record, field, value))
        return *written;
    if (field != Symbol("PUNTEADO"))
        return printing::XDLV::GRIDPONVALOR(grid, record, field, value);
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    // The edited row need not be the current one, so the table moves to `record` for the write
    // and, once that is committed, goes back to where it stood.
    const std::uint32_t current = movements_.RECNO();
    movements_.GOTO(record);
    movements_.ESTADO(value.asLogical() ? "P" : " ");
    if (!core::commitOrTell(movements_)) return false;
    movements_.GOTO(current);
    return true;
}

void VREMESAS::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    // The current row returns before any colour is set, so ticks and marks do not tint it.
    if (currentRow) return;
    if (!runtime::alltrim(movements_.ESTADO()).empty())
        grid.TMPCOLORFONDO(settings::programSettings().FONDOPUNTEADOS);
    accounting::MARCA_PONCOLOR(grid, &movements_, data::kMovBancos);
}

// Item 1 ticks every listed remittance and item 2 unticks them; the grid is refreshed after these
// only if PUNTEARTODOS succeeds, and after any other item without a condition. The window stays
// disabled meanwhile, so the user cannot act on the table during the pass.
Value VREMESAS::OTROS(int item) {
    surface().enableWindow(false);
    if ((item != 1 && item != 2) || PUNTEARTODOS(movements_, item == 1)) {
        if (grid()) grid()->REFRESH();
    }
    surface().enableWindow(true);
    return Value(true);
}

// The cached activity cells are dropped and the scope set again even if nothing was saved. A
// record number of 0 becomes an empty value.
Value VREMESAS::EDITA(std::uint32_t record) {
    const std::uint32_t saved = REM1EDITA(surface().widget(), record);
    activities_.RESET();
    scopeRemittances(movements_);
    return saved ? Value(double(saved)) : Value();
}

Value VREMESAS::BORRA() {
    if (movements_.EOF_() || !core::PREGUNTA(core::TRADUCE_("¿ Borramos este registro ?")))
        return Value(false);
    // The lock is taken after the question, so it is not held while the user makes up their mind.
    common::CompanyWriteLock lock;
    if (!lock.held()) return Value(false);
    if (!BORRA1REGISTROMB(movements_.NUMERO(), false, false)) return Value(false);
    activities_.RESET();
    // Deleting the last remittance can leave the table past its end; the new last one is then
    // shown.
    if (movements_.EOF_()) movements_.GOBOTTOM();
    if (grid()) grid()->REFRESH();
    return Value(true);
}

// Tries the typed text as an amount, then as a date, then as part of a description, and stops at
// the first reading that fits.
bool VREMESAS::BUSCA(const std::string& typed) {
    if (accounting::BUSCAQERB(movements_, "TOTAL", typed)) return true;
    const std::string text = runtime::upper(runtime::alltrim(typed));
    if (text.empty()) return true;
    const runtime::Date date = ui::textDate(text);
    if (!date.empty()) {
        // The soft seek puts a date without remittances on the next later one. The key is the
        // entity key plus the date as year, month and day, so 5 March 2024 adds "20240305"; past
        // the last remittance the table goes to the bottom.
        if (!movements_.SEEK(Value(remittanceKey() + date.dtos()), true)) {
            if (movements_.EOF_()) movements_.GOBOTTOM();
        }
        return true;
    }
    const std::uint32_t start = movements_.RECNO();
    // Stepping back from the first record wraps to the last, so the search runs backwards through
    // the whole list. It begins one before the current record, which lets a repeated search find
    // the next match.
    const auto previous = [this] {
        movements_.SKIP(-1);
        if (movements_.BOF()) movements_.GOBOTTOM();
    };
    for (previous(); movements_.RECNO() != start; previous())
        if (movements_.TEXTO().find(text) != std::string::npos) return true;
    // Without a match the walk has come round to the starting record, so the selection has not
    // moved.
    return true;
}

std::vector<printing::FormLine> VREMESAS::printLines() {
    data::MARCAPOSICION position(&movements_);
    core::MENSESPERA(core::TRADUCE_("Recopilando datos para imprimir."), false,
                     std::int64_t(movements_.ORDERKEYCOUNT()));
    std::vector<printing::FormLine> lines;
    std::int64_t done = 0;
    for (movements_.GOTOP(); !movements_.EOF_(); movements_.SKIP(1)) {
        core::MENSESPERAPOSICION(++done);
        const double number = movements_.NUMERO();
        lines.push_back({1, 1,
                         padRight(ui::dateText(movements_.FECHA()), 12) +
                             padRight(accounting::TEXTOREAL(movements_), 70) +
                             padLeft(common::PNUMERO(movements_.TOTAL()), 16) +
                             padRight(VTOS_FECHA("B", number), 24)});
        const LISTAPAGOS payments(kRemittanceEntity, number);
        // The first payment line carries just number and text; its 14 blanks stand for the 4 of
        // indent and 10 of type in the later lines, which keeps the numbers in one column.
        for (int n = 1; n <= payments.NUMPAGOS(); ++n) {
            const PaymentLineTexts t = payments.IMPVARIABLES(n);
            lines.push_back(
                {2, 0,
                 n == 1 ? std::string(14, ' ') + centred(t.IMPNUMERO, 15) + padRight(t.IMPTEXTO, 36)
                        : std::string(4, ' ') + padRight(t.IMPTIPO, 10) + centred(t.IMPNUMERO, 15) +
                              padRight(t.IMPTEXTO, 36) + centred(t.IMPFECHA, 12) +
                              padLeft(t.IMPIMPORTE, 12)});
        }
        for (const std::string& piece : noteLines(movements_.NOTAS()))
            lines.push_back({3, 0, "*" + std::string(10, ' ') + piece});
    }
    lines.push_back({1, 1, ""});
    core::FINMENSESPERA();
    // The walk has moved the table to its end; the list must stand on its former row again.
    position.RECUPERA();
    return lines;
}

void VREMESAS::IMPRIME() {
    using core::TRADUCE_;
    const std::vector<printing::FormLine> lines = printLines();
    // The sets follow the line numbers 1, 2 and 3 given in printLines, and their widths must match
    // the padding there: 12, 70, 16 and 24 for a heading. The columns without a name cover the
    // blanks and the "*" before the notes.
    const std::vector<Value> sets{
        column({column({12, "F", "C", "FECHA", TRADUCE_("Fecha")}),
                column({70, "C", "I", "TITULO", TRADUCE_("Descripción")}),
                column({16, "N", "D", "TOTAL", TRADUCE_("Total")}),
                column({24, "C", "C", "VENCIMIENTO", TRADUCE_("Vencimiento")})}),
        column({column({4, "C", "I"}), column({10, "C", "C", "TIPO", TRADUCE_("Tipo")}),
                column({15, "C", "I", "NUMERO", TRADUCE_("Número")}),
                column({36, "C", "I", "DESCRIP", TRADUCE_("Descrip")}),
                column({12, "F", "I", "FECHAAPUN", TRADUCE_("Fecha del apunte")}),
                column({12, "N", "D", "IMPORTE", TRADUCE_("Importe")})}),
        column({column({11, "C", "I"}), column({80, "C", "I", "NOTAS", TRADUCE_("NOTAS")})})};
    printing::printFormLines(surface().widget(), TRADUCE_("Remesas de vencimientos"), 130, lines,
                             sets, 109);
}

// Members are built in declared order: the scope, then the source, whose comma expression limits
// the table and goes to its last record first, then logic and window. They go in reverse, so the
// scope outlasts everything that reads through it.
RemittanceList::RemittanceList(QWidget* owner)
    : scope_(data::companyTable<data::FMOVBANCOS>(data::kMovBancos)),
      source_((scopeRemittances(scope_.table()), scope_.table().GOBOTTOM(), scope_.table())),
      logic_(source_, scope_.table()),
      window_(owner, logic_) {
    using core::TRADUCE_;
    logic_.MINLINEASRECCOUNT(15);
    logic_.AYUDABUSQUEDA("-");
    logic_.RETURNELIGESNE = true;
    window_.setCaption(TRADUCE_("Remesas de vencimientos"));
    // The order of these texts is tied to the item numbers that OTROS tests.
    const runtime::Array others{Value::array(
        {Value(TRADUCE_("Punteo")), Value(TRADUCE_("Puntear todos los registros activos")),
         Value("%" + TRADUCE_("Anular punteo de todos los registros activos"))})};
    logic_.SETUPA(true, others, "Remesas", true, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("109", VREMESAS::columns(), 6, false);
    logic_.CONFFILTRO(data::kMovBancos);
    if (logic_.grid()) logic_.grid()->SIPREGUNTACOLOR(true);
}

void EDICIONREMESAS(QWidget* owner) {
    RemittanceList list(owner);
    list.SHOW();
}

}  // namespace vyr::treasury
