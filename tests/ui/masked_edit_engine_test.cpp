#include "ui/masked_edit_engine.h"

#include <gtest/gtest.h>

#include "common/number_signs.h"
#include "dbf/fieldspec.h"
#include "program_forms.h"
#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/symbol.h"
#include "ui/desformatea.h"

using vyr::runtime::Date;
using vyr::runtime::Value;
using vyr::ui::MaskedEditEngine;
using Key = MaskedEditEngine::Key;

namespace {

// Keys in a string: plain characters are typed; "<" Left, ">" Right, "^" Home,
// "$" End, "~" Delete, "`" Backspace.
void press(MaskedEditEngine& e, std::string_view keys) {
    for (char c : keys) {
        switch (c) {
            case '<':
                e.keyDown(Key::Left);
                break;
            case '>':
                e.keyDown(Key::Right);
                break;
            case '^':
                e.keyDown(Key::Home);
                break;
            case '$':
                e.keyDown(Key::End);
                break;
            case '~':
                e.keyDown(Key::Delete);
                break;
            case '`':
                e.keyDown(Key::Backspace);
                break;
            default:
                e.character(c);
        }
    }
}

struct Typing {
    const char* name;
    const char* picture;
    Value start;
    int caret;  // where the caret stands before the keys
    const char* keys;
    const char* text;
    int caretAfter;
    Value value;  // after the field commits
    int beeps = 0;
};

void PrintTo(const Typing& t, std::ostream* os) { *os << t.name; }

class MaskedTyping : public ::testing::TestWithParam<Typing> {
    vyr::test::ProgramForms forms_;
};

TEST_P(MaskedTyping, KeysGiveTextCaretAndValue) {
    const Typing& t = GetParam();
    MaskedEditEngine e;
    e.TYPE(t.start.typeLetter());
    e.PICTURE(t.picture);
    e.VALUE__(t.start);
    e.setCaret(t.caret);
    press(e, t.keys);
    EXPECT_EQ(e.text(), t.text);
    EXPECT_EQ(e.caret(), t.caretAfter);
    EXPECT_EQ(e.beeps(), t.beeps);
    e.UPDATE__();
    EXPECT_EQ(e.value(), t.value) << vyr::runtime::Value(e.value()).typeLetter();
}

const Typing kTyping[] = {
    // Amounts enter from the right like on a calculator.
    {"AmountFirstDigit", "999.99", 0.0, 1, "5", "  5,00", 4, 5.0},
    {"AmountSecondDigit", "999.99", 0.0, 1, "53", " 53,00", 4, 53.0},
    {"AmountCommaMovesToDecimals", "999.99", 0.0, 1, "53,7", " 53,70", 6, 53.7},
    // The thousands sign is typed as an amount is written and changes nothing.
    {"AmountWithThousandsSign", "99,999,999,999.99", 0.0, 1, "1.760,00", "         1.760,00", 18,
     1760.0},
    {"AmountWithoutThousandsSign", "99,999,999,999.99", 0.0, 1, "1760,00", "         1.760,00", 18,
     1760.0},
    {"AmountWithoutDecimals", "99,999,999,999.99", 0.0, 1, "1760", "         1.760,00", 15, 1760.0},
    {"AmountPointAmongIntegersTaken", "999.99", 0.0, 1, "53.7", "537,00", 5, 537.0},
    {"ThousandsSignInDecimalsRefused", "999.99", 0.0, 1, "1,5.", "  1,50", 6, 1.5, 1},
    {"IntegerWithThousandsSign", "999,999", 0.0, 1, "12.345", " 12.345", 8, 12345.0},
    {"FullIntegerPartGoesOnInDecimals", "999.99", 0.0, 1, "1234", "123,40", 6, 123.4},
    {"GroupingSignAppears", "999,999.99", 0.0, 1, "1234", "  1.234,00", 8, 1234.0},
    {"IntegerKeepsCaretAtEnd", "999", 0.0, 1, "12", " 12", 4, 12.0},
    {"IntegerFullRefusesMore", "999", 0.0, 1, "1234", "123", 4, 123.0, 1},
    {"LetterRefusedInNumber", "999.99", 0.0, 1, "a", "  0,00", 1, 0.0, 1},
    // A number without decimal places refuses the decimal sign and the
    // digits after it: never 15 for "1,5" nor 176.000 for "1.760,00".
    {"NoDecimalsRefusesCommaAndItsDigits", "99,999,999", 0.0, 1, "1,5", "         1", 11, 1.0, 2},
    {"NoDecimalsAmountKeepsItsUnits", "99,999,999", 0.0, 1, "1.760,00", "     1.760", 11, 1760.0,
     3},
    {"NoDecimalsPlainTemplate", "#####", 0.0, 1, "1,5", "    1", 6, 1.0, 2},
    {"NoDecimalsDigitsAgainAfterAMove", "99,999,999", 0.0, 1, "1,$5", "        15", 11, 15.0, 1},
    {"TwoDecimalsTakesTheComma", "99,999,999.99", 0.0, 1, "1,5", "         1,50", 13, 1.5},
    {"TwoDecimalsAmount", "99,999,999.99", 0.0, 1, "1.760,00", "     1.760,00", 14, 1760.0},
    // Deleting closes gaps the calculator way.
    {"BackspaceClosesFromLeft", "999,999.99", 1234.0, 8, "`", "    123,00", 8, 123.0},
    {"BackspaceEmptiesTheLastDigit", "999", 5.0, 4, "`", "  0", 4, 0.0},
    {"DeleteInDecimalsShiftsLeft", "999.99", 12.34, 5, "~", " 12,40", 5, 12.4},
    {"BackspaceAtStartRefused", "999", 0.0, 1, "`", "  0", 3, 0.0, 1},
    // The sign stands before the first digit.
    {"MinusBeforeNumber", "999,999.99", 1234.56, 1, "-", " -1.234,56", 1, -1234.56},
    {"MinusTwiceRemovesIt", "999,999.99", 1234.56, 1, "--", "  1.234,56", 1, 1234.56},
    {"PlusRemovesMinus", "999,999.99", -1234.56, 1, "+", "  1.234,56", 1, 1234.56},
    {"PlusOnPositiveChangesNothing", "999.99", 12.5, 1, "+", " 12,50", 1, 12.5},
    {"MinusWithoutRoomNotPlaced", "999.99", 123.45, 1, "-", "123,45", 1, 123.45},
    {"MinusTravelsWithDigits", "999.99", 0.0, 1, "-5", " -5,00", 4, -5.0},
    // A minus before a lone zero waits for the first digit, wherever the
    // caret stands; a digit with no place left for the sign is refused.
    {"MinusOnZeroTwoDigits", "99", 0.0, 1, "-3", "-3", 3, -3.0},
    {"MinusOnZeroTwoDigitsCaretAtEnd", "99", 0.0, 3, "-3", "-3", 3, -3.0},
    {"MinusOnZeroThreeDigits", "999", 0.0, 1, "-12", "-12", 4, -12.0},
    {"MinusLeavesNoPlaceForADigit", "99", 0.0, 1, "-12", "-1", 3, -1.0, 1},
    {"MinusOnZeroWithGrouping", "99,999", 0.0, 1, "-3", "    -3", 7, -3.0},
    // Navigation keeps the caret off the blank area of a number.
    {"HomeGoesToNumber", "999,999.99", 12.0, 10, "^", "     12,00", 6, 12.0},
    {"EndAfterLastPlace", "999.99", 12.0, 1, "$", " 12,00", 7, 12.0},
    {"RightStopsAtPointThenDecimals", "999.99", 12.0, 3, ">>", " 12,00", 5, 12.0},
    {"LeftStopsAtPointThenDigits", "999.99", 12.0, 5, "<<", " 12,00", 3, 12.0},
    {"LeftSkipsGroupingSign", "999,999.99", 1234.0, 5, "<", "  1.234,00", 3, 1234.0},
    // Texts.
    {"UpperPlace", "!!!!", Value("    "), 1, "ab", "AB  ", 3, Value("AB  ")},
    {"LetterPlaceRefusesDigit", "AAA", Value("   "), 1, "a1b", "ab ", 3, Value("ab "), 1},
    {"LiteralSkipped", "99-99", Value("     "), 1, "1234", "12-34", 6, Value("12-34")},
    {"DeleteShiftsText", "XXXXX", Value("abcde"), 2, "~", "acde ", 2, Value("acde ")},
    {"BackspaceOverLiteral", "XX-XX", Value("ab-cd"), 4, "`", "ac-d ", 2, Value("ac-d ")},
    // A logical place takes the yes letter of the language as true.
    {"LogicalYesLetter", "L", Value(false), 1, "S", "S", 2, Value(true)},
    // Dates: digits overwrite, literals are skipped.
    {"DateTyped", "", Date(), 1, "17122026", "17/12/2026", 11, Date::fromYmd(2026, 12, 17)},
    {"DateKeyMonthClamps", "", Date::fromYmd(2026, 1, 31), 1, "m", "28/02/2026", 1,
     Date::fromYmd(2026, 2, 28)},
    {"DateKeyYearBackFromLeapDay", "", Date::fromYmd(2028, 2, 29), 1, "A", "28/02/2027", 1,
     Date::fromYmd(2027, 2, 28)},
    {"DateKeyDays", "", Date::fromYmd(2026, 12, 31), 1, "d+-", "01/01/2027", 1,
     Date::fromYmd(2027, 1, 1)},
    {"DateBlankEmpties", "", Date::fromYmd(2026, 5, 5), 1, " ", "  /  /    ", 1, Date()},
};

INSTANTIATE_TEST_SUITE_P(Engine, MaskedTyping, ::testing::ValuesIn(kTyping));

// The amounts of a company with two decimals.
constexpr const char* kAmount = "99,999,999,999.99";

// A click puts the caret where it lands (0-based, as the line edit reports
// it) and the keys are typed from there: a place of the template takes what
// fits it, a literal refuses every key, and past the text nothing fits.
struct Click {
    const char* name;
    const char* picture;
    Value start;
    int at;
    const char* keys;
    const char* text;
    Value value;
    int beeps = 0;
};

void PrintTo(const Click& c, std::ostream* os) { *os << c.name; }

class MaskedClick : public ::testing::TestWithParam<Click> {
    vyr::test::ProgramForms forms_;
};

TEST_P(MaskedClick, TypingStartsWhereTheClickFell) {
    const Click& c = GetParam();
    MaskedEditEngine e;
    e.TYPE(c.start.typeLetter());
    e.PICTURE(c.picture);
    e.VALUE__(c.start);
    e.baseMoved(c.at, c.at, c.at);
    press(e, c.keys);
    EXPECT_EQ(e.text(), c.text);
    EXPECT_EQ(e.beeps(), c.beeps);
    e.UPDATE__();
    EXPECT_EQ(e.value(), c.value);
}

const Click kClicks[] = {
    {"EmptyDateOnASeparator", "", Date(), 5, "18032025", "  /  /    ", Date(), 8},
    {"EmptyDateInTheMonth", "", Date(), 4, "18032025", "  / 1/8032", Date(), 3},
    {"DateOverwrittenInTheMonth", "", Date::fromYmd(2025, 3, 18), 3, "04", "18/04/2025",
     Date::fromYmd(2025, 4, 18)},
    {"DateOnASeparator", "", Date::fromYmd(2025, 3, 18), 2, "04", "18/03/2025",
     Date::fromYmd(2025, 3, 18), 2},
    {"ZeroAmountInItsBlanks", "999,999.99", 0.0, 2, "1760", "  1.760,00", 1760.0},
    // On the units of 0,00 the first digit overwrites them and the caret
    // goes on into the decimals.
    {"ZeroAmountOnItsUnits", "999,999.99", 0.0, 6, "1760", "      1,76", 1.76, 1},
    {"AmountOnAThousandsSign", "999,999.99", 1760.0, 3, "5", "  1.760,00", 1760.0, 1},
    {"AmountOverwrittenInTheDecimals", "999,999.99", 1760.0, 8, "5", "  1.760,50", 1760.5},
    {"TextOnALiteral", "XX-XXXX", Value("ab-1234"), 2, "9", "ab-1234", Value("ab-1234"), 1},
    {"TextTypedAfterItsTail", "XXXXX", Value("abc  "), 4, "d", "abc d", Value("abc d")},
    {"TextOverwrittenWhereClicked", "XXXXX", Value("abcde"), 1, "x", "axcde", Value("axcde")},
    // An empty text field clicked among its blanks or after them starts at
    // its first place: the text typed is stored whole, not after the blanks
    // and cut.
    {"EmptyTextClickedInItsMiddle", "XXXXX", Value("     "), 3, "abcd", "abcd ", Value("abcd ")},
    {"EmptyTextClickedAfterItsBlanks", "XXXXX", Value("     "), 5, "abcd", "abcd ", Value("abcd ")},
    // An amount with something in it ("             3,00"): left of the
    // number typing overwrites its first digit and goes on in the decimals;
    // at the decimal sign the digits enter the integer part from the right;
    // in the decimals they overwrite them, and what finds no place left is
    // refused.
    {"AmountClickedInItsBlanks", kAmount, 3.0, 5, "3000", "             3,00", 3.0, 1},
    {"AmountClickedBeforeItsFirstDigit", kAmount, 3.0, 13, "3000", "             3,00", 3.0, 1},
    {"AmountClickedAtItsDecimalSign", kAmount, 3.0, 14, "3000", "        33.000,00", 33000.0},
    {"AmountClickedInItsFirstDecimal", kAmount, 3.0, 15, "3000", "             3,30", 3.3, 2},
    {"AmountClickedBetweenItsDecimals", kAmount, 3.0, 16, "3000", "             3,03", 3.03, 3},
    {"AmountClickedAtItsEnd", kAmount, 3.0, 17, "3000", "             3,00", 3.0, 4},
};

INSTANTIATE_TEST_SUITE_P(Engine, MaskedClick, ::testing::ValuesIn(kClicks));

// Typed over a selected amount, the keys give what they give in an empty
// field, the sign included: a selection from the first figure to the end (as
// a person drags over "0,00") or the whole text (as Tab selects it). A sign
// left outside the selection stays, and the minus key then removes it.
struct OverSelection {
    const char* name;
    double start;
    enum { FirstFigure, Sign, Whole } from;  // where the selection starts; it ends at the end
    const char* keys;
    const char* text;
    double value;
};

void PrintTo(const OverSelection& t, std::ostream* os) { *os << t.name; }

class MaskedOverSelection : public ::testing::TestWithParam<OverSelection> {
    vyr::test::ProgramForms forms_;
};

TEST_P(MaskedOverSelection, TypesAsIntoAnEmptyField) {
    const OverSelection& t = GetParam();
    MaskedEditEngine e;
    e.TYPE('N');
    e.PICTURE(kAmount);
    e.VALUE__(t.start);
    const int end = int(e.text().size());
    const std::size_t from = t.from == OverSelection::FirstFigure
                                 ? e.text().find_first_of("0123456789")
                             : t.from == OverSelection::Sign ? e.text().find('-')
                                                             : 0;
    e.select(int(from), end);
    press(e, t.keys);
    EXPECT_EQ(e.text(), t.text);
    EXPECT_EQ(e.beeps(), 0);
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(t.value));

