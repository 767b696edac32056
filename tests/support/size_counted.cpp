/*
 * Reads a table in two independent ways into rows of the same form, so that a test can compare
 * them. One way takes the header, the field descriptors and the records straight from the file's
 * bytes; the other asks the table driver record by record. Both mark deleted rows with "*" and cut
 * trailing blanks.
 */
#include "support/size_counted.h"

#include <fstream>
#include <iterator>

#include "dbf/dbserver.h"
#include "runtime/text.h"

namespace vyr::test {

namespace {
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int n) {
    std::uint32_t v = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended. Bytes 41 01 give 0x01, then
    // 0x0141 = 321.
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::string withoutTrailingBlanks(std::string text) {
    // For an all-blank text npos + 1 wraps to 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
}  // namespace

SizeCountedTable readBySize(const std::filesystem::path& file, const std::string& field) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SizeCountedTable table;
    if (bytes.size() < 32) return table;
    table.headerCount = littleEndian(bytes, 4, 4);
    const std::size_t headerLength = littleEndian(bytes, 8, 2);
    const std::size_t recordLength = littleEndian(bytes, 10, 2);
    if (recordLength == 0 || headerLength > bytes.size()) return table;
    // The field's place in the record, from the descriptors (32 bytes each
    // after the 32-byte prefix, up to the 0x0D terminator).
    std::size_t offset = 1, width = 0;
    for (std::size_t at = 32; at + 32 <= headerLength && bytes[at] != 0x0D; at += 32) {
        const std::string name = bytes.substr(at, bytes.find('\0', at) - at);
        const std::size_t length = static_cast<unsigned char>(bytes[at + 16]);
        if (name == field) {
            width = length;
            break;
        }
        offset += length;
    }
    // The division drops a trailing end mark or partial record: with header 97, record length 24
    // and 170 bytes, 73 / 24 gives 3.
    table.records = static_cast<std::uint32_t>((bytes.size() - headerLength) / recordLength);
    for (std::uint32_t r = 0; r < table.records; ++r) {
        const std::size_t at = headerLength + std::size_t(r) * recordLength;
        table.rows.push_back((bytes[at] == '*' ? "*" : "") +
                             withoutTrailingBlanks(bytes.substr(at + offset, width)));
    }
    return table;
}

std::vector<std::string> driverRows(dbf::DBSERVER& table, const std::string& field) {
    std::vector<std::string> rows;
    for (std::uint32_t r = 1; r <= table.RECCOUNT(); ++r) {
        table.GOTO(r);
        rows.push_back((table.DELETED() ? "*" : "") +
                       std::string(runtime::rtrim(table.FIELDGET(field).asString())));
    }
    table.GOTO(1);
    return rows;
}

}  // namespace vyr::test
