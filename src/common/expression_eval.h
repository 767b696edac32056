#pragma once

#include <string_view>

#include "runtime/value.h"

namespace vyr::common {

// The outcome of evaluating a text typed by a user: its type letter ("N"
// number, "C" text, "D" date) and value, or "U" with no value when the text
// was refused.
struct Evaluation {
    char type = 'U';
    runtime::Value value;
};

// Evaluates the text as an expression with the runtime's closed evaluator
// (literals, operators and its pure functions; no names, no program code).
// Anything that does not compile, fails while it runs, or gives a type other
// than number, text or date answers "U"; nothing is thrown.
Evaluation EVALUACADENA(std::string_view text);

}  // namespace vyr::common
