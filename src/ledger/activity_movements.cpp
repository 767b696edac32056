/*
 * Gathers the allocation movements of one activity, or of all of them, in a temporary list and
 * serves that list to the report window. Both entry points create or empty the list, let
 * IMPMOVLEEDATOS append the movements of each group, and then have IMPMOVPONSALDOS fill in the
 * balances before the report opens. The report reads rows through IMPNUEVOREGISTRO and cells
 * through IMPFUNCION. The ORDEN key ties it together: its first five characters are the group, and
 * the rest places headings, movements and totals within it.
 */
#include "ledger/activity_movements.h"

#include <cmath>

#include "accounting/running_balance.h"
#include "common/listaordenada.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_lookups.h"
#include "printing/jformreport.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::ledger {

namespace {

using runtime::Value;

// Right-aligned in five characters so that text order agrees with number order: group 2 sorts
// before group 12. IMPMOVPONSALDOS cuts the same five characters back off.
std::string groupKey(int group) { return runtime::str(group, 5); }

Value field(const char* name, const char* type, int width, int decimals) {
    return Value::array({Value(name), Value(type), Value(width), Value(decimals)});
}

// The directives of a row kind for the report window, lines by CR LF.
std::string directives(const std::string& kind) {
    // Kinds as IMPMOVIMIENTOSTODAS adds them: C heads an activity, T holds its totals, N says it
    // has no movements, S closes its group and G is the grand total. Movement rows have a blank
    // kind and get no directives.
    if (kind == "C") return "LD000\r\nAC004CONCEPTO\r\nNE";
    if (kind == "T") return "LE000\r\nAD004CONCEPTO";
    if (kind == "N") return "AC004CONCEPTO";
    if (kind == "G") return "LE000\r\nAD004CONCEPTO\r\nNE";
    if (kind == "S") return "LD000";
    return "";
}

}  // namespace

ActivityMovements::ActivityMovements() = default;
ActivityMovements::~ActivityMovements() = default;

// Null until IMPMOVCREALO has run once; the other methods dereference it and so must come later.
dbf::DBSERVER* ActivityMovements::store() { return store_ ? store_->DBF() : nullptr; }

void ActivityMovements::IMPMOVCREALO() {
    if (store_) {
        store_->ZAP();
        return;
    }
    const int digits = std::max<int>(1, core::NDIGITOSCUENTA);
    // ORDEN takes 13 characters, five for the group and eight for the date. NUEVO receives its
    // values by position, so addRow and IMPMOVLEEDATOS must follow this field order.
    store_ = std::make_unique<common::LISTAORDENADA>(Value::array(
        {field("ORDEN", "C", 13, 0), field("TIPOREG", "C", 1, 0), field("FECHA", "D", 8, 0),
         field("TIPO", "C", 20, 0), field("NUMERO", "C", 20, 0), field("TEXTO", "C", 64, 0),
         field("CUENTA", "C", digits, 0), field("IMPORTE", "N", 14, 2), field("DEBE", "N", 14, 2),
         field("HABER", "N", 14, 2), field("SALDO", "N", 14, 2)}));
}

void ActivityMovements::addRow(const std::string& order, const char* kind, const std::string& text,
                               double amount, double debit, double credit) {
    store_->NUEVO({Value(order), Value(kind), Value(runtime::Date()), Value(""), Value(""),
                   Value(text), Value(""), Value(amount), Value(debit), Value(credit), Value(0.0)});
}

