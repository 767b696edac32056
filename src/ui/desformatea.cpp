/*
 * Turns text as shown or typed in a field back into a value, guided by the field's picture and
 * type. DESFORMATEA upper-cases the picture and hands over to the reader for the type letter;
 * those readers look for capitals, so a direct caller must pass an upper-cased picture. The date
 * functions share the century and epoch settings of runtime::Expression. The yes/no words live in
 * one table for the whole program, which MENSAJENACION reads and changes and DESFORMATEAL
 * consults.
 */
#include "ui/desformatea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "common/number_signs.h"
#include "core/date_names.h"
#include "core/traduce.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace vyr::ui {

using runtime::Date;
using runtime::Value;

namespace {

// Message numbers map to the word table by subtraction: 8193 is "T" at index 0, 8197 is "S" at
// index 4 and 8202 is "SN" at index 9.
constexpr int kFirstWord = 8193;

// The program shows logicals the Spanish way (S/N for yes and no), and true
// and false as T and F, as TRANSFORM does.
std::array<std::string, 10>& words() {
    static std::array<std::string, 10> table = {"T", "F",  "TRUE", "FALSE", "S",
                                                "N", "SI", "NO",   "",      "SN"};
    return table;
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::size_t countOf(std::string_view s, char c) { return std::count(s.begin(), s.end(), c); }

// The template of an upper-cased picture: after the blank that ends the
// functions, trimmed; the whole picture when it has no functions.
std::string_view templateOf(const runtime::Picture& p, std::string_view picture) {
    // The result is a view into `p` or `picture`, so both must outlive it.
    if (!picture.empty() && picture[0] == '@') return runtime::alltrim(p.tmpl);
    return picture;
}

bool isEditPlace(char c) { return std::string_view("ANX9#YL!").find(c) != std::string_view::npos; }

// The digits of a date-shaped figure: the text at the month, day and year
// places of the date form, joined in the order they stand.
Value dateShapedNumber(std::string_view text) {
    // With the century on, "15/03/2024" has its places at 0, 3 and 6 and gives the number
    // 15032024; the separators are never looked at.
    const bool century = runtime::Expression::settings().century;
    const std::string form = century ? "DD/MM/YYYY" : "DD/MM/YY";
    struct Place {
        std::size_t at;
        std::size_t length;
    };
    std::vector<Place> places;
    for (std::string_view key : {std::string_view("MM"), std::string_view("DD"),
                                 std::string_view(century ? "YYYY" : "YY")}) {
        const std::size_t at = form.find(key);
        if (at != std::string::npos) places.push_back({at, key.size()});
    }
    std::sort(places.begin(), places.end(), [](Place a, Place b) { return a.at < b.at; });
    std::string figure;
    // A place that starts beyond the end of a short text is skipped, since substr would throw
    // there.
    for (Place p : places)
        if (p.at < text.size()) figure += text.substr(p.at, p.length);
    return runtime::val(figure);
}

}  // namespace

std::string MENSAJENACION(int n) {
    if (n < kFirstWord || n >= kFirstWord + 10) return {};
    return words()[std::size_t(n - kFirstWord)];
}

void MENSAJENACION(int n, std::string text) {
    // Numbers outside 8193 to 8202 are ignored, as the reading form answers them with an empty
    // text.
    if (n < kFirstWord || n >= kFirstWord + 10) return;
    words()[std::size_t(n - kFirstWord)] = std::move(text);
}

std::string dateText(Date date) { return date.text(runtime::Expression::settings().century); }

Date textDate(std::string_view text) {
    return Date::fromText(text, runtime::Expression::settings().epoch);
}

// Explains why a typed date is refused, or answers an empty text when it is acceptable. It splits
// the text into digit groups, checks them from the general shape down to the length of the month,
// and leaves the final word to textDate.
std::string dateTextError(std::string_view text) {
    const std::string_view shown = runtime::alltrim(text);
    // The day, month and year digits, split where textDate splits them.
    std::array<std::string, 3> parts;
    std::size_t part = 0;
    bool shaped = true;
    for (char c : shown) {
        if (runtime::isDigitChar(c)) {
            // Digits after a third separator are dropped, but `part` goes on counting, so the
            // shape test below still refuses the text.
            if (part < parts.size()) parts[part] += c;
        } else if (c == '/' || c == '-' || c == '.') {
            ++part;
        } else if (c != ' ') {
            shaped = false;
        }
    }
    // A text without digits, such as an empty mask "  /  /    ", counts as no date and is not an
    // error.
    if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
        return {};
    // The limit of four digits also keeps std::stoi below from overflowing.
    shaped =
        shaped && part == 2 &&
        std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return p.size() <= 4; });
    std::string why;
    if (!shaped) {
        why = core::TRADUCE_("La fecha se escribe como día/mes/año");
    } else if (parts[0].empty()) {
        why = core::TRADUCE_("Falta el día");
    } else if (parts[1].empty()) {
        why = core::TRADUCE_("Falta el mes");
    } else if (parts[2].empty()) {
        why = core::TRADUCE_("Falta el año");
    } else if (parts[2].size() != 2 && parts[2].size() != 4) {
        why = core::TRADUCE_("El año ha de tener 2 o 4 cifras");
    } else {
        const int day = std::stoi(parts[0]);
        const int month = std::stoi(parts[1]);
        // A two-digit year in the century window, as textDate takes it.
        const int year = textDate("01/01/" + parts[2]).year();
        // The month is checked first because monthNames and daysInMonth need one from 1 to 12. For
        // 31/04/2024 the first three tests pass, and the last finds that April has 30 days.
        if (month < 1 || month > 12)
            why = core::TRADUCE_("El mes ha de estar entre 1 y 12");
        else if (day < 1 || day > 31)
            why = core::TRADUCE_("El día ha de estar entre 1 y 31");
        else if (year < 1)
            why = core::TRADUCE_("El año ha de estar entre 1 y 9999");
        else if (day > Date::daysInMonth(year, month))
            why = core::_3(core::TRADUCE_("%1 de %2 sólo tiene %3 días"),
                           core::monthNames()[std::size_t(month - 1)], std::to_string(year),
                           std::to_string(Date::daysInMonth(year, month)));
    }
    // Even with no fault found above, the text is accepted only if textDate reads it; otherwise
    // the general message is used.
    if (why.empty() && !textDate(shown).empty()) return {};
    if (why.empty()) why = core::TRADUCE_("La fecha se escribe como día/mes/año");
    return core::_1(core::TRADUCE_("Fecha incorrecta : %1"), shown) + "\r\n" + why;
}

