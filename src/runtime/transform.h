#pragma once

#include <string>
#include <string_view>

#include "runtime/numbers.h"
#include "runtime/value.h"

namespace vyr::runtime {

// How pictures show numbers and dates: the program's signs and date form,
// never the process locale.
struct TransformOptions {
    NumberSigns signs;
    bool century = false;  // dates as dd/mm/yyyy instead of dd/mm/yy
};

// xBase TRANSFORM(): a value shown through a picture "@functions template"
// (the functions, when present, end at the first blank).
//
// Numbers: as formatNumber() shows them.
// Texts: "@!" upper-cases the whole text (Windows-1252 table). In the template
//   9 # A N X L Y copy one character and ! copies it upper-cased; any other
//   character is a literal that takes the place of the character under it, or
//   with "@R" is inserted between them. Characters beyond the template are
//   cut; template places beyond the text are blanks. No template: the text
//   itself.
// Dates: the date text (dd/mm/yy, or dd/mm/yyyy with `century`; blanks and
//   slashes for the empty date); a template is applied to that text as to a
//   text.
// Logicals: "S"/"N" when the template holds Y or S (yes/no, shown the Spanish
//   way), "T"/"F" when it holds L or T or has no template.
// Symbols show their name; nil, arrays, objects and blocks show "".
std::string transform(const Value& value, std::string_view picture,
                      const TransformOptions& options = {});

}  // namespace vyr::runtime
