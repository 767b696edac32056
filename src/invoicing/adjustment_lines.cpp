/*
 * Keeps the adjustment lines of an invoice in memory, stores them as FAJUSTES rows, and derives
 * ledger rows, sums and a withholding rate from them. LEE fills lines_ through AGREGAR and notes
 * the record numbers in records_; EXPORTA copies those records, so it needs a LEE before it. GRABA
 * makes the stored rows match lines_, and BORRA is a GRABA with no lines. The remaining
 * calculations read lines_ alone. Line numbers passed in or returned count from 1, with 0 for
 * none.
 */
#include "invoicing/adjustment_lines.h"

#include <cmath>

#include "accounting/account_code.h"
#include "common/number_signs.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "data/company_tables.h"
#include "data/fajustes.h"
#include "data/record_array.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

const char* yesNo(bool flag) { return flag ? "S" : "N"; }

bool isYes(const std::string& flag) { return runtime::rtrim(flag) == "S"; }

// Positions the table on the first row of the invoice, if any. The number is padded to eight
// characters in the key; callers check with onInvoice, since the seek may end on another invoice
// or at the end.
data::FAJUSTES& seekInvoice(const std::string& kind, double number) {
    data::FAJUSTES& table =
        data::companyTable<data::FAJUSTES>(data::kAjustes, data::orders::ajustes::kNumero);
    table.SEEK(runtime::Value(kind + runtime::str(number, 8)));
    return table;
}

bool onInvoice(data::FAJUSTES& table, const std::string& kind, double number) {
    return !table.EOF_() && table.TIPO() == kind && table.NUMERO() == number;
}

}  // namespace

// The place of a letter in kindString_ is the ledger row it counters: for "E", "C" is row 1 and
// "I" is row 2; for any other kind, "G" and "P".
BASEAPUNTESER::BASEAPUNTESER(std::string_view kind)
    : kind_(kind), kindString_(kind == std::string_view("E") ? "CI" : "GP") {}

void BASEAPUNTESER::AGREGAR(std::string_view account, double amount, std::string_view counterpart,
                            bool newEntry, bool outsideVat, bool declared) {
    const std::string letter(counterpart);
    // An empty letter is tested apart because find would report it at place 0, which would make it
    // row 1. An empty or unknown letter ends as position 0, no counterpart.
    const std::size_t at = letter.empty() ? std::string::npos : kindString_.find(letter);
    lines_.push_back({core::XCUENTA(std::string(account)), amount, letter,
                      at == std::string::npos ? 0 : static_cast<int>(at) + 1, newEntry, outsideVat,
                      declared});
}

// A number outside 1 to NUMAPUNTES() is ignored.
void BASEAPUNTESER::CAMBIOCUENTA(int i, std::string_view account) {
    if (i >= 1 && i <= NUMAPUNTES())
        lines_[static_cast<std::size_t>(i - 1)].account = core::XCUENTA(std::string(account));
}

std::string BASEAPUNTESER::CUENTA(int i) const {
    if (i >= 1 && i <= NUMAPUNTES()) return lines_[static_cast<std::size_t>(i - 1)].account;
    // Out of range gives a blank account of full width, not an empty text.
    return std::string(static_cast<std::size_t>(core::NDIGITOSCUENTA), ' ');
}

void BASEAPUNTESER::LEE(double number, bool reset) {
    // Without reset, the lines and record numbers of this invoice are added after those already
    // held.
    if (reset) {
        lines_.clear();
        records_.clear();
    }
    data::FAJUSTES& table = seekInvoice(kind_, number);
    for (; onInvoice(table, kind_, number); table.SKIP()) {
        records_.push_back(table.RECNO());
        // The trim turns a blank counterpart field into an empty letter, which AGREGAR takes as
        // none.
        AGREGAR(table.CUENTA(), table.IMPORTE(), runtime::rtrim(table.CONTRA()),
                isYes(table.CAMBIOAS()), isYes(table.AFECTAIVA()), isYes(table.DECLTERC()));
    }
}

