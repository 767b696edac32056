/*
 * Implements a dynamically typed value over a variant whose active alternative is its kind. The
 * typed reads check the kind before touching the variant, so a mismatch answers a neutral value
 * instead of throwing. Of the methods here, only takeString() changes the value.
 */
#include "runtime/value.h"

#include "runtime/text.h"

namespace vyr::runtime {

namespace {
// These outlive the calls, so a read of the wrong kind can still return a reference.
const std::string kEmptyString;
const ArrayRef kNoArray;
const ObjectRef kNoObject;
const CodeBlockRef kNoBlock;
}  // namespace

Value Value::array(Array elements) { return Value(std::make_shared<Array>(std::move(elements))); }

char Value::typeLetter() const {
    // Indexed by the variant's alternative, so the letters, the variant's types and Kind must keep
    // one order.
    static constexpr char letters[] = {'U', 'L', 'N', 'D', 'C', 'A', 'O', 'B', 'S'};
    return letters[v_.index()];
}

bool Value::asLogical() const { return isLogical() && std::get<bool>(v_); }
double Value::asNumber() const { return isNumber() ? std::get<double>(v_) : 0.0; }
Date Value::asDate() const { return isDate() ? std::get<Date>(v_) : Date(); }
const std::string& Value::asString() const {
    return isString() ? std::get<std::string>(v_) : kEmptyString;
}
std::string Value::takeString() {
    std::string s = isString() ? std::move(std::get<std::string>(v_)) : std::string();
    // Runs for other kinds too: taking the string of a number drops the number.
    v_ = std::monostate();
    return s;
}
const ArrayRef& Value::asArray() const { return isArray() ? std::get<ArrayRef>(v_) : kNoArray; }
const ObjectRef& Value::asObject() const {
    return isObject() ? std::get<ObjectRef>(v_) : kNoObject;
}
const CodeBlockRef& Value::asBlock() const {
    return isBlock() ? std::get<CodeBlockRef>(v_) : kNoBlock;
}
Symbol Value::asSymbol() const { return isSymbol() ? std::get<Symbol>(v_) : Symbol(); }

bool Value::isEmpty() const {
    switch (kind()) {
        case Kind::Nil:
            return true;
        case Kind::Logical:
            return !std::get<bool>(v_);
        case Kind::Number:
            return std::get<double>(v_) == 0.0;
        case Kind::Date:
            return std::get<Date>(v_).empty();
        case Kind::String:
            return isBlankText(std::get<std::string>(v_));
        case Kind::Array:
            return !std::get<ArrayRef>(v_) || std::get<ArrayRef>(v_)->empty();
        case Kind::Object:
            return !std::get<ObjectRef>(v_);
        case Kind::Block:
            return !std::get<CodeBlockRef>(v_);
        case Kind::Symbol:
            return std::get<Symbol>(v_).empty();
    }
    return true;
}

// The variant compares alternatives before contents, so 0 and false differ.
bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

}  // namespace vyr::runtime
