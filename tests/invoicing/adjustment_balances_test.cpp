#include "invoicing/adjustment_balances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::invoicing {
namespace {

std::vector<std::string> shown(const std::vector<AccountBalance>& balances) {
    std::vector<std::string> out;
    for (const AccountBalance& b : balances)
        out.push_back(b.account + (b.debit ? " D " : " H ") + std::to_string(b.shown()));
    return out;
}

// Debit balances first, then the others (a zero balance among them), each
// group in account order, over the rows of every entry.
TEST(AdjustmentBalances, DebitBalancesComeFirstThenTheRestInAccountOrder) {
    const std::vector<std::vector<accounting::EntryLine>> entries{
        {{"4300001", 121}, {"7000000", -100}, {"4770000", -21}},
        {{"4730000", 15}, {"4300001", -15}},
        {{"6290000", 5}, {"7000000", 0.0004}, {"5720000", -5}},
    };
    EXPECT_EQ(shown(accountBalances(entries)),
              (std::vector<std::string>{"4300001 D 106.000000", "4730000 D 15.000000",
                                        "6290000 D 5.000000", "4770000 H 21.000000",
                                        "5720000 H 5.000000", "7000000 H 99.999600"}));
    const std::vector<std::vector<accounting::EntryLine>> even{{{"4300001", 10}, {"4300001", -10}}};
    EXPECT_EQ(shown(accountBalances(even)), (std::vector<std::string>{"4300001 H 0.000000"}));
}

}  // namespace
}  // namespace vyr::invoicing
