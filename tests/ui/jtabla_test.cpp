/*
 * Pins down the behaviour of JTABLA, a table kept in arrays, and of the small number list
 * JTABLANUM. Helpers build a five-field structure and matching rows; each test moves the row
 * cursor or edits rows, then checks RECNO, the EOF_ and BOF flags and the field values. Rows count
 * from 1, and COUNT()+1 is the place past the end, where reads give blanks. The table works on the
 * caller's row array, so several tests check when a change reaches that array and when it does
 * not.
 */
#include "ui/jtabla.h"

#include <gtest/gtest.h>

#include "runtime/date.h"

using vyr::runtime::Array;
using vyr::runtime::ArrayRef;
using vyr::runtime::Date;
using vyr::runtime::Symbol;
using vyr::runtime::Value;
using vyr::ui::JTABLA;
using vyr::ui::JTABLANUM;

namespace {

Value field(const char* name, const char* type, int length, int decimals = 0) {
    return Value(
        std::make_shared<Array>(Array{Value(name), Value(type), Value(length), Value(decimals)}));
}

// The fifth name carries two trailing blanks; the field name test depends on them. row() must
// supply its values in this same field order.
ArrayRef structure() {
    return std::make_shared<Array>(Array{field("NOMBRE", "C", 10), field("IMPORTE", "N", 6, 2),
                                         field("FECHA", "D", 8), field("SI", "L", 1),
                                         field("NOTA  ", "M", 10)});
}

Value row(const char* name, double amount) {
    return Value(std::make_shared<Array>(
        Array{Value(name), Value(amount), Value(Date()), Value(false), Value(std::string())}));
}

ArrayRef rows(std::initializer_list<std::pair<const char*, double>> list) {
    auto out = std::make_shared<Array>();
    for (const auto& [name, amount] : list) out->push_back(row(name, amount));
    return out;
}

std::string nameAt(JTABLA& t) { return t.FIELDGET(Value("NOMBRE")).asString(); }

// With no rows, the place past the end is also row 1, so EOF_ and BOF hold together and no move,
// search or sort changes that. Known fields read as the blank of their type, while an unknown name
// gives nil.
TEST(Jtabla, EmptyTableStaysPutAndReadsBlanks) {
    JTABLA t(structure(), nullptr);
    EXPECT_TRUE(t.EOF_());
    EXPECT_TRUE(t.BOF());
    EXPECT_EQ(t.RECNO(), 1);
    t.GOBOTTOM();
    t.GOTO(3);
    EXPECT_FALSE(t.SKIP(1));
    EXPECT_FALSE(t.SEEK(Value("A")));
    t.SORT(Value("NOMBRE"));
    t.GOTOP();
    EXPECT_EQ(t.RECNO(), 1);
    EXPECT_TRUE(t.EOF_() && t.BOF());
    EXPECT_EQ(t.FIELDGET(Value("NOMBRE")), Value(std::string()));
    EXPECT_EQ(t.FIELDGET(Value("IMPORTE")), Value(0));
    EXPECT_EQ(t.FIELDGET(Value("FECHA")), Value(Date()));
    EXPECT_EQ(t.FIELDGET(Value("SI")), Value(false));
    EXPECT_TRUE(t.FIELDGET(Value("NADA")).isNil());
}

TEST(Jtabla, AppendStartsFromBlankValues) {
    JTABLA t(structure(), nullptr);
    ASSERT_TRUE(t.APPEND());
    EXPECT_EQ(t.RECNO(), 1);
    EXPECT_FALSE(t.EOF_() || t.BOF());
    EXPECT_EQ(nameAt(t), "");
    // EMPTYROW pads text to the field length, ten blanks here, whereas the appended row reads back
    // as an empty string.
    const ArrayRef empty = t.EMPTYROW();
    EXPECT_EQ((*empty)[0], Value(std::string(10, ' ')));
}

TEST(Jtabla, SkipsAndGotosAtTheEdges) {
    JTABLA t(structure(), rows({{"ANA", 1}, {"BEA", 2}, {"CIRO", 3}}));
    t.GOBOTTOM();
    EXPECT_FALSE(t.SKIP(1));
    EXPECT_EQ(t.RECNO(), 4);
    EXPECT_TRUE(t.EOF_());
    EXPECT_EQ(nameAt(t), "");
    EXPECT_TRUE(t.SKIP(-1));
    EXPECT_EQ(t.RECNO(), 3);
    EXPECT_FALSE(t.EOF_());

    t.GOTOP();
    // Skipping back from the first row returns true although the cursor stays there. Only BOF
    // tells, so a backward loop must test BOF and not the result.
    EXPECT_TRUE(t.SKIP(-1));
    EXPECT_EQ(t.RECNO(), 1);
    EXPECT_TRUE(t.BOF());
    EXPECT_FALSE(t.EOF_());
    EXPECT_EQ(nameAt(t), "ANA");

    t.GOTO(9);
    // GOTO(0) reports row 1 but stands on no row: both flags are set and reads are blank until
    // SKIP(0) settles on the first row.
    t.GOTO(0);
    EXPECT_EQ(t.RECNO(), 1);
    EXPECT_TRUE(t.BOF());
    EXPECT_TRUE(t.EOF_());
    EXPECT_EQ(nameAt(t), "");
    t.SKIP(0);
    EXPECT_EQ(nameAt(t), "ANA");
}

TEST(Jtabla, DeleteKeepsThePositionOrTakesTheLastRow) {
    JTABLA t(structure(), rows({{"ANA", 1}, {"BEA", 2}, {"CIRO", 3}}));
    t.GOTO(3);
    // Deleting the last row leaves no row 3, so the cursor drops to row 2. Deleting row 1 further
    // down keeps the number, and BEA moves up into it.
    t.DELETE();
    EXPECT_EQ(t.COUNT(), 2);
    EXPECT_EQ(t.RECNO(), 2);
    EXPECT_EQ(nameAt(t), "BEA");
    t.GOTO(1);
    t.DELETE();
    EXPECT_EQ(nameAt(t), "BEA");
    t.DELETE();
    EXPECT_TRUE(t.EOF_() && t.BOF());
    EXPECT_EQ(t.COUNT(), 0);
}

TEST(Jtabla, SeekUsesTheOrdinaryEqualityFromTheFirstRow) {
    JTABLA t(structure(), rows({{"BEATRIZ", 1}, {"ANA", 2}, {"ANTONIO", 3}}));
    t.GOBOTTOM();
    // The search looks in the first field and ignores the cursor, which stands on row 3. Text
    // matches by its beginning: "AN" stops at ANA, and an empty text matches the first row.
    EXPECT_TRUE(t.SEEK(Value("AN")));
    EXPECT_EQ(t.RECNO(), 2);
    EXPECT_TRUE(t.SEEK(Value("")));
    EXPECT_EQ(t.RECNO(), 1);
    EXPECT_FALSE(t.SEEK(Value("ANX")));
    EXPECT_TRUE(t.EOF_());
    EXPECT_EQ(t.RECNO(), 4);

    auto numbers = std::make_shared<Array>(Array{field("N", "N", 5)});
    JTABLA n(numbers,
             std::make_shared<Array>(Array{Value(std::make_shared<Array>(Array{Value(12)})),
                                           Value(std::make_shared<Array>(Array{Value(1)}))}));
    // Numbers must be equal as a whole: 1 passes over 12 and finds row 2.
    EXPECT_TRUE(n.SEEK(Value(1)));
    EXPECT_EQ(n.RECNO(), 2);
    EXPECT_FALSE(n.SEEK(Value(2)));
}

TEST(Jtabla, FieldNamesAreExactAndSymbolsIgnoreTrailingBlanks) {
    JTABLA t(structure(), rows({{"ANA", 1}}));
    EXPECT_EQ(t.FIELDPOS(Value("nombre")), 0);
    EXPECT_EQ(t.FIELDPOS(Value("NOMBRE   ")), 1);
    EXPECT_EQ(t.FIELDPOS(Value(" NOMBRE")), 0);
    // Trailing blanks are ignored in the text asked for but not in the stored name "NOTA  ", so
    // the text fails where the Symbol finds field 5.
    EXPECT_EQ(t.FIELDPOS(Value("NOTA")), 0);
    EXPECT_EQ(t.FIELDPOS(Value(Symbol("NOTA"))), 5);
    EXPECT_EQ(t.FIELDPOS(Value(2)), 2);
    EXPECT_EQ(t.FIELDPOS(Value(6)), 0);
    EXPECT_TRUE(t.FIELDPUT(Value("NADA"), Value(1)).isNil());
    EXPECT_EQ(t.FIELDNAME(Value(9)), "");
    EXPECT_EQ(t.FIELDLEN(Value("IMPORTE")), 6);
}

TEST(Jtabla, WritesReachTheCallersArrayUntilZap) {
    ArrayRef data = rows({{"ANA", 1}, {"BEA", 2}});
    JTABLA t(structure(), data);
    t.GOTO(2);
    t.FIELDPUT(Value("IMPORTE"), Value(7.5));
    EXPECT_EQ((*(*data)[1].asArray())[1], Value(7.5));
    t.GOTO(3);
    // Row 3 is past the end of two rows, so the write returns the field's blank value, 0, instead
    // of the 9 passed in.
    EXPECT_EQ(t.FIELDPUT(Value("IMPORTE"), Value(9)), Value(0));
    // ZAP lets go of the caller's array instead of emptying it: data keeps its two rows, and the
    // row appended next goes elsewhere.
    t.ZAP();
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT(Value("NOMBRE"), Value("ZOE"));
    EXPECT_EQ(data->size(), 2u);
}

TEST(Jtabla, RowMovesFollowTheRowAndDetachOldReferences) {
    ArrayRef data = rows({{"ANA", 1}, {"BEA", 2}, {"CIRO", 3}});
    const ArrayRef held = (*data)[2].asArray();
    JTABLA t(structure(), data);
    t.GOTO(3);
    EXPECT_TRUE(t.SUBIR());
    EXPECT_EQ(t.RECNO(), 2);
    EXPECT_EQ(nameAt(t), "CIRO");
    // The moved row is a copy, so this write does not reach the array held from before the move,
    // which still says CIRO.
    t.FIELDPUT(Value("NOMBRE"), Value("CIRILO"));
    EXPECT_EQ((*held)[0], Value("CIRO"));
    t.GOBOTTOM();
    EXPECT_FALSE(t.BAJAR());
    t.GOTOP();
    EXPECT_FALSE(t.SUBIR());
}

TEST(Jtabla, InsertSortAndTruncate) {
    JTABLA t(structure(), rows({{"CIRO", 3}, {"ANA", 1}, {"BEA", 2}}));
    t.GOTO(2);
    ASSERT_TRUE(t.INSERT());
    EXPECT_EQ(t.RECNO(), 2);
    EXPECT_EQ(nameAt(t), "");
    EXPECT_EQ(t.COUNT(), 4);
    // Removes the blank row just inserted, which would otherwise take part in the sort and the
    // name list below.
    t.DELETE();
    t.SORT(Value("IMPORTE"));
    EXPECT_EQ(t.RECNO(), 1);
    std::vector<std::string> names;
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) names.push_back(nameAt(t));
    EXPECT_EQ(names, (std::vector<std::string>{"ANA", "BEA", "CIRO"}));
    // The cut includes the row named: from 2 it leaves one row, from 1 it leaves none.
    t.BORRADESDE(2);
    EXPECT_EQ(t.COUNT(), 1);
    t.BORRADESDE(1);
    EXPECT_TRUE(t.EOF_() && t.BOF());
}

