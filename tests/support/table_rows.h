// Records written field by field, the way tests plant the rows they need.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/jserver.h"
#include "runtime/value.h"
#include "support/dbfread.h"

namespace vyr::test {

using FieldValues = std::initializer_list<std::pair<const char*, runtime::Value>>;

// Appends a record with `fields` set; its record number.
inline std::uint32_t appendRecord(data::JSERVER& table, FieldValues fields) {
    EXPECT_TRUE(table.APPEND());
    for (const auto& [name, value] : fields) table.FIELDPUT(name, value);
    return table.RECNO();
}

// Sets `fields` of record `record`.
inline void setRecord(data::JSERVER& table, std::uint32_t record, FieldValues fields) {
    table.GOTO(record);
    for (const auto& [name, value] : fields) table.FIELDPUT(name, value);
}

// The table committed and its `fields` as dbfread reads them, leaving out
// the records blanked for reuse (every field blank or 0).
inline std::vector<std::string> liveRows(data::JSERVER& table, const std::string& fields) {
    EXPECT_TRUE(table.COMMIT());
    std::vector<std::string> live;
    for (const std::string& row : dbfreadFields(table.FILESPEC(), fields))
        if (row.find_first_not_of("|0") != std::string::npos) live.push_back(row);
    return live;
}

}  // namespace vyr::test
