#pragma once

#include <string>
#include <vector>

namespace vyr::accounting {

// The account codes that print variables ("CTA_" + code) and report columns
// of documents offer, one per account group and per record of the chart: the
// groups first, in their order, then the chart of accounts (company table 3)
// in its order 1, each code as the table reads it (cut to NDIGITOSCUENTA).
// The chart's position is restored afterwards.
struct AccountVariable {
    bool group = false;
    std::string code;
};
std::vector<AccountVariable> accountVariables();

}  // namespace vyr::accounting
