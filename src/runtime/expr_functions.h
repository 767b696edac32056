#pragma once

#include <string>
#include <string_view>

#include "runtime/expr_node.h"

namespace vyr::runtime {

struct ExprFunction;

// The closed list of functions an expression may call: the xBase text,
// number, date and logical functions. All are pure except DATE().
//
// Finds a function by name, in any case; like xBase, a name of four letters
// or more may abbreviate one function ("SUBS" for SUBSTR). nullptr when
// unknown.
const ExprFunction* findExprFunction(std::string_view name);

// The call node of the function over the arguments. Checks their number and
// the types known at compile time; on a mismatch answers nullptr and says why
// in `error`. `settings` gives the conventions of CTOD, DTOC and TRANSFORM.
ExprNodePtr makeCall(const ExprFunction& function, ExprArgs args,
                     const ExpressionSettings& settings, std::string& error);

}  // namespace vyr::runtime