std::pair<double, double> ActivityMovements::IMPMOVLEEDATOS(double activity, int group) {
    auto& rows = data::companyTable<data::FANALITICA>(data::kAnalitica);
    // Set before GOTOP so that the walk starts on the activity's first row.
    rows.SETFILTER(
        [activity](dbf::DBSERVER& t) { return t.FIELDGET("ACTIVIDAD").asNumber() == activity; });
    double debit = 0.0, credit = 0.0;
    for (rows.GOTOP(); !rows.EOF_(); rows.SKIP(1)) {
        const std::string kind = rows.TIPO() == "X" ? "XP" : rows.TIPO();
        const double amount = rows.IMPORTE();
        const std::string account = rows.CUENTA();
        const std::string kindText = invoicing::CPERX(kind, rows.NUMERO(), 1);
        const invoicing::OriginDescription& origin = invoicing::originDescription();
        // Rows whose document is not found, or whose amount is practically zero, are left out of
        // the list and of the returned totals alike.
        if (!origin.found || std::abs(amount) < 0.001) continue;
        const double d = amount > 0.001 ? amount : 0.0;
        // An amount of -25.50 gives a debit of 0 and a credit of 25.50, so both columns hold
        // positive figures.
        const double c = amount < 0.001 ? -amount : 0.0;
        store_->NUEVO({Value(groupKey(group) + origin.date.dtos()), Value(" "), Value(origin.date),
                       Value(kindText), Value(origin.number), Value(origin.text), Value(account),
                       Value(amount), Value(d), Value(c), Value(0.0)});
        debit += d;
        credit += c;
    }
    // The allocations table is shared, and a filter left on it would hide the other activities'
    // rows from its next reader.
    rows.CLEARFILTER();
    return {debit, credit};
}

void ActivityMovements::IMPMOVPONSALDOS() {
    dbf::DBSERVER& t = *store();
    std::string group;
    accounting::RunningBalance balance;
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
        const std::string key = t.FIELDGET("ORDEN").asString().substr(0, 5);
        // Each group starts its own balance: amounts of 100 and -40 give 100 and 60, and the next
        // group begins again from zero. Heading and total rows inside a group have an amount of 0,
        // so they repeat the balance without changing it.
        if (key != group) balance.restart();
        group = key;
        t.FIELDPUT("SALDO", Value(balance.add(t.FIELDGET("IMPORTE").asNumber())));
    }
}

std::vector<printing::CLCOLREPORT> ActivityMovements::FR_MOV() {
    using core::TRADUCE_;
    const auto column = [](const char* key, const char* description, const char* header,
                           const char* type, int tableWidth, double paperWidth, int alignment) {
        printing::CLCOLREPORT c =
            printing::reportColumn(key, TRADUCE_(description), TRADUCE_(header), type, false,
                                   tableWidth, paperWidth, alignment);
        if (c.numeric()) {
            c.NDECIMALES = -1;
            c.SIPUNTOS = true;
            c.SISUMAR = true;
        }
        return c;
    };
    const int digits = core::NDIGITOSCUENTA;
    std::vector<printing::CLCOLREPORT> columns{
        column("FECHA", "FECHA", "Fecha", "F", 10, 15.5, 3),
        column("TIPO", "TIPO", "Tipo", "C", 20, 18.0, 2),
        column("NUMERO", "NUMERO", "Número", "C", 20, 18.0, 2),
        column("TEXTO", "CONCEPTO", "Concepto", "C", 64, 52.5, 2),
        column("CUENTA", "CUENTA", "Cuenta", "C", std::max(digits, 7),
               printing::digitColumnWidth(digits), 3),
        column("DEBE", "DEBE", "Debe", "N", 14, 20.0, 1),
        column("HABER", "HABER", "Haber", "N", 14, 20.0, 1),
        column("SALDO", "SALDO", "Saldo", "N", 14, 20.0, 1),
        column("IMPORTE", "IMPORTE", "Importe", "N", 14, 20.0, 1)};
    // The two indexes below follow the column list above and must change with it. SALDO is
    // cumulative and is not added up; IMPORTE starts hidden, as DEBE and HABER already show the
    // amount.
    columns[7].SISUMAR = false;
    columns[7].SISUMABLE = 2;
    columns[8].SIPORDEFECTO = false;
    return columns;
}

