/*
 * Exercises the expression language from end to end: operators, comparison rules, error texts,
 * name lookup, constant folding and settings. Texts are compiled against a record acting as scope,
 * which supplies names, types and widths, and evaluated against a record acting as values; most
 * tests use one record for both. A failure can therefore appear at either stage, and the tests fix
 * which stage it belongs to. Errors come back as a nil value with a message, not as exceptions.
 * The settings test changes shared defaults and has to restore them.
 */
#include "runtime/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/dates.h"
#include "support/expression_cases.h"
#include "support/test_record.h"

namespace vyr::runtime {
namespace {

using test::TestRecord;

using Case = test::ExpressionCase;

// Without a record the texts may use literals and functions but no field names.
void expectValues(const std::vector<Case>& cases, const TestRecord* record = nullptr) {
    for (const Case& c : cases) {
        Expression e = Expression::compile(c.text, record);
        // Stops this table at the first text that does not compile, since evaluating it would only
        // repeat the error.
        ASSERT_TRUE(e.valid()) << c.text << ": " << e.error();
        EvalResult r = e.eval(record);
        EXPECT_TRUE(r.ok()) << c.text << ": " << r.error;
        EXPECT_TRUE(test::sameValue(r.value, c.expected))
            << c.text << " gave " << test::shownValue(r.value) << ", expected "
            << test::shownValue(c.expected);
    }
}

using vyr::test::ymd;

// The fields of a journal-like record, of every type.
TestRecord journal() {
    // Builds a fresh record on each call, so a test may change values with set() or add slots
    // without touching another test. V is the slot without a declared type, which the tests of
    // late type checks depend on.
    return TestRecord({
        {"TIPO", 'C', 1, Value("A")},
        {"NUMERO", 'N', 8, Value(42)},
        {"FECHA", 'D', 8, Value(ymd(2024, 3, 5))},
        {"PAGADO", 'L', 1, Value(true)},
        {"NOTAS", 'M', 10, Value("memo text")},
        {"CUENTA", 'C', 12, Value("4300001     ")},
        {"TIPONUM", 'C', 1, Value("E")},
        {"CNUMERO", 'N', 9, Value(1234)},
        {"IMPORTE", 'N', 12, Value(-15.5)},
        {"V", 'U', -1, Value("free")},
    });
}

TEST(ExpressionOperators, PrecedenceAndArithmetic) {
    // Operators of equal rank group from the left, so 2^3^2 is 8^2=64 and 10-4-3 is 3. The
    // remainder keeps the sign of the left side: -7%3 is -1. Negation binds looser than a
    // comparison, so .NOT. 1=2 negates the whole comparison, and .AND. binds tighter than .OR.
    expectValues({
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"10-4-3", 3},
        {"7/2", 3.5},
        {"2^3^2", 64},  // left to right, as xBase
        {"2**3", 8},
        {"-2^2", 4},  // the sign binds tighter than the power
        {"2*-3", -6},
        {"+5", 5},
        {"--5", 5},
        {"7%3", 1},
        {"-7%3", -1},
        {".5+1", 1.5},
        {"1.25*4", 5},
        {"2+3=5", true},
        {"1+1>1*1", true},
        {".NOT. 1=2", true},
        {"!.T.", false},
        {"! 1 > 2", true},
        {".T. .OR. .F. .AND. .F.", true},
        {"(.T. .OR. .F.) .AND. .F.", false},
        {".not. .t. .or. .t.", true},
        {"1=1.and.2=2", true},
        {"1=1.and..not.2=3", true},
        {".Y.", true},
        {".n.", false},
        {"3 # 4", true},
        {"3 <> 3", false},
        {"3 != 4", true},
        {"2 <= 2 .and. 3 >= 4", false},
    });
}

TEST(ExpressionOperators, TextsAndDates) {
    Date march5 = ymd(2024, 3, 5);
    // Joining with - moves the trailing blanks of the left text to the end, so the length stays
    // the sum of both: 'ab  '-'cd' is abcd and two blanks. An empty text is not found in any other
    // by $. Subtracting dates gives days: from 31 December 2023 to 5 March 2024 is 31+29+5=65. The
    // empty date stays empty when days are added and orders before real dates.
    expectValues({
        {"'ab'+\"cd\"+[ef]", "abcdef"},
        {"'ab  '-'cd'", "abcd  "},
        {"'ab'-'cd '", "abcd "},
        {"'  '-'x'", "x  "},
        {"'abc' $ 'xxabcxx'", true},
        {"'abd' $ 'xxabcxx'", false},
        {"'' $ 'abc'", false},
        {"STOD('20240305') + 1", Value(ymd(2024, 3, 6))},
        {"1 + STOD('20240305')", Value(ymd(2024, 3, 6))},
        {"STOD('20240305') - 5", Value(ymd(2024, 2, 29))},
        {"STOD('20240305') - STOD('20231231')", 65},
        {"STOD('20240305') > STOD('20240304')", true},
        {"STOD('') < STOD('19000101')", true},
        {"CTOD('05/03/2024') = STOD('20240305')", Value(true)},
        {"EMPTY(STOD('') + 3)", true},
        {".F. < .T.", true},
        {".T. = .T.", true},
    });
    EXPECT_EQ(Expression::compile("CTOD('05/03/2024')").eval().value, Value(march5));
}

TEST(ExpressionOperators, NumbersCloserThanTheDeltaAreEqual) {
    // A difference of 0.0000001 counts as equal and one of 0.00001 does not. Ordering follows the
    // same delta, or 1.0000001 would be both equal to 1 and greater than it. For numbers == is no
    // stricter than =.
    expectValues({
        {"0.1+0.2=0.3", true},
        {"1.0000001=1", true},
        {"1.0000001>1", false},
        {"1.00001=1", false},
        {"1.00001>1", true},
        {"0.3==0.1+0.2", true},
    });
}

// Texts compare byte by byte as Windows-1252 codes, with EXACT off for every
// comparison but ==.
TEST(ExpressionOperators, TextComparisons) {
    // The comparison stops when the right text is used up, so 'abc' = 'ab' holds while 'ab' =
    // 'abc' does not, and anything equals an empty right side. For the same reason 'abc' is both
    // >= and <= 'ab'. Swapping the sides can change the answer. Bytes have to be compared as
    // unsigned, or \xD1 would sort before Z.
    expectValues({
        {"'abc' = 'ab'", true},   {"'ab' = 'abc'", false},    {"'abc' = ''", true},
        {"'' = 'abc'", false},    {"'' = ''", true},          {"'abc' == 'ab'", false},
        {"'abc' == 'abc'", true}, {"'abc ' == 'abc'", false}, {"'abc' != 'ab'", false},
        {"'ab' # 'abc'", true},   {"'abc' < 'abd'", true},    {"'ab' < 'abc'", true},
        {"'abc' < 'ab'", false},  {"'abc' >= 'ab'", true},    {"'abc' <= 'ab'", true},
        {"'B' > 'a'", false},     {"'\xD1' > 'Z'", true},  // Ñ sorts after the ASCII letters
        {"'\xE1' > 'z'", true},   {"' ' < 'A'", true},
    });
}

TEST(ExpressionErrors, FailuresGiveNilAndTypeU) {
    struct ErrorCase {
        std::string text;
        std::string fragment;
    };
    // Each text is paired with a part of its message. An unknown function is reported before its
    // missing arguments, as f( shows. Exponents are not part of number syntax, so 1e9 ends after
    // the 1. Two texts of 600000 each fit the limit of 1048576 characters, but their join does
    // not.
    const std::vector<ErrorCase> cases = {
        {"", "empty expression"},
        {"   ", "empty expression"},
        {"1+'a'", "type mismatch"},
        {"'a'*2", "type mismatch"},
        {"-'a'", "type mismatch"},
        {".NOT. 1", "type mismatch"},
        {"1 .AND. .T.", "type mismatch"},
        {"1 = 'a'", "cannot compare"},
        {"1 $ 'a'", "cannot compare"},
        {"CTOD('') + CTOD('')", "cannot add"},
        {"FOO", "unknown name FOO"},
        {"FOO(1)", "unknown function FOO"},
        {"1+", "unexpected end"},
        {"(1", "unexpected end"},
        {"1 2", "syntax error"},
        {"1)", "syntax error"},
        {"f(", "unknown function f"},
        {"LEN(", "unexpected end"},
        {"LEN('a',)", "syntax error"},
        {"'abc", "unterminated"},
        {"[abc", "unterminated"},
        {"a := 1", "unknown name"},
        {"1 := 1", "unexpected character ':'"},
        {"&macro", "unexpected character '&'"},
        {"{|| 1}", "unexpected character '{'"},
        {".X.", "unexpected character '.'"},
        {"1/0", "zero divide"},
        {"7%0", "zero divide"},
        {"MOD(5,0)", "zero divide"},
        {"10^400", "numeric overflow"},
        {"(-8)^(1/3)", "invalid numeric result"},
        {"SUBSTR('abc')", "wrong number of arguments for SUBSTR"},
        {"DATE(1)", "wrong number of arguments for DATE"},
        {"STR('a')", "argument 1 of STR"},
        {"IIF(1, 2, 3)", "argument 1 of IIF"},
        {"MAX(1, CTOD(''))", "MAX takes"},
        {"MIN('a', 'b')", "MIN takes"},
        {"SPACE(2000000)", "text too long"},
        {"REPLICATE('ab', 1000000)", "text too long"},
        {"REPLICATE('x', 600000) + REPLICATE('x', 600000)", "text too long"},
        {"SPACE(600000) - SPACE(600000)", "text too long"},
        {"LEN(SPACE(1000000) + SPACE(1000000) + SPACE(1000000))", "text too long"},
        {"1" + std::string(400, '0'), "number too large at position 1"},
        {"2 * 1" + std::string(310, '0') + ".5", "number too large at position 5"},
        {"STOD('20240101') + 1e9", "syntax error before 'e9'"},
        {"STOD('20240101') + 10^9", "date out of range"},
        {std::string(500, '(') + "1" + std::string(500, ')'), "nested too deeply"},
        {std::string(500, '-') + "1", "nested too deeply"},
        {"1" +
             [] {
                 std::string s;
                 // Gives 10001 characters of text. The limit it meets is not one on characters,
                 // because the folding test compiles a chain of 12003.
                 for (int i = 0; i < 5000; ++i) s += "+1";
                 return s;
             }(),
         "too long"},
    };
    for (const ErrorCase& c : cases) {
        Expression e = Expression::compile(c.text);
        // Evaluating is allowed even when compiling failed; the result then carries the compile
        // error.
        EvalResult r = e.eval();
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.value.isNil()) << c.text;
        EXPECT_NE(r.error.find(c.fragment), std::string::npos)
            << c.text << ": got \"" << r.error << "\"";
        // Texts such as 1/0 compile and fail only when evaluated, so error() is compared only for
        // those refused earlier.
        if (!e.valid()) {
            EXPECT_EQ(e.error(), r.error) << c.text;
        }
        EXPECT_EQ(typeOf(c.text), 'U') << c.text;
    }
}

