/*
 * Copies a table's current record into an array and back, field i standing at index i behind the
 * record number.
 */
#include "data/record_array.h"

#include <algorithm>

#include "data/jserver.h"

namespace vyr::data {

runtime::Array ADBF2ARRAY(dbf::DBSERVER& table) {
    runtime::Array record;
    record.reserve(static_cast<std::size_t>(table.FCOUNT()) + 1);
    record.emplace_back(table.RECNO());
    for (int i = 1; i <= table.FCOUNT(); ++i) record.push_back(table.FIELDGET(i));
    return record;
}

void ARRAY2DBF(JSERVER& table, const runtime::Array& record) {
    // An empty array gives -1 here, so the loop writes nothing; four elements reach fields 1 to 3.
    const int last = std::min(static_cast<int>(record.size()) - 1, table.FCOUNT());
    for (int i = 1; i <= last; ++i) table.FIELDPUT(i, record[static_cast<std::size_t>(i)]);
}

}  // namespace vyr::data
