#pragma once

#include <limits>
#include <string>
#include <string_view>

namespace vyr::runtime {

// Text routines over Windows-1252 byte strings.

// Upper and lower case by the Windows-1252 table (ñ -> Ñ, á -> Á, ÿ -> Ÿ).
char upperChar(char c);
char lowerChar(char c);
std::string upper(std::string_view s);
// The text as a person's search compares it: upper-cased by the Windows-1252
// table and the accented letters taken for their base letter ("Papelería
// Martínez" gives "PAPELERIA MARTINEZ", "Ñ" gives "N").
std::string searchFold(std::string_view s);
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

// Character classes over Windows-1252: digits are 0-9 only; letters are the
// ASCII letters and the accented and other letters of the page (ñ, Á, ç, ß,
// Š, ƒ, ª, º...).
bool isDigitChar(char c);
bool isAlphaChar(char c);
bool isUpperChar(char c);
bool isLowerChar(char c);

// Equality and order ignoring case by the Windows-1252 table ("año" equals
// "AÑO"); the order is that of the upper-cased bytes.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
int compareIgnoreCase(std::string_view a, std::string_view b);

// The xBase substring routines. Positions are 1-based; results that are views
// point into the argument.
//
// AT/RAT: position of the first/last occurrence of `needle` in `haystack`, 0
// when absent or when `needle` is empty.
std::size_t at(std::string_view needle, std::string_view haystack);
std::size_t rat(std::string_view needle, std::string_view haystack);
// SUBSTR: from `start` for `count` bytes (to the end when count is omitted).
// Start 0 is taken as 1; a negative start counts from the end (-1 is the last
// byte; further back than the start clamps to it); a start beyond the end or
// a count <= 0 gives "".
inline constexpr long long kAll = std::numeric_limits<long long>::max();
std::string_view substr(std::string_view s, long long start, long long count = kAll);
// LEFT/RIGHT: the first/last n bytes; "" for n <= 0, the whole text when n is
// longer than it.
std::string_view left(std::string_view s, long long n);
std::string_view right(std::string_view s, long long n);
// REPLICATE and SPACE; "" for n <= 0. A result too long to hold throws
// std::length_error (or std::bad_alloc when memory runs out).
std::string replicate(std::string_view s, long long n);
std::string space(long long n);
// STRTRAN: replaces occurrences of `search` by `replacement`, starting with
// occurrence number `first` (1-based) and replacing at most `count` of them
// (all when count is omitted, none when it is <= 0). An empty `search` changes nothing.
std::string strtran(std::string_view s, std::string_view search, std::string_view replacement = {},
                    long long first = 1, long long count = kAll);
// STUFF: deletes `remove` bytes at `start` (1-based, 0 taken as 1) and
// inserts `insert` there; a start beyond the end appends.
std::string stuff(std::string_view s, long long start, long long remove, std::string_view insert);

}  // namespace vyr::runtime