    MaskedEditEngine empty;
    empty.TYPE('N');
    empty.PICTURE(kAmount);
    empty.VALUE__(0.0);
    empty.setCaret(1);
    press(empty, t.keys);
    empty.UPDATE__();
    if (t.start == 0) {
        EXPECT_EQ(empty.value(), e.value()) << "typed into an empty field";
    }
}

const OverSelection kOverSelection[] = {
    {"MinusThenDigits", 0.0, OverSelection::FirstFigure, "-484", "          -484,00", -484.0},
    {"MinusThenDigitsAndDecimals", 0.0, OverSelection::FirstFigure, "-484,00", "          -484,00",
     -484.0},
    {"MinusThenThousands", 0.0, OverSelection::FirstFigure, "-1543,36", "        -1.543,36",
     -1543.36},
    {"DigitsThenMinus", 0.0, OverSelection::FirstFigure, "484-", "          -484,00", -484.0},
    {"BackspaceFirst", 0.0, OverSelection::FirstFigure, "`-484", "          -484,00", -484.0},
    {"DigitsAlone", 0.0, OverSelection::FirstFigure, "484", "           484,00", 484.0},
    {"MinusThenDecimalsOnly", 0.0, OverSelection::FirstFigure, "-,5", "             -,50", -0.5},
    {"WholeTextMinusThenDigits", 0.0, OverSelection::Whole, "-484", "          -484,00", -484.0},
    {"WholeAmountMinusThenDigits", 1234.56, OverSelection::Whole, "-7", "            -7,00", -7.0},
    {"NegativeWithItsSignTyped", -12.34, OverSelection::Sign, "5", "             5,00", 5.0},
    // "-484,00" has its minus on a grouping place.
    {"NegativeWholeTyped", -484.0, OverSelection::Whole, "1210", "         1.210,00", 1210.0},
    {"NegativeWholeTypedNegative", -484.0, OverSelection::Whole, "-1210", "        -1.210,00",
     -1210.0},
    {"NegativeWholeDeleted", -484.0, OverSelection::Whole, "~", "              ,00", 0.0},
    {"NegativeWithItsSignTypedNegative", -12.34, OverSelection::Sign, "-56", "           -56,00",
     -56.0},
    {"NegativeFiguresOnlyKeepTheSign", -12.34, OverSelection::FirstFigure, "56",
     "           -56,00", -56.0},
    {"NegativeFiguresOnlyMinusRemovesIt", -12.34, OverSelection::FirstFigure, "-56",
     "            56,00", 56.0},
};

