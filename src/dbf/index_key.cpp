#include "dbf/index_key.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/text.h"

namespace vyr::dbf {

namespace {

std::string encodeNumber(double d) {
    if (d == 0) d = 0;  // -0 and +0 must give the same key
    std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    // Positive numbers: set the sign bit so they sort above negatives.
    // Negative numbers: invert every bit so larger magnitudes sort lower.
    bits = (bits & 0x8000000000000000ull) ? ~bits : (bits | 0x8000000000000000ull);
    std::string key(8, '\0');
    for (int i = 7; i >= 0; --i) {
        key[i] = char(bits & 0xFF);
        bits >>= 8;
    }
    return key;
}

}  // namespace

std::string encodeKey(const runtime::Value& v, char keyType, int keyLength) {
    switch (keyType) {
        case 'N':
            return encodeNumber(v.asNumber());
        case 'D':
            return encodeNumber(double(v.asDate().julian()));
        default:
            return runtime::padr(v.asString(), keyLength < 0 ? 0 : std::size_t(keyLength));
    }
}

double decodeNumericKey(std::string_view key) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i)
        bits = (bits << 8) | (i < key.size() ? std::uint8_t(key[i]) : 0);
    bits = (bits & 0x8000000000000000ull) ? (bits & ~0x8000000000000000ull) : ~bits;
    return std::bit_cast<double>(bits);
}

}  // namespace vyr::dbf