// A cut from a row number outside 1..count+1 names no row to cut from: every
// row stays, whole, and the table stands on its first row.
TEST(Jtabla, ACutFromOutsideTheRowsLosesNoRow) {
    // With three rows, 4 is the place past the end and still a valid argument, so 5 is the first
    // number too high.
    for (long n : {0L, -3L, 5L, 40L}) {
        SCOPED_TRACE(n);
        JTABLA t(structure(), rows({{"ANA", 1}, {"BEA", 2}, {"CIRO", 3}}));
        t.GOBOTTOM();
        t.BORRADESDE(n);
        EXPECT_EQ(t.COUNT(), 3);
        EXPECT_EQ(t.RECNO(), 1);
        EXPECT_FALSE(t.EOF_() || t.BOF());
        std::vector<std::string> names;
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) names.push_back(nameAt(t));
        EXPECT_EQ(names, (std::vector<std::string>{"ANA", "BEA", "CIRO"}));
    }
}

TEST(Jtabla, RefusesRowsPastTheLimit) {
    // Every element refers to the same row array, so a write to one row would show in all; this
    // test only counts them.
    auto many = std::make_shared<Array>(std::size_t(JTABLA::kMaxRows), row("X", 0));
    JTABLA t(structure(), many);
    EXPECT_FALSE(t.APPEND());
    EXPECT_FALSE(t.INSERT());
    EXPECT_EQ(t.COUNT(), JTABLA::kMaxRows);
}