INSTANTIATE_TEST_SUITE_P(Engine, MaskedOverSelection, ::testing::ValuesIn(kOverSelection));

// What a person types in an empty date field, whether the program shows
// dates with the century or without: the text typed, the refused keys (a
// "/" fits no place of the template), and the date the field commits and
// then shows.
struct DateTyping {
    const char* name;
    const char* keys;
    const char* typed;
    int beeps;
    Date value;
    const char* shown;
};

void PrintTo(const DateTyping& t, std::ostream* os) { *os << t.name; }

class MaskedDateTyping : public ::testing::TestWithParam<std::tuple<bool, DateTyping>> {};

TEST_P(MaskedDateTyping, KeepsTheTypedCentury) {
    const auto& [century, t] = GetParam();
    vyr::test::ProgramForms forms(century);
    MaskedEditEngine e;
    e.TYPE('D');
    e.PICTURE("");
    e.VALUE__(Date());
    e.setCaret(1);
    press(e, t.keys);
    EXPECT_EQ(e.text(), t.typed);
    EXPECT_EQ(e.beeps(), t.beeps);
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(t.value));
    EXPECT_EQ(e.text(), t.shown);
}

const DateTyping kDateTyping[] = {
    {"FourDigitYear", "01/01/2025", "01/01/2025", 2, Date::fromYmd(2025, 1, 1), "01/01/2025"},
    {"DigitsOnly", "31032025", "31/03/2025", 0, Date::fromYmd(2025, 3, 31), "31/03/2025"},
    {"TwoDigitYear", "17/12/26", "17/12/26  ", 2, Date::fromYmd(2026, 12, 17), "17/12/2026"},
    // The day and month take two digits each: "1/2/2025" is 12/20/25, no
    // date, which commits as the empty date.
    {"ShortDayAndMonth", "1/2/2025", "12/20/25  ", 2, Date(), "  /  /    "},
    {"CenturyOutsideTheWindow", "31/12/1925", "31/12/1925", 2, Date::fromYmd(1925, 12, 31),
     "31/12/1925"},
};

