/*
 * Converts text between Windows-1252, OEM 850 and UTF-8 without ever failing: what has no
 * counterpart, or is malformed, comes out as "?". The UTF-8 conversions go one character at a time
 * through its Unicode code point. The OEM conversions replace byte for byte, from two 256-entry
 * tables derived once from the same code-point mapping, so the length of the text stays the same.
 */
#include "runtime/codepage.h"

#include <array>
#include <cstdint>

namespace vyr::runtime {

namespace {

// Windows-1252 0x80-0x9F; the unassigned bytes keep their own number.
constexpr char16_t kW1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// OEM 850 0x80-0xFF, with the euro sign at 0xD5 as code page 858 (850 with
// the euro) has it: DOS programs write it there since the euro, and the
// dotless i it replaces has no place in Windows-1252 anyway.
constexpr char16_t kOem850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x20AC, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Both directions come from the one 850 table, by way of Unicode. OEM 0xA4 is U+00F1, so
// toW1252[0xA4] is 0xF1 and fromW1252[0xF1] becomes 0xA4.
struct OemTables {
    std::array<unsigned char, 256> toW1252{}, fromW1252{};
    OemTables() {
        for (int b = 0; b < 256; ++b) {
            char32_t u = b < 0x80 ? char32_t(b) : kOem850High[b - 0x80];
            toW1252[b] = static_cast<unsigned char>(w1252OfUnicode(u));
            // This fill must be finished before the inverse is written: in a single loop, the
            // entry set at 0xF1 by byte 0xA4 would be wiped when b reached 0xF1.
            fromW1252[b] = '?';
        }
        // Inverse of the lossless part; "?" stays where 850 has no letter.
        for (int b = 0; b < 256; ++b) {
            unsigned char w = toW1252[b];
            // Bytes without a counterpart also read "?" here. Without the test the last of them,
            // 0xFE, would take the entry of the real question mark.
            if (w != '?' || b == '?') fromW1252[w] = static_cast<unsigned char>(b);
        }
    }
};

const OemTables& oemTables() {
    static const OemTables t;
    return t;
}

std::string mapBytes(std::string_view s, const std::array<unsigned char, 256>& table) {
    std::string r(s);
    // The cast to unsigned char is needed where char is signed: a byte from 0x80 up would
    // otherwise index before the table.
    for (char& c : r) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return r;
}

// Three bytes are enough, as the code points come from unicodeOfW1252 and lie below 0x10000.
// U+20AC gives E2 82 AC.
void appendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Decodes one UTF-8 character at s[i] and moves i past it. A malformed,
// truncated, overlong or surrogate sequence gives kBad and consumes one byte,
// so each bad byte becomes one "?".
constexpr char32_t kBad = 0xFFFFFFFF;
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t u;
    char32_t min;
    // min is the lowest code point that needs this length; a smaller result is an overlong form,
    // such as C0 80 for zero.
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1, u = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, u = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, u = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return kBad;
    }
    // The bytes left include the lead byte, so extra + 1 are needed. E2 82 at the end of the text
    // fails here, and 82 then fails alone: two "?".
    if (s.size() - i <= std::size_t(extra)) {
        ++i;
        return kBad;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh:
        // C3 41 gives "?A".
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kBad;
        }
        u = (u << 6) | (b & 0x3F);
    }
    if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
        ++i;
        return kBad;
    }
    i += extra + 1;
    return u;
}

}  // namespace

char32_t unicodeOfW1252(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 0x80 && b < 0xA0 ? kW1252High[b - 0x80] : char32_t(b);
}

char w1252OfUnicode(char32_t u, char fallback) {
    // In these ranges byte and code point are the same number. U+0080 to U+009F go to the search,
    // which finds just the five unassigned ones.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int k = 0; k < 32; ++k)
        if (kW1252High[k] == u) return static_cast<char>(0x80 + k);
    return fallback;
}

std::string toUtf8(std::string_view w1252Text) {
    std::string out;
    out.reserve(w1252Text.size());
    for (char c : w1252Text) appendUtf8(out, unicodeOfW1252(c));
    return out;
}

std::string w1252(std::string_view utf8Text) {
    std::string out;
    out.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        char32_t u = decodeUtf8(utf8Text, i);
        // A well-formed character outside Windows-1252 gives one "?" however many bytes it took,
        // so the result is never longer than the input.
        out += u == kBad ? '?' : w1252OfUnicode(u);
    }
    return out;
}

std::string oem850ToW1252(std::string_view oem) { return mapBytes(oem, oemTables().toW1252); }
std::string w1252ToOem850(std::string_view w1252Text) {
    return mapBytes(w1252Text, oemTables().fromW1252);
}

}  // namespace vyr::runtime
