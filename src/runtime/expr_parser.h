#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/expr_lexer.h"
#include "runtime/expr_node.h"

namespace vyr::runtime {

// Turns an expression text into a tree of nodes: names resolve through the
// scope (none: every name is unknown), operators and calls are typed, and
// parts made only of literals are evaluated once (folded) when they succeed
// and the texts folded so far stay within a few times maxExprText.
class ExprParser {
public:
    ExprParser(std::string_view text, const NameScope* scope, const ExpressionSettings& settings);

    // The tree of the whole text, or nullptr with error() saying what and
    // where.
    ExprNodePtr parse();
    const std::string& error() const { return error_; }

private:
    ExprNodePtr disjunction();
    ExprNodePtr conjunction();
    ExprNodePtr negation();
    ExprNodePtr comparison();
    ExprNodePtr additive();
    ExprNodePtr multiplicative();
    ExprNodePtr power();
    ExprNodePtr unary();
    ExprNodePtr primary();
    ExprNodePtr nameOrCall();
    ExprNodePtr slot(const std::string& name);
    // A call of a name that is not a function: "NAME()" as the scope's slot.
    ExprNodePtr recordCall(const std::string& name, int position);

    // Operator nodes; `position` is the operator's, for messages.
    ExprNodePtr unaryNode(ExprToken op, int position, ExprNodePtr operand);
    ExprNodePtr binaryNode(ExprToken op, int position, ExprNodePtr left, ExprNodePtr right);
    // The node itself, or its value as a literal when its operands were all
    // literals and it evaluates.
    ExprNodePtr fold(ExprNodePtr node, bool operandsLiteral);
    ExprNodePtr fail(const std::string& message, int position);
    ExprNodePtr unexpected();

    ExprLexer lexer_;
    const NameScope* scope_;
    ExpressionSettings settings_;
    std::string error_;
    int depth_ = 0;
    int nodes_ = 0;
    // Bytes of text made by folding; past a budget, parts are left to be
    // evaluated, so a text of many large constants holds no copies of them.
    std::size_t foldedText_ = 0;
};

}  // namespace vyr::runtime
