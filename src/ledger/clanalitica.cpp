/*
 * Reads how the amounts of documents are split among activities and turns the split into report
 * columns, list columns and sums. The free functions fetch whole lists from the open company's
 * registry tables, or from another company's files opened by name, while CLANALITICA keeps the
 * rows of one document so that the columns of a list row can share one read. ANALITICA_LEE has to
 * come before ANALITICA_SUMA, as both work on one shared list. Documents are found by a key of
 * kind and number, and columns are tied to activities by their "ACT_" symbol.
 * installAnalyticServices hands the routines to the journal services.
 */
#include "ledger/clanalitica.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/globals.h"
#include "core/inicio.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/paths.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::ledger {

namespace {

// Columns and readers know the activities of the key's two digits.
constexpr double kActividadesEnColumna = 100;

// Another company's table of `file`, opened by name in its folder.
std::unique_ptr<data::JSERVER> otherCompanyTable(int company, std::string_view file) {
    return std::make_unique<data::JSERVER>(core::companyFile(company, file));
}

bool offered(const Activity& a) {
    return !runtime::isBlankText(a.nombre) && a.numero > 0 && a.numero < kActividadesEnColumna;
}

// Fields are fetched by name, so the same reader serves the typed registry table and the plain
// JSERVER of another company.
template <class Table>
Activity readActivity(Table& t) {
    return {t.RECNO(), t.FIELDGET("NUMERO").asNumber(), t.FIELDGET("NOMBRE").asString(),
            t.FIELDGET("ETIQUETA").asString(), t.FIELDGET("ACTIVA").asString()};
}

template <class Table>
Allocation readAllocation(Table& t) {
    return {t.RECNO(),
            t.FIELDGET("TIPO").asString(),
            t.FIELDGET("NUMERO").asNumber(),
            t.FIELDGET("CUENTA").asString(),
            t.FIELDGET("ACTIVIDAD").asNumber(),
            t.FIELDGET("IMPORTE").asNumber()};
}

// The rows of document `key` in the registry's table, from its order 1.
std::vector<Allocation> documentRows(data::FANALITICA& table, const std::string& key) {
    std::vector<Allocation> rows;
    // The seek relies on the table being in its kind and number order, which allocationsTable asks
    // for; a document without rows gives an empty list.
    if (!table.SEEK(runtime::Value(key))) return rows;
    for (; !table.EOF_(); table.SKIP(1)) {
        Allocation row = readAllocation(table);
        // Rows of one document stand together in that order, so the first other key ends the walk.
        // The table's position has moved by then; a caller that needs it must save it first.
        if (allocationKey(row.tipo, row.numero) != key) break;
        rows.push_back(std::move(row));
    }
    return rows;
}

data::FANALITICA& allocationsTable() {
    return data::companyTable<data::FANALITICA>(data::kAnalitica,
                                                data::orders::analitica::kTnumero);
}

// The rows ANALITICA_LEE read last.
std::vector<Allocation>& currentAllocations() {
    // One list shared by all callers: empty at first, and replaced whole by ANALITICA_LEE.
    static std::vector<Allocation> rows;
    return rows;
}

bool sameAccount(const std::string& stored, const std::string& account) {
    return core::XCUENTA(stored) == core::XCUENTA(account);
}

}  // namespace

// Number 7 is set right-aligned in ten places and then trimmed, giving "ACT_7"; activityOfColumn
// turns that back into 7.
std::string activityColumnKey(double number) {
    return "ACT_" + std::string(runtime::alltrim(runtime::str(number, 10)));
}

// "ACT_12" gives 12. A symbol of four characters or fewer gives 0, the same number as "ACT_0".
double activityOfColumn(std::string_view symbol) {
    return symbol.size() > 4 ? runtime::val(symbol.substr(4)) : 0.0;
}

// Kind "E" and number 125 give "E", seven blanks and "125". The same text is used to seek and to
// check each row read, so a change here must agree with the key of the table's order.
std::string allocationKey(std::string_view kind, double number) {
    return std::string(kind) + runtime::str(number, 10);
}

// Only 0 selects the registry table; any other number, the open company's own included, opens that
// company's file.
std::vector<Activity> LEEACTIVIDADES(int company) {
    std::vector<Activity> activities;
    const auto keep = [&activities](Activity a) {
        if (offered(a)) activities.push_back(std::move(a));
    };
    if (company == 0) {
        auto& table = data::companyTable<data::FACTIVIDAD>(data::kActividades);
        // The activities list may stand on this table: its position stays.
        data::MARCAPOSICION position(&table);
        for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) keep(readActivity(table));
        position.RECUPERA();
    } else {
        auto table = otherCompanyTable(company, "actividad.dbf");
        for (table->GOTOP(); !table->EOF_(); table->SKIP(1)) keep(readActivity(*table));
    }
    return activities;
}

