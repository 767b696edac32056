/*
 * Turns the stored bytes of one field into a runtime value and back, choosing the conversion by
 * the field's type letter. Reading covers more types than writing: encodeField turns the binary
 * types away before it touches the output. Memo fields hold only a block number, so they pass
 * through memoBlock and putMemoBlock instead. For null marks, nullFlagBits assigns bit numbers
 * from the whole field list and nullFlagSet then tests them record by record. Nothing is kept
 * between calls, and the writers fill a buffer of f.len bytes that the caller owns.
 */
#include "dbf/dbf_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "dbf/byte_order.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::dbf {

using runtime::Value;

namespace {
// The plain form every writer stores ("   -1234.56": blanks before, at most
// 15 digits) as an integer scaled by a power of ten: the quotient of the two
// exact values is rounded once, to the same double a full decimal conversion
// gives. False for anything else.
bool readPlainNumber(std::string_view s, double& out) {
    // The index is the count of decimals, which the 15-digit limit below keeps within this table.
    // Integers of up to 15 digits and these powers are all exact in a double, so the division is
    // the only rounding.
    static constexpr double kScale[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = s.data();
    const char* const end = p + s.size();
    // Amounts are mostly blanks before a few digits: eight at a time.
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    // The length test comes first, so memcpy never reads past the end. The eight bytes are equal,
    // so the comparison works in either byte order.
    for (std::uint64_t word; end - p >= 8 && (std::memcpy(&word, p, 8), word == kBlanks);) p += 8;
    while (p < end && *p == ' ') ++p;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    std::uint64_t n = 0;
    const char* const first = p;
    // A character below '0' wraps to a large unsigned value and ends the run. A very long run may
    // wrap n, but the digit count then rejects the result.
    for (; p < end && unsigned(*p - '0') < 10; ++p) n = n * 10 + std::uint64_t(*p - '0');
    int digits = int(p - first), decimals = 0;
    if (p < end && *p == '.') {
        const char* const point = ++p;
        for (; p < end && unsigned(*p - '0') < 10; ++p) n = n * 10 + std::uint64_t(*p - '0');
        decimals = int(p - point);
        digits += decimals;
    }
    // "  -12.50" gives n = 1250 with 4 digits and 2 decimals, hence 1250 / 100 = 12.5, negated. A
    // lone point, trailing blanks or a 16th digit go to the slower path.
    if (p != end || digits == 0 || digits > 15) return false;
    const double v = double(n) / kScale[decimals];
    out = negative ? -v : v;
    return true;
}

// Falls back to from_chars for what the plain form refuses, such as exponents or trailing blanks.
// That function takes no leading '+', so it is removed first. Text after a valid number is ignored
// ("12abc" reads 12); no number at all, or one out of range, reads 0.
double readStoredNumber(std::string_view s) {
    double v = 0;
    if (readPlainNumber(s, v)) return v;
    s = runtime::alltrim(s);
    if (s.empty()) return 0;
    if (s.front() == '+') s.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc()) return 0;
    (void)ptr;
    return v;
}

// Visual FoxPro's binary fields: at least the bytes their type takes, as the
// header check makes sure.
std::uint64_t le64(const char* p) {
    // Each half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

// These letters are the ones fieldFault in dbf_header.cpp refuses for a new table; a type made
// writable has to change in both places.
bool foxProOnly(char type) {
    switch (type) {
        case 'I':
        case 'Y':
        case 'B':
        case 'T':
        case 'V':
        case 'Q':
        case 'G':
        case 'W':
        case 'P':
        case '0':
            return true;
        default:
            return false;
    }
}
}  // namespace

// The numbering runs across the whole table, so the list must be complete and in table order. A
// nullable C, a nullable V and a plain N give null bit 0, then length bit 1 and null bit 2, then
// none. The type 0 field takes no bit itself.
std::vector<NullFlagBits> nullFlagBits(const std::vector<DbfField>& fields) {
    std::vector<NullFlagBits> bits(fields.size());
    int next = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DbfField& f = fields[i];
        if (f.type == '0') continue;
        if (f.type == 'V' || f.type == 'Q') bits[i].lengthBit = next++;
        if (f.flags & kFieldNullable) bits[i].nullBit = next++;
    }
    return bits;
}

bool nullFlagSet(std::string_view flags, int bit) {
    // The negative test is needed: -1 / 8 is 0 in C++, so -1 would pass the size test and shift by
    // a negative amount. Bit 10 is bit 2 of byte 1.
    if (bit < 0 || static_cast<std::size_t>(bit / 8) >= flags.size()) return false;
    return (static_cast<unsigned char>(flags[bit / 8]) >> (bit % 8)) & 1;
}