Value DESFORMATEA(std::string_view text, std::string_view picture, std::string_view typeSpec) {
    if (typeSpec.empty()) return {};
    // A "0" after the type letter, as in "N0", makes the field nullable: a text with nothing in it
    // then gives an empty value instead of 0, "" or an empty date.
    const bool nullable = typeSpec.size() == 2 && typeSpec[1] == '0';
    const std::string pic = runtime::upper(picture);
    switch (runtime::upperChar(typeSpec[0])) {
        case 'N':
            return DESFORMATEAN(text, pic, nullable);
        case 'C':
            return DESFORMATEAC(text, pic, nullable);
        case 'L':
            return DESFORMATEAL(text, pic, nullable);
        case 'D':
            return DESFORMATEAD(text, pic, nullable);
        default:
            return {};
    }
}

// Removes the sign marks the picture's functions allow, lines the text up with the template at the
// decimal sign, gathers digits from there and puts the two halves together. The sign is kept apart
// in `negative` and applied once at the end.
Value DESFORMATEAN(std::string_view original, std::string_view picture, bool nullable) {
    std::string_view text = runtime::alltrim(original);
    bool negative = false;
    const runtime::Picture pic = runtime::Picture::parse(picture);
    const std::string_view tmpl = templateOf(pic, picture);
    if (!pic.functions.empty()) {
        // With X, "12 DB" is negative; with a bracket function, "(12)" is; with C, "12 CR" just
        // loses its mark.
        if (pic.has('X') && endsWith(text, "DB")) {
            negative = true;
            text = runtime::alltrim(text.substr(0, text.size() - 2));
        } else if ((pic.has('(') || pic.has(')')) && text.size() >= 2 && text.front() == '(' &&
                   text.back() == ')') {
            negative = true;
            text = runtime::alltrim(text.substr(1, text.size() - 2));
        } else if (pic.has('C') && endsWith(text, "CR")) {
            text = runtime::alltrim(text.substr(0, text.size() - 2));
        }
        // Takes the untrimmed text, because the date places are counted from its first character.
        if (pic.has('D')) return dateShapedNumber(original);
    }
    // Hyphens that belong to the template are not signs: with "99-99", "12-34" stays positive and
    // "-12-34" is negative.
    if (countOf(text, '-') > countOf(tmpl, '-')) negative = true;
    if (tmpl.empty()) {
        // The minus has already been counted in `negative`, so the absolute value keeps it from
        // being applied twice.
        const double n = std::fabs(runtime::val(text));
        return negative ? -n : n;
    }

    const char decimal = common::SEPARADORDECIMAL();
    // A side without a decimal sign counts as having it at its end. For "1.234,56" on "999,999.99"
    // with "," as decimal sign, the points are at 5 and 7, so the template starts at 2 and the "."
    // meets the template's ",", where it is skipped. The walk leaves 1234 and "56", hence 1234.56.
    const std::size_t textPoint = std::min(text.find(decimal), text.size());
    const std::size_t tmplPoint = std::min(tmpl.find('.'), tmpl.size());
    std::size_t ti = 0, mi = 0;
    if (textPoint > tmplPoint)
        ti = textPoint - tmplPoint;
    else
        mi = tmplPoint - textPoint;

    std::string digits;
    std::optional<double> integer;
    bool metDecimal = false;
    for (; mi < tmpl.size() && ti < text.size(); ++mi, ++ti) {
        const char c = text[ti];
        if (!metDecimal && c == decimal) {
            // `integer` stays unset when no digit came before the decimal sign, which lets a
            // nullable field tell a lone sign from a zero.
            if (!digits.empty()) integer = runtime::val(digits);
            digits.clear();
            metDecimal = true;
        } else if (std::string_view("9#$*").find(tmpl[mi]) != std::string_view::npos) {
            if (runtime::isDigitChar(c))
                digits += c;
            else if (c == '-')
                negative = true;
        }
    }
    // Text beyond the template still counts: "1,2345" on "9.99" gathers "23" here, then "45", and
    // gives 1.2345.
    if (ti < text.size()) digits += text.substr(ti);

    double result = 0;
    if (metDecimal) {
        if (digits.empty() && !integer && nullable) return {};
        result = integer.value_or(0);
        if (!digits.empty()) {
            const int places = int(digits.size());
            // Rounding to as many places as were typed removes the binary residue of the division
            // and the sum.
            result = runtime::roundHalfAway(result + runtime::val(digits) / std::pow(10.0, places),
                                            places);
        }
    } else {
        if (digits.empty()) {
            if (nullable) return {};
        } else {
            result = runtime::val(digits);
        }
    }
    return negative ? -result : result;
}

