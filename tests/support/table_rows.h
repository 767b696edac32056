// Records written field by field, the way tests plant the rows they need.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "data/jserver.h"
#include "runtime/value.h"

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

}  // namespace vyr::test