INSTANTIATE_TEST_SUITE_P(Engine, MaskedDateTyping,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kDateTyping)),
                         [](const ::testing::TestParamInfo<MaskedDateTyping::ParamType>& info) {
                             return std::string(std::get<1>(info.param).name) +
                                    (std::get<0>(info.param) ? "WithCentury" : "WithoutCentury");
                         });

// An unreadable date commits as the empty date and shows it; a dialog still
// learns why what was typed names no date, until the field is edited again.
TEST(MaskedEngineDates, AnUnreadableDateShowsTheEmptyDateAndStillTellsWhy) {
    vyr::test::ProgramForms forms(false);
    MaskedEditEngine e;
    e.TYPE('D');
    e.PICTURE("");
    e.VALUE__(Date::fromYmd(2025, 1, 1));
    e.select(0, 10);
    press(e, "31/02/25");
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(Date()));
    EXPECT_TRUE(e.VALUECHANGED());
    EXPECT_EQ(e.text(), "  /  /    ");
    EXPECT_EQ(e.dateError(), vyr::ui::dateTextError("31/02/25"));
    EXPECT_FALSE(e.dateError().empty());
    e.UPDATE__();
    EXPECT_FALSE(e.dateError().empty()) << "a commit without an edit keeps the refusal";

    e.select(0, 10);
    press(e, "280225");
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(Date::fromYmd(2025, 2, 28)));
    EXPECT_EQ(e.text(), "28/02/2025");
    EXPECT_TRUE(e.dateError().empty());
}

