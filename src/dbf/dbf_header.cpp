/*
 * Converts the start of a table file to a DbfHeader and back, and builds the header of a new
 * table. Reading and creating both number record offsets from 1, after the deletion flag, and test
 * fields with fieldFault, which is stricter for creation. Either way the caller gets a complete
 * header or an Error: Corruption when reading, Arg when creating. Serializing checks nothing
 * itself and relies on the lengths that parse or forFields set.
 */
#include "dbf/dbf_header.h"

#include <cstring>
#include <set>

#include "dbf/byte_order.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::dbf {

using runtime::Error;
using runtime::GenCode;

namespace {
// Must not return: parse goes on after each check as if the condition held, and its later reads
// and its division depend on that.
[[noreturn]] void damaged(const std::string& fileName, std::string what) {
    Error::Fields f;
    f.genCode = GenCode::Corruption;
    f.subsystem = "DBFCDX";
    f.operation = "open";
    f.description = runtime::w1252("cabecera de tabla dañada: ") + std::move(what);
    f.fileName = fileName;
    throw Error(f);
}

// The counterpart of damaged for creation, where the fault lies in the caller's field list and not
// in a file.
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
    // When creating, the type alone is refused, whatever its width; when reading, only a width
    // outside low to high is a fault.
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
            // decodeField reads eight bytes of these types without a length check, so the exact
            // width has to be settled here.
            return foxPro(8, 8);
        case 'V':
        case 'Q':
        case '0':
            return foxPro(1, 254);
        case 'C':
            // Wider character fields can be read, but parse accepts them before it asks here; a
            // new table stops at 254.
            if (f.len < 1 || f.len > 254)
                return "el campo de caracteres " + f.name + " tiene ancho " + std::to_string(f.len);
            return {};
        case 'N':
        case 'F':
            // A new field with decimals needs room for the point and a digit before it, so width 5
            // allows 3 decimals ("1.234"). A table being read may also have 4 (".1234").
            if (f.len < 1 || f.len > 20 || f.dec < 0 ||
                (strict ? (f.dec > 0 && f.dec > f.len - 2) : f.dec >= f.len))
                return runtime::w1252("el campo numérico ") + f.name + " tiene ancho " +
                       std::to_string(f.len) + " y " + std::to_string(f.dec) + " decimales";
            return {};
        case 'D':
            if (f.len != 8) return "el campo de fecha " + f.name + " no tiene 8 bytes de ancho";
            return {};
        case 'L':
            if (f.len != 1)
                return runtime::w1252("el campo lógico ") + f.name + " no tiene 1 byte de ancho";
            return {};
        case 'M':
            // The two widths match the two forms memoBlock knows: ten digits of text or a 4-byte
            // number.
            if (f.len != 10 && f.len != 4)
                return "el campo memo " + f.name + " no tiene 10 ni 4 bytes de ancho";
            return {};
        default:
            return std::string("el campo ") + f.name + " tiene el tipo no admitido '" + f.type +
                   "'";
    }
}
}  // namespace

// Judges by the fields, not by the version byte.
bool DbfHeader::hasMemo() const {
    for (const auto& f : fields)
        if (f.type == 'M') return true;
    return false;
}

int DbfHeader::fieldIndex(std::string_view name) const {
    // Only the searched name is folded, because parse and forFields store names already trimmed
    // and upper-cased. They also refuse duplicates, so the first match is the only one.
    std::string key = runtime::upper(runtime::alltrim(name));
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == key) return static_cast<int>(i);
    return -1;
}

DbfHeader DbfHeader::forFields(std::vector<DbfField> fields, const std::string& fileName) {
    if (fields.empty()) badField(fileName, "una tabla necesita al menos un campo");
    DbfHeader h;
    std::set<std::string> names;
    int offset = 1;
    for (auto& f : fields) {
        f.name = runtime::upper(runtime::alltrim(f.name));
        f.type = runtime::upperChar(f.type);
        // These types have one width for a new table, so whatever the caller gave is replaced
        // before fieldFault looks at it.
        if (f.type == 'D') f.len = 8;
        if (f.type == 'L') f.len = 1;
        if (f.type == 'M') f.len = 10;
        // Clearing the decimals matters for C fields: parse takes that byte as the high part of
        // the width, so a leftover 2 would read back as 512 extra bytes.
        if (f.type != 'N' && f.type != 'F') f.dec = 0;
        if (f.name.empty() || f.name.size() > 10)
            badField(fileName,
                     "el nombre de campo \"" + f.name + "\" debe tener de 1 a 10 caracteres");
        // Tested after the folding, so "Name" and "NAME" collide.
        if (!names.insert(f.name).second)
            badField(fileName,
                     runtime::w1252("el campo ") + f.name + runtime::w1252(" está repetido"));
        if (std::string why = fieldFault(f, true); !why.empty()) badField(fileName, why);
        // A C field of 10 followed by an N field of 8 gets offsets 1 and 11, and the record length
        // becomes 19.
        f.offset = offset;
        offset += f.len;
    }
    // The record length is stored in 16 bits, and the cast below would drop the excess.
    if (offset > 65535) badField(fileName, runtime::w1252("el registro ocupa más de 65535 bytes"));
    h.fields = std::move(fields);
    // hasMemo reads h.fields, so the list has to be moved in before this line.
    h.version = h.hasMemo() ? kVersionMemo : kVersionPlain;
    h.headerLen = static_cast<std::uint16_t>(32 + 32 * h.fields.size() + 1);
    h.recordLen = static_cast<std::uint16_t>(offset);
    return h;
}

