#pragma once

#include <cstdint>
#include <string>

// Little-endian fields of the records of the ZIP format, and entry names.
namespace vyr::maintenance::zipbytes {

inline std::uint16_t word(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t dword(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
inline void putWord(unsigned char* p, std::uint16_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
inline void putDword(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// An entry name as the program shows it: every "/" made "\\".
inline std::string backslashes(std::string text) {
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

constexpr std::uint32_t kLocalHeader = 0x04034B50;
constexpr std::uint32_t kCentralHeader = 0x02014B50;
constexpr std::uint32_t kEndOfCentral = 0x06054B50;
constexpr std::uint32_t kSpanMarker = 0x08074B50;

}  // namespace vyr::maintenance::zipbytes
