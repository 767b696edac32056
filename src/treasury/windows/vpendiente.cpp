/*
 * Copies the pending rows of an account into an in-memory table and shows them in a list window
 * that can be searched and printed. showPendingDueDates gathers the rows, PendingList stacks
 * source, logic and window on the table, and VPENDIENTE reads whatever row the table cursor stands
 * on. Search and printing both move that shared cursor, so printing has to put it back. The table
 * is filled by position, so structure() and dataOf() must list the six fields in the same order.
 */
#include "treasury/windows/vpendiente.h"

#include "accounting/account_code.h"
#include "core/traduce.h"
#include "printing/jformreport.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::treasury {

namespace {

using runtime::Symbol;
using runtime::Value;

runtime::Value field(const char* name, const char* type, int width, int decimals) {
    return Value::array({Value(name), Value(type), Value(width), Value(decimals)});
}

runtime::ArrayRef structure() {
    return std::make_shared<runtime::Array>(runtime::Array{
        field("IMPORTE", "N", 14, 2), field("FECHA", "D", 8, 0), field("TIPO", "C", 9, 0),
        field("REFER", "C", 15, 0), field("FREFER", "D", 8, 0), field("TEXTO", "C", 30, 0)});
}

// Each row becomes an array whose values have no names: the third value is TIPO only because
// structure() puts TIPO third. No rows give an empty array, not a null one.
runtime::ArrayRef dataOf(const std::vector<PendingRow>& rows) {
    auto data = std::make_shared<runtime::Array>();
    for (const PendingRow& r : rows)
        data->push_back(Value::array({Value(r.IMPORTE), Value(r.FECHA), Value(r.TIPO),
                                      Value(r.REFER), Value(r.FREFER), Value(r.TEXTO)}));
    return data;
}

// The rows are no table: IMPFUNCION gives every value.
printing::CLCOLREPORT printed(const char* key, const char* description, const char* header,
                              const char* type, double width, int tableWidth, int alignment) {
    // reportColumn takes the table width before the paper width, the reverse of this helper's
    // parameters: IMPORTE is given here as 24.5, 14 and goes on as 14, 24.5.
    return printing::reportColumn(key, core::TRADUCE_(description), core::TRADUCE_(header), type,
                                  false, tableWidth, width, alignment);
}

}  // namespace

// Only a reference to the table is kept, so it must outlive this object, and `source` must run
// over that same table for the list and the search to agree on the current row.
VPENDIENTE::VPENDIENTE(ui::ListSource& source, ui::JTABLA& rows)
    : ui::ListWindowCore(source), rows_(rows) {}

std::shared_ptr<ui::GridDefinitions> VPENDIENTE::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{ui::gridColumn("IMPORTE", K::Amount, 13, TRADUCE_("Importe"), 3),
                            ui::gridColumn("FECHA", K::Date, 11, TRADUCE_("Vencimiento"), 1),
                            ui::gridColumn("TIPO", K::Text, 9, TRADUCE_("Tipo"), 1),
                            ui::gridColumn("REFER", K::Text, 15, TRADUCE_("Referencia"), 3),
                            ui::gridColumn("FREFER", K::Date, 11, TRADUCE_("Fecha"), 1),
                            ui::gridColumn("TEXTO", K::Text, 30, TRADUCE_("Información"), 2)});
}

// The keys are table field names, because IMPFUNCION looks them up directly. Only the amount needs
// further settings, so it is built apart.
std::vector<printing::CLCOLREPORT> VPENDIENTE::FR_PENDIENTE() {
    printing::CLCOLREPORT amount = printed("IMPORTE", "IMPORTE", "Importe", "N", 24.5, 14, 1);
    amount.NDECIMALES = -1;
    amount.SIPUNTOS = true;
    amount.SISUMAR = true;
    return {amount,
            printed("FECHA", "VENCIMIENTO", "Vencimiento", "F", 15.5, 10, 3),
            printed("TIPO", "TIPO", "Tipo", "C", 14, 8, 3),
            printed("REFER", "REFERENCIA", "Referencia", "C", 26.3, 15, 2),
            printed("FREFER", "FECHA REFERENCIA", "Fecha", "F", 15.5, 10, 3),
            printed("TEXTO", "INFORMACION", "Información", "C", 35, 20, 2)};
}

// The braces fill PendingRow by position, so the order here has to follow its members.
PendingRow VPENDIENTE::current() const {
    auto get = [this](const char* name) { return rows_.FIELDGET(Value(name)); };
    return {get("IMPORTE").asNumber(), get("FECHA").asDate(),  get("TIPO").asString(),
            get("REFER").asString(),   get("FREFER").asDate(), get("TEXTO").asString()};
}

// Starting on row 3 of 5, the loop tests rows 4, 5, 1 and 2 and stops on coming back to 3, which
// is not tested itself. A match leaves the cursor on the row found; a failed search leaves it
// where it began.
bool VPENDIENTE::BUSCA(const std::string& text) {
    const PendingSearch search(text);
    const long start = rows_.RECNO();
    auto next = [this] {
        if (!rows_.SKIP(1)) rows_.GOTOP();
    };
    for (next(); rows_.RECNO() != start; next()) {
        if (search.matches(current())) return true;
    }
    return false;
}

// The report gets no table (nullptr) and asks this object for each row and value, which moves the
// list's own cursor. The record number is therefore saved first and restored at the end.
void VPENDIENTE::IMPRIME() {
    const long position = rows_.RECNO();
    printing::JFORMREPORT(surface().widget(), nullptr, *this, settings::companySettings().IDNOMBRE,
                          surface().caption(), 204, FR_PENDIENTE());
    rows_.GOTO(position);
}

Value VPENDIENTE::IMPNUEVOREGISTRO(bool first) { return nextSourceRow(first); }

Value VPENDIENTE::IMPFUNCION(Symbol key) { return rows_.SYMFIELDGET(key); }

// Each member is built from an earlier one, so the declaration order in the class matters: the
// table comes first and, on destruction, goes last.
PendingList::PendingList(QWidget* owner, const std::string& account,
                         const std::vector<PendingRow>& rows)
    : table_(structure(), dataOf(rows)),
      source_(table_),
      logic_(source_, table_),
      window_(owner, logic_) {
    using core::TRADUCE_;
    const std::string name(runtime::alltrim(accounting::LEECUENTA(account, 3).asString()));
    // Both parts are trimmed so that padding does not show: account "43001  " with the name "Caja
    // " gives "Pendiente 43001 : Caja".
    window_.setCaption(TRADUCE_("Pendiente") + " " + std::string(runtime::alltrim(account)) +
                       " : " + name);
    logic_.MINLINEAS = 24;
    logic_.SETUP(true, std::nullopt, "Pendiente", false, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("PTE", VPENDIENTE::columns(), 6, false);
    // Rewinds after the setup so that the list opens on the first row.
    table_.GOTOP();
}

// The list is a local object: its table and window last only until SHOW returns.
void showPendingDueDates(QWidget* owner, const LISTAVTOS& list, const std::string& account,
                         bool negate) {
    PendingList window(owner, account, pendingRows(list, account, negate));
    window.SHOW();
}

}  // namespace vyr::treasury
