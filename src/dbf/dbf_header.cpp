#include "dbf/dbf_header.h"

#include <cstring>
#include <set>

#include "dbf/byte_order.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::dbf {

using runtime::Error;
using runtime::GenCode;

namespace {
[[noreturn]] void damaged(const std::string& fileName, std::string what) {
    Error::Fields f;
    f.genCode = GenCode::Corruption;
    f.subsystem = "DBFCDX";
    f.operation = "open";
    f.description = "damaged table header: " + std::move(what);
    f.fileName = fileName;
    throw Error(f);
}

[[noreturn]] void badField(const std::string& fileName, const std::string& what) {
    Error::Fields f;
    f.genCode = GenCode::Arg;
    f.subsystem = "DBFCDX";
    f.operation = "create";
    f.description = what;
    f.fileName = fileName;
    throw Error(f);
}

// Why a field descriptor cannot be used, or empty when it can. `strict`
// (a table to create) admits only the types this driver writes; a table
// read admits Visual FoxPro's too.
std::string fieldFault(const DbfField& f, bool strict) {
    const auto foxPro = [&](int low, int high) -> std::string {
        if (strict)
            return std::string("field ") + f.name + " has the unsupported type '" + f.type + "'";
        if (f.len < low || f.len > high)
            return std::string("field ") + f.name + " of type '" + f.type + "' has width " +
                   std::to_string(f.len);
        return {};
    };
    switch (f.type) {
        case 'I':
        case 'G':
        case 'W':
        case 'P':
            return foxPro(4, 4);
        case 'Y':
        case 'B':
        case 'T':
            return foxPro(8, 8);
        case 'V':
        case 'Q':
        case '0':
            return foxPro(1, 254);
        case 'C':
            if (f.len < 1 || f.len > 254)
                return "character field " + f.name + " has width " + std::to_string(f.len);
            return {};
        case 'N':
        case 'F':
            if (f.len < 1 || f.len > 20 || f.dec < 0 ||
                (strict ? (f.dec > 0 && f.dec > f.len - 2) : f.dec >= f.len))
                return "numeric field " + f.name + " has width " + std::to_string(f.len) +
                       " and decimals " + std::to_string(f.dec);
            return {};
        case 'D':
            if (f.len != 8) return "date field " + f.name + " is not 8 bytes wide";
            return {};
        case 'L':
            if (f.len != 1) return "logical field " + f.name + " is not 1 byte wide";
            return {};
        case 'M':
            if (f.len != 10 && f.len != 4)
                return "memo field " + f.name + " is not 10 or 4 bytes wide";
            return {};
        default:
            return std::string("field ") + f.name + " has the unsupported type '" + f.type + "'";
    }
}
}  // namespace

bool DbfHeader::hasMemo() const {
    for (const auto& f : fields)
        if (f.type == 'M') return true;
    return false;
}

int DbfHeader::fieldIndex(std::string_view name) const {
    std::string key = runtime::upper(runtime::alltrim(name));
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == key) return static_cast<int>(i);
    return -1;
}

DbfHeader DbfHeader::forFields(std::vector<DbfField> fields, const std::string& fileName) {
    if (fields.empty()) badField(fileName, "a table needs at least one field");
    DbfHeader h;
    std::set<std::string> names;
    int offset = 1;
    for (auto& f : fields) {
        f.name = runtime::upper(runtime::alltrim(f.name));
        f.type = runtime::upperChar(f.type);
        if (f.type == 'D') f.len = 8;
        if (f.type == 'L') f.len = 1;
        if (f.type == 'M') f.len = 10;
        if (f.type != 'N' && f.type != 'F') f.dec = 0;
        if (f.name.empty() || f.name.size() > 10)
            badField(fileName, "field name \"" + f.name + "\" must have 1 to 10 characters");
        if (!names.insert(f.name).second) badField(fileName, "field " + f.name + " is repeated");
        if (std::string why = fieldFault(f, true); !why.empty()) badField(fileName, why);
        f.offset = offset;
        offset += f.len;
    }
    if (offset > 65535) badField(fileName, "the record is longer than 65535 bytes");
    h.fields = std::move(fields);
    h.version = h.hasMemo() ? kVersionMemo : kVersionPlain;
    h.headerLen = static_cast<std::uint16_t>(32 + 32 * h.fields.size() + 1);
    h.recordLen = static_cast<std::uint16_t>(offset);
    return h;
}