class MaskedEngine : public ::testing::Test {
    vyr::test::ProgramForms forms_;
};

TEST_F(MaskedEngine, DateKeysStartFromTodayOnAnEmptyDate) {
    for (char key : {'+', 'd', '-', 'D', '*'}) {
        MaskedEditEngine e;
        e.TYPE('D');
        e.PICTURE("");
        e.VALUE__(Date());
        const Date before = Date::today();
        e.character(key);
        const Date after = Date::today();
        EXPECT_TRUE(e.value() == Value(before) || e.value() == Value(after)) << key;
    }
}

TEST_F(MaskedEngine, PicturesSetTemplateAndFunctions) {
    MaskedEditEngine upperOnly;
    upperOnly.PICTURE("@!");
    EXPECT_EQ(upperOnly.templateText(), "");
    EXPECT_TRUE(upperOnly.function('!'));

    MaskedEditEngine european;
    european.TYPE('N');
    european.PICTURE("@E 999,999.99");
    EXPECT_EQ(european.templateText(), "999,999.99");
    EXPECT_TRUE(european.function('E'));
    EXPECT_FALSE(european.function('!'));
    EXPECT_EQ(european.DECIMALPOS(), 8);
    european.VALUE__(1234.5);
    EXPECT_EQ(european.text(), "  1.234,50");

    MaskedEditEngine date;
    date.TYPE('D');
    EXPECT_EQ(date.PICTURE("XXXXXXXX"), "@D");
    EXPECT_EQ(date.templateText(), "99/99/9999");
    EXPECT_EQ(date.DECIMALPOS(), 0);

    MaskedEditEngine integer;
    integer.TYPE('N');
    integer.PICTURE("99999");
    EXPECT_EQ(integer.DECIMALPOS(), 6);
}

