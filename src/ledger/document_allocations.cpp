/*
 * Holds the split of one document's accounts among activities while it is edited, and saves it.
 * accountLines condenses the entry into one signed line per account, positive for debit and
 * negative for credit, and the methods of DocumentAllocations take those lines. LEE loads the
 * saved rows twice, as stored_ and as working_; edits touch working_, and GRABA writes it over the
 * records remembered in stored_. For one account, accountAmounts, typedAmounts and replaceAccount
 * are used in that order, with the same activity list for the first two.
 */
#include "ledger/document_allocations.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/table_numbers.h"
#include "ledger/clanalitica.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::ledger {

namespace {

// These two kinds have entries of several parts; accountLines reads only part 1 of the others.
bool isInvoice(const std::string& kind) { return kind == "E" || kind == "R"; }

bool hasAmount(const std::vector<accounting::EntryLine>& part) {
    return std::any_of(part.begin(), part.end(), [](const accounting::EntryLine& line) {
        return !common::ESCERO3(line.importe);
    });
}

// Credit lines show and take their figures without sign.
double shown(const AccountLine& line, double amount) {
    // The same turn of sign serves both ways: on a credit line a stored -60 shows as 60, and a
    // typed 60 is stored as -60.
    return common::ESNEGATIVO3(line.importe) ? -amount : amount;
}

}  // namespace

std::vector<PageActivity> pageActivities() {
    std::vector<PageActivity> activities;
    auto& table = data::companyTable<data::FACTIVIDAD>(data::kActividades);
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        const std::string name(runtime::alltrim(table.NOMBRE()));
        if (name.empty() || table.NUMERO() <= 0) continue;
        const std::string label(runtime::alltrim(table.ETIQUETA()));
        // Anything but "N" counts as active, a blank field included.
        activities.push_back({table.NUMERO(), label.empty() ? name : label, table.ACTIVA() != "N"});
    }
    return activities;
}

std::vector<AccountLine> accountLines(const std::string& kind, const EntrySource& entry) {
    std::vector<accounting::EntryLine> raw = entry(1);
    if (isInvoice(kind)) {
        for (int part = 2;; ++part) {
            std::vector<accounting::EntryLine> more = entry(part);
            // The first part without an amount, an empty one included, ends the reading, so
            // `entry` must give such a part sooner or later.
            if (!hasAmount(more)) break;
            raw.insert(raw.end(), more.begin(), more.end());
        }
    }
    std::vector<AccountLine> lines;
    for (const accounting::EntryLine& line : raw) {
        const std::string account = core::XCUENTA(line.cuenta);
        // Lines are joined by normalised account: 60 and 40 on one account become a single line of
        // 100.
        auto same = std::find_if(lines.begin(), lines.end(),
                                 [&account](const AccountLine& l) { return l.cuenta == account; });
        if (same != lines.end())
            same->importe += line.importe;
        else
            lines.push_back({account, line.importe});
    }
    // Has to follow the joining, since 100 and -100 on the same account only cancel out once
    // added.
    std::erase_if(lines, [](const AccountLine& l) { return common::ESCERO3(l.importe); });
    // Debit lines come first, then credit lines, each group by account code.
    std::stable_sort(lines.begin(), lines.end(), [](const AccountLine& a, const AccountLine& b) {
        const bool debitA = a.importe > 0.001, debitB = b.importe > 0.001;
        if (debitA != debitB) return debitA;
        return a.cuenta < b.cuenta;
    });
    return lines;
}

// A number of 0 or less means nothing is saved yet, and both lists start empty. The kind is kept
// for GRABA.
void DocumentAllocations::LEE(const std::string& kind, double number) {
    kind_ = kind;
    stored_.clear();
    if (number > 0) {
        CLANALITICA reader(kind, number);
        reader.LEE();
        for (const Allocation& row : reader.rows())
            stored_.push_back({row.record, core::XCUENTA(row.cuenta), row.actividad, row.importe});
    }
    working_ = stored_;
}

// Answers a position counted from 1, so that 0 can mean not found; take 1 off before indexing
// working_.
std::size_t DocumentAllocations::BUSCAACT(const std::string& account, double activity) const {
    const std::string code = core::XCUENTA(account);
    for (std::size_t i = 0; i < working_.size(); ++i)
        if (working_[i].cuenta == code && working_[i].actividad == activity) return i + 1;
    return 0;
}

double DocumentAllocations::IMPORTECUENTAACTIVIDAD(const std::string& account,
                                                   double activity) const {
    const std::string code = core::XCUENTA(account);
    double sum = 0.0;
    for (const WorkingAllocation& row : working_)
        if (row.cuenta == code && row.actividad == activity) sum += row.importe;
    return sum;
}

// Keeps the line's sign: a credit line of -100 with rows of -60 leaves -40. Accounts are compared
// as they stand, so the line must carry the normalised code accountLines gives.
double DocumentAllocations::unallocated(const AccountLine& line) const {
    double rest = line.importe;
    for (const WorkingAllocation& row : working_)
        if (row.cuenta == line.cuenta) rest -= row.importe;
    return rest;
}

std::string DocumentAllocations::COLUMNA(const AccountLine& line, std::string_view symbol) const {
    if (symbol == "NOMBRE") return accounting::LEECUENTA(line.cuenta, 3).asString();
    if (symbol == "DEBE") return line.importe > 0.001 ? common::PNUMERO(line.importe) : "";
    if (symbol == "HABER") return line.importe < -0.001 ? common::PNUMERO(-line.importe) : "";
    if (symbol == "SINREPARTO") {
        const double rest = unallocated(line);
        if (common::ESCERO3(rest)) return "";
        // The sign is turned for credit lines, so -40 left of -100 shows as 40. A negative figure
        // means too much was given out: 120 on a debit of 100 shows -20.
        return common::PNUMERO(line.importe < -0.001 ? -rest : rest);
    }
    if (symbol.substr(0, 3) == "ACT")
        return common::PNUMERO(shown(line, IMPORTECUENTAACTIVIDAD(line.cuenta, SYM2ACT(symbol))));
    return "";
}

