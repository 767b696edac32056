#pragma once

#include <string>
#include <string_view>

namespace vyr::runtime {

// Code-page conversions at the edges of the program. Inside, text is
// Windows-1252 bytes.
//
// Windows-1252 <-> Unicode follows Windows' table (0x80 is U+20AC "€", 0x83
// is U+0192...); the five bytes Windows leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same number (U+0081...),
// so every byte survives a trip through UTF-8 and back.

// The Unicode code point of a Windows-1252 byte.
char32_t unicodeOfW1252(char c);
// The Windows-1252 byte of a code point, or `fallback` when it has none.
char w1252OfUnicode(char32_t u, char fallback = '?');

// Windows-1252 text as UTF-8.
std::string toUtf8(std::string_view w1252Text);
// UTF-8 text as Windows-1252: a character with no Windows-1252 byte, and each
// byte of a malformed sequence, becomes "?". Used for UTF-8 input and for the
// few non-ASCII literals of the sources, converted once:
//     static const std::string kYear = w1252("AÑO");
std::string w1252(std::string_view utf8Text);

// OEM code page 850 (DOS Latin-1) <-> Windows-1252, with "€" at 0xD5 as
// code page 858 (850 with the euro) has it and DOS programs write it. Every
// letter and sign the two pages share converts both ways without loss (ñ Ñ á
// é í ó ú ü Ü ç, £, ª, º, ¿, ¡, €, ...). A byte with no counterpart (the
// box-drawing and shade signs and ‗ ■ of 850; the 0x80-0x9F signs of 1252
// other than € and ƒ) becomes "?". Bytes below 0x80 are the same in both.
std::string oem850ToW1252(std::string_view oem);
std::string w1252ToOem850(std::string_view w1252Text);

}  // namespace vyr::runtime