bool BASEAPUNTESER::GRABA(double number) {
    data::FAJUSTES& table = seekInvoice(kind_, number);
    // The records are collected before any is written: writing the key of
    // an appended record moves it within the order.
    std::vector<std::uint32_t> existing;
    for (; onInvoice(table, kind_, number); table.SKIP()) existing.push_back(table.RECNO());
    // A read-only table takes no field written over a stored row either:
    // refused before anything is, or the save would keep its old rows.
    if ((!lines_.empty() || !existing.empty()) && !core::writableOrTell(table)) return false;
    // Line i overwrites the i-th stored row. Three stored rows and two lines mean two rewritten
    // and one deleted further down; two stored rows and three lines mean one appended.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i < existing.size()) {
            table.GOTO(existing[i]);
            if (!core::recordFreeOrTell(table)) return false;
        } else if (!core::appendOrTell(table)) {
            return false;
        }
        const AdjustmentLine& line = lines_[i];
        table.TIPO(kind_);
        table.NUMERO(number);
        table.CUENTA(core::XCUENTA(line.account));
        table.IMPORTE(line.amount);
        table.CONTRA(line.counterpart);
        table.CAMBIOAS(yesNo(line.newEntry));
        table.AFECTAIVA(yesNo(line.outsideVat));
        table.DECLTERC(yesNo(line.declared));
    }
    for (std::size_t i = lines_.size(); i < existing.size(); ++i) {
        table.GOTO(existing[i]);
        if (!core::deleteOrTell(table)) return false;
    }
    return true;
}

// With no lines left, GRABA treats every stored row of the invoice as surplus and deletes it.
bool BASEAPUNTESER::BORRA(double number) {
    lines_.clear();
    // The records go: none is left to copy.
    records_.clear();
    return GRABA(number);
}

bool BASEAPUNTESER::EXPORTA(double, data::JSERVER& destination) const {
    data::FAJUSTES& table =
        data::companyTable<data::FAJUSTES>(data::kAjustes, data::orders::ajustes::kNumero);
    // Copies the stored rows that LEE noted, so lines added with AGREGAR since then are not among
    // them.
    for (const std::uint32_t record : records_) {
        table.GOTO(record);
        const runtime::Array copy = data::ADBF2ARRAY(table);
        if (!core::appendOrTell(destination)) return false;
        data::ARRAY2DBF(destination, copy);
    }
    return true;
}

// Starts at 1 for the main entry, present even without lines; two lines flagged newEntry give 3.
int BASEAPUNTESER::NUMASIENTOS() const {
    int entries = 1;
    for (const AdjustmentLine& line : lines_) entries += line.newEntry ? 1 : 0;
    return entries;
}

void BASEAPUNTESER::CONTABILIDAD(std::vector<accounting::EntryLine>& rows, int entry) const {
    int current = 1;
    for (const AdjustmentLine& line : lines_) {
        if (line.newEntry) ++current;
        // Entry numbers only grow along the lines, so nothing after this point can belong to the
        // wanted entry.
        if (current > entry) break;
        if (current < entry) continue;
        const std::size_t against = static_cast<std::size_t>(line.position);
        // Takes the amount off the counterpart row and puts it on the line's own account. With
        // position 2 and 100, the second row drops by 100 and the new row holds 100, so the total
        // stays the same. Position 0, or one beyond the rows, only adds the new row.
        if (against >= 1 && against <= rows.size()) rows[against - 1].importe -= line.amount;
        rows.push_back({line.account, line.amount});
    }
}

double BASEAPUNTESER::SUMAAFECTAIVA() const {
    double sum = 0;
    for (const AdjustmentLine& line : lines_) sum += line.outsideVat ? line.amount : 0;
    return sum;
}

double BASEAPUNTESER::SUMADECLTERCEROS() const {
    double sum = 0;
    for (const AdjustmentLine& line : lines_) sum += line.declared ? line.amount : 0;
    return sum;
}

// An empty letter sums the lines without a counterpart.
double BASEAPUNTESER::SUMATIPO(std::string_view letter) const {
    double sum = 0;
    for (const AdjustmentLine& line : lines_) sum += line.counterpart == letter ? line.amount : 0;
    return sum;
}