Value decodeField(const DbfField& f, std::string_view bytes) {
    switch (f.type) {
        case 'I':
            // The signed cast restores negative numbers: four FF bytes read as -1.
            return double(std::int32_t(le32(bytes.data())));
        case 'Y':
            return double(std::int64_t(le64(bytes.data()))) / 1e4;
        case 'B': {
            const std::uint64_t word = le64(bytes.data());
            double v = 0;
            std::memcpy(&v, &word, sizeof v);
            return v;
        }
        case 'T':
            // The Julian day of the date, then the milliseconds of the day.
            return runtime::Date::fromJulian(std::int32_t(le32(bytes.data())));
        case 'N':
        case 'F':
            return readStoredNumber(bytes);
        case 'D':
            return runtime::Date::stod(bytes);
        case 'L': {
            char c = bytes.empty() ? ' ' : bytes[0];
            return c == 'T' || c == 't' || c == 'Y' || c == 'y';
        }
        case 'M':
            // The text lies elsewhere, so a caller has to follow memoBlock to get it.
            return std::string();
        default:
            return std::string(bytes);
    }
}

std::uint32_t memoBlock(const DbfField& f, std::string_view bytes) {
    if (f.len == 4) {
        std::uint32_t n = 0;
        // Goes from the highest byte down: 01 02 00 00 gives 513. The unsigned cast stops a byte
        // of 80 or more from spreading its sign over the upper bits.
        for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(bytes[i]);
        return n;
    }
    std::string_view s = runtime::alltrim(bytes);
    std::uint32_t n = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole trimmed text must be one number that fits 32 bits; anything else counts as no
    // memo.
    if (ec != std::errc() || ptr != s.data() + s.size()) return 0;
    return n;
}

void putMemoBlock(const DbfField& f, char* out, std::uint32_t block) {
    if (f.len == 4) {
        for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((block >> (8 * i)) & 0xFF);
        return;
    }
    // Blanks go in first, so block 0 needs no digits and memoBlock reads it back as 0. Block 42 in
    // ten bytes becomes eight blanks and "42".
    std::memset(out, ' ', f.len);
    if (block == 0) return;
    std::string digits = std::to_string(block);
    if (digits.size() > static_cast<std::size_t>(f.len)) return;
    std::memcpy(out + f.len - digits.size(), digits.data(), digits.size());
}

EncodeResult encodeField(const DbfField& f, const Value& v, char* out) {
    const std::size_t len = static_cast<std::size_t>(f.len);
    // Comes before the nil case, so even nil leaves a read-only field untouched.
    if (foxProOnly(f.type)) return EncodeResult::WrongType;
    if (v.isNil()) {
        std::memset(out, f.type == 'L' ? 'F' : ' ', len);
        return EncodeResult::Ok;
    }
    switch (f.type) {
        case 'N':
        case 'F': {
            if (!v.isNumber()) return EncodeResult::WrongType;
            double x = v.asNumber();
            if (!std::isfinite(x)) return EncodeResult::TooWide;
            // Formatted aside: a number refused leaves the record as it was.
            char text[256];
            // The length test keeps the formatted text within the buffer.
            if (len > sizeof text || !runtime::putStr(text, x, f.len, f.dec))
                return EncodeResult::TooWide;
            std::memcpy(out, text, len);
            return EncodeResult::Ok;
        }
        case 'D': {
            if (!v.isDate()) return EncodeResult::WrongType;
            std::string s = v.asDate().dtos();
            std::memcpy(out, runtime::padr(s, len).data(), len);
            return EncodeResult::Ok;
        }
        case 'L':
            if (!v.isLogical()) return EncodeResult::WrongType;
            std::memset(out, ' ', len);
            out[0] = v.asLogical() ? 'T' : 'F';
            return EncodeResult::Ok;
        case 'M':
            return EncodeResult::WrongType;
        default: {
            if (!v.isString()) return EncodeResult::WrongType;
            // Cut or padded with blanks in place: no copy per stored text.
            const std::string& s = v.asString();
            // "abc" in five bytes gains two blanks, while "abcdef" in four keeps "abcd"; the cut
            // still answers Ok.
            const std::size_t kept = std::min(s.size(), len);
            std::memcpy(out, s.data(), kept);
            std::memset(out + kept, ' ', len - kept);
            return EncodeResult::Ok;
        }
    }
}

// Gives the same kind of value as decodeField for each letter, so a blank record can stand in for
// a stored one.
Value blankValue(const DbfField& f) {
    switch (f.type) {
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
        case 'B':
            return 0.0;
        case 'D':
        case 'T':
            return runtime::Date();
        case 'L':
            return false;
        case 'M':
            return std::string();
        default:
            return std::string(static_cast<std::size_t>(f.len), ' ');
    }
}

}  // namespace vyr::dbf
