#pragma once

#include <cstdint>
#include <string>

#include "dbf/dbserver.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::bench {

// Appends the journal row a posting writes for entry `entry` of an extra
// movement (a blank account: its head row), or of a document of another
// `kind` ("B" a bank movement), for the benches' floors.
inline void appendJournalRow(dbf::DBSERVER& journal, std::uint32_t entry, runtime::Date date,
                             const std::string& account, double amount, const char* kind = "X") {
    using runtime::Value;
    journal.APPEND();
    journal.FIELDPUT("ASIENTO", Value(double(entry)));
    journal.FIELDPUT("FECHA", Value(date));
    journal.FIELDPUT("TPASIENTO", Value("M"));
    journal.FIELDPUT("TIPO", Value(kind));
    journal.FIELDPUT("NUMERO", Value(double(entry)));
    journal.FIELDPUT("CUENTA", Value(account));
    journal.FIELDPUT("IMPORTE", Value(amount));
}

}  // namespace vyr::bench