TEST(ExpressionErrors, MessagesSayWhere) {
    // Positions count from 1. Names are reported where they begin.
    EXPECT_EQ(Expression::compile("1 + FOO").error(), "unknown name FOO at position 5");
    // The text has 6 characters, so its end is reported as position 7, one past the last.
    EXPECT_EQ(Expression::compile("(1 + 2").error(), "unexpected end of expression at position 7");
    // A type mismatch points at the operator, here the + in third place, and not at either
    // operand.
    EXPECT_EQ(Expression::compile("1 + 'a'").error(),
              "type mismatch: cannot add numeric and character at position 3");
}

TEST(ExpressionErrors, DefaultAndMovedFromExpressionsAreInvalid) {
    Expression e;
    // An expression that was never compiled can still be asked for its type and evaluated; it
    // answers U and fails, as a refused text does.
    EXPECT_FALSE(e.valid());
    EXPECT_EQ(e.resultType(), 'U');
    EXPECT_FALSE(e.eval().ok());
    std::string key;
    EXPECT_FALSE(e.evalKey(nullptr, key));

    Expression compiled = Expression::compile("1+1");
    Expression moved = std::move(compiled);
    EXPECT_EQ(moved.eval().value, Value(2));
    // Copies can be evaluated on their own and keep the source text.
    Expression copy = moved;
    EXPECT_EQ(copy.eval().value, Value(2));
    EXPECT_EQ(copy.text(), "1+1");
}

