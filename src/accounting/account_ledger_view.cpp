/*
 * Shows one account's ledger by narrowing the journal's own index and keeping the balances in
 * memory. INICIAFILTRO sets the scope from the chosen account and dates, then has the opening
 * balance and partial sums computed. Setting another account or range changes nothing in the
 * journal or the sums until it is called again. The view works on the caller's journal object, so
 * its order, scope and position change for whoever else uses it.
 */
#include "accounting/account_ledger_view.h"

#include "core/globals.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/marcaposicion.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

// The stored (12-character) form of an account code, the first part of the
// account order's key.
std::string storedAccount(const std::string& account) { return core::XCUENTA12(trimmed(account)); }

}  // namespace

bool AccountLedgerView::ready() const {
    return !trimmed(account_).empty() && !from_.empty() && !to_.empty();
}

// The account part has a fixed width and the date is year, month, day, so comparing keys as text
// orders rows by account and then by date.
std::string AccountLedgerView::key(runtime::Date date) const {
    return storedAccount(account_) + date.dtos();
}

void AccountLedgerView::narrow() {
    journal_.SETORDER(data::orders::diario::kCuenta);
    journal_.ORDERSCOPE(0, runtime::Value(key(from_)));
    // The key ends at the date, without the entry number, so it covers all the entries of the last
    // day.
    journal_.ORDERSCOPE(1, runtime::Value(key(to_)));
}

void AccountLedgerView::INICIAFILTRO() {
    journal_.CLEARFILTER();
    journal_.ORDERSCOPE(0, {});
    journal_.ORDERSCOPE(1, {});
    // Old sums go before the test, so a view that is not ready shows no figures of an earlier
    // account.
    partials_.clear();
    opening_ = 0;
    if (!ready()) return;
    narrow();
    RECALCULASALDO();
    journal_.GOTOP();
}

void AccountLedgerView::RECALCULASALDO() {
    partials_.clear();
    opening_ = 0;
    if (!ready()) return;
    journal_.GOTOP();
    // Record numbers start at 1, so 0 can stand for a ledger without rows.
    const std::uint32_t first = journal_.EOF_() ? 0 : journal_.RECNO();

    {
        // Brought forward: the rows of the account before the range, walked
        // back from the range's start in the whole account order.
        data::MARCAPOSICION mark(&journal_);
        journal_.CLEARFILTER();
        journal_.SETORDER(data::orders::diario::kCuenta);
        journal_.ORDERSCOPE(0, {});
        journal_.ORDERSCOPE(1, {});
        // The soft seek stops at the first key at or after the start of the range, so one step
        // back is the last row before it. At the end of the file nothing follows, and the last row
        // is the candidate.
        journal_.SEEK(runtime::Value(key(from_)), true);
        if (journal_.EOF_())
            journal_.GOBOTTOM();
        else
            journal_.SKIP(-1);
        const std::string account = core::XCUENTA(trimmed(account_));
        while (!journal_.BOF() && !journal_.EOF_() && journal_.CUENTA() == account &&
               journal_.FECHA() < from_) {
            // Added before the test for an opening entry, so that entry's own amount counts. Going
            // back over -30, 50 and an opening entry of 100 gives 120, and older rows are not
            // read.
            opening_ += journal_.IMPORTE();
            // An opening entry carries the balance of everything before it.
            if (journal_.TPASIENTO() == "A") break;
            journal_.SKIP(-1);
        }
        // Must come before the sums below, which need the narrowed journal again.
        mark.RECUPERA();
    }

    // Starts from zero, not from the opening balance: rows of 10, -4 and 6 give 10, 6 and 12. A
    // caller wanting the running balance adds openingBalance().
    double sum = 0;
    for (journal_.GOTOP(); !journal_.EOF_(); journal_.SKIP(1)) {
        sum += journal_.IMPORTE();
        partials_[journal_.RECNO()] = sum;
    }
    if (first) journal_.GOTO(first);
}

std::optional<double> AccountLedgerView::partial(std::uint32_t record) const {
    const auto at = partials_.find(record);
    if (at == partials_.end()) return std::nullopt;
    return at->second;
}

// Tests a single row: the first at or after the account's start date. If that one is of another
// account or too late, no row fits. Needs the journal in account order without scope, and moves
// it.
bool AccountLedgerView::hasRows(const std::string& account) {
    journal_.SEEK(runtime::Value(storedAccount(account) + from_.dtos()), true);
    return !journal_.EOF_() && journal_.CUENTA() == core::XCUENTA(trimmed(account)) &&
           journal_.FECHA() <= to_;
}

bool AccountLedgerView::MUEVECUENTA(data::FCUENTAS& accounts, bool previous) {
    if (from_.empty() || to_.empty()) return false;
    data::MARCAPOSICION mark(&accounts);
    mark.MARCA(&journal_);
    accounts.CLEARFILTER();
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    accounts.SEEK(runtime::Value(storedAccount(account_)), true);
    journal_.CLEARFILTER();
    journal_.SETORDER(data::orders::diario::kCuenta);
    journal_.ORDERSCOPE(0, {});
    journal_.ORDERSCOPE(1, {});
    std::optional<std::string> found;
    const auto step = [&accounts, previous] {
        accounts.SKIP(previous ? -1 : 1);
        // Going back ends at BOF and going forward at EOF, so both are tested.
        return !accounts.BOF() && !accounts.EOF_();
    };
    // A soft seek that does not find the account stands on the next code:
    // going forward that one is the first to test, going back the one before.
    const bool exact = !accounts.EOF_() && trimmed(accounts.CUENTA()) == trimmed(account_);
    bool more = false;
    if (exact) {
        more = step();
    } else if (!previous) {
        more = !accounts.EOF_();
    } else if (accounts.EOF_()) {
        // The wanted code sorts after all the others, so the last account is the previous one. The
        // EOF test covers an empty table.
        accounts.GOBOTTOM();
        more = !accounts.EOF_();
    } else {
        more = step();
    }
    while (more) {
        const std::string code = trimmed(accounts.CUENTA());
        if (code.size() == static_cast<std::size_t>(core::NDIGITOSCUENTA) && hasRows(code)) {
            // Kept as a copy, because the tables are put back before it is used.
            found = code;
            break;
        }
        more = step();
    }
    mark.RECUPERA();
    if (!found) return false;
    // Only the account changes here. The sums are still the old account's until INICIAFILTRO runs.
    account_ = *found;
    return true;
}

}  // namespace vyr::accounting
