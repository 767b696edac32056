/*
 * Checks the route for keys and filter conditions, where an expression writes straight into a
 * caller's variable instead of returning a Value. The tests compare that route with eval(), check
 * the type and width known at compile time, count heap allocations and share one compiled
 * expression between threads. The global allocation operators are replaced for the whole program,
 * so a count has meaning only as the difference between two readings. TypedRecord stands for a
 * table with typed reads, and its base class for a record that offers slot() alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "runtime/expression.h"
#include "support/test_record.h"

// Counts the heap allocations of this test program, so that the key tests can
// check that evaluating a key into a reused buffer allocates nothing.
namespace {
// Atomic because the thread test allocates from several threads at once.
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null without having failed, while operator new must return a usable
    // pointer, so a size of zero asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both forms of delete have to hand it to free(); the compiler
// may choose the sized one below.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vyr::runtime {
namespace {

using test::TestRecord;

// A record that answers the typed reads from its own storage, as a table
// reads its record buffer, without building Values.
class TypedRecord : public TestRecord {
public:
    using TestRecord::TestRecord;
    // The scratch string is left unused: the view points at the text the record already holds,
    // which spares a copy for long fields.
    std::string_view slotText(int slot, std::string&) const override {
        return fields_[std::size_t(slot)].value.asString();
    }
    double slotNumber(int slot) const override {
        return fields_[std::size_t(slot)].value.asNumber();
    }
    Date slotDate(int slot) const override { return fields_[std::size_t(slot)].value.asDate(); }
    bool slotLogical(int slot) const override {
        return fields_[std::size_t(slot)].value.asLogical();
    }
};

// Each field gives its name, type letter, declared width and value. Texts are padded to their
// width, as CUENTA to 12, because the width checks measure the evaluated text. V declares neither
// type nor width.
std::vector<TestRecord::Field> journalFields() {
    return {
        {"TIPO", 'C', 1, Value("A")},
        {"NUMERO", 'N', 8, Value(42)},
        {"FECHA", 'D', 8, Value(Date::fromYmd(2024, 3, 5))},
        {"PAGADO", 'L', 1, Value(false)},
        {"NOTAS", 'M', 10, Value("memo text")},
        {"CUENTA", 'C', 12, Value("4300001     ")},
        {"TIPONUM", 'C', 1, Value("E")},
        {"CNUMERO", 'N', 9, Value(1234)},
        {"NOMBRE", 'C', 40, Value("Construcciones Martinez y Asociados     ")},
        {"V", 'U', -1, Value("free")},
    };
}

// A width is given only for text whose length is certain before evaluation; -1 means it is not.
// STR(NUMERO,8) after the one character of TIPO makes 9, and SUBSTR(CUENTA,11,5) finds only 2 of
// its 5 characters in a field of 12. TIPO-CUENTA moves blanks without dropping them, so it stays
// 1+12=13. TRIM(), memos and IIF() branches of unequal width leave the length open.
TEST(ExpressionKeys, TypeAndWidthOfKeyExpressions) {
    TypedRecord r(journalFields());
    struct WidthCase {
        std::string text;
        char type;
        int width;
    };
    const std::vector<WidthCase> cases = {
        {"TIPO+STR(NUMERO,8)", 'C', 9},
        {"STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", 'C', 14},
        {"DTOS(FECHA)+TIPO", 'C', 9},
        {"UPPER(CUENTA)", 'C', 12},
        {"LOWER(CUENTA)+SPACE(3)", 'C', 15},
        {"LEFT(CUENTA,3)", 'C', 3},
        {"LEFT(CUENTA,20)", 'C', 12},
        {"LEFT(CUENTA,-2)", 'C', 0},
        {"RIGHT(CUENTA,4)", 'C', 4},
        {"SUBSTR(CUENTA,11,5)", 'C', 2},
        {"SUBSTR(CUENTA,2)", 'C', 11},
        {"SUBSTR(CUENTA,-3,2)", 'C', 2},
        {"PADL(TRIM(CUENTA),10)", 'C', 10},
        {"PADR(V,6)", 'C', 6},
        {"STR(NUMERO)", 'C', 10},
        {"STRZERO(NUMERO,6)", 'C', 6},
        {"DTOC(FECHA)", 'C', 8},
        {"CHR(65+NUMERO)", 'C', 1},
        {"REPLICATE(TIPO,3)", 'C', 3},
        {"IIF(PAGADO,'S','N')", 'C', 1},
        {"IIF(PAGADO,TIPO,TIPONUM)", 'C', 1},
        {"TIPO-CUENTA", 'C', 13},
        {"'AB'+TIPO", 'C', 3},
        {"TRIM(CUENTA)", 'C', -1},
        {"STR(NUMERO,NUMERO)", 'C', -1},
        {"LEFT(V,2)", 'C', -1},
        {"IIF(PAGADO,TIPO,CUENTA)", 'C', -1},
        {"NOTAS+TIPO", 'C', -1},
        {"TRANSFORM(NUMERO,'999')", 'C', -1},
        {"NUMERO", 'N', -1},
        {"FECHA+1", 'D', -1},
        {"FECHA-FECHA", 'N', -1},
        {"IIF(PAGADO,1,'a')", 'U', -1},
        {"V", 'U', -1},
        {"!EMPTY(CUENTA)", 'L', -1},
    };
    for (const WidthCase& c : cases) {
        Expression e = Expression::compile(c.text, &r);
        ASSERT_TRUE(e.valid()) << c.text << ": " << e.error();
        EXPECT_EQ(e.resultType(), c.type) << c.text;
        EXPECT_EQ(e.resultWidth(), c.width) << c.text;
        EvalResult v = e.eval(&r);
        ASSERT_TRUE(v.ok()) << c.text << ": " << v.error;
        // The promised width is checked against a real value, since a key of another length would
        // break that promise; 0 is a width as well.
        if (c.width >= 0) {
            EXPECT_EQ(int(v.value.asString().size()), c.width) << c.text;
        }
    }
}

// Keys through evalKey and conditions through evalLogical agree with eval(),
// both for a record with typed reads and for one that only has slot().
TEST(ExpressionKeys, TypedEvaluationAgreesWithValues) {
    TypedRecord typed(journalFields());
    // Same fields without the typed overrides, so the evaluator has to go through slot().
    TestRecord plain(journalFields());
    for (const char* text : {"TIPO+STR(NUMERO,8)", "STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)",
                             "UPPER(LEFT(CUENTA,4))+DTOS(FECHA)", "NOTAS-'x'", "V+TIPO"}) {
        Expression e = Expression::compile(text, &typed);
        ASSERT_TRUE(e.valid()) << text;
        for (const SlotValues* slots :
             {static_cast<const SlotValues*>(&typed), static_cast<const SlotValues*>(&plain)}) {
            // The text already in the buffer has to survive, as evalKey() adds the key behind it.
            std::string key = "prefix";
            std::string error;
            ASSERT_TRUE(e.evalKey(slots, key, &error)) << text << ": " << error;
            EXPECT_EQ(key, "prefix" + e.eval(slots).value.asString()) << text;
        }
    }
    for (const char* text : {"!EMPTY(CUENTA) .AND. NUMERO > 10", "FECHA >= STOD('20240301')",
                             "TIPO $ 'ARZ' .OR. PAGADO", "CUENTA = '43'"}) {
        Expression e = Expression::compile(text, &typed);
        // The two flags start out different, so a call that reports success without storing its
        // result is caught by the comparison below.
        bool viaTyped = false, viaPlain = true;
        ASSERT_TRUE(e.evalLogical(&typed, viaTyped)) << text;
        ASSERT_TRUE(e.evalLogical(&plain, viaPlain)) << text;
        EXPECT_EQ(viaTyped, viaPlain) << text;
        EXPECT_EQ(Value(viaTyped), e.eval(&typed).value) << text;
    }

    // Taken after the loops above, which may have used slot(); from here on the count must stand
    // still.
    int before = typed.slotCalls();
    std::string key;
    bool passes = false;
    EXPECT_TRUE(Expression::compile("STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", &typed)
                    .evalKey(&typed, key));
    // True for this record: CUENTA is not blank, 42 is above 10 and PAGADO is false.
    EXPECT_TRUE(Expression::compile("!EMPTY(CUENTA) .AND. NUMERO > 10 .AND. !PAGADO", &typed)
                    .evalLogical(&typed, passes));
    EXPECT_TRUE(passes);
    EXPECT_EQ(typed.slotCalls(), before) << "slots of known type are read without slot()";
}

TEST(ExpressionKeys, TypedEvaluationOfTheWrongTypeFails) {
    TypedRecord r(journalFields());
    std::string key, error;
    // A number is not turned into text on the way to a key; the caller has to write STR().
    EXPECT_FALSE(Expression::compile("NUMERO", &r).evalKey(&r, key, &error));
    EXPECT_NE(error.find("type mismatch"), std::string::npos) << error;
    double n = 0;
    EXPECT_FALSE(Expression::compile("TIPO", &r).evalNumber(&r, n));
    // NUMERO holds 42, so the product is 84. The failed read before it must not keep the next
    // expression from working.
    EXPECT_TRUE(Expression::compile("NUMERO*2", &r).evalNumber(&r, n));
    EXPECT_EQ(n, 84);
    Date d;
    EXPECT_TRUE(Expression::compile("FECHA+1", &r).evalDate(&r, d));
    EXPECT_EQ(d, Date::fromYmd(2024, 3, 6));
    bool b = true;
    // Emptied because the failed evalKey() above left its message here, and the next check
    // compares the whole text.
    error.clear();
    // An expression that did not compile hands its compile error to the typed evaluators too.
    EXPECT_FALSE(Expression::compile("FOO", &r).evalLogical(&r, b, &error));
    EXPECT_EQ(error, "unknown name FOO at position 1");
}

TEST(ExpressionKeys, KeysAreBuiltWithoutAllocating) {
    TypedRecord r(journalFields());
    const std::vector<Expression> keys = {
        Expression::compile("TIPO+STR(NUMERO,8)", &r),
        Expression::compile("STR(YEAR(FECHA),4)+TIPONUM+STR(CNUMERO,9)", &r),
        Expression::compile("DTOS(FECHA)+UPPER(CUENTA)", &r),
    };
    // Conditions over a text longer than a short string's inline storage.
    const std::vector<Expression> conditions = {
        Expression::compile("CUENTA='4300001' .AND. NUMERO > 10", &r),
        Expression::compile("NOMBRE = 'Construcciones' .AND. !EMPTY(NOMBRE)", &r),
        Expression::compile("'Martinez' $ NOMBRE .AND. AT('y', NOMBRE) > 20", &r),
    };
    std::string key;
    // Room for the longest key, 8+12=20 characters, so the buffer does not have to grow inside the
    // loop.
    key.reserve(64);
    bool passes = false;
    // The first round may set up the evaluator's one-time state; the rounds
    // after it must not allocate.
    long before = 0;
    for (int i = 0; i < 101; ++i) {
        // Read after the first round, which leaves 100 rounds to be counted.
        if (i == 1) before = allocations.load();
        for (const Expression& e : keys) {
            // Clearing empties the text but keeps the reserved memory.
            key.clear();
            ASSERT_TRUE(e.evalKey(&r, key));
        }
        for (const Expression& e : conditions) {
            ASSERT_TRUE(e.evalLogical(&r, passes));
            ASSERT_TRUE(passes);
        }
    }
    // The assertions run inside the counted rounds as well, so they too must not allocate while
    // they pass.
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST(ExpressionKeys, OneCompiledExpressionServesSeveralThreads) {
    // Compiling needs a scope for names, types and widths, not for values, so N and C are empty
    // here. The scope is static because the lambda returns its address.
    const Expression e = Expression::compile("STR(N,6)+UPPER(C)", [] {
        static TestRecord scope({{"N", 'N', -1, Value()}, {"C", 'C', 3, Value()}});
        return &scope;
    }());
    std::vector<std::thread> threads;
    // Threads count their failures, and one check after the join reports them.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Record and key belong to the thread; the compiled expression is shared and must keep
            // no evaluation state that another thread could disturb.
            TypedRecord mine({{"N", 'N', -1, Value(t)}, {"C", 'C', 3, Value("abc")}});
            std::string key;
            for (int i = 0; i < 2000; ++i) {
                key.clear();
                // STR(N,6) puts five blanks before the one digit, so thread 2 expects five blanks
                // and then 2ABC.
                if (!e.evalKey(&mine, key) || key != "     " + std::to_string(t) + "ABC") ++wrong;
            }
        });
    // The threads use e and wrong by reference, so they have to finish before the count is read
    // and before either goes out of scope.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace vyr::runtime
