#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dbf/dbf_field.h"

namespace vyr::test {

// Visual FoxPro tables written byte by byte, as Visual FoxPro lays them out:
// for what the independent writers do not make (fields of variable length V
// and Q, autoincrementing integers).

// A value of a record, in field order; nothing is the null value (of a
// nullable field). C and N values are padded (C on the right, N on the
// left) to their width; V and Q values may be shorter than their field,
// which then keeps their length; any other value is its field's bytes.
using FoxProValue = std::optional<std::string>;

// Writes the table: version byte (0x30, 0x31 with autoincrement), code-page
// mark, the fields (name, type, width, decimals and flags: 0x02 nullable,
// 0x0C autoincrement, which counts on after the records in steps of 1; the
// offsets are worked out here) followed by the hidden _NullFlags field when
// a field is nullable or of variable length, the 263-byte back-link, the
// records and the end mark.
void writeFoxProTable(const std::filesystem::path& file, std::uint8_t version,
                      std::uint8_t codePage, const std::vector<dbf::DbfField>& fields,
                      const std::vector<std::vector<FoxProValue>>& records);

// The bytes of an I value, a Y value (ten-thousandths), a B value and a T
// value (Julian day and milliseconds of the day).
std::string foxInteger(std::int32_t value);
std::string foxCurrency(double value);
std::string foxDouble(double value);
std::string foxDateTime(std::int32_t julianDay, std::uint32_t milliseconds = 0);

}  // namespace vyr::test
