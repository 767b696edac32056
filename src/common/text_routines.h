#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// Small routines over Windows-1252 texts. A blank is the space (code 32); a
// text of blanks only counts as empty. None of them shows anything or throws.

// The text without leading and trailing blanks, every inner run of blanks
// reduced to one blank.
std::string CPEINA(std::string_view text);

// Writes `text` as the whole content of the file (a stored path, "\" or "/"
// separated, looked up without regard to case; created, or emptied when it
// exists). True when every byte was written and the file exists afterwards.
bool JMEMOWRITE(std::string_view file, std::string_view text);

// The first line of a memo (up to its first CR or LF), without trailing
// blanks.
std::string firstMemoLine(std::string_view text);

// First character upper case, all the others lower case (Windows-1252 case
// mapping).
std::string PRIMERAMAYUSCULA(std::string_view text);

// The text trimmed of blanks, its first character upper case, the others
// unchanged.
std::string PRIMERAMAYUSCULA1(std::string_view text);

// The pieces between separators, empty pieces included ("a,,b," gives a, "",
// b, ""). An empty or blank text gives no pieces. A separator of several
// characters is cut whole; an empty separator gives the text as one piece.
std::vector<std::string> ADIVPALABRAS(std::string_view text, std::string_view separator);

// The text split at `separator1`; each piece that is not empty is split
// again at `separator2`. Empty pieces are left out ("a||b" gives {{a}, {b}}).
std::vector<std::vector<std::string>> ADIVPALABRAS2(std::string_view text,
                                                    std::string_view separator1,
                                                    std::string_view separator2);

// The lines of the text word-wrapped to `width` characters: words longer than
// the width are cut into pieces of the width. The fit test counts one blank
// before every word, so a word of exactly `width` characters starts a line of
// its own. A width below 1 is taken as 1.
std::vector<std::string> ADIVBLOQUES(std::string_view text, int width);

// The text up to its first carriage return, cut to at most 80 characters.
std::string PRIMERALINEA(std::string_view text);

// The five drawn-rule patterns (em dashes 0x97, blanks and middle dots 0xB7),
// the same array at every call.
const std::vector<std::string>& ALINEASGRAFICAS();

// A 4-character reference code of the number, right-aligned with leading
// blanks; four blanks for n <= 0. The digits run over the 36 symbols "0"-"9",
// "A"-"Z" in bijective numbering, so every n from 1 to 1,727,604 has its own
// code and codes of equal width sort as their numbers. Larger numbers keep
// the last four symbols.
std::string NUMEROC4(long long n);

// True when every character is a digit 0-9; true for the empty text.
bool ESSOLONUMEROS(std::string_view text);

// The text upper-cased, keeping only the letters A-Z and the digits 0-9
// (blanks, signs and accented letters go).
std::string SOLONUMLETRAS(std::string_view text);

// The text with each pair of blanks made one blank (two passes), then keeping
// only the letters A-Z and a-z, the digits and blanks.
std::string SOLONUMLETRASESPACIOS(std::string_view text);

// The successor of a 3-character order code: the last two characters run
// blank, 0-9, A-Z and wrap to blank with a carry; the first steps by
// character code. "ZZZ" is the last code and its own successor. A shorter
// code is padded on the right with blanks first.
std::string C3MAS(std::string_view code);

}  // namespace vyr::common