bool ActivityMovements::IMPMOVIMIENTOSACTUAL(platform::WindowHandle owner, double activity,
                                             const std::string& name) {
    core::MENSESPERA(core::TRADUCE_("Leyendo datos"));
    IMPMOVCREALO();
    IMPMOVLEEDATOS(activity, 1);
    IMPMOVPONSALDOS();
    core::FINMENSESPERA();
    // No heading or total rows are added for a single activity, so an empty list means there are
    // no movements.
    if (store()->RECCOUNT() == 0) {
        core::MUESTRAERROR(core::TRADUCE_("Esta actividad no tiene movimientos"));
        return false;
    }
    printing::JFORMREPORT(
        owner, store(), *this, settings::companySettings().EMPRESA,
        core::TRADUCE_("Movimientos de") + " " + std::string(runtime::alltrim(name)), kReportNumber,
        FR_MOV());
    return true;
}

void ActivityMovements::IMPMOVIMIENTOSTODAS(platform::WindowHandle owner,
                                            data::FACTIVIDAD& activities) {
    // Kept because the loop runs through the caller's own table, which is put back on this record
    // afterwards.
    const std::uint32_t current = activities.RECNO();
    core::MENSESPERA(core::TRADUCE_("Leyendo datos"));
    IMPMOVCREALO();
    double debit = 0.0, credit = 0.0;
    int group = 0;
    for (activities.GOTOP(); !activities.EOF_(); activities.SKIP(1)) {
        ++group;
        addRow(groupKey(group), "C", activities.NOMBRE(), 0.0, 0.0, 0.0);
        // Counted after the heading is in, so that any growth comes from movements alone.
        const std::uint32_t before = store()->RECCOUNT();
        const auto [d, c] = IMPMOVLEEDATOS(activities.NUMERO(), group);
        const bool none = store()->RECCOUNT() == before;
        // Letters sort after the digits of a date, so group 2 runs from its bare key through its
        // dated rows to "ZZZ" for the totals and "ZZZZ" for the closing row.
        addRow(groupKey(group) + "ZZZ", none ? "N" : "T",
               none ? core::TRADUCE_("Sin movimientos") : core::TRADUCE_("Totales") + "  ", 0.0, d,
               c);
        debit += d;
        credit += c;
        addRow(groupKey(group) + "ZZZZ", "S", "", 0.0, 0.0, 0.0);
    }
    // Run before the grand total is added, so that row keeps a SALDO of 0 although its IMPORTE
    // holds debit less credit.
    IMPMOVPONSALDOS();
    activities.GOTO(current);
    // One group beyond the last, to sort after every activity; with no activities it is the only
    // row.
    addRow(groupKey(group + 1) + "ZZZZ", "G", core::TRADUCE_("Total general") + "   ",
           debit - credit, debit, credit);
    core::FINMENSESPERA();
    std::vector<printing::CLCOLREPORT> columns = FR_MOV();
    // The list carries its own total rows, which a column sum would count a second time.
    for (printing::CLCOLREPORT& c : columns) c.SISUMABLE = 2;
    printing::JFORMREPORT(owner, store(), *this, settings::companySettings().EMPRESA,
                          core::TRADUCE_("Listado de movimientos de actividades"), kReportNumber,
                          std::move(columns), true, true);
}

Value ActivityMovements::IMPNUEVOREGISTRO(bool first) {
    dbf::DBSERVER& t = *store();
    if (first)
        t.GOTOP();
    else
        t.SKIP(1);
    return Value(!t.EOF_());
}

Value ActivityMovements::IMPFUNCION(runtime::Symbol key) {
    dbf::DBSERVER& t = *store();
    if (key.name() == "DCON") {
        const std::string text = directives(t.FIELDGET("TIPOREG").asString());
        return text.empty() ? Value() : Value(text);
    }
    // Other keys are read as field names, so each column of FR_MOV needs a field of that name in
    // the list.
    return t.FIELDGET(key.name());
}

}  // namespace vyr::ledger