TEST(ExpressionTypes, TypeOfGivesTheValuesLetter) {
    TestRecord r = journal();
    // The letter comes from the value, not from the declaration: the memo notas gives C, and V
    // gives C while it holds text. IIF() takes the letter of the branch chosen, though its
    // branches differ. An unknown name, a syntax error and a failed sum all give U.
    const std::vector<std::pair<std::string, char>> cases = {
        {"1", 'N'},
        {"'a'", 'C'},
        {"DATE()", 'D'},
        {".T.", 'L'},
        {"1 > 2", 'L'},
        {"tipo", 'C'},
        {"notas", 'C'},
        {"fecha - 1", 'D'},
        {"fecha - fecha", 'N'},
        {"IIF(.T., 1, 'a')", 'N'},
        {"IIF(.F., 1, 'a')", 'C'},
        {"v", 'C'},
        {"v + 1", 'U'},
        {"nombre", 'U'},
        {"1 +", 'U'},
    };
    for (const auto& [text, letter] : cases) EXPECT_EQ(typeOf(text, &r, &r), letter) << text;
}

TEST(ExpressionNames, ResolveInAnyCaseThroughTheScope) {
    TestRecord r = journal();
    // FIELD-> before a name leads to the same slot, with or without blanks around the arrow.
    // CUENTA is padded to 12 characters, so = '43' matches its beginning while == '4300001' fails
    // on the trailing blanks.
    expectValues(
        {
            {"tipo", "A"},
            {"Numero+1", 43},
            {"YEAR(fecha)", 2024},
            {".not. pagado", false},
            {"notas", "memo text"},
            {"trim(cuenta)='4300001'", true},
            {"cuenta='43'", true},
            {"cuenta=='4300001'", false},
            {"fecha>=ctod('01/03/2024').and.fecha<=ctod('31/03/2024')", true},
            {"tipo$'ABX'", true},
            {".not.tipo$'ARZ'", false},
            {"FIELD->TIPO", "A"},
            {"field -> numero", 42},
            {"importe < 0 .and. abs(importe) = 15.5", true},
            {"v", "free"},
        },
        &r);
    // Another prefix is not dropped to try the bare name, and the message keeps it.
    EXPECT_EQ(Expression::compile("X->TIPO", &r).error(), "unknown name X->TIPO at position 1");
    EXPECT_FALSE(Expression::compile("TIPO").valid()) << "without a scope no name is known";
}