struct TextCase {
    const char* text;
    int field;
    Value expected;
};

// Text to value: "t" and "Y" give true, "S" and an empty text give false, and character fields are
// padded or cut to their ten places. In the other direction, numbers are right-aligned to the
// field length with a point, and dates become year, month, day.
TEST(Jtabla, TextConversionsFollowTheFieldType) {
    JTABLA t(structure(), nullptr);
    const TextCase cases[] = {
        {"t", 4, Value(true)},
        {"S", 4, Value(false)},
        {"Y", 4, Value(true)},
        {"", 4, Value(false)},
        {"12.5", 2, Value(12.5)},
        {"ab", 1, Value("ab        ")},
        {"abcdefghijkl", 1, Value("abcdefghij")},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(t.STRING2USUAL(c.text, c.field), c.expected) << c.text;
    EXPECT_EQ(t.USUAL2STRING(Value(1.5), 2), Value("  1.50"));
    EXPECT_EQ(t.USUAL2STRING(Value(true), 4), Value("T"));
    EXPECT_EQ(t.USUAL2STRING(Value(Date::fromYmd(2024, 3, 7)), 3), Value("20240307"));
}

TEST(Jtabla, NumberListAppendsAndReadsByPosition) {
    JTABLANUM n(10, 0);
    n.NUEVO(5).NUEVO(7);
    EXPECT_EQ(n.NUMERO(2), 7);
    EXPECT_EQ(n.ELEMENTOS(), 2);
    // A position past the end reads as 0, the same as a stored zero; ELEMENTOS tells the two
    // apart.
    EXPECT_EQ(n.NUMERO(3), 0);
}

TEST(Jtabla, AnswersTheCursorOfAGrid) {
    JTABLA t(structure(), rows({{"ANA", 1}, {"BEA", 2}}));
    vyr::data::Cursor& c = t;
    EXPECT_TRUE(c.goBottom());
    EXPECT_EQ(c.keyPosition(), 2u);
    EXPECT_FALSE(c.skip(1));
    EXPECT_TRUE(c.atEnd());
    EXPECT_TRUE(c.goToKeyPosition(1));
    // A Symbol written in lower case finds NOMBRE, although FIELDPOS answers 0 for the text
    // "nombre".
    EXPECT_EQ(c.field(Symbol("nombre")), Value("ANA"));
    EXPECT_FALSE(c.goTo(5));
    EXPECT_EQ(c.keyCount(), 2u);
}

}  // namespace
