#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vyr::common {

// The singular of a Spanish plural name such as the program gives its
// records ("albaranes", "facturas recibidas", "apuntes del diario"): each
// word up to the first that does not end in "s" (a preposition and what
// follows it stay as they are) loses its plural ending by the regular rules
// ("-es" after r, l, n, d, j, y or z, with the stress mark a word ending in
// "-án", "-én" or "-ón" of more than one syllable takes: "albaranes" ->
// "albarán", "bienes" -> "bien"; "-ces" -> "-z"; else the final "s").
// Windows-1252 text; case is kept.
std::string singularName(std::string_view plural);

// The name as a count of `count` wants it: the singular for exactly one,
// else `plural` itself.
std::string nameForCount(double count, std::string_view plural);

// The count written out with its name as `nameForCount` gives it:
// "1 apunte", "3 apuntes", "0 apuntes".
std::string countedName(std::size_t count, std::string_view plural);

}  // namespace vyr::common
