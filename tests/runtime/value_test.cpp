/*
 * Checks the variant type that holds every runtime value, and the interned names it can carry.
 * Scalars and strings compare by content, while arrays and objects are shared handles that compare
 * by identity, so copying a value does not copy its elements. Symbols are stored once in upper
 * case, which lets equal names share one address. The last test has several threads intern the
 * same names at once.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "runtime/codepage.h"

namespace vyr::runtime {
namespace {

class Thing : public Object {
public:
    Symbol className() const override { return Symbol("THING"); }
};

// Gives Nil when called without arguments, so that args[0] is never read from an empty vector.
class Twice : public CodeBlock {
public:
    Value eval(const std::vector<Value>& args) const override {
        return args.empty() ? Value() : Value(args[0].asNumber() * 2);
    }
};

// Integers and fractions are one kind, so 3 and 2.5 both report N.
TEST(Value, KindsAndTypeLetters) {
    struct Case {
        Value value;
        Kind kind;
        char letter;
    } cases[] = {
        {Value(), Kind::Nil, 'U'},
        {Value(true), Kind::Logical, 'L'},
        {Value(3), Kind::Number, 'N'},
        {Value(2.5), Kind::Number, 'N'},
        {Value(Date::fromYmd(2024, 1, 1)), Kind::Date, 'D'},
        {Value("x"), Kind::String, 'C'},
        {Value::array(), Kind::Array, 'A'},
        {Value(ObjectRef(std::make_shared<Thing>())), Kind::Object, 'O'},
        {Value(CodeBlockRef(std::make_shared<Twice>())), Kind::Block, 'B'},
        {Value(Symbol("a")), Kind::Symbol, 'S'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.kind(), c.kind) << c.letter;
        EXPECT_EQ(c.value.typeLetter(), c.letter);
    }
}

// Typed reads never convert: the text 12 reads as 0.0 and not 12, and the number 12 reads as an
// empty string. Pointers come back null, so a caller has to check them before use.
TEST(Value, TypedReadsOfAnotherKindGiveTheNeutralValue) {
    const Value text("12");
    EXPECT_EQ(text.asNumber(), 0.0);
    EXPECT_FALSE(text.asLogical());
    EXPECT_TRUE(text.asDate().empty());
    EXPECT_EQ(text.asArray(), nullptr);
    EXPECT_EQ(text.asObject(), nullptr);
    EXPECT_EQ(text.asBlock(), nullptr);
    EXPECT_TRUE(text.asSymbol().empty());
    EXPECT_EQ(Value(12).asString(), "");
}

// Emptiness depends on the kind: zero, false, a blank text and an array without elements are
// empty. An array holding one Nil is not, because the length counts and not the contents. Null
// references of the array, object and block kinds are empty as well.
TEST(Value, Emptiness) {
    struct Case {
        Value value;
        bool empty;
    } cases[] = {
        {Value(), true},
        {Value(false), true},
        {Value(true), false},
        {Value(0), true},
        {Value(-0.0), true},
        {Value(0.001), false},
        {Value(Date()), true},
        {Value(Date::fromYmd(2024, 1, 1)), false},
        {Value(""), true},
        {Value(" \t\r\n "), true},
        {Value(" a"), false},
        {Value(w1252("\xC2\xA0")), false},  // a no-break space is not a blank
        {Value::array(), true},
        {Value::array({Value()}), false},
        {Value(ArrayRef()), true},
        {Value(ObjectRef()), true},
        {Value(ObjectRef(std::make_shared<Thing>())), false},
        {Value(CodeBlockRef()), true},
        {Value(Symbol()), true},
        {Value(Symbol("x")), false},
    };
    // The index names the failing case, as the values themselves are not printed.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].value.isEmpty(), cases[i].empty) << "case " << i;
}

// Appending and assigning through b must show in a, which then holds one, two and 3. The size is
// asserted before a's first element is read.
TEST(Value, ArraysAreSharedByCopies) {
    Value a = Value::array({1, "two"});
    Value b = a;
    b.asArray()->emplace_back(3);
    (*b.asArray())[0] = Value("one");
    ASSERT_EQ(a.asArray()->size(), 3u);
    EXPECT_EQ((*a.asArray())[0], Value("one"));
    EXPECT_EQ(a, b);
    // Equal contents in another array are another array.
    EXPECT_FALSE(Value::array({1}) == Value::array({1}));
}

// The outer array holds a handle to the inner one, so an element added after both were built is
// still seen through it.
TEST(Value, NestedArrays) {
    Value inner = Value::array({1, 2});
    Value outer = Value::array({inner, "x"});
    // emplace_back: GCC 12 warns falsely (maybe-uninitialized) on pushing a
    // moved temporary of this variant.
    inner.asArray()->emplace_back(3);
    EXPECT_EQ((*outer.asArray())[0].asArray()->size(), 3u);
}

// Kinds are not converted for comparison: 1 differs from true and from the text 1. A null pointer
// constant makes Nil, not a string. Two objects of the same class are equal only if they are the
// same object.
TEST(Value, Equality) {
    EXPECT_EQ(Value(2), Value(2.0));
    EXPECT_FALSE(Value(1) == Value(true));
    EXPECT_FALSE(Value("1") == Value(1));
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_EQ(Value(Symbol("abc")), Value(Symbol("ABC")));
    EXPECT_EQ(Value(std::string_view("ab")), Value("ab"));
    const auto thing = std::make_shared<Thing>();
    EXPECT_EQ(Value(ObjectRef(thing)), Value(ObjectRef(thing)));
    EXPECT_FALSE(Value(ObjectRef(thing)) == Value(ObjectRef(std::make_shared<Thing>())));
}

TEST(Value, ObjectsAndBlocks) {
    const Value object(ObjectRef(std::make_shared<Thing>()));
    EXPECT_EQ(object.asObject()->className(), Symbol("thing"));
    const Value block(CodeBlockRef(std::make_shared<Twice>()));
    EXPECT_EQ(block.asBlock()->eval({Value(21)}), Value(42));
}

TEST(Symbol, InternsUpperCaseNames) {
    const Symbol b(w1252("año")), c(w1252("AÑO"));
    EXPECT_EQ(b, c);
    EXPECT_EQ(c.name(), w1252("AÑO"));
    EXPECT_EQ(b.name(), "A\xD1O");
    // Comparing addresses shows that both spellings share one stored name, not merely two equal
    // strings.
    EXPECT_EQ(&b.name(), &c.name());
    EXPECT_EQ(Symbol("nombre").name(), "NOMBRE");
    EXPECT_FALSE(Symbol("a") == Symbol("b"));
    EXPECT_TRUE(Symbol().empty());
    EXPECT_EQ(Symbol(), Symbol(""));
    // Equal symbols must hash alike, or a lookup in a hashed container would miss the other
    // spelling.
    EXPECT_EQ(std::hash<Symbol>()(Symbol("x")), std::hash<Symbol>()(Symbol("X")));
}

// The names are interned out of order, so a set sorted by address or by creation could give
// another sequence.
TEST(Symbol, OrdersByName) {
    const std::set<Symbol> names{Symbol("zeta"), Symbol("alfa"), Symbol("beta")};
    std::vector<std::string> order;
    for (Symbol s : names) order.push_back(s.name());
    EXPECT_EQ(order, (std::vector<std::string>{"ALFA", "BETA", "ZETA"}));
}

TEST(Symbol, InterningIsThreadSafe) {
    // Every thread interns the same names in its own order; all must agree on
    // one address per name.
    constexpr int kThreads = 8, kNames = 500;
    // The outer vector gets its full size before the threads start, and each thread touches only
    // its own row, so the test itself needs no lock.
    std::vector<std::vector<const std::string*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen] {
            seen[t].resize(kNames);
            for (int k = 0; k < kNames; ++k) {
                // 7 and 500 share no factor, so k * 7 takes every remainder once and each thread
                // covers all names. The shift by t * 13 changes the start: thread 0 begins 0, 7,
                // 14 and thread 1 begins 13, 20, 27.
                const int n = (k * 7 + t * 13) % kNames;
                // The Symbol is a temporary, so this address is of use later only because the
                // interned name outlives it.
                seen[t][n] = &Symbol("name" + std::to_string(n)).name();
            }
        });
    }
    // Joining first makes all writes to seen visible here before the rows are compared.
    for (auto& th : threads) th.join();
    for (int t = 1; t < kThreads; ++t) EXPECT_EQ(seen[t], seen[0]);
    for (int n = 0; n < kNames; ++n) EXPECT_EQ(*seen[0][n], "NAME" + std::to_string(n));
}

}  // namespace
}  // namespace vyr::runtime
