#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/expression.h"
#include "runtime/value.h"

namespace vyr::runtime {

// The longest text an expression may build (function results, joins with
// + and -); longer ones fail with "text too long".
inline constexpr long long maxExprText = 1 << 20;

// State of one evaluation of a compiled expression tree: the slots it reads
// and the first failure met.
struct ExprContext {
    const SlotValues* slots = nullptr;
    ExpressionSettings settings;
    std::string error;

    // Records the failure (the first one wins) and answers false, so that
    // evaluators can `return c.fail(...)`.
    bool fail(std::string message);
};

// One node of a compiled expression. Each node has a static type letter (C,
// N, D, L, or U when only known at run time) and, for C nodes, a fixed width
// or -1. Evaluation answers false after recording the failure in the context;
// nodes never throw for bad data.
//
// The typed evaluators let key and condition evaluation run without building
// Values: text() appends to `out` (on failure `out` may hold a partial text).
// The defaults go through value() and check the kind; nodes override the one
// matching their type and implement value() through it.
class ExprNode {
public:
    ExprNode(char type, int width = -1) : type_(type), width_(width) {}
    virtual ~ExprNode() = default;
    ExprNode(const ExprNode&) = delete;
    ExprNode& operator=(const ExprNode&) = delete;

    char type() const { return type_; }
    int width() const { return width_; }
    // A literal: its value is known at compile time.
    virtual const Value* literal() const { return nullptr; }
    // Depends on something besides its operands (today's date).
    virtual bool volatileValue() const { return false; }

    virtual bool value(ExprContext& c, Value& out) const = 0;
    virtual bool text(ExprContext& c, std::string& out) const;
    // The text without copying where possible: literals and slots answer a
    // view of their own storage, other nodes build the text in `scratch`. The
    // view is valid until `scratch` changes or the slots move on.
    virtual bool textView(ExprContext& c, std::string& scratch, std::string_view& out) const;
    virtual bool number(ExprContext& c, double& out) const;
    virtual bool date(ExprContext& c, Date& out) const;
    virtual bool logical(ExprContext& c, bool& out) const;

protected:
    // value() of nodes that implement one typed evaluator.
    bool valueFromText(ExprContext& c, Value& out) const;
    bool valueFromNumber(ExprContext& c, Value& out) const;
    bool valueFromDate(ExprContext& c, Value& out) const;
    bool valueFromLogical(ExprContext& c, Value& out) const;

private:
    char type_;
    int width_;
};

using ExprNodePtr = std::unique_ptr<ExprNode>;
using ExprArgs = std::vector<ExprNodePtr>;

// The type letter of a value as expressions see it ('U' for kinds they do not
// handle).
char exprTypeOf(const Value& v);
// The name of a type letter in messages ("character", "numeric"...).
const char* exprTypeName(char type);

// A constant value.
class ExprLiteral final : public ExprNode {
public:
    explicit ExprLiteral(Value v);
    const Value* literal() const override { return &value_; }
    // The text of a text literal moved out, leaving it empty: folding a chain
    // of joins reuses one buffer instead of copying the growing text.
    std::string takeText();
    bool value(ExprContext& c, Value& out) const override;
    bool text(ExprContext& c, std::string& out) const override;
    bool textView(ExprContext& c, std::string& scratch, std::string_view& out) const override;
    bool number(ExprContext& c, double& out) const override;
    bool date(ExprContext& c, Date& out) const override;
    bool logical(ExprContext& c, bool& out) const override;

private:
    Value value_;
};

// A slot of the scope: a field of the record or a bound variable.
class ExprSlot final : public ExprNode {
public:
    ExprSlot(int slot, char type, int width, std::string name);
    bool value(ExprContext& c, Value& out) const override;
    bool text(ExprContext& c, std::string& out) const override;
    bool textView(ExprContext& c, std::string& scratch, std::string_view& out) const override;
    bool number(ExprContext& c, double& out) const override;
    bool date(ExprContext& c, Date& out) const override;
    bool logical(ExprContext& c, bool& out) const override;

private:
    bool ready(ExprContext& c) const;
    int slot_;
    std::string name_;
};

}  // namespace vyr::runtime