TEST_F(MaskedEngine, EditPositionsBeyondTheTemplate) {
    MaskedEditEngine e;
    e.PICTURE("-XX-");
    EXPECT_EQ(e.NEXTEDITPOS(1), 2);
    EXPECT_EQ(e.NEXTEDITPOS(4), 4);  // none left: its own argument
    EXPECT_EQ(e.NEXTEDITPOS(9), 9);
    EXPECT_EQ(e.PREVEDITPOS(4), 3);
    EXPECT_EQ(e.PREVEDITPOS(1), 0);
}

TEST_F(MaskedEngine, FieldDescriptionGivesDefaultTemplateAndEmptyValue) {
    MaskedEditEngine e;
    e.FIELDSPEC(
        vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("IMPORTE")), 'N', 12, 2));
    EXPECT_EQ(e.TYPE(), 'N');
    EXPECT_EQ(e.templateText(), "#########.##");
    EXPECT_EQ(e.value(), Value(0.0));
    EXPECT_FALSE(e.MODIFIED());

    MaskedEditEngine d;
    d.FIELDSPEC(vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("D8")), 'D', 8, 0));
    EXPECT_EQ(d.PICTURE(), "@D");
    EXPECT_EQ(d.text(), "  /  /    ");
}

TEST_F(MaskedEngine, ShortTextIsPaddedAndNilShowsTheEmptyText) {
    MaskedEditEngine e;
    e.PICTURE("XXXXXX");
    e.USUALVALUE(Value("abc"));
    EXPECT_EQ(e.text(), "abc   ");

    // An empty number shows its template's literals; what is typed into it
    // reads back as typed, with the caret at the start or the whole text
    // selected.
    const struct {
        const char* keys;
        bool selected;
        double value;
    } typed[] = {{"12,5", false, 12.5},
                 {"1760", false, 1760.0},
                 {",5", false, 0.5},
                 {"12,5", true, 12.5},
                 {"-3", false, -3.0}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.keys);
        MaskedEditEngine n;
        n.TYPE('N');
        n.PICTURE("999,999.99");
        n.USUALVALUE(Value());
        EXPECT_EQ(n.text(), "   ,   .  ");
        if (t.selected)
            n.select(0, 10);
        else
            n.setCaret(1);
        press(n, t.keys);
        EXPECT_EQ(n.beeps(), 0);
        n.UPDATE__();
        EXPECT_EQ(n.value(), Value(t.value));
    }
}

