#pragma once

#include <string>
#include <string_view>

namespace vyr::runtime {

// Text routines over Windows-1252 byte strings.

// Upper and lower case by the Windows-1252 table (ñ -> Ñ, á -> Á, ÿ -> Ÿ).
char upperChar(char c);
char lowerChar(char c);
std::string upper(std::string_view s);
std::string lower(std::string_view s);

// Blank for trimming and emptiness: space, tab, CR, LF.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// True when the text holds only blanks (or nothing): "blanks only counts as empty".
bool isBlankText(std::string_view s);
// RTRIM/TRIM drop trailing spaces only, LTRIM leading spaces, ALLTRIM both
// (xBase trims spaces; tabs and line ends stay).
std::string_view rtrim(std::string_view s);
std::string_view ltrim(std::string_view s);
std::string_view alltrim(std::string_view s);

// PADR/PADL/PADC to width n with the fill byte (cutting when longer).
std::string padr(std::string_view s, std::size_t n, char fill = ' ');
std::string padl(std::string_view s, std::size_t n, char fill = ' ');
std::string padc(std::string_view s, std::size_t n, char fill = ' ');

}  // namespace vyr::runtime
