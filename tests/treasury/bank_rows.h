#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/fbancos.h"

namespace vyr::test {

// Appends an entity to the banks table as stored, committed.
inline void addBank(data::FBANCOS& banks, double number, const std::string& name,
                    const std::string& account, double initial = 0, double movements = 0) {
    ASSERT_TRUE(banks.APPEND());
    banks.NUMERO(number);
    banks.NOMBRE(name);
    banks.CUENTA(account);
    banks.SALDOINI(initial);
    banks.SALDOACT(movements);
    ASSERT_TRUE(banks.COMMIT());
}

}  // namespace vyr::test
