#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::accounting {

// The account balance cache of a list window: the balance of an account is
// the sum of the signed amounts of its journal rows (debits less credits),
// read once and then served from the cache until REINICIAR. The journal,
// company table 17, is asked of the registry at each reading, so a table
// the registry closed and reopened in between is never used stale.
class CLSALDOCUENTAS {
public:
    // The balance of the account XCUENTA(code): cached when asked before;
    // otherwise summed over the journal's rows of that account in order 3
    // (CUENTA+DTOS(FECHA)+STR(ASIENTO,10)) and cached, 0 included. The
    // journal is left in order 3 past the account's rows.
    double DAMESALDO(std::string_view code);
    // Forgets every cached balance (the list's network refresh).
    void REINICIAR() { cache_.clear(); }

private:
    std::vector<std::pair<std::string, double>> cache_;  // in order of first request
};

}  // namespace vyr::accounting
