#pragma once

// Integers stored in the table, memo and index files: little-endian in the
// table and most of the index, big-endian in the memo file and in index keys.

#include <cstdint>

namespace vyr::dbf {

inline std::uint32_t le16(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8;
}

inline std::uint32_t le32(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}

inline std::uint32_t be32(const char* p) {
    return std::uint32_t(std::uint8_t(p[3])) | std::uint32_t(std::uint8_t(p[2])) << 8 |
           std::uint32_t(std::uint8_t(p[1])) << 16 | std::uint32_t(std::uint8_t(p[0])) << 24;
}

inline void putLe16(char* p, std::uint32_t v) {
    p[0] = char(v & 0xFF);
    p[1] = char((v >> 8) & 0xFF);
}

inline void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

inline void putBe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * (3 - i))) & 0xFF);
}

}  // namespace vyr::dbf