void DocumentAllocations::setAmount(const AccountLine& line, double activity, double typed) {
    // After an append the new row's position, counted from 1, equals the list's size, so the write
    // below serves both cases. A typed 0 keeps the row with amount 0.
    std::size_t k = BUSCAACT(line.cuenta, activity);
    if (k == 0) {
        working_.push_back({0, line.cuenta, activity, 0.0});
        k = working_.size();
    }
    working_[k - 1].importe = line.importe < 0 ? -typed : typed;
}

// Discards every earlier split. The amounts are copied with their sign, so each line given is left
// with nothing unallocated.
void DocumentAllocations::allTo(const std::vector<AccountLine>& lines, double activity) {
    working_.clear();
    for (const AccountLine& line : lines)
        working_.push_back({0, line.cuenta, activity, line.importe});
}

// Rows of other accounts stay. `amounts` come unsigned, as typedAmounts returns them, and zero
// amounts leave no row.
void DocumentAllocations::replaceAccount(const AccountLine& line,
                                         const std::vector<std::pair<double, double>>& amounts) {
    std::erase_if(working_,
                  [&line](const WorkingAllocation& row) { return row.cuenta == line.cuenta; });
    for (const auto& [activity, amount] : amounts)
        if (!common::ESCERO3(amount))
            working_.push_back({0, line.cuenta, activity, shown(line, amount)});
}

// Working rows take over the stored records by position, whatever those held: with 3 stored and 2
// to write, two are overwritten and the third deleted; with 2 stored and 3 to write, the third is
// appended. A refused append or delete ends the save with false, and what was written before it
// stays.
bool DocumentAllocations::GRABA(double number, const std::vector<AccountLine>& lines) {
    auto& table = data::companyTable<data::FANALITICA>(data::kAnalitica);
    std::size_t written = 0;
    for (const AccountLine& line : lines) {
        for (const WorkingAllocation& row : working_) {
            // Rows whose account is no longer among `lines` are not written, so they drop out of
            // the saved document.
            if (row.cuenta != line.cuenta) continue;
            if (written < stored_.size())
                table.GOTO(stored_[written].record);
            else if (!core::appendOrTell(table))
                return false;
            ++written;
            table.TIPO(kind_);
            // `number` may differ from the one LEE was given, as for a document that had none yet;
            // reused records take the new number.
            table.NUMERO(number);
            table.CUENTA(row.cuenta);
            table.ACTIVIDAD(row.actividad);
            table.IMPORTE(row.importe);
        }
    }
    // Stored records beyond the rows written are left over from a longer split and would still
    // count for the document if kept.
    for (std::size_t i = written; i < stored_.size(); ++i) {
        table.GOTO(stored_[i].record);
        if (!core::deleteOrTell(table)) return false;
    }
    // The next save of the same document reuses what was written now.
    LEE(kind_, number);
    return true;
}

std::unique_ptr<ui::JTABLA> accountAmounts(const DocumentAllocations& allocations,
                                           const AccountLine& line,
                                           const std::vector<PageActivity>& activities) {
    const auto field = [](const char* name, const char* type, int width, int decimals) {
        return runtime::Value::array({runtime::Value(name), runtime::Value(type),
                                      runtime::Value(width), runtime::Value(decimals)});
    };
    auto structure = std::make_shared<runtime::Array>(
        runtime::Array{field("ACTIVIDAD", "C", 30, 0), field("IMPORTE", "N", 14, 2)});
    auto rows = std::make_shared<runtime::Array>();
    // One row per activity in list order, also for those without an amount; typedAmounts relies on
    // this to match rows by position.
    for (const PageActivity& a : activities) {
        const double amount = allocations.IMPORTECUENTAACTIVIDAD(line.cuenta, a.numero);
        rows->push_back(runtime::Value::array(
            {runtime::Value(runtime::padr(a.etiqueta, 30)), runtime::Value(shown(line, amount))}));
    }
    return std::make_unique<ui::JTABLA>(structure, rows);
}

std::vector<std::pair<double, double>> typedAmounts(ui::JTABLA& amounts,
                                                    const std::vector<PageActivity>& activities) {
    std::vector<std::pair<double, double>> typed;
    for (std::size_t i = 0; i < activities.size(); ++i) {
        // Records count from 1, so activity i stands in row i + 1. The list must be the one
        // accountAmounts was given.
        amounts.GOTO(static_cast<long>(i + 1));
        typed.emplace_back(activities[i].numero,
                           amounts.FIELDGET(runtime::Value("IMPORTE")).asNumber());
    }
    return typed;
}

// "ACT12" gives 12 and "ACT" alone 0. The number starts at the fourth character here, one earlier
// than in the "ACT_" symbols of activityOfColumn.
double SYM2ACT(std::string_view symbol) {
    return symbol.size() > 3 ? runtime::val(symbol.substr(3)) : 0.0;
}

// A total of 100 with 60 allocated adds a pending 40 after the account; equal amounts leave the
// account alone.
std::string allocationCaption(const std::string& account, double total, double allocated) {
    if (common::ESIGUAL3(total, allocated)) return account;
    return account + " - " + core::TRADUCE_("Pendiente :") + " " +
           common::PNUMERO(total - allocated);
}

}  // namespace vyr::ledger
