#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vyr::test {

// Tables read back with python3-dbfread, the independent reader, under
// Debian's interpreter. Texts are decoded from Windows-1252, so what the
// scripts print is UTF-8. A script that fails fails the calling test.

// Runs the Python `code` with `table` bound to dbfread's DBF of `file` (a
// missing memo file is an error) and answers what it printed.
std::string readWithDbfread(const std::filesystem::path& file, const std::string& code);

// Which records dbfreadFields lists: the live ones, or every record in file
// order with the deleted ones marked by a leading "*".
enum class DbfRecords { Live, All };

// The records of `file` (a missing memo file reads as empty memos), one
// string a record: the named fields (comma-separated) joined by "|", numbers
// as %g, dates ISO, texts without trailing blanks, a null value (an empty
// number or date) "None".
std::vector<std::string> dbfreadFields(const std::filesystem::path& file, const std::string& fields,
                                       DbfRecords records = DbfRecords::Live);

}  // namespace vyr::test
