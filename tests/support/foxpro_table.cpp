/*
 * Builds a whole table in memory and writes it in one go. A first pass over the fields hands out
 * the bits of the hidden flags field, which settles the record and header lengths; the header, the
 * field descriptors and the records then follow in file order. The fox functions make the bytes
 * that callers pass in as binary values.
 */
#include "support/foxpro_table.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "support/files.h"

namespace vyr::test {

namespace {

// Lowest byte first, whatever the host's order: 263 in 2 bytes gives 07 01.
std::string littleEndian(std::uint64_t value, int bytes) {
    std::string out(static_cast<std::size_t>(bytes), '\0');
    for (int i = 0; i < bytes; ++i)
        out[static_cast<std::size_t>(i)] = char((value >> (8 * i)) & 0xFF);
    return out;
}

bool variable(char type) { return type == 'V' || type == 'Q'; }

}  // namespace

std::string foxInteger(std::int32_t value) {
    return littleEndian(static_cast<std::uint32_t>(value), 4);
}

// Rounded, not cut, since a decimal fraction is seldom exact in a double: 12.34 becomes 123400,
// stored as 08 E2 01 and five zero bytes.
std::string foxCurrency(double value) {
    return littleEndian(static_cast<std::uint64_t>(std::llround(value * 1e4)), 8);
}

std::string foxDouble(double value) {
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return littleEndian(word, 8);
}

std::string foxDateTime(std::int32_t julianDay, std::uint32_t milliseconds) {
    return littleEndian(static_cast<std::uint32_t>(julianDay), 4) + littleEndian(milliseconds, 4);
}

void writeFoxProTable(const std::filesystem::path& file, std::uint8_t version,
                      std::uint8_t codePage, const std::vector<dbf::DbfField>& given,
                      const std::vector<std::vector<FoxProValue>>& records) {
    // Bits run in field order, the length bit before the null bit. A nullable V field followed by
    // a nullable C field takes bits 0 and 1, then 2: three bits, so one byte of flags.
    std::vector<dbf::DbfField> fields = given;
    // One bit for each value of variable length, then one for each null.
    std::vector<int> lengthBit(fields.size(), -1), nullBit(fields.size(), -1);
    int bits = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (variable(fields[i].type)) lengthBit[i] = bits++;
        if (fields[i].flags & 0x02) nullBit[i] = bits++;
    }
    if (bits > 0) fields.push_back({"_NullFlags", '0', (bits + 7) / 8, 0, 0, 0x05});
    // The 1 is the deletion flag that opens each record; the field offsets below start at 1 for
    // the same reason.
    int recordLength = 1;
    for (const dbf::DbfField& f : fields) recordLength += f.len;
    const int headerLength = 32 + 32 * static_cast<int>(fields.size()) + 1 + 263;

    std::string bytes(32, '\0');
    bytes[0] = char(version);
    bytes[1] = char(125);  // 2025
    bytes[2] = 1;
    bytes[3] = 1;
    bytes.replace(4, 4, littleEndian(records.size(), 4));
    bytes.replace(8, 2, littleEndian(static_cast<std::uint64_t>(headerLength), 2));
    bytes.replace(10, 2, littleEndian(static_cast<std::uint64_t>(recordLength), 2));
    bytes[29] = char(codePage);
    int offset = 1;
    for (const dbf::DbfField& f : fields) {
        std::string d(32, '\0');
        d.replace(0, f.name.size(), f.name);
        d[11] = f.type;
        d.replace(12, 4, littleEndian(static_cast<std::uint64_t>(offset), 4));
        d[16] = char(f.len);
        d[17] = char(f.dec);
        d[18] = char(f.flags);
        if ((f.flags & 0x0C) == 0x0C) {
            // The next value to hand out: after 3 records it is 4.
            d.replace(19, 4, littleEndian(records.size() + 1, 4));
            d[23] = 1;
        }
        bytes += d;
        offset += f.len;
    }
    bytes += '\x0D';
    bytes += std::string(263, '\0');

    for (const std::vector<FoxProValue>& record : records) {
        if (record.size() != given.size()) throw std::invalid_argument("one value per field");
        std::string flags(bits > 0 ? static_cast<std::size_t>(fields.back().len) : 0, '\0');
        const auto set = [&](int bit) {
            // Bit 10, for example, is mask 4 in byte 1.
            flags[static_cast<std::size_t>(bit / 8)] |= char(1 << (bit % 8));
        };
        std::string row = " ";
        for (std::size_t i = 0; i < given.size(); ++i) {
            const dbf::DbfField& f = given[i];
            const std::size_t width = static_cast<std::size_t>(f.len);
            const bool binary = f.type != 'C' && f.type != 'N' && f.type != 'F' && f.type != 'D' &&
                                f.type != 'L' && !variable(f.type);
            if (!record[i]) {
                set(nullBit[i]);
                // A null still fills its field's width, or the fields after it would lose their
                // offsets.
                row += std::string(width, binary || variable(f.type) ? '\0' : ' ');
                continue;
            }
            std::string value = *record[i];
            if (variable(f.type)) {
                // "abc" in a V field of width 10 is filled with zeros, its last byte becomes 3 and
                // its length bit is set. A value of full width leaves the bit clear and has no
                // length byte.
                if (value.size() < width) {
                    set(lengthBit[i]);
                    const std::size_t length = value.size();
                    value.resize(width, '\0');
                    value.back() = char(length);
                }
            } else if (f.type == 'C') {
                value.resize(width, ' ');
            } else if (f.type == 'N' || f.type == 'F') {
                value = std::string(width > value.size() ? width - value.size() : 0, ' ') + value;
            }
            // Catches binary values of the wrong size and N, F, V or Q values that are too wide. A
            // C value never fails here, because the resize above has already cut it to the width.
            if (value.size() != width) throw std::invalid_argument("a value of another width");
            row += value;
        }
        bytes += row + flags;
    }
    bytes += '\x1A';
    writeFile(file, bytes);
}

}  // namespace vyr::test
