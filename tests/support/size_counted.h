#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::test {

// A table as the xBase engines that count its records by the file's size
// see it (they take (size − header length) / record length records at every
// open, whatever the header's count says), read from the file's bytes alone,
// without the table driver.
struct SizeCountedTable {
    std::uint32_t headerCount = 0;  // what the header's count says
    std::uint32_t records = 0;      // what the size says
    // One row a record: "*" when it is deleted, then the field's text
    // without trailing blanks.
    std::vector<std::string> rows;
};
// `field` names a field of the table (upper case). A file too short for
// its header reads as no records.
SizeCountedTable readBySize(const std::filesystem::path& file, const std::string& field);

// The same rows as the table driver reads them, records 1 to RECCOUNT() of
// `table` (deleted ones included); the table is left on its first record.
std::vector<std::string> driverRows(dbf::DBSERVER& table, const std::string& field);

}  // namespace vyr::test