DbfHeader DbfHeader::parse(std::string_view bytes, std::uint64_t fileSize,
                           const std::string& fileName) {
    if (bytes.size() < 32 || fileSize < 32) damaged(fileName, "the file is shorter than a header");
    DbfHeader h;
    const char* p = bytes.data();
    h.version = static_cast<std::uint8_t>(p[0]);
    switch (h.version) {
        case 0x03:
        case 0x83:
        case 0xF5:
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x8B:
        case 0x04:
            break;
        default:
            damaged(fileName, "unknown version byte " + std::to_string(h.version));
    }
    h.year = 1900 + static_cast<unsigned char>(p[1]);
    h.month = static_cast<unsigned char>(p[2]);
    h.day = static_cast<unsigned char>(p[3]);
    h.recCount = le32(p + 4);
    h.headerLen = le16(p + 8);
    h.recordLen = le16(p + 10);
    h.flags = static_cast<std::uint8_t>(p[28]);
    h.codePage = static_cast<std::uint8_t>(p[29]);
    if (h.headerLen < 32 + 32 + 1)
        damaged(fileName,
                "header length " + std::to_string(h.headerLen) + " leaves no room for a field");
    if (h.headerLen > fileSize)
        damaged(fileName,
                "header length " + std::to_string(h.headerLen) + " is beyond the end of the file");
    if (bytes.size() < h.headerLen) damaged(fileName, "the header is truncated");
    if (h.recordLen < 2)
        damaged(fileName, "record length " + std::to_string(h.recordLen) + " is too small");

    std::size_t pos = 32;
    int offset = 1;
    std::set<std::string> names;
    while (true) {
        if (pos >= h.headerLen) damaged(fileName, "the field list has no terminator");
        if (p[pos] == 0x0D) break;
        if (pos + 32 > h.headerLen) damaged(fileName, "a field descriptor runs past the header");
        const char* d = p + pos;
        DbfField f;
        std::size_t n = 0;
        while (n < 11 && d[n] != 0) ++n;
        f.name = runtime::upper(runtime::alltrim(std::string_view(d, n)));
        f.type = runtime::upperChar(d[11]);
        f.len = static_cast<unsigned char>(d[16]);
        f.dec = static_cast<unsigned char>(d[17]);
        f.flags = static_cast<std::uint8_t>(d[18]);
        if (f.type == 'C' && f.dec > 0) {
            f.len += f.dec * 256;  // wide character fields keep the high byte in the decimals
            f.dec = 0;
        }
        if (f.name.empty())
            damaged(fileName, "field " + std::to_string(h.fields.size() + 1) + " has no name");
        if (!names.insert(f.name).second) damaged(fileName, "field " + f.name + " is repeated");
        if (f.type == 'C' && f.len > 254 && f.len <= 65534) {
            // Accepted: the width is spread over the length and decimals bytes.
        } else if (std::string why = fieldFault(f, false); !why.empty()) {
            damaged(fileName, why);
        }
        f.offset = offset;
        offset += f.len;
        h.fields.push_back(std::move(f));
        pos += 32;
    }
    if (h.fields.empty()) damaged(fileName, "the table has no fields");
    if (offset != h.recordLen)
        damaged(fileName, "record length " + std::to_string(h.recordLen) +
                              " contradicts the fields, which take " + std::to_string(offset));
    std::uint64_t needed = h.headerLen + std::uint64_t(h.recCount) * h.recordLen;
    const std::uint64_t whole = (fileSize - h.headerLen) / h.recordLen;
    // Beyond the whole records a table holds at most its end-of-file mark;
    // more is the start of a record the file was cut inside.
    if (needed > fileSize && (fileSize - h.headerLen) % h.recordLen > 1) {
        h.recCount = static_cast<std::uint32_t>(whole);
        h.cutShort = true;
    } else if (needed > fileSize) {
        damaged(fileName, "the header counts " + std::to_string(h.recCount) +
                              " records but the file holds " + std::to_string(whole));
    }
    return h;
}

std::string DbfHeader::countBytes() const {
    std::string s(7, '\0');
    s[0] = static_cast<char>(year > 1900 ? year - 1900 : 0);
    s[1] = static_cast<char>(month);
    s[2] = static_cast<char>(day);
    putLe32(s.data() + 3, recCount);
    return s;
}

std::string DbfHeader::serialize() const {
    std::string s(headerLen, '\0');
    s[0] = static_cast<char>(version);
    std::string c = countBytes();
    std::memcpy(s.data() + 1, c.data(), c.size());
    putLe16(s.data() + 8, headerLen);
    putLe16(s.data() + 10, recordLen);
    s[28] = static_cast<char>(flags);
    s[29] = static_cast<char>(codePage);
    std::size_t pos = 32;
    for (const auto& f : fields) {
        char* d = s.data() + pos;
        std::memcpy(d, f.name.data(), std::min<std::size_t>(f.name.size(), 10));
        d[11] = f.type;
        putLe32(d + 12, static_cast<std::uint32_t>(f.offset));
        if (f.type == 'C' && f.len > 255) {
            d[16] = static_cast<char>(f.len & 0xFF);
            d[17] = static_cast<char>(f.len >> 8);
        } else {
            d[16] = static_cast<char>(f.len);
            d[17] = static_cast<char>(f.dec);
        }
        pos += 32;
    }
    s[pos] = 0x0D;
    return s;
}

}  // namespace vyr::dbf
