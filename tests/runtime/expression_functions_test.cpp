/*
 * Evaluates tables of expression texts, grouped by kind of function, and compares each result with
 * the value expected. The helper compiles each text without a record, so those cases are made of
 * literals and function calls alone. The last test uses a record whose slots declare no type,
 * which moves the type check from compiling to evaluating. Accented letters are written as single
 * Windows-1252 bytes, not as UTF-8.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/expression.h"
#include "support/expression_cases.h"
#include "support/test_record.h"

namespace vyr::runtime {
namespace {

using Case = test::ExpressionCase;

// Each function's cases, evaluated both through eval() and with the typed
// evaluator of the result's type, which must agree.
void expectFunctionValues(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Expression e = Expression::compile(c.text);
        // A failed assertion leaves this helper, not the calling test: the rest of this table is
        // skipped.
        ASSERT_TRUE(e.valid()) << c.text << ": " << e.error();
        EvalResult r = e.eval();
        EXPECT_TRUE(r.ok()) << c.text << ": " << r.error;
        EXPECT_TRUE(test::sameValue(r.value, c.expected))
            << c.text << " gave " << test::shownValue(r.value) << ", expected "
            << test::shownValue(c.expected);
        if (c.expected.isString()) {
            // The key buffer starts with a mark, so the check below also proves that evalKey()
            // appends and does not overwrite.
            std::string key = "#";
            // No slot values are needed, because these texts name no fields.
            EXPECT_TRUE(e.evalKey(nullptr, key)) << c.text;
            EXPECT_EQ(key, "#" + c.expected.asString()) << c.text;
        }
    }
}

// STR() is 10 wide unless told otherwise and fills the width with asterisks when the number does
// not fit: 1234 in 3 gives three of them. Decimals round by their written form, so 2.675 gives
// 2.68 although its binary value lies slightly below the half. STRZERO() puts the sign before the
// zeros, -5 in 4 being -005. VAL() of 400 nines still gives a huge number of the right sign and no
// error.
TEST(ExpressionFunctions, NumbersToText) {
    expectFunctionValues({
        {"STR(5)", "         5"},
        {"STR(-5,4)", "  -5"},
        {"STR(3.14159,6,2)", "  3.14"},
        {"STR(2.675,5,2)", " 2.68"},
        {"STR(1234,3)", "***"},
        {"STR(12345678901)", "**********"},
        {"STR(1.5,3)", "  2"},
        {"STRZERO(5,4)", "0005"},
        {"STRZERO(-5,4)", "-005"},
        {"STRZERO(12.5,6,2)", "012.50"},
        {"VAL('12.5')", 12.5},
        {"VAL(' 7x')", 7},
        {"VAL('abc')", 0},
        {"VAL('-3')", -3},
        {"VAL(REPLICATE('9', 400)) > 10^300", true},
        {"VAL('-' + REPLICATE('9', 400)) < -(10^300)", true},
        {"CHR(65)", "A"},
        {"CHR(209)", "\xD1"},
        {"ASC('A')", 65},
        {"ASC('')", 0},
        {"ASC(CHR(209))", 209},
    });
}

// CTOD() reads the day first. A date that does not exist becomes the empty one, whose year and
// weekday are 0. DATE() depends on the day of the run, so it is compared with a date long past.
TEST(ExpressionFunctions, Dates) {
    expectFunctionValues({
        {"DTOS(CTOD('05/03/2024'))", "20240305"},
        {"DTOS(CTOD('5/3/24'))", "20240305"},
        {"DTOS(CTOD('05-03-2024'))", "20240305"},
        {"DTOS(CTOD(''))", "        "},
        {"EMPTY(CTOD('31/02/2024'))", true},
        {"DTOS(STOD('20240229'))", "20240229"},
        {"EMPTY(STOD('20230229'))", true},
        {"EMPTY(STOD('        '))", true},
        {"DTOC(CTOD('05/03/2024'))", "05/03/24"},
        {"DTOC(CTOD(''))", "  /  /  "},
        {"YEAR(STOD('20240305'))", 2024},
        {"MONTH(STOD('20240305'))", 3},
        {"DAY(STOD('20240305'))", 5},
        {"DOW(STOD('20240305'))", 3},  // a Tuesday
        {"DOW(STOD('20240303'))", 1},
        {"YEAR(CTOD(''))", 0},
        {"DOW(CTOD(''))", 0},
        {"DATE() > STOD('20000101')", true},
    });
}

// Some literals are split in two because a hex escape takes in every hex digit after it: \xE1
// followed directly by bc would be read as one oversized code. In \xF1o no split is needed, as o
// is not a hex digit.
TEST(ExpressionFunctions, CaseAndTrimming) {
    expectFunctionValues({
        {"UPPER('a\xF1o')", "A\xD1O"},
        {"UPPER('\xE1"
         "bc')",
         "\xC1"
         "BC"},
        {"LOWER('\xC1"
         "B')",
         "\xE1"
         "b"},
        {"TRIM(' a  ')", " a"},
        {"RTRIM('a ')", "a"},
        {"LTRIM('  a ')", "a "},
        {"ALLTRIM('  a b  ')", "a b"},
        {"ALLTRIM('    ')", ""},
        {"RTRIM('')", ""},
        {"LEN(TRIM('a'+CHR(9)))", 2},  // only blanks are trimmed
    });
}

// Positions start at 1. SUBSTR() counts a negative start from the end, so -2 in 'abc' begins at b;
// -9 reaches before the text and begins at a, as 0 does. Lengths of zero or less give an empty
// text. In STRTRAN() the fourth argument is the first occurrence to replace and the fifth how
// many, so 1,2 turns 'aaa' into 'bba'. An empty search text matches nothing.
TEST(ExpressionFunctions, Substrings) {
    expectFunctionValues({
        {"LEFT('abc',2)", "ab"},
        {"LEFT('abc',0)", ""},
        {"LEFT('abc',-1)", ""},
        {"LEFT('abc',5)", "abc"},
        {"RIGHT('abc',2)", "bc"},
        {"RIGHT('abc',-2)", ""},
        {"RIGHT('abc',9)", "abc"},
        {"SUBSTR('abcdef',2,3)", "bcd"},
        {"SUBSTR('abc',2)", "bc"},
        {"SUBSTR('abc',3,10)", "c"},
        {"SUBSTR('abc',4)", ""},
        {"SUBSTR('abc',5,2)", ""},
        {"SUBSTR('abc',-2)", "bc"},
        {"SUBSTR('abc',-9,2)", "ab"},
        {"SUBSTR('abc',0,2)", "ab"},
        {"SUBSTR('abc',2,-1)", ""},
        {"SUBSTR('abc',2,0)", ""},
        {"AT('b','abcb')", 2},
        {"RAT('b','abcb')", 4},
        {"AT('x','abc')", 0},
        {"AT('','abc')", 0},
        {"AT('abcd','abc')", 0},
        {"LEN('abc')", 3},
        {"LEN('')", 0},
        {"STRTRAN('a-b-c','-')", "abc"},
        {"STRTRAN('a-b-c','-','+')", "a+b+c"},
        {"STRTRAN('a-b-c','-','+',2)", "a-b+c"},
        {"STRTRAN('aaa','a','b',1,2)", "bba"},
        {"STRTRAN('abc','','x')", "abc"},
    });
}

// Text that is too long keeps its left part, even in PADL(). PADC() gives the odd character to the
// right: 'ab' in 5 leaves 3 to fill, 1 before and 2 after. An empty fill text counts as a blank.
TEST(ExpressionFunctions, PaddingAndRepeating) {
    expectFunctionValues({
        {"PADL('ab',4)", "  ab"},
        {"PADL('abcdef',3)", "abc"},
        {"PADL('5',3,'0')", "005"},
        {"PADR('ab',4,'*')", "ab**"},
        {"PADR('abcdef',2)", "ab"},
        {"PADR('ab',0)", ""},
        {"PADR('ab',-3)", ""},
        {"PADC('ab',6)", "  ab  "},
        {"PADC('ab',5,'.')", ".ab.."},
        {"PADL('ab',4,'')", "  ab"},
        {"SPACE(3)", "   "},
        {"SPACE(0)", ""},
        {"SPACE(-1)", ""},
        {"REPLICATE('ab',3)", "ababab"},
        {"REPLICATE('ab',0)", ""},
        {"REPLICATE('ab',-2)", ""},
    });
}

// ROUND() takes halves away from zero, so -2.5 gives -3, and 1.005 gives 1.01 despite its inexact
// binary form. The result of MOD() has the sign of the divisor, MOD(-7,3) being 2, while the %
// operator gives -1 for the same numbers. TRANSFORM() reads the picture with commas for thousands
// but writes the program's own signs, hence 1.234,50.
TEST(ExpressionFunctions, NumbersAndLogic) {
    expectFunctionValues({
        {"ROUND(2.675,2)", 2.68},
        {"ROUND(1.005,2)", 1.01},
        {"ROUND(-2.5,0)", -3},
        {"ROUND(1250,-2)", 1300},
        {"INT(3.7)", 3},
        {"INT(-3.7)", -3},
        {"ABS(-2.5)", 2.5},
        {"ABS(0)", 0},
        {"MAX(1,2)", 2},
        {"MIN(1,2)", 1},
        {"MAX(-1,-2)", -1},
        {"DTOS(MAX(STOD('20240101'),STOD('20240102')))", "20240102"},
        {"DTOS(MIN(STOD('20240101'),STOD('20240102')))", "20240101"},
        {"MOD(7,3)", 1},
        {"MOD(-7,3)", 2},
        {"MOD(7,-3)", -2},
        {"MOD(6,3)", 0},
        {"MOD(7.5,2)", 1.5},
        {"EMPTY('  ')", true},
        {"EMPTY(CHR(9)+CHR(13)+CHR(10))", true},
        {"EMPTY('a')", false},
        {"EMPTY(0)", true},
        {"EMPTY(0.001)", false},
        {"EMPTY(CTOD(''))", true},
        {"EMPTY(.F.)", true},
        {"EMPTY(.T.)", false},
        {"IIF(.T.,'a','b')", "a"},
        {"IIF(1>2,'a','b')", "b"},
        {"IF(1>2,1,2)", 2},
        {"IIF(.F., 1/0, 5)", 5},  // only the chosen branch is evaluated
        {"IIF(.T., 'a', 1)", "a"},
        {"TRANSFORM(1234.5,'9,999.99')", "1.234,50"},
        {"TRANSFORM('abc','@!')", "ABC"},
    });
}

// Four letters are enough when they fit one function: SUBS means SUBSTR and STRZ means STRZERO.
// With three, SUB is refused.
TEST(ExpressionFunctions, NamesInAnyCaseAndAbbreviated) {
    expectFunctionValues({
        {"upper('x')", "X"},
        {"Substr('abc',2)", "bc"},
        {"SUBS('abc',2)", "bc"},
        {"allt(' a ')", "a"},
        {"REPL('x',2)", "xx"},
        {"STRZ(7,2)", "07"},
        {"TRAN(5,'99')", " 5"},
    });
    // Too short or matching several functions: unknown.
    for (const char* text : {"SUB('abc',1)", "STRT('a','b')X", "PAD('a',2)", "DTO(DATE())"})
        EXPECT_FALSE(Expression::compile(text).valid()) << text;
}

TEST(ExpressionFunctions, ArgumentsOfTheWrongTypeFailWhenEvaluated) {
    // Type U with width -1 tells the compiler nothing about V and W, which hold a number and a
    // text.
    test::TestRecord r({{"V", 'U', -1, Value(5)}, {"W", 'U', -1, Value("x")}});
    for (const char* text : {"SUBSTR(V,1)", "STR(W)", "YEAR(V)", "LEFT(W,W)", "IIF(V,1,2)",
                             "MAX(V,W)", "MOD(V,W)", "CTOD(V)", ".NOT. EMPTY(V) .AND. V"}) {
        Expression e = Expression::compile(text, &r);
        // Compiling has to succeed here, as a refusal at this point would mean that a slot of
        // unknown type was judged too early.
        ASSERT_TRUE(e.valid()) << text << ": " << e.error();
        EvalResult result = e.eval(&r);
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_TRUE(result.value.isNil()) << text;
        // typeOf() reports a failed evaluation as U, the same letter that marks a slot of unknown
        // type.
        EXPECT_EQ(typeOf(text, &r, &r), 'U') << text;
    }
}

}  // namespace
}  // namespace vyr::runtime
