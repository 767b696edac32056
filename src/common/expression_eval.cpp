/*
 * Compiles and runs a text as an expression, turning each kind of refusal into the same default
 * Evaluation.
 */
#include "common/expression_eval.h"

#include "runtime/expression.h"

namespace vyr::common {

Evaluation EVALUACADENA(std::string_view text) {
    const runtime::Expression expression = runtime::Expression::compile(text);
    if (!expression.valid()) return {};
    runtime::EvalResult result = expression.eval();
    if (!result.ok()) return {};
    const char type = result.value.typeLetter();
    // Callers switch on these three letters only, so a value of another type is dropped here and
    // the answer is "U".
    if (type != 'N' && type != 'C' && type != 'D') return {};
    return {type, std::move(result.value)};
}

}  // namespace vyr::common
