// Cases of the expression evaluator's tests: a text and the value it must
// give, compared and shown the same way by every test program.
#pragma once

#include <cmath>
#include <string>

#include "runtime/value.h"

namespace vyr::test {

struct ExpressionCase {
    std::string text;
    runtime::Value expected;
};

// Numbers within rounding noise of each other, any other value exactly.
inline bool sameValue(const runtime::Value& a, const runtime::Value& b) {
    if (a.isNumber() && b.isNumber()) return std::fabs(a.asNumber() - b.asNumber()) < 1e-9;
    return a == b;
}

// A value as a failure message shows it, with its kind.
inline std::string shownValue(const runtime::Value& v) {
    if (v.isString()) return "\"" + v.asString() + "\"";
    if (v.isNumber()) return std::to_string(v.asNumber());
    if (v.isLogical()) return v.asLogical() ? ".T." : ".F.";
    if (v.isDate()) return "date " + v.asDate().dtos();
    return std::string("kind ") + v.typeLetter();
}

}  // namespace vyr::test
