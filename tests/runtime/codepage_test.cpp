/*
 * Checks the conversions between Windows-1252, UTF-8 and OEM code page 850, partly against tables
 * written out by hand and partly against Python's own codecs. For the Python comparisons, a string
 * of all 256 byte values goes through the conversion, and its hex form must equal what a short
 * script prints. The OEM tests take w1252 as their yardstick, so a fault there can make them fail
 * too.
 */
#include "runtime/codepage.h"

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace vyr::runtime {
namespace {

// The byte at index b has the value b, so callers can use a byte value as a position. The string
// begins with a NUL and must be passed as std::string, not as a C string.
std::string allBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// What Debian's Python prints running `script`, without the final line end.
std::string pythonOutput(const std::string& script) {
    std::string output;
    EXPECT_EQ(test::runPython(script, {}, output), 0) << output;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

std::string hexOf(std::string_view s) {
    static const char digits[] = "0123456789abcdef";
    std::string h;
    // The unsigned type matters: as a signed char, 0xD1 would be negative and c >> 4 would index
    // before the table. Here it gives 13 and 1, so "d1".
    for (unsigned char c : s) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

TEST(CodePage, EveryWindows1252ByteRoundTripsThroughUtf8) {
    const std::string bytes = allBytes();
    EXPECT_EQ(w1252(toUtf8(bytes)), bytes);
}

TEST(CodePage, Utf8OfWindows1252MatchesPython) {
    // Python leaves the five unassigned bytes undecoded; they stand for the
    // control characters of the same number.
    const char* program =
        "print(''.join(bytes([b]).decode('cp1252', errors='ignore') or chr(b) "
        "for b in range(256)).encode('utf-8').hex())";
    EXPECT_EQ(hexOf(toUtf8(allBytes())), pythonOutput(program));
}

TEST(CodePage, Utf8ToWindows1252) {
    // Malformed input yields one question mark per rejected byte, so the surrogate's three bytes
    // give three, while a well-formed four-byte character gives just one. After a bad lead byte,
    // decoding resumes at the next byte, which is why "(" survives.
    struct Case {
        const char* utf8;
        const char* expected;
    } cases[] = {
        {"AÑO", "A\xD1O"},
        {"€ 12,50", "\x80 12,50"},
        {"año·mes", "a\xF1o\xB7mes"},
        {"“quoted” – ok…", "\x93quoted\x94 \x96 ok\x85"},
        {"Šœžÿ", "\x8A\x9C\x9E\xFF"},
        {"日本", "??"},
        {"\xF0\x9F\x98\x80!", "?!"},  // outside the basic plane
        {"\xC2\x80", "?"},            // U+0080 has no Windows-1252 byte
        {"\xC2\x81", "\x81"},         // the unassigned bytes come back
        {"a\xC3", "a?"},              // truncated
        {"\xC3(", "?("},              // bad continuation
        {"\xC0\xAF", "??"},           // overlong "/"
        {"\xED\xA0\x80", "???"},      // surrogate
        {"\xFF\xFE", "??"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(w1252(c.utf8), c.expected) << c.utf8;
}

TEST(CodePage, SingleCharacters) {
    EXPECT_EQ(unicodeOfW1252('\x80'), U'\u20AC');
    EXPECT_EQ(unicodeOfW1252('\xB7'), U'\u00B7');
    EXPECT_EQ(unicodeOfW1252('\x8D'), U'\u008D');
    EXPECT_EQ(w1252OfUnicode(U'\u2122'), '\x99');
    EXPECT_EQ(w1252OfUnicode(U'\u4E00', '_'), '_');
}

TEST(CodePage, Oem850SpanishLetters) {
    struct Case {
        const char* oem;
        const char* utf8;
    } cases[] = {
        {"\xA4", "ñ"}, {"\xA5", "Ñ"}, {"\xA0", "á"}, {"\x82", "é"}, {"\xA1", "í"},
        {"\xA2", "ó"}, {"\xA3", "ú"}, {"\x81", "ü"}, {"\x9A", "Ü"}, {"\x87", "ç"},
        {"\x80", "Ç"}, {"\xA6", "ª"}, {"\xA7", "º"}, {"\xA8", "¿"}, {"\xAD", "¡"},
        {"\x9F", "ƒ"}, {"\xFA", "·"}, {"\xD5", "€"},  // where code page 858 has it
    };
    // For 0xA4, both sides of the first check are 0xF1 (ñ), and the second check must lead back to
    // 0xA4.
    for (const auto& c : cases) {
        EXPECT_EQ(oem850ToW1252(c.oem), w1252(c.utf8)) << c.utf8;
        EXPECT_EQ(w1252ToOem850(w1252(c.utf8)), c.oem) << c.utf8;
    }
}

TEST(CodePage, Oem850SignsWithoutCounterpartBecomeQuestionMarks) {
    EXPECT_EQ(oem850ToW1252("\xB3\xC4\xDB\xF2\xFE"), "?????");  // │ ─ █ ‗ ■
    EXPECT_EQ(w1252ToOem850("\x8A\x99\x85"), "???");            // Š ™ …
    EXPECT_EQ(w1252ToOem850("?"), "?");
    EXPECT_EQ(oem850ToW1252("Plain ASCII 123"), "Plain ASCII 123");
}

// Python's code page 858 is 850 with the euro where DOS programs write it.
TEST(CodePage, Oem850TablesMatchPython) {
    const char* toW1252 =
        "print(b''.join(bytes([b]).decode('cp858').encode('cp1252', errors='replace') "
        "for b in range(256)).hex())";
    const char* fromW1252 =
        "print(b''.join((bytes([b]).decode('cp1252', errors='ignore') or '\\ufffd')"
        ".encode('cp858', errors='replace') for b in range(256)).hex())";
    const std::string bytes = allBytes();
    EXPECT_EQ(hexOf(oem850ToW1252(bytes)), pythonOutput(toW1252));
    EXPECT_EQ(hexOf(w1252ToOem850(bytes)), pythonOutput(fromW1252));
}

TEST(CodePage, Oem850RoundTripsWhereBothPagesHaveTheSign) {
    const std::string bytes = allBytes();
    const std::string w = oem850ToW1252(bytes);
    for (int b = 0; b < 256; ++b) {
        // A question mark means the sign was lost, except at 63, where it is the character itself.
        if (w[b] != '?' || b == '?') {
            EXPECT_EQ(w1252ToOem850(w.substr(b, 1)), bytes.substr(b, 1)) << b;
        }
    }
}

}  // namespace
}  // namespace vyr::runtime