TEST(ExpressionNames, KnownTypesAreCheckedAtCompileTime) {
    TestRecord r = journal();
    // The declared types are enough to refuse these texts; no value is read.
    for (const char* text : {"TIPO+NUMERO", "FECHA*2", "PAGADO+1", "NUMERO=TIPO", "UPPER(NUMERO)",
                             "IIF(TIPO, 1, 2)", ".NOT. FECHA"})
        EXPECT_FALSE(Expression::compile(text, &r).valid()) << text;
}

TEST(ExpressionNames, SlotsOfVaryingTypeAreCheckedWhenEvaluated) {
    TestRecord r = journal();
    // Compiled once and evaluated against several values below, so no type found in one evaluation
    // may stick to the expression.
    Expression plus = Expression::compile("V + 1", &r);
    ASSERT_TRUE(plus.valid());
    EvalResult bad = plus.eval(&r);
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("cannot add character and numeric"), std::string::npos) << bad.error;
    r.set("V", Value(1));
    EXPECT_EQ(plus.eval(&r).value, Value(2));
    // The same + now adds a day to a date, with 31 January leading to 1 February.
    r.set("V", Value(ymd(2024, 1, 31)));
    EXPECT_EQ(plus.eval(&r).value, Value(ymd(2024, 2, 1)));
    // A nil value fits no operand type, so it gives an error and does not count as zero.
    r.set("V", Value());
    EXPECT_FALSE(plus.eval(&r).ok());

    Expression upper = Expression::compile("UPPER(V)", &r);
    r.set("V", Value(5));
    EvalResult wrong = upper.eval(&r);
    EXPECT_FALSE(wrong.ok());
    EXPECT_TRUE(wrong.value.isNil());
    r.set("V", Value("abc"));
    EXPECT_EQ(upper.eval(&r).value, Value("ABC"));

    Expression compare = Expression::compile("V = 'ab'", &r);
    // V still holds abc from the step before, and abc = 'ab' is true by the comparison of
    // beginnings.
    EXPECT_EQ(compare.eval(&r).value, Value(true));
    r.set("V", Value(3));
    EXPECT_FALSE(compare.eval(&r).ok());
}

TEST(ExpressionNames, CallsOfUnknownNamesWithoutArgumentsMayBeSlots) {
    TestRecord r = journal();
    // The slot's name includes the parentheses. A call without arguments that matches no function
    // is looked up under that name, with case and inner blanks ignored.
    r.add({"DELETED()", 'L', 1, Value(false)});
    r.add({"RECNO()", 'N', -1, Value(7)});
    expectValues({{"!DELETED() .AND. RECNO() > 1", true}, {"deleted ( )", false}}, &r);
    // With an argument the text can only be a function call, so the slot is not considered.
    EXPECT_EQ(Expression::compile("DELETED(1)", &r).error(),
              "unknown function DELETED at position 1");
    EXPECT_EQ(Expression::compile("EOF()", &r).error(), "unknown function EOF at position 1");
    EXPECT_FALSE(Expression::compile("DELETED()").valid());
}