std::vector<Allocation> LEEDATOSACTIVIDAD(int company, const std::string& kind, double number) {
    const std::string key = allocationKey(kind, number);
    if (company == 0 || company == static_cast<int>(settings::companySettings().NUMEMPRESA)) {
        auto& table = allocationsTable();
        // documentRows moves the table, so its position is marked before and put back after; the
        // rows are copies and do not depend on it.
        data::MARCAPOSICION position(&table);
        std::vector<Allocation> rows = documentRows(table, key);
        position.RECUPERA();
        return rows;
    }
    // Another company's file is read without its index: the rows of the
    // document are put in the index's order here.
    auto table = otherCompanyTable(company, "Analitica.dbf");
    std::vector<Allocation> rows;
    for (table->GOTOP(); !table->EOF_(); table->SKIP(1)) {
        Allocation row = readAllocation(*table);
        if (allocationKey(row.tipo, row.numero) == key) rows.push_back(std::move(row));
    }
    // Kind and number are equal in all rows kept, so account and activity decide. Activity as
    // two-character text keeps number order: 3 becomes " 3" and comes before "12". Rows equal in
    // both stay in record order.
    std::stable_sort(rows.begin(), rows.end(), [](const Allocation& a, const Allocation& b) {
        return std::pair(a.cuenta, runtime::str(a.actividad, 2)) <
               std::pair(b.cuenta, runtime::str(b.actividad, 2));
    });
    return rows;
}

void ANALITICA_MASCOL(std::vector<printing::CLCOLREPORT>& columns, bool unallocated, bool summed) {
    if (!settings::programSettings().SIANALITICA) return;
    const auto add = [&columns, summed](const std::string& key, std::string description,
                                        std::string header) {
        printing::CLCOLREPORT c = printing::reportColumn(
            key.c_str(), std::move(description), std::move(header), "N", false, 14, 20.0, 1);
        c.NDECIMALES = -1;
        c.SIPUNTOS = true;
        c.SISUMAR = summed;
        c.SISUMABLE = summed ? 1 : 2;
        c.SIPORDEFECTO = false;
        columns.push_back(std::move(c));
    };
    const std::string prefix = core::TRADUCE_("ACTIV.:");
    // LEEACTIVIDADES has already dropped blank names and numbers not above 0, so number 0 stays
    // free for the unallocated column.
    for (const Activity& a : LEEACTIVIDADES())
        add(activityColumnKey(a.numero), prefix + " " + a.nombre,
            std::string(runtime::alltrim(a.nombre)));
    if (unallocated) {
        const std::string none = core::TRADUCE_("Sin repartir");
        add("ACT_0", prefix + none, none);
    }
}

// A document without rows leaves the list empty rather than holding the previous document's rows.
void ANALITICA_LEE(const std::string& kind, double number) {
    if (settings::programSettings().SIANALITICA)
        currentAllocations() = LEEDATOSACTIVIDAD(0, kind, number);
}

double ANALITICA_SUMA(std::string_view symbol) {
    if (!settings::programSettings().SIANALITICA) return 0.0;
    const double activity = activityOfColumn(symbol);
    double sum = 0.0;
    // Rows are matched by exact number; no total comes in here, so nothing is worked out as a
    // remainder the way CLANALITICA::sumFor does it.
    for (const Allocation& row : currentAllocations())
        if (row.actividad == activity) sum += row.importe;
    return sum;
}

void ANALITICACAMBIACUENTA(const std::string& kind, double number, const std::string& from,
                           const std::string& to) {
    auto& table = allocationsTable();
    // The account is part of the order's key: the rows to change are found
    // first, then each is written, so that a moved row is neither skipped
    // nor met again.
    std::vector<std::uint32_t> records;
    // A record number stays the same when the account changes the row's place in the order, so the
    // numbers gathered here remain good during the writes.
    for (const Allocation& row : documentRows(table, allocationKey(kind, number)))
        if (sameAccount(row.cuenta, from)) records.push_back(row.record);
    for (std::uint32_t record : records) {
        table.GOTO(record);
        table.CUENTA(core::XCUENTA(to));
    }
}

// Nothing is read yet. A number given here needs a call of LEE before its sums are asked for,
// since readIfOther takes an equal number as already read.
CLANALITICA::CLANALITICA(std::string kind, double number)
    : kind_(std::move(kind)), number_(number) {
    PONDB();
}

void CLANALITICA::PONDB() { table_ = &allocationsTable(); }