// An exact account match on any line wins over a title match on an earlier one, hence two passes.
// The account goes through XCUENTA because the stored ones did.
int BASEAPUNTESER::IRPFBUSCACUENTA(std::string_view account) const {
    const std::string wanted = core::XCUENTA(std::string(account));
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].account == wanted) return static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string title = accounting::LEECUENTA(lines_[i].account, 3).asString();
        if (title.find("IRPF") != std::string::npos || title.find("I.R.P.F") != std::string::npos)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

double BASEAPUNTESER::IRPFIMPORTE(std::string_view account) const {
    const int line = IRPFBUSCACUENTA(account);
    return line == 0 ? 0 : lines_[static_cast<std::size_t>(line - 1)].amount;
}

BASEAPUNTESER::Withholding BASEAPUNTESER::IRPF(double base, std::string_view account,
                                               double proposed) const {
    Withholding result;
    // A base of practically zero is refused here, before the division below.
    const int line = std::abs(base) < 0.001 ? 0 : IRPFBUSCACUENTA(account);
    if (line == 0) return result;
    double amount = lines_[static_cast<std::size_t>(line - 1)].amount;
    double rate = amount * 100 / base;
    if (std::abs(rate) < 0.001) return result;
    // For kind "R" the rate loses its sign and the amount is negated: base 1000 and amount -150
    // give 15 and 150.
    if (kind_ == "R") {
        rate = std::abs(rate);
        amount = -amount;
    }
    const int decimals = settings::companySettings().DECIMALES;
    // Tells whether a rate applied to the base, rounded to the company's decimals, gives the
    // line's amount back.
    const auto gives = [&](double r) {
        return std::abs(runtime::roundHalfAway(base * r / 100, decimals) - amount) < 0.001;
    };
    bool found = false;
    // A proposed rate that differs from the computed one is kept only if it reproduces the amount;
    // if not, found stays false and no rounding is tried.
    if (std::abs(proposed) >= 0.001 && std::abs(proposed - rate) > 0.001) {
        if (gives(proposed)) {
            rate = proposed;
            found = true;
        }
    } else {
        // The rates of the withholding tables are whole or carry one decimal.
        for (int places : {0, 1}) {
            // With two decimals, base 333.33 and amount 63.33 give 18.9992; rounded to 19 it
            // yields 63.33 again, so 19 is taken.
            const double r = runtime::roundHalfAway(rate, places);
            if (gives(r)) {
                rate = r;
                found = true;
                break;
            }
        }
    }
    rate = runtime::roundHalfAway(rate, 2);
    int whole = static_cast<int>(std::trunc(std::abs(rate)));
    // Rounded, not cut, since a binary fraction can fall just short of the whole hundredth.
    int hundredths = static_cast<int>(runtime::roundHalfAway((std::abs(rate) - whole) * 100, 0));
    if (!found) {
        // Any other rate is taken as the table's nearest rate in fives.
        const int digit = hundredths % 10;
        // Endings 8 and 9 go up to the next ten, 1 and 2 down to 0, and 3, 4, 6 and 7 to 5: 18
        // becomes 20, 12 becomes 10 and 13 becomes 15.
        if (digit >= 8) {
            hundredths += 10 - digit;
        } else if (digit >= 1 && digit <= 2) {
            hundredths -= digit;
        } else if (digit != 0 && digit != 5) {
            hundredths += 5 - digit;
        }
        // 18.98 has become 18 and 100 hundredths, which carries over to 19.00.
        if (hundredths >= 100) {
            hundredths -= 100;
            ++whole;
        }
    }
    // The percentage keeps the rate to two decimals, not moved to fives; tableRate has no sign and
    // pads the hundredths, so 5 is written as "05".
    result.percentage = std::string(runtime::alltrim(runtime::str(rate, 6, 2)));
    result.amount = amount;
    result.tableRate = std::to_string(whole) + common::SEPARADORDECIMAL() +
                       (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
    return result;
}

}  // namespace vyr::invoicing
