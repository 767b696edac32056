/*
 * Finds records that are wholly blank by walking the table by record number, and deletes them. The
 * scan finishes and gives back its list before the first deletion, so the table isn't changed
 * while it is being read.
 */
#include "data/blank_records.h"

#include "core/table_writes.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "dbf/dbserver.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::data {

// At end of file the fields read blank, so without the first test the place past the last record
// would pass for a blank one.
bool isBlankRecord(dbf::DBSERVER& table) {
    if (table.EOF_() || table.RECNO() == 0) return false;
    for (int i = 1; i <= table.FCOUNT(); ++i) {
        const runtime::Value value = table.FIELDGET(i);
        if (value.isNil()) continue;
        if (value.isString() && runtime::rtrim(value.asString()).empty()) continue;
        if (value.isNumber() && value.asNumber() == 0) continue;
        if (value.isDate() && value.asDate().empty()) continue;
        if (value.isLogical() && !value.asLogical()) continue;
        // A value that passed none of the tests above counts as content, including one of a type
        // they don't name.
        return false;
    }
    return true;
}

std::vector<std::uint32_t> blankRecords(dbf::DBSERVER& table) {
    std::vector<std::uint32_t> found;
    const bool atEnd = table.EOF_();
    const std::uint32_t position = table.RECNO();
    const std::uint32_t count = table.RECCOUNT();
    for (std::uint32_t r = 1; r <= count; ++r) {
        table.GOTO(r);
        if (!table.DELETED() && isBlankRecord(table)) found.push_back(r);
    }
    // End of file can't be regained by number. With 3 records and the table at its end, the else
    // branch goes to the last record and steps past it.
    if (!atEnd && position >= 1 && position <= count) {
        table.GOTO(position);
    } else {
        table.GOBOTTOM();
        table.SKIP();
    }
    return found;
}

int removeBlankRecords(JSERVER& table) {
    MARCAPOSICION position(&table);
    int removed = 0;
    for (const std::uint32_t record : blankRecords(table)) {
        if (table.SHARED() && !table.RLOCK(record)) continue;
        table.GOTO(record);
        table.REGISTROACERO(1);
        if (table.DELETE()) ++removed;
    }
    const bool committed = core::commitOrTell(table);
    position.RECUPERA();
    // A failed commit answers 0, whatever was counted in the loop.
    return committed ? removed : 0;
}

}  // namespace vyr::data
