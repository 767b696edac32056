/*
 * Stamps an entry number on the records one movement already has and then adds a record for it to
 * a second table, stopping at the first refusal.
 */
#include "exchange/entry_numbers.h"

#include <string>

#include "core/table_writes.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::exchange {

bool PONASIENTO(data::JSERVER& table, data::JSERVER& other, double number, double entry) {
    const runtime::Value value(entry);
    table.SETORDER(2);
    // Number 42 is sought as "X", eight blanks and "42". When nothing matches, `other` still gets
    // its record.
    if (table.SEEK(runtime::Value("X" + runtime::str(number, 10)))) {
        if (!core::writableOrTell(table)) return false;
        for (; !table.EOF_() && runtime::rtrim(table.FIELDGET("TIPO").asString()) == "X" &&
               table.FIELDGET("NUMERO").asNumber() == number;
             table.SKIP(1)) {
            if (!core::recordFreeOrTell(table)) return false;
            table.FIELDPUT("ASIENTO", value);
        }
    }
    if (!core::appendOrTell(other)) return false;
    other.FIELDPUT("TIPO", runtime::Value(std::string("X")));
    other.FIELDPUT("NUMERO", runtime::Value(number));
    other.FIELDPUT("ASIENTO", value);
    return true;
}

}  // namespace vyr::exchange
