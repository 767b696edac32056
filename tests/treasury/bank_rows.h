#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/fbancos.h"
#include "data/fvencimientos.h"
#include "runtime/date.h"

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

// Appends due date `number` of document `document` of `kind` to the due-date
// table, its whole amount pending, committed.
inline void addDueDate(data::FVENCIMIENTOS& dueDates, double number, const std::string& kind,
                       double document, runtime::Date date, double amount,
                       const std::string& account = "") {
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(number);
    dueDates.TIPO(kind);
    dueDates.TPNUMERO(document);
    dueDates.FECHA(date);
    dueDates.IMPORTE(amount);
    dueDates.PENDIENTE(amount);
    dueDates.CUENTA(account);
    ASSERT_TRUE(dueDates.COMMIT());
}

}  // namespace vyr::test
