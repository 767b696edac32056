#pragma once

namespace vyr::accounting {

// The balance of a run of movements listed one after another (a ledger, an
// account statement, an enquiry's movements). It is added in cents, so that
// it never drifts from what the rows add up to, however many there are
// (0,10 + 0,20 - 0,30 is 0 exactly).
class RunningBalance {
public:
    explicit RunningBalance(double opening = 0) { restart(opening); }

    // Starts again from `opening` (a new group, a balance brought forward).
    void restart(double opening = 0);
    // Adds `amount` (a debit positive, a credit negative) and answers the
    // balance after it.
    double add(double amount);
    double value() const;

private:
    long long cents_ = 0;
};

}  // namespace vyr::accounting