// Takes the table again first, so the seek runs in document order; rows_ is replaced even when
// nothing is found.
int CLANALITICA::LEE() {
    PONDB();
    rows_ = documentRows(*table_, allocationKey(kind_, number_));
    return static_cast<int>(rows_.size());
}

// Uses nothing of the object's own document, so no LEE is needed before it.
void CLANALITICA::PONETIQUETASDLV(std::vector<accounting::ActivityColumn>& columns,
                                  bool unallocated) const {
    for (const Activity& a : LEEACTIVIDADES()) {
        const std::string_view label = runtime::alltrim(a.etiqueta);
        columns.push_back({activityColumnKey(a.numero),
                           std::string(label.empty() ? runtime::alltrim(a.nombre) : label)});
    }
    if (unallocated) columns.push_back({"ACT_0", core::TRADUCE_("Sin repartir")});
}

// Lets the columns of one document share a single read. RESET and a change of kind set number_ to
// 0, so the next nonzero number differs and is read again.
void CLANALITICA::readIfOther(double number) {
    if (number == number_) return;
    number_ = number;
    LEE();
}

// With a total of 100 and rows of 60 for activity 1 and 30 for activity 2, "ACT_1" gives 60 and
// "ACT_0" gives 100 - 90 = 10. The total must carry the same sign as the rows.
double CLANALITICA::sumFor(const std::vector<Allocation>& rows, std::string_view symbol,
                           double total) {
    const double activity = activityOfColumn(symbol);
    double sum = 0.0;
    for (const Allocation& row : rows)
        if (activity == 0 || row.actividad == activity) sum += row.importe;
    return activity == 0 ? total - sum : sum;
}

double CLANALITICA::LEEDLV(double number, std::string_view symbol, const std::string& kind,
                           double total) {
    // The same number can exist under another kind, so a new kind must also forget the number or
    // the old kind's rows would be summed.
    if (!kind.empty() && kind != kind_) {
        kind_ = kind;
        number_ = 0;
    }
    readIfOther(number);
    return sumFor(rows_, symbol, total);
}

double CLANALITICA::LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                              std::string_view symbol, double total) {
    if (kind != kind_) {
        kind_ = kind;
        number_ = 0;
    }
    readIfOther(number);
    // The account's rows are picked into a copy and rows_ stays whole, so another account of the
    // same document needs no new read. `total` is then the account's amount, and "ACT_0" its own
    // remainder.
    std::vector<Allocation> ofAccount;
    for (const Allocation& row : rows_)
        if (sameAccount(row.cuenta, account)) ofAccount.push_back(row);
    return sumFor(ofAccount, symbol, total);
}

// Reads every time, even for the number already held, and keeps the kind. No rows or an empty
// `activities` gives false.
bool CLANALITICA::FILMIRA(double number, const std::vector<double>& activities) {
    number_ = number;
    LEE();
    return std::any_of(rows_.begin(), rows_.end(), [&activities](const Allocation& row) {
        return std::find(activities.begin(), activities.end(), row.actividad) != activities.end();
    });
}

namespace {

// One window's or print's CLANALITICA behind the services.
class ListAllocations : public accounting::ActivityReader {
public:
    explicit ListAllocations(const std::string& kind) : allocations_(kind) {}
    // The service puts the kind before the number, CLANALITICA the number first and the kind after
    // the symbol.
    double LEEDLV(const std::string& kind, double number, const std::string& key,
                  double total) override {
        return allocations_.LEEDLV(number, key, kind, total);
    }
    double LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                     const std::string& key, double amount) override {
        return allocations_.LEEDLVEXT(kind, number, account, key, amount);
    }
    void RESET() override { allocations_.RESET(); }

private:
    CLANALITICA allocations_;
};

}  // namespace

void installAnalyticServices() {
    accounting::JournalPrintServices& services = accounting::journalPrintServices();
    services.activities = [](bool unallocated) {
        std::vector<accounting::ActivityColumn> columns;
        // The setting is tested at each call, not at installation; while it is off the list is
        // empty. The kind "X" has no effect, as only the activities are read.
        if (settings::programSettings().SIANALITICA)
            CLANALITICA("X").PONETIQUETASDLV(columns, unallocated);
        return columns;
    };
    // Each caller owns its reader and so its own document in memory; two readers do not displace
    // each other's rows.
    services.reader = [](const std::string& kind) -> std::unique_ptr<accounting::ActivityReader> {
        return std::make_unique<ListAllocations>(kind);
    };
    services.MASCOL = &ANALITICA_MASCOL;
    services.LEE = &ANALITICA_LEE;
    services.SUMA = [](const std::string& key) { return ANALITICA_SUMA(key); };
    services.ANALITICACAMBIACUENTA = &ANALITICACAMBIACUENTA;
}

}  // namespace vyr::ledger
