/*
 * Checks that RunningBalance gives sums of cents that compare equal with ==, with no tolerance,
 * both over short tables of amounts and over one long run.
 */
#include "accounting/running_balance.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyr::accounting {
namespace {

// Each row's balance is exact however the amounts add up in binary
// fractions: a ledger of cents never shows a residue.
TEST(RunningBalance, EachRowsBalanceIsTheExactSumOfTheRowsBeforeIt) {
    struct Case {
        const char* name;
        double opening;
        std::vector<double> amounts;
        std::vector<double> balances;
    };
    const Case cases[] = {
        {"a residue in binary fractions", 0, {0.10, 0.20, -0.30}, {0.10, 0.30, 0}},
        {"from a balance brought forward", 1760, {-0.01, 1.01, -1760.99}, {1759.99, 1761, 0.01}},
        {"credits below zero", 0, {-2904, 504.5}, {-2904, -2399.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunningBalance balance(c.opening);
        std::vector<double> shown;
        for (double amount : c.amounts) shown.push_back(balance.add(amount));
        // In plain doubles 0.10 + 0.20 - 0.30 leaves about 5.5e-17, so the first case would fail
        // here against its last balance of 0.
        EXPECT_EQ(shown, c.balances);
        EXPECT_EQ(balance.value(), c.balances.back());
    }
}

TEST(RunningBalance, ThousandsOfSmallAmountsAddUpExactlyAndARestartForgetsThem) {
    RunningBalance balance;
    for (int i = 0; i < 10000; ++i) balance.add(0.01);
    EXPECT_EQ(balance.value(), 100.0);
    // A restart without an argument goes back to zero, so the 100 gathered above is gone; the one
    // below sets a new opening balance instead.
    balance.restart();
    EXPECT_EQ(balance.add(0.1), 0.1);
    balance.restart(-5);
    EXPECT_EQ(balance.value(), -5.0);
}

}  // namespace
}  // namespace vyr::accounting
