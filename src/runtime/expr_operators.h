#pragma once

#include <string>

#include "runtime/expr_lexer.h"
#include "runtime/expr_node.h"

namespace vyr::runtime {

// Nodes of the operators. Each maker checks the operand types known at
// compile time: on a mismatch it answers nullptr and says why in `error`.
// Operands of type U are checked when evaluated.
//
// Typing: + adds numbers, joins texts, adds days to a date (either side);
// - subtracts numbers, days from a date, a date from a date (days), and
// joins texts moving the trailing blanks of the left one to the end;
// * / % ^ take numbers; comparisons need operands of one type; $ tests
// whether the left text occurs in the right one.
ExprNodePtr makeUnary(ExprToken op, ExprNodePtr operand, std::string& error);
ExprNodePtr makeBinary(ExprToken op, ExprNodePtr left, ExprNodePtr right, std::string& error);

// "+" or "-" of two text literals folded into one literal. The left
// literal's text is moved into the result, so a chain of joins folds in
// linear time. nullptr, with the operands untouched, when the operator is
// another, the operands are not both text literals or the result would be
// longer than maxExprText (it then fails when evaluated).
ExprNodePtr joinTextLiterals(ExprToken op, ExprNodePtr& left, ExprNodePtr& right);

// xBase text order with EXACT off: byte order over the shorter length, and
// a left text that has the right one as a prefix counts as equal. Answers <0,
// 0 or >0.
int compareTexts(std::string_view left, std::string_view right);

}  // namespace vyr::runtime
