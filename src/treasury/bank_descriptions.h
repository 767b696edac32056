#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

class LISTAPAGOS;

// TEXTOREAL: the concept a movement shows: the description of the line its
// AUTOTEXT names, as that description is built, when there is one, else its
// stored TEXTO trimmed at the right. The table is left on the movement.
std::string TEXTOREAL(data::FMOVBANCOS& movements);

// MIRAAUTOLIMPIA: `text` without dashes, blanks, dots and commas, padded or
// cut to `width`.
std::string MIRAAUTOLIMPIA(std::string_view text, std::size_t width);

// The line of `lines` whose description the stored concept is, as the
// company-open pass matches it (blanks, dots, commas and dashes ignored, a
// cut description allowed, the last match winning, so an empty concept
// takes the last line); a line past the 99th never matches; 0 for none.
int automaticTextOf(const LISTAPAGOS& lines, std::string_view stored);

// MIRAAUTOTEXTOBANCOS: AUTOTEXT of every movement from its concept, with the
// built-in templates when `useDefaults`, each changed record written under
// its own lock, inside the wait box "Detectando conceptos automáticos en
// bancos". Answers how many records could not be locked (left as they were).
std::uint32_t MIRAAUTOTEXTOBANCOS(bool useDefaults);

}  // namespace vyr::treasury