// A zero set as shown text stays shown under "@Z"; set as the field's text
// it is blanked like any formatted zero.
TEST_F(MaskedEngine, AZeroShownAsSetUnderTheBlankWhenZeroPicture) {
    const struct {
        const char* picture;
        const char* set;
        const char* shown;
        const char* asText;  // the same text through TEXTVALUE
    } cases[] = {
        {"@Z 999", "0", "  0", "   "},
        {"@Z 999", "12", " 12", " 12"},
        {"@Z 999", "", "   ", "   "},
        {"999", "0", "  0", "  0"},
    };
    for (const auto& c : cases) {
        MaskedEditEngine shown;
        shown.TYPE('N');
        shown.PICTURE(c.picture);
        shown.showText(c.set);
        EXPECT_EQ(shown.text(), c.shown) << c.picture << " " << c.set;
        EXPECT_EQ(shown.value(), Value(vyr::runtime::val(c.set))) << c.picture << " " << c.set;
        EXPECT_FALSE(shown.MODIFIED());
        shown.UPDATE__();  // leaving the field unchanged
        EXPECT_EQ(shown.text(), c.shown) << c.picture << " " << c.set;

        MaskedEditEngine text;
        text.TYPE('N');
        text.PICTURE(c.picture);
        text.TEXTVALUE(c.set);
        EXPECT_EQ(text.text(), c.asText) << c.picture << " " << c.set;
    }
}

TEST_F(MaskedEngine, SelectionAcrossThePointClearsIntegersAndZeroesDecimals) {
    MaskedEditEngine e;
    e.TYPE('N');
    e.PICTURE("999,999.99");
    e.VALUE__(1234.56);
    e.select(0, 9);  // "  1.234,5" of "  1.234,56"
    e.keyDown(Key::Delete);
    EXPECT_EQ(e.text(), "       ,06");
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(0.06));
}

TEST_F(MaskedEngine, TypingOverASelectionReplacesIt) {
    MaskedEditEngine e;
    e.PICTURE("XXXXX");
    e.VALUE__(Value("abcde"));
    e.focusIn();
    EXPECT_EQ(e.selectedText(), "abcde");
    e.character('z');
    EXPECT_EQ(e.text(), "z    ");
}

TEST_F(MaskedEngine, EnteringTheFieldSelectsThroughTheLastCharacterTyped) {
    struct Case {
        char type;
        const char* picture;
        Value value;
        bool browser;
        bool selectedBefore;
        int selectionEnd;  // -1: nothing selected
    };
    const Case cases[] = {
        {'C', "XXXXX", Value("ab"), false, false, 2},
        {'C', "XXXXX", Value("ab"), true, true, 2},
        {'C', "XXXXX", Value("ab"), true, false, -1},
        {'D', "", Value(Date()), false, false, 10},
        {'D', "", Value(Date()), true, true, 6},
        {'D', "", Value(Date::fromYmd(2025, 3, 9)), true, true, 10},
        {'N', "999.99", Value(5.0), false, false, -1},
    };
    for (const Case& c : cases) {
        MaskedEditEngine e;
        e.TYPE(c.type);
        e.PICTURE(c.picture);
        e.CONBROWSER(c.browser);
        e.VALUE__(c.value);
        e.select(0, 0);
        if (c.selectedBefore) e.select(0, 1);
        e.focusIn();
        const std::string what =
            std::string(1, c.type) + " \"" + e.text() + "\" browser " + std::to_string(c.browser);
        if (c.selectionEnd < 0) {
            EXPECT_EQ(e.selectionStart(), e.selectionEnd()) << what;
        } else {
            EXPECT_EQ(e.selectionStart(), 0) << what;
            EXPECT_EQ(e.selectionEnd(), c.selectionEnd) << what;
        }
    }
}

TEST_F(MaskedEngine, InsertModeShiftsTheRestRight) {
    MaskedEditEngine e;
    e.PICTURE("XXXXX");
    e.setOverwriteMode(0);
    e.VALUE__(Value("abc"));
    e.setCaret(1);
    e.character('z');
    EXPECT_EQ(e.text(), "zabc ");
    EXPECT_EQ(e.caret(), 2);
}

