#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::ui {

// Reading a formatted field text back into a value, guided by the field's
// picture ("@functions template") and type letter. Pure: it reads only its
// arguments, the program's decimal sign and the program's date form.
//
// `typeSpec` is a type letter, optionally followed by "0" for a nullable field
// (an empty text then gives nil instead of the type's empty value). The first
// letter, in any case, chooses the reader; any other letter gives nil.
//
// Numbers: "@X" with a trailing "DB" and "@(" with surrounding parentheses read
// negative, "@C" drops a trailing "CR"; "@D" reads the digits at the day, month
// and year places of the date form as one figure. More "-" in the text than in
// the template makes the number negative. Without a template the text is read
// as VAL() reads it (absolute value); with one, text and template are aligned
// on their decimal points and the digits at the template's 9 # $ * places are
// gathered. Unreadable text gives 0.
// Texts: with "@R" the characters at the template's literal places are
// dropped; otherwise the text comes back unchanged.
// Logicals: with a template only the first character counts; true for the true
// words ("T", "TRUE", ".T.", yes letter and word).
// Dates: the program's date form ("@E" reads day/month/year as well); an
// unreadable text gives the empty date.
runtime::Value DESFORMATEA(std::string_view text, std::string_view picture,
                           std::string_view typeSpec);

runtime::Value DESFORMATEAN(std::string_view text, std::string_view picture, bool nullable);
runtime::Value DESFORMATEAC(std::string_view text, std::string_view picture, bool nullable);
runtime::Value DESFORMATEAL(std::string_view text, std::string_view picture, bool nullable);
runtime::Value DESFORMATEAD(std::string_view text, std::string_view picture, bool nullable);

// The language words of logicals, numbers 8193 to 8202: 8193 true letter,
// 8194 false letter, 8195 true word, 8196 false word, 8197 yes letter, 8198
// no letter, 8199 yes word, 8200 no word, 8202 the yes and no letters. Any
// other number gives "". With `text`, the slot is replaced by it.
std::string MENSAJENACION(int n);
void MENSAJENACION(int n, std::string text);

// A date as the program shows it (dd/mm/yyyy or dd/mm/yy) and a text read in
// that form (the empty date when it names no day).
std::string dateText(runtime::Date date);
runtime::Date textDate(std::string_view text);
// Why a day/month/year text names no day, for the user: "Fecha incorrecta :"
// with the text, then on a new line what is missing or out of range (the
// day, the month, a year of other than two or four digits, a day the month
// does not have). Empty when the text names a day or holds no digit at all
// (an empty date, which each caller judges).
std::string dateTextError(std::string_view text);

}  // namespace vyr::ui