TEST(ExpressionNames, MissingSlotValuesAreAnError) {
    TestRecord r = journal();
    Expression e = Expression::compile("NUMERO + 1", &r);
    // The name was resolved when compiling, but no record supplies its value now; this has to end
    // in a message naming the field, not in a null access.
    EvalResult result = e.eval(nullptr);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("no value for NUMERO"), std::string::npos) << result.error;
}

TEST(ExpressionFolding, LiteralPartsAreEvaluatedOnce) {
    TestRecord r = journal();
    struct FoldCase {
        std::string text;
        bool constant;
        char type;
    };
    // An expression is constant when it needs no more work after compiling. DATE() is left out
    // because its value changes from day to day, and 1/0 because its error belongs to evaluation.
    // A literal beside a field, as in the last case, does not make the whole constant.
    for (const FoldCase& c : std::vector<FoldCase>{
             {"CTOD('05/03/2024')", true, 'D'},
             {"UPPER('a')+'b'", true, 'C'},
             {"IIF(.T., 1, 1/0)", false, 'N'},
             {"1/0", false, 'N'},
             {"DATE()", false, 'D'},
             {"YEAR(DATE())", false, 'N'},
             {"NUMERO+1", false, 'N'},
             {"FECHA > CTOD('01/01/2024')", false, 'L'},
         }) {
        Expression e = Expression::compile(c.text, &r);
        ASSERT_TRUE(e.valid()) << c.text << ": " << e.error();
        EXPECT_EQ(e.constant(), c.constant) << c.text;
        EXPECT_EQ(e.resultType(), c.type) << c.text;
    }
    // The day is read before and after the evaluation, so the test also holds when midnight passes
    // in between.
    const Date before = Date::today();
    const Value today = Expression::compile("DATE()").eval().value;
    EXPECT_TRUE(today == Value(before) || today == Value(Date::today()));
}

TEST(ExpressionFolding, JoinsOfLiteralsFoldToOneText) {
    // Folding must give what step by step evaluation gives. In the first case 'a  '-'b' is ab and
    // two blanks, joining 'c ' gives abc and three, and 'd' lands after them. The long case
    // reaches exactly 1000000+48575+1=1048576 characters, the largest length allowed. A number too
    // small to represent becomes 0, whereas one too large is an error.
    expectValues({
        {"'a  ' - 'b' - 'c ' + 'd'", "abc   d"},
        {"'x' + SPACE(2) - 'y'", "xy  "},
        {"'a ' - '  ' - ''", "a   "},
        {"SPACE(20) - 'b' - 'c'", "bc" + std::string(20, ' ')},
        {"LEN(REPLICATE('x', 1000000) + REPLICATE('y', 48575) + 'z')", 1048576},
        {"1" + std::string(300, '0') + " > 0", true},
        {"0." + std::string(400, '0') + "1", 0},
    });
    std::string chain = "'a'";
    // Makes 3000 joins, which have to fold into one text of 3001 letters without meeting a limit
    // on length or nesting.
    for (int i = 0; i < 3000; ++i) chain += "+'b'";
    Expression e = Expression::compile(chain);
    ASSERT_TRUE(e.valid()) << e.error();
    EXPECT_TRUE(e.constant());
    EXPECT_EQ(e.resultWidth(), 3001);
    EXPECT_EQ(e.eval().value, Value("a" + std::string(3000, 'b')));
}

TEST(ExpressionErrors, JoinsOfSlotsStopAtTheTextLimit) {
    TestRecord r = journal();
    // Each value fits by itself, but two together make 1400000 characters, above the limit of
    // 1048576.
    r.set("NOTAS", Value(std::string(700000, 'n')));
    r.set("V", Value(std::string(700000, 'v')));
    for (const char* text : {"NOTAS + NOTAS", "NOTAS - NOTAS", "V + V", "V - NOTAS",
                             "UPPER(NOTAS + V)", "'a' + NOTAS + NOTAS"}) {
        Expression e = Expression::compile(text, &r);
        // The lengths are known only from the record, so compiling cannot refuse these.
        ASSERT_TRUE(e.valid()) << text << ": " << e.error();
        EvalResult result = e.eval(&r);
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error, "text too long") << text;
        std::string key, error;
        // The key route has to stop at the same limit as eval().
        EXPECT_FALSE(e.evalKey(&r, key, &error)) << text;
    }
    // The limit applies to the joined text, not to the fields behind it: 300000+700000+1 is
    // 1000001, which still fits.
    expectValues({{"LEN(LEFT(NOTAS, 300000) + V - 'x')", 1000001}}, &r);
}

