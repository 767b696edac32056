#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "runtime/date.h"

namespace vyr::data {
class FCUENTAS;
class FDIARIO;
}  // namespace vyr::data

namespace vyr::accounting {

// The ledger of one account read in the journal itself: the journal in its
// account order (3, CUENTA+DTOS(FECHA)+STR(ASIENTO,10)) narrowed by the
// order's scope to the account's rows dated in the range, the balance
// brought forward from before the range and the running partial sum of
// every row shown. The scope keys are built from the values (no filter
// text is made from them) and narrow the index walk itself, so a ledger of
// a few rows in a journal of millions reads only those rows.
//
// The journal must outlive the view. Single user-interface thread.
class AccountLedgerView {
public:
    explicit AccountLedgerView(data::FDIARIO& journal) : journal_(journal) {}

    // The account as chosen (any stored form; compared normalised).
    const std::string& account() const { return account_; }
    void setAccount(const std::string& account) { account_ = account; }
    runtime::Date from() const { return from_; }
    runtime::Date to() const { return to_; }
    void setRange(runtime::Date from, runtime::Date to) {
        from_ = from;
        to_ = to;
    }
    // An account and both dates are set.
    bool ready() const;

    // INICIAFILTRO: drops the journal's narrowing; when ready, sets order 3
    // and the scope of the account and range, recomputes the balances and
    // goes to the first row. Otherwise the journal stays whole.
    void INICIAFILTRO();
    // Sets the scope alone (order 3), without moving or recomputing.
    void narrow();
    // RECALCULASALDO: the balance brought forward (every earlier row of the
    // account back to, and including, the head of the last opening entry
    // before the range) and the partial sums of the rows shown, in the
    // journal's order; the journal goes back to the first row shown.
    void RECALCULASALDO();
    double openingBalance() const { return opening_; }
    // The partial sum up to and including the row; nothing for a row that
    // is not shown.
    std::optional<double> partial(std::uint32_t record) const;

    // MUEVECUENTA: the previous (or next) account of the chart, in code
    // order, that has rows in the range becomes the account; false, with the
    // account unchanged, when there is none. The accounts table's position
    // is restored.
    bool MUEVECUENTA(data::FCUENTAS& accounts, bool previous);

private:
    bool hasRows(const std::string& account);
    std::string key(runtime::Date date) const;

    data::FDIARIO& journal_;
    std::string account_;
    runtime::Date from_;
    runtime::Date to_;
    double opening_ = 0;
    std::unordered_map<std::uint32_t, double> partials_;
};

}  // namespace vyr::accounting
