#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/date.h"
#include "runtime/symbol.h"

namespace vyr::runtime {

class Value;

// Arrays are shared: copying a Value that holds an array copies the handle,
// as xBase arrays are references. Use Value::array() to make a new one.
using Array = std::vector<Value>;
using ArrayRef = std::shared_ptr<Array>;

// Base of the program objects a Value can carry (tables, windows, settings
// objects...). Held by shared ownership.
class Object {
public:
    virtual ~Object() = default;
    // The class name as the program knows it ("JSERVER", "CLRED").
    virtual Symbol className() const = 0;
};
using ObjectRef = std::shared_ptr<Object>;

// A stored expression with parameters (xBase code block).
class CodeBlock {
public:
    virtual ~CodeBlock() = default;
    virtual Value eval(const std::vector<Value>& args) const = 0;
};
using CodeBlockRef = std::shared_ptr<const CodeBlock>;

enum class Kind : unsigned char {
    Nil,
    Logical,
    Number,
    Date,
    String,
    Array,
    Object,
    Block,
    Symbol
};

// The dynamically typed value every routine passes. Numbers are doubles (the
// xBase numeric); strings hold Windows-1252 bytes.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(double(n)) {}
    Value(long n) : v_(double(n)) {}
    Value(long long n) : v_(double(n)) {}
    Value(unsigned n) : v_(double(n)) {}
    Value(double n) : v_(n) {}
    Value(Date d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(ArrayRef a) : v_(std::move(a)) {}
    Value(ObjectRef o) : v_(std::move(o)) {}
    Value(CodeBlockRef b) : v_(std::move(b)) {}
    Value(Symbol s) : v_(s) {}

    // A new shared array holding the given elements.
    static Value array(Array elements = {});

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    // The xBase type letter: U nil, L, N, D, C, A, O, B, and S for a symbol.
    char typeLetter() const;

    bool isNil() const { return kind() == Kind::Nil; }
    bool isLogical() const { return kind() == Kind::Logical; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isBlock() const { return kind() == Kind::Block; }
    bool isSymbol() const { return kind() == Kind::Symbol; }

    // Typed reads. Each answers the neutral value of its type (false, 0, the
    // empty date, "", no array...) when the Value holds another kind.
    bool asLogical() const;
    double asNumber() const;
    Date asDate() const;
    const std::string& asString() const;
    const ArrayRef& asArray() const;
    const ObjectRef& asObject() const;
    const CodeBlockRef& asBlock() const;
    Symbol asSymbol() const;
    // The text of a string Value moved out ("" for other kinds); the Value is
    // left nil.
    std::string takeString();

    // xBase EMPTY(): nil, false, 0, the empty date, a text of blanks only
    // (tabs, CR and LF count as blanks) and an empty array are empty.
    bool isEmpty() const;

    // Same kind and same contents; arrays, objects and blocks compare by
    // identity, numbers exactly.
    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, double, Date, std::string, ArrayRef, ObjectRef, CodeBlockRef,
                 Symbol>
        v_;
};

}  // namespace vyr::runtime
