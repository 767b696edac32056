/*
 * Rounds each amount to whole cents before adding it: 0.004 added three times to 0 leaves 0, not
 * 0.01.
 */
#include "accounting/running_balance.h"

#include <cmath>

namespace vyr::accounting {

namespace {

long long cents(double amount) { return std::llround(amount * 100.0); }

}  // namespace

void RunningBalance::restart(double opening) { cents_ = cents(opening); }

double RunningBalance::add(double amount) {
    cents_ += cents(amount);
    return value();
}

double RunningBalance::value() const { return double(cents_) / 100.0; }

}  // namespace vyr::accounting
