/*
 * Runs two tables of cases: typed text turned back into a value, and the message that explains why
 * a typed date names no day. In the first, a picture and a type code decide how the text is read.
 * In the second, an empty reason means that no message is expected. Both fixtures hold a
 * ProgramForms object that lives as long as the case, so the calls run while it exists.
 */
#include "ui/desformatea.h"

#include <gtest/gtest.h>

#include "common/number_signs.h"
#include "program_forms.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/text.h"

using vyr::runtime::Date;
using vyr::runtime::Value;
using vyr::ui::DESFORMATEA;

namespace {

// One case. A 0 after the type letter marks a value that may be empty: empty text with a picture
// gives 0 for N but nil for N0.
struct Reading {
    const char* name;
    const char* text;
    const char* picture;
    const char* type;
    Value expected;
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const Reading& r, std::ostream* os) { *os << r.name; }

class TextToValue : public ::testing::TestWithParam<Reading> {
    vyr::test::ProgramForms forms_;
};

TEST_P(TextToValue, ReadsTheValue) {
    const Reading& r = GetParam();
    EXPECT_EQ(DESFORMATEA(r.text, r.picture, r.type), r.expected);
}

// The picture decides what a character means. In 12-34 with 99-99 the minus belongs to the
// template and the result is 1234; in 12-,50 with 999.99 it is a sign and gives -12.5. Typed
// amounts use the decimal comma although pictures are written with a point.
const Reading kReadings[] = {
    {"GroupedAmount", "1.234,56", "999,999.99", "N", 1234.56},
    {"ParenthesesNegative", "(12,50)", "@( 999.99", "N", -12.5},
    {"DebitNegative", "12,50DB", "@X 999.99", "N", -12.5},
    {"CreditPositive", "12,50CR", "@C 999.99", "N", 12.5},
    {"MinusAnywhere", "  12-,50", "999.99", "N", -12.5},
    {"MinusOfTemplateNotNegative", "12-34", "99-99", "N", 1234.0},
    {"IntegerEndsAtAppendedSign", "  123,", "999", "N", 123.0},
    {"EmptyNullableWithTemplate", "", "999.99", "N0", Value()},
    {"EmptyWithTemplate", "", "999.99", "N", 0.0},
    {"EmptyNullableWithoutTemplate", "", "", "N0", 0.0},
    {"NoTemplateReadsLikeVal", " 12.5 ", "", "N", 12.5},
    {"Unreadable", "abc", "999.99", "N", 0.0},
    {"TextUnchanged", "ab  ", "XXXX", "C", Value("ab  ")},
    {"TextWithoutInsertedLiterals", "12-34", "@R 99-99", "C", Value("1234")},
    {"EmptyNullableText", "", "", "C0", Value()},
    {"LogicalTrueLetter", "t", "L", "L", true},
    {"LogicalYesLetter", "y", "L", "L", true},
    {"LogicalOther", "N", "L", "L", false},
    {"LogicalSpanishYes", "S", "Y", "L", true},
    // The "L" place takes the yes letter of the language, which must then read
    // as true.
    {"LogicalTemplateYesLetter", "S", "L", "L", true},
    {"DateOfProgramForm", "31/12/2026", "@D", "D", Date::fromYmd(2026, 12, 31)},
    {"EuropeanDate", "31/12/2026", "@E", "D", Date::fromYmd(2026, 12, 31)},
    {"UnreadableDate", "31/02/2026", "@D", "D", Date()},
    {"EmptyNullableDate", "  /  /    ", "@D", "D0", Value()},
    {"UnknownType", "1", "", "X", Value()},
};

INSTANTIATE_TEST_SUITE_P(Desformatea, TextToValue, ::testing::ValuesIn(kReadings));

}  // namespace

namespace {

// Why a typed date names no day: the text, then what is wrong with it.
struct DateFault {
    const char* text;
    const char* why;  // empty when the text names a day or none at all
};

// The quotes make leading and trailing blanks visible, which matter in several cases.
void PrintTo(const DateFault& f, std::ostream* os) { *os << '"' << f.text << '"'; }

class DateTextFaults : public ::testing::TestWithParam<DateFault> {
    vyr::test::ProgramForms forms_{false};
};

TEST_P(DateTextFaults, NameWhatIsWrong) {
    const DateFault& f = GetParam();
    // The heading shows the text without outer blanks. The reason is converted because its
    // accented letters are compared in the code page, not as written here.
    const std::string expected =
        *f.why ? "Fecha incorrecta : " + std::string(vyr::runtime::alltrim(f.text)) + "\r\n" +
                     vyr::runtime::w1252(f.why)
               : std::string();
    EXPECT_EQ(vyr::ui::dateTextError(f.text), expected);
}

// Only one fault is named per text: 45/13/2025 is wrong in day and month, and the month is
// reported. A two-digit year appears expanded, 25 as 2025. 2100 is no leap year, being divisible
// by 100 but not by 400, so its February has 28 days.
const DateFault kDateFaults[] = {
    {"01/01/2025", ""},
    {"01/01/25  ", ""},
    {"29/02/2024", ""},
    {"  /  /    ", ""},
    {"", ""},
    {"31/02/25  ", "Febrero de 2025 sólo tiene 28 días"},
    {"29/02/2100", "Febrero de 2100 sólo tiene 28 días"},
    {"31/04/2025", "Abril de 2025 sólo tiene 30 días"},
    {"45/13/2025", "El mes ha de estar entre 1 y 12"},
    {"45/12/2025", "El día ha de estar entre 1 y 31"},
    {"00/12/2025", "El día ha de estar entre 1 y 31"},
    {"  /12/2025", "Falta el día"},
    {"01/  /2025", "Falta el mes"},
    {"01/01/    ", "Falta el año"},
    {"01/01/202 ", "El año ha de tener 2 o 4 cifras"},
    {"01/01/2   ", "El año ha de tener 2 o 4 cifras"},
    {"01/01/0000", "El año ha de estar entre 1 y 9999"},
    {"1 de enero", "La fecha se escribe como día/mes/año"},
};

INSTANTIATE_TEST_SUITE_P(Dates, DateTextFaults, ::testing::ValuesIn(kDateFaults));

}  // namespace