TEST(ExpressionSettings, CtodDtocAndTransformFollowTheSettingsOfTheirCompile) {
    // Kept to be put back below, because the settings are shared by every later compile in the
    // program.
    ExpressionSettings saved = Expression::settings();
    Expression shortForm = Expression::compile("DTOC(CTOD('5/3/79'))");
    EXPECT_EQ(shortForm.eval().value, Value("05/03/79"));
    // With the default window 79 is read as 2079 and 80 as 1980.
    EXPECT_EQ(Expression::compile("DTOS(CTOD('05/03/79'))").eval().value, Value("20790305"));
    EXPECT_EQ(Expression::compile("DTOS(CTOD('05/03/80'))").eval().value, Value("19800305"));

    ExpressionSettings s;
    s.century = true;
    // Opens the window 1950-2049, in which 79 means 1979.
    s.epoch = 1950;
    s.signs = {'.', ','};
    Expression::setSettings(s);
    Expression longForm = Expression::compile("DTOC(CTOD('5/3/79'))");
    Expression amount = Expression::compile("TRANSFORM(1234.5, '9,999.99')");
    // Restored before anything is checked, so the expressions compiled in between are evaluated
    // while other settings are current.
    Expression::setSettings(saved);

    EXPECT_EQ(longForm.eval().value, Value("05/03/1979"));
    // The four-digit year widens the text from 8 to 10, and the width known at compile time has to
    // follow.
    EXPECT_EQ(longForm.resultWidth(), 10);
    EXPECT_EQ(shortForm.resultWidth(), 8);
    EXPECT_EQ(shortForm.eval().value, Value("05/03/79")) << "compiled earlier, keeps its settings";
    EXPECT_EQ(amount.eval().value, Value("1,234.50"));
    EXPECT_EQ(Expression::compile("TRANSFORM(1234.5, '9,999.99')").eval().value, Value("1.234,50"));
}

// Texts pieced together at random from the language's own fragments: every
// one compiles or is refused, and evaluates or fails, without crashing or
// throwing.
TEST(ExpressionErrors, RandomTextsNeverCrash) {
    TestRecord r = journal();
    const std::vector<std::string> pieces = {
        "TIPO",     "NUMERO",     "FECHA", "PAGADO",     "NOTAS",  "CUENTA", "V",      "1",
        "0",        "-",          "+",     "*",          "/",      "%",      "^",      "=",
        "==",       "<>",         "$",     "<",          ">=",     ".AND.",  ".OR.",   ".NOT.",
        "!",        "(",          ")",     ",",          "'ab '",  "''",     ".T.",    "STR(",
        "SUBSTR(",  "IIF(",       "LEFT(", "PADL(",      "CTOD(",  "DTOS(",  "UPPER(", "TRIM(",
        "EMPTY(",   "MAX(",       "VAL(",  "REPLICATE(", "SPACE(", "ROUND(", "MOD(",   "AT(",
        "STRTRAN(", "TRANSFORM(", "-1e3",  "99999999",   ".5",     "->",     "[x]",    "\"q\"",
        " "};
    // A fixed seed repeats the same texts on each run of a build, so a failure can be reproduced
    // from the text it prints.
    std::mt19937 random(2024);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1), length(1, 12);
    int valid = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Joins between 1 and 12 pieces without separators, so neighbours may merge into new
        // tokens, such as < and = into <=.
        for (std::size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
        Expression e = Expression::compile(text, &r);
        // An expression is valid exactly when it has no message, so a refusal without a reason
        // fails here.
        EXPECT_EQ(e.valid(), e.error().empty()) << text;
        EvalResult result = e.eval(&r);
        if (!result.ok()) {
            EXPECT_TRUE(result.value.isNil()) << text;
        }
        std::string key;
        bool condition = false;
        // The returned flags are ignored on purpose: many texts have the wrong type for a key or a
        // condition, and the calls only have to return.
        e.evalKey(&r, key);
        e.evalLogical(&r, condition);
        valid += e.valid();
    }
    // Guards the test itself, since texts that all failed to compile would never reach the
    // evaluator.
    EXPECT_GT(valid, 100) << "the generator should also make valid expressions";
}

}  // namespace
}  // namespace vyr::runtime