DbfHeader DbfHeader::parse(std::string_view bytes, std::uint64_t fileSize,
                           const std::string& fileName) {
    if (bytes.size() < 32 || fileSize < 32)
        damaged(fileName, runtime::w1252("el fichero es más corto que una cabecera"));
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
            damaged(fileName,
                    runtime::w1252("byte de versión desconocido: ") + std::to_string(h.version));
    }
    // The byte counts years from 1900: 125 is 2025.
    h.year = 1900 + static_cast<unsigned char>(p[1]);
    h.month = static_cast<unsigned char>(p[2]);
    h.day = static_cast<unsigned char>(p[3]);
    h.recCount = le32(p + 4);
    h.headerLen = le16(p + 8);
    h.recordLen = le16(p + 10);
    h.flags = static_cast<std::uint8_t>(p[28]);
    h.codePage = static_cast<std::uint8_t>(p[29]);
    // The least a table can have is the 32-byte prefix, one 32-byte descriptor and the terminator,
    // 65 bytes.
    if (h.headerLen < 32 + 32 + 1)
        damaged(fileName, "la longitud de cabecera " + std::to_string(h.headerLen) +
                              runtime::w1252(" no deja sitio para ningún campo"));
    // Also keeps the subtraction in the record count further down from wrapping below zero.
    if (h.headerLen > fileSize)
        damaged(fileName, "la longitud de cabecera " + std::to_string(h.headerLen) +
                              " pasa del final del fichero");
    if (bytes.size() < h.headerLen) damaged(fileName, runtime::w1252("la cabecera está truncada"));
    // A record needs its deletion flag and at least one byte of data. This also rules out a
    // division by zero when the whole records are counted.
    if (h.recordLen < 2)
        damaged(fileName, "la longitud de registro " + std::to_string(h.recordLen) +
                              runtime::w1252(" es demasiado pequeña"));

    std::size_t pos = 32;
    int offset = 1;
    std::set<std::string> names;
    // The order of the tests keeps every read inside the header: first that a byte is left, then
    // whether it is the terminator, which needs no 32 bytes after it, and only then that a full
    // descriptor fits.
    while (true) {
        if (pos >= h.headerLen) damaged(fileName, "la lista de campos no tiene terminador");
        if (p[pos] == 0x0D) break;
        if (pos + 32 > h.headerLen)
            damaged(fileName, "un descriptor de campo pasa del final de la cabecera");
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
            // A length byte of 44 with 1 in the decimals byte is a width of 44 + 256 = 300.
            f.len += f.dec * 256;  // wide character fields keep the high byte in the decimals
            f.dec = 0;
        }
        if (f.name.empty())
            damaged(fileName,
                    "el campo " + std::to_string(h.fields.size() + 1) + " no tiene nombre");
        if (!names.insert(f.name).second)
            damaged(fileName,
                    runtime::w1252("el campo ") + f.name + runtime::w1252(" está repetido"));
        // The upper limit leaves one byte for the deletion flag in a 16-bit record length. A width
        // of 65535 falls through to fieldFault and is reported.
        if (f.type == 'C' && f.len > 254 && f.len <= 65534) {
            // Accepted: the width is spread over the length and decimals bytes.
        } else if (std::string why = fieldFault(f, false); !why.empty()) {
            damaged(fileName, why);
        }
        // Offsets are added up from the widths; the one stored in the descriptor is not consulted.
        f.offset = offset;
        offset += f.len;
        h.fields.push_back(std::move(f));
        pos += 32;
    }
    if (h.fields.empty()) damaged(fileName, "la tabla no tiene campos");
    // With a mismatch, fields would be read from the wrong place or records would start at the
    // wrong byte.
    if (offset != h.recordLen)
        damaged(fileName, "la longitud de registro " + std::to_string(h.recordLen) +
                              " no cuadra con los campos, que ocupan " + std::to_string(offset));
    // Writers raise the count before they write the records it takes in, so
    // a count past the records the file holds whole is what one stopped (or
    // still at work) between the two leaves: the table is what the file holds
    // whole, as engines that count by the file's size see it.
    const std::uint64_t whole = (fileSize - h.headerLen) / h.recordLen;
    // With a header of 97 bytes and records of 19, a file of 159 bytes leaves 62, so 3 whole
    // records, and a count of 5 is cut to 3. A count below the whole records is left as it is.
    if (h.recCount > whole) {
        h.recCount = static_cast<std::uint32_t>(whole);
        h.countAhead = true;
    }
    return h;
}

std::string DbfHeader::countBytes() const {
    // Three date bytes, then the count at index 3, which is offset 4 in the file. serialize takes
    // its bytes from here, so a full write and an update of the count agree.
    std::string s(7, '\0');
    s[0] = static_cast<char>(year > 1900 ? year - 1900 : 0);
    s[1] = static_cast<char>(month);
    s[2] = static_cast<char>(day);
    putLe32(s.data() + 3, recCount);
    return s;
}

std::string DbfHeader::serialize() const {
    // Starting from zeros gives a defined value to each byte that has no member here, including
    // those after the terminator.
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
        // Stops at ten bytes so the eleventh stays zero and ends the name.
        std::memcpy(d, f.name.data(), std::min<std::size_t>(f.name.size(), 10));
        d[11] = f.type;
        putLe32(d + 12, static_cast<std::uint32_t>(f.offset));
        // Reverses the split parse undoes: 300 is stored as 44 and 1. Widths up to 255 fit the
        // length byte alone.
        if (f.type == 'C' && f.len > 255) {
            d[16] = static_cast<char>(f.len & 0xFF);
            d[17] = static_cast<char>(f.len >> 8);
        } else {
            d[16] = static_cast<char>(f.len);
            d[17] = static_cast<char>(f.dec);
        }
        pos += 32;
    }
    // headerLen must leave room for this byte after the last descriptor; parse looks for it to end
    // the field list.
    s[pos] = 0x0D;
    return s;
}

}  // namespace vyr::dbf