TEST_F(MaskedEngine, CutAndPaste) {
    MaskedEditEngine e;
    e.PICTURE("XXXXX");
    e.VALUE__(Value("abcde"));
    e.select(1, 3);
    EXPECT_EQ(e.CUT(), std::optional<std::string>("bc"));
    EXPECT_EQ(e.text(), "ade  ");
    EXPECT_FALSE(e.CUT().has_value());

    MaskedEditEngine n;
    n.TYPE('N');
    n.PICTURE("999,999.99");
    n.VALUE__(0.0);
    n.setCaret(1);
    n.PASTE("1234,5");
    n.UPDATE__();
    EXPECT_EQ(n.value(), Value(1234.5));
}

// Pasted text meets the same refusal as typed text, and a sign typed over a
// selection leaves it, and the digits after the sign, refused.
TEST_F(MaskedEngine, NumberWithoutDecimalsRefusesAPastedDecimalPart) {
    MaskedEditEngine e;
    e.TYPE('N');
    e.PICTURE("99,999,999");
    e.VALUE__(0.0);
    e.setCaret(1);
    e.PASTE("1,5");
    EXPECT_EQ(e.beeps(), 2);
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(1.0));

    e.VALUE__(34.0);
    e.select(0, int(e.text().size()));
    e.character(',');
    EXPECT_EQ(e.beeps(), 3);
    EXPECT_TRUE(e.hasSelection());
    EXPECT_EQ(e.text(), "        34");
    e.character('7');  // ",7" is no whole number either
    EXPECT_EQ(e.text(), "        34");
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(34.0));
}

TEST_F(MaskedEngine, UndoRestoresTheTextBeforeTheLastChange) {
    MaskedEditEngine e;
    e.PICTURE("XXX");
    e.VALUE__(Value("abc"));
    e.setCaret(1);
    e.character('z');
    e.undo();
    EXPECT_EQ(e.text(), "abc");
}

}  // namespace

namespace {

TEST(MaskedEngineSigns, PointAsDecimalSignGroupsWithCommas) {
    vyr::test::ProgramForms forms;
    vyr::common::setDecimalSign('.');
    MaskedEditEngine e;
    e.TYPE('N');
    e.PICTURE("999,999.99");
    e.VALUE__(0.0);
    e.setCaret(1);
    press(e, "1234.5");
    EXPECT_EQ(e.text(), "  1,234.50");
    press(e, "``");  // the decimal, then the last integer digit
    EXPECT_EQ(e.text(), "    123.00");
    e.UPDATE__();
    EXPECT_EQ(e.value(), Value(123.0));
}

// A number handed to the field as text, as the calculator hands its result
// ("12,5", the program's decimal sign) or as the field itself writes one
// back (the point): both read as the number they show.
TEST(MaskedEngineSigns, ANumberTextIsReadWithTheDecimalSignItIsWrittenWith) {
    struct Case {
        char sign;
        const char* text;
        double value;
        const char* shown;
    };
    for (const Case& c :
         {Case{',', "12,5", 12.5, "     12,50"}, Case{',', "12.50", 12.5, "     12,50"},
          Case{',', "1.234,5", 1234.5, "  1.234,50"}, Case{',', "-7", -7, "     -7,00"},
          Case{'.', "12.5", 12.5, "     12.50"}}) {
        vyr::test::ProgramForms forms;
        vyr::common::setDecimalSign(c.sign);
        MaskedEditEngine e;
        e.TYPE('N');
        e.PICTURE("999,999.99");
        e.TEXTVALUE(c.text);
        EXPECT_EQ(e.value(), Value(c.value)) << c.text;
        EXPECT_EQ(e.text(), c.shown) << c.text;
    }
}

TEST(MaskedEngineSigns, GridEditorTextUsesThePointForDecimals) {
    vyr::test::ProgramForms forms;
    MaskedEditEngine e;
    e.TYPE('N');
    e.PICTURE("999,999.99");
    e.CONBROWSER(true);
    e.TEXTVALUE("1.234,5");
    EXPECT_EQ(e.value(), Value(1234.5));
    EXPECT_EQ(e.text(), "  1.234,50");
}

}  // namespace