Value DESFORMATEAC(std::string_view text, std::string_view picture, bool nullable) {
    std::string result;
    const runtime::Picture pic = runtime::Picture::parse(picture);
    // With R the template's literals are not part of the stored text, so "12-34" on "@R 99-99"
    // gives "1234". Without R the text is returned as it stands.
    if (!pic.functions.empty() && pic.has('R')) {
        // The template is not trimmed here, so that its positions match those of the text.
        const std::string_view tmpl = pic.tmpl;
        std::size_t i = 0;
        for (; i < tmpl.size() && i < text.size(); ++i)
            if (isEditPlace(tmpl[i])) result += text[i];
        if (i < text.size()) result += text.substr(i);
    } else {
        result = std::string(text);
    }
    if (result.empty() && nullable) return {};
    return result;
}

Value DESFORMATEAL(std::string_view original, std::string_view picture, bool nullable) {
    const std::string_view text = runtime::alltrim(original);
    const runtime::Picture pic = runtime::Picture::parse(picture);
    const bool r = pic.has('R');
    if (text.empty() && nullable) return {};
    const std::string_view tmpl = templateOf(pic, picture);
    std::vector<std::string> trueWords;
    // The "L" place also takes the language's yes letter (the engine accepts
    // the letters of 8202), so the yes word and letter read as true there too.
    if (tmpl.find('L') != std::string_view::npos || pic.has('L'))
        trueWords = {"TRUE", ".T.", "T", "YES", "Y", MENSAJENACION(8199), MENSAJENACION(8197)};
    else
        trueWords = {MENSAJENACION(8195), ".T.", MENSAJENACION(8193), MENSAJENACION(8199),
                     MENSAJENACION(8197)};
    std::string reading;
    // With a template a single character is read, so only one-letter words can match: "Si" on "Y"
    // is read as "S" and is true. Without one, the whole trimmed text has to be one of the words.
    if (!tmpl.empty()) {
        if (r) {
            const std::size_t at = tmpl.find_first_of("YL");
            // With R, a template without a Y or L place, or a text too short to reach it, reads as
            // false.
            if (at == std::string_view::npos || at >= original.size()) return false;
            reading = std::string(1, original[at]);
        } else if (!original.empty()) {
            reading = std::string(1, original[0]);
        }
    } else {
        reading = std::string(text);
    }
    // Only the text is upper-cased, not the word list, so words set through MENSAJENACION match
    // only if they are stored in capitals.
    reading = runtime::upper(reading);
    return std::find(trueWords.begin(), trueWords.end(), reading) != trueWords.end();
}

Value DESFORMATEAD(std::string_view original, std::string_view picture, bool nullable) {
    (void)picture;  // every form this program reads is day/month/year, "@E" included
    const Date date = textDate(runtime::alltrim(original));
    // A nullable field answers an empty value here; any other gets the empty date itself, still as
    // a date.
    if (date.empty() && nullable) return {};
    return date;
}

}  // namespace vyr::ui
