/*
 * Implements the shared evaluation rules of expression nodes and the two leaf nodes, constants and
 * slots. The default typed evaluators obtain a Value through value(), check its kind and unpack
 * it; the valueFrom helpers go the other way, wrapping a typed result in a Value. Leaves answer
 * typed requests directly where the type fits. Failures travel up as false, with the message kept
 * in the context.
 */
#include "runtime/expr_node.h"

namespace vyr::runtime {

// Callers further up may fail again while unwinding; keeping the first message preserves the one
// closest to the cause.
bool ExprContext::fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
}

char exprTypeOf(const Value& v) {
    switch (v.kind()) {
        case Kind::String:
            return 'C';
        case Kind::Number:
            return 'N';
        case Kind::Date:
            return 'D';
        case Kind::Logical:
            return 'L';
        default:
            return 'U';
    }
}

const char* exprTypeName(char type) {
    switch (type) {
        case 'C':
            return "character";
        case 'N':
            return "numeric";
        case 'D':
            return "date";
        case 'L':
            return "logical";
        default:
            return "undefined";
    }
}

namespace {
// Gives, for example, "type mismatch: numeric expected, character found", and returns false so
// that it can end an evaluator.
bool mismatch(ExprContext& c, char wanted, const Value& got) {
    return c.fail(std::string("type mismatch: ") + exprTypeName(wanted) + " expected, " +
                  exprTypeName(exprTypeOf(got)) + " found");
}
}  // namespace

// A class must override value() or the evaluator its value() relies on: if value() used
// valueFromText() and text() stayed this default, the two would call each other without end.
bool ExprNode::text(ExprContext& c, std::string& out) const {
    Value v;
    if (!value(c, v)) return false;
    if (!v.isString()) return mismatch(c, 'C', v);
    out += v.asString();
    return true;
}

bool ExprNode::textView(ExprContext& c, std::string& scratch, std::string_view& out) const {
    // text() appends, so leftovers from an earlier use would otherwise become part of the result.
    scratch.clear();
    if (!text(c, scratch)) return false;
    // The view points into the caller's scratch, which must therefore outlive it and stay
    // unchanged.
    out = scratch;
    return true;
}

bool ExprNode::number(ExprContext& c, double& out) const {
    Value v;
    if (!value(c, v)) return false;
    if (!v.isNumber()) return mismatch(c, 'N', v);
    out = v.asNumber();
    return true;
}

bool ExprNode::date(ExprContext& c, Date& out) const {
    Value v;
    if (!value(c, v)) return false;
    if (!v.isDate()) return mismatch(c, 'D', v);
    out = v.asDate();
    return true;
}

bool ExprNode::logical(ExprContext& c, bool& out) const {
    Value v;
    if (!value(c, v)) return false;
    if (!v.isLogical()) return mismatch(c, 'L', v);
    out = v.asLogical();
    return true;
}

bool ExprNode::valueFromText(ExprContext& c, Value& out) const {
    std::string s;
    if (!text(c, s)) return false;
    out = Value(std::move(s));
    return true;
}

bool ExprNode::valueFromNumber(ExprContext& c, Value& out) const {
    double n = 0;
    if (!number(c, n)) return false;
    out = Value(n);
    return true;
}

bool ExprNode::valueFromDate(ExprContext& c, Value& out) const {
    Date d;
    if (!date(c, d)) return false;
    out = Value(d);
    return true;
}

bool ExprNode::valueFromLogical(ExprContext& c, Value& out) const {
    bool b = false;
    if (!logical(c, b)) return false;
    out = Value(b);
    return true;
}

// The base is initialised before value_, so type and width are read from v before it is moved
// away. Width is the byte length of a text and -1 for other kinds.
ExprLiteral::ExprLiteral(Value v)
    : ExprNode(exprTypeOf(v), v.isString() ? int(v.asString().size()) : -1), value_(std::move(v)) {}

// Call it only on a text literal. The width fixed at construction is not updated, so the node
// should be dropped afterwards rather than evaluated.
std::string ExprLiteral::takeText() {
    std::string s = value_.takeString();
    value_ = Value(std::string());
    return s;
}

bool ExprLiteral::value(ExprContext&, Value& out) const {
    out = value_;
    return true;
}

bool ExprLiteral::text(ExprContext& c, std::string& out) const {
    if (!value_.isString()) return mismatch(c, 'C', value_);
    out += value_.asString();
    return true;
}

// The view refers to the stored constant and scratch stays untouched, so it lasts as long as the
// node keeps its value.
bool ExprLiteral::textView(ExprContext& c, std::string&, std::string_view& out) const {
    if (!value_.isString()) return mismatch(c, 'C', value_);
    out = value_.asString();
    return true;
}

bool ExprLiteral::number(ExprContext& c, double& out) const {
    if (!value_.isNumber()) return mismatch(c, 'N', value_);
    out = value_.asNumber();
    return true;
}

bool ExprLiteral::date(ExprContext& c, Date& out) const {
    if (!value_.isDate()) return mismatch(c, 'D', value_);
    out = value_.asDate();
    return true;
}

bool ExprLiteral::logical(ExprContext& c, bool& out) const {
    if (!value_.isLogical()) return mismatch(c, 'L', value_);
    out = value_.asLogical();
    return true;
}

ExprSlot::ExprSlot(int slot, char type, int width, std::string name)
    : ExprNode(type, width), slot_(slot), name_(std::move(name)) {}

// Slots are absent when a tree is evaluated without a record or variables; fail() returns false,
// so the expression is false exactly when the slots are missing.
bool ExprSlot::ready(ExprContext& c) const {
    return c.slots != nullptr || c.fail("no value for " + name_);
}

bool ExprSlot::value(ExprContext& c, Value& out) const {
    if (!ready(c)) return false;
    out = c.slots->slot(slot_);
    return true;
}

bool ExprSlot::text(ExprContext& c, std::string& out) const {
    // The typed slot accessors are used only when the declared type matches. A slot of type U, or
    // one asked for another type, goes through value() so that its kind is checked.
    if (type() != 'C') return ExprNode::text(c, out);
    if (!ready(c)) return false;
    // slotText() may build its answer in scratch, so the view is appended before scratch goes out
    // of scope.
    std::string scratch;
    out += c.slots->slotText(slot_, scratch);
    return true;
}

bool ExprSlot::textView(ExprContext& c, std::string& scratch, std::string_view& out) const {
    if (type() != 'C') return ExprNode::textView(c, scratch, out);
    if (!ready(c)) return false;
    out = c.slots->slotText(slot_, scratch);
    return true;
}

bool ExprSlot::number(ExprContext& c, double& out) const {
    if (type() != 'N') return ExprNode::number(c, out);
    if (!ready(c)) return false;
    out = c.slots->slotNumber(slot_);
    return true;
}

bool ExprSlot::date(ExprContext& c, Date& out) const {
    if (type() != 'D') return ExprNode::date(c, out);
    if (!ready(c)) return false;
    out = c.slots->slotDate(slot_);
    return true;
}

bool ExprSlot::logical(ExprContext& c, bool& out) const {
    if (type() != 'L') return ExprNode::logical(c, out);
    if (!ready(c)) return false;
    out = c.slots->slotLogical(slot_);
    return true;
}

}  // namespace vyr::runtime
