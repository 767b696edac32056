/*
 * Builds and evaluates the operator nodes of an expression tree. The make functions check operand
 * types while compiling and return a node, or nullptr with a message; an operand of type U passes
 * and is checked at evaluation instead. Nodes own their operands and ask them for typed results,
 * left before right, stopping at the first failure. Addition and comparison fix their mode at
 * compile time if both types are known, and otherwise choose it from the values each time.
 */
#include "runtime/expr_operators.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "runtime/numbers.h"

namespace vyr::runtime {

namespace {

// Days added to a date beyond this many cannot give a calendar date.
constexpr double maxDays = 3660000;

// Every floating-point result of arithmetic passes here, so no NaN or infinity reaches another
// node. For example, (-1) ^ 0.5 gives NaN and fails as invalid, while 1e308 * 10 fails as
// overflow. `out` is written only on success.
bool finite(ExprContext& c, double& out, double result) {
    if (std::isnan(result)) return c.fail("invalid numeric result");
    if (std::isinf(result)) return c.fail("numeric overflow");
    out = result;
    return true;
}

// Serves both compile-time errors and evaluation failures, giving texts such as "type mismatch:
// cannot add character and numeric".
std::string mismatch(const char* what, char left, char right) {
    return std::string("type mismatch: ") + what + " " + exprTypeName(left) + " and " +
           exprTypeName(right);
}

// Unary plus or minus. The plus form exists for operands of unknown type: it changes nothing, but
// asking for number() enforces that the value is numeric.
class ExprSign final : public ExprNode {
public:
    ExprSign(ExprNodePtr operand, bool negative)
        : ExprNode('N'), operand_(std::move(operand)), negative_(negative) {}
    bool value(ExprContext& c, Value& out) const override { return valueFromNumber(c, out); }
    bool number(ExprContext& c, double& out) const override {
        if (!operand_->number(c, out)) return false;
        if (negative_) out = -out;
        return true;
    }

private:
    ExprNodePtr operand_;
    bool negative_;
};

class ExprNot final : public ExprNode {
public:
    explicit ExprNot(ExprNodePtr operand) : ExprNode('L'), operand_(std::move(operand)) {}
    bool value(ExprContext& c, Value& out) const override { return valueFromLogical(c, out); }
    bool logical(ExprContext& c, bool& out) const override {
        // The operand writes straight into `out`, which is then flipped in place; after a failure
        // its content means nothing.
        if (!operand_->logical(c, out)) return false;
        out = !out;
        return true;
    }

private:
    ExprNodePtr operand_;
};

// .AND. and .OR.; the right operand is evaluated only when it decides.
class ExprLogic final : public ExprNode {
public:
    ExprLogic(ExprNodePtr left, ExprNodePtr right, bool isAnd)
        : ExprNode('L'), left_(std::move(left)), right_(std::move(right)), isAnd_(isAnd) {}
    bool value(ExprContext& c, Value& out) const override { return valueFromLogical(c, out); }
    bool logical(ExprContext& c, bool& out) const override {
        if (!left_->logical(c, out)) return false;
        // For .AND. isAnd_ is true, so a false left operand ends here with false; for .OR. a true
        // one ends here with true. In both cases `out` already holds the answer, and a failure
        // that the right operand would cause is not met.
        if (out != isAnd_) return true;
        return right_->logical(c, out);
    }

private:
    ExprNodePtr left_, right_;
    bool isAnd_;
};

// Multiplication, division, remainder and power. Any operator other than the three named in the
// switch is computed as a power, so makeBinary() must pass only these four.
class ExprArith final : public ExprNode {
public:
    ExprArith(ExprNodePtr left, ExprNodePtr right, ExprToken op)
        : ExprNode('N'), left_(std::move(left)), right_(std::move(right)), op_(op) {}
    bool value(ExprContext& c, Value& out) const override { return valueFromNumber(c, out); }
    bool number(ExprContext& c, double& out) const override {
        double l = 0, r = 0;
        if (!left_->number(c, l) || !right_->number(c, r)) return false;
        switch (op_) {
            case ExprToken::Star:
                return finite(c, out, l * r);
            case ExprToken::Slash:
                // Tested first because the division itself would give infinity or NaN, which
                // finite() would report with a less fitting message.
                if (r == 0) return c.fail("zero divide");
                return finite(c, out, l / r);
            case ExprToken::Percent:
                if (r == 0) return c.fail("zero divide");
                // fmod works on fractions and takes the sign of the left operand: 5.5 % 2 is 1.5
                // and -7 % 3 is -1.
                return finite(c, out, std::fmod(l, r));
            default:
                return finite(c, out, std::pow(l, r));
        }
    }

private:
    ExprNodePtr left_, right_;
    ExprToken op_;
};

enum class AddMode { Texts, Numbers, DateDays, DaysDate, DateDiff };

// The one table of operand pairs allowed for + and -, used at compile time and at evaluation. Date
// plus date and number minus date are refused, as is a pair containing U or L.
std::optional<AddMode> additiveMode(bool minus, char left, char right) {
    if (left == 'C' && right == 'C') return AddMode::Texts;
    if (left == 'N' && right == 'N') return AddMode::Numbers;
    if (left == 'D' && right == 'N') return AddMode::DateDays;
    if (!minus && left == 'N' && right == 'D') return AddMode::DaysDate;
    if (minus && left == 'D' && right == 'D') return AddMode::DateDiff;
    return std::nullopt;
}

char resultType(AddMode mode) {
    switch (mode) {
        case AddMode::Texts:
            return 'C';
        case AddMode::Numbers:
        case AddMode::DateDiff:
            return 'N';
        default:
            return 'D';
    }
}

// Appends `right` to the left text that `out` holds from `leftStart`; for
// "-" the trailing blanks of the left text move to the end of the result.
void joinTexts(std::string& out, std::size_t leftStart, std::string_view right, bool minus) {
    // Blanks moved behind blanks change nothing.
    if (!minus || right.find_first_not_of(' ') == std::string_view::npos) {
        out += right;
        return;
    }
    // Counted eight at a time first: folding a chain of "-" over a long
    // blank text meets its trailing blanks at every step.
    constexpr char eight[] = "        ";
    // The scan stops at leftStart because anything before it belongs to the caller's text, whose
    // trailing blanks must stay put. The second loop finishes the up to seven blanks left over.
    std::size_t end = out.size();
    while (end - leftStart >= 8 && std::memcmp(out.data() + end - 8, eight, 8) == 0) end -= 8;
    while (end > leftStart && out[end - 1] == ' ') --end;
    // Counted before the resize, which discards them. With "AB  " minus "CD", end is 2 and blanks
    // is 2, giving "ABCD  ". Since `out` is resized and may reallocate, `right` must not be a view
    // into it.
    const std::size_t blanks = out.size() - end;
    out.resize(end);
    out += right;
    out.append(blanks, ' ');
}

bool textFits(ExprContext& c, std::size_t length) {
    return length <= std::size_t(maxExprText) || c.fail("text too long");
}

bool shiftDate(ExprContext& c, Date d, double days, Date& out) {
    // Written as a negated "less than" so that NaN is refused too. The bound also keeps the cast
    // below within range. The cast drops fractions toward zero: 1.9 adds one day and -1.9 takes
    // one away.
    if (!(std::fabs(days) < maxDays)) return c.fail("date out of range");
    out = d.addDays(static_cast<std::int64_t>(days));
    return true;
}

// + and -. The mode is fixed when both operand types are known; otherwise
// (dynamic_) it is chosen from the values at each evaluation.
class ExprAdditive final : public ExprNode {
public:
    // The base initialiser reads both operands before the members take them over. Without a mode,
    // mode_ gets Texts only as a filler, so every evaluator has to test dynamic_ before trusting
    // mode_.
    ExprAdditive(ExprNodePtr left, ExprNodePtr right, bool minus, std::optional<AddMode> mode)
        : ExprNode(mode ? resultType(*mode) : 'U', width(*left, *right, mode)),
          left_(std::move(left)),
          right_(std::move(right)),
          minus_(minus),
          mode_(mode.value_or(AddMode::Texts)),
          dynamic_(!mode) {}

    bool value(ExprContext& c, Value& out) const override {
        if (dynamic_) return dynamicValue(c, out);
        switch (resultType(mode_)) {
            case 'C':
                return valueFromText(c, out);
            case 'N':
                return valueFromNumber(c, out);
            default:
                return valueFromDate(c, out);
        }
    }

    bool text(ExprContext& c, std::string& out) const override {
        // The base version calls value() and checks the kind. That is how a dynamic sum yields a
        // text, and how a numeric or date sum asked for text reports a mismatch.
        if (dynamic_ || mode_ != AddMode::Texts) return ExprNode::text(c, out);
        // `out` may already hold text from an enclosing join; start separates it, so that the
        // length limit and the moving of blanks concern this join alone.
        std::size_t start = out.size();
        if (!left_->text(c, out)) return false;
        // Both parts are appended directly, without a temporary. The length is therefore checked
        // afterwards, and on failure `out` keeps the partial text.
        if (!minus_) return right_->text(c, out) && textFits(c, out.size() - start);
        std::string scratch;
        std::string_view right;
        // Minus needs the right text separately, since it has to go in front of the left text's
        // trailing blanks.
        if (!right_->textView(c, scratch, right)) return false;
        if (!textFits(c, out.size() - start + right.size())) return false;
        joinTexts(out, start, right, true);
        return true;
    }

    bool number(ExprContext& c, double& out) const override {
        if (dynamic_) return ExprNode::number(c, out);
        if (mode_ == AddMode::Numbers) {
            double l = 0, r = 0;
            if (!left_->number(c, l) || !right_->number(c, r)) return false;
            return finite(c, out, minus_ ? l - r : l + r);
        }
        if (mode_ == AddMode::DateDiff) {
            Date l, r;
            if (!left_->date(c, l) || !right_->date(c, r)) return false;
            out = double(l - r);
            return true;
        }
        // Reached for text and date modes: value() produces a C or D value and the base check
        // turns it into a type mismatch.
        return ExprNode::number(c, out);
    }

    bool date(ExprContext& c, Date& out) const override {
        if (dynamic_) return ExprNode::date(c, out);
        Date d;
        double n = 0;
        if (mode_ == AddMode::DateDays) {
            if (!left_->date(c, d) || !right_->number(c, n)) return false;
            // Subtracting days is adding their negative, so shiftDate() needs just one direction.
            return shiftDate(c, d, minus_ ? -n : n, out);
        }
        if (mode_ == AddMode::DaysDate) {
            if (!left_->number(c, n) || !right_->date(c, d)) return false;
            return shiftDate(c, d, n, out);
        }
        return ExprNode::date(c, out);
    }

private:
    // A fixed width exists only if both texts have one. The sum holds for minus as well, because
    // blanks are moved and never removed: widths 4 and 2 give 6. It is computed in long long so
    // that two large widths cannot overflow.
    static int width(const ExprNode& l, const ExprNode& r, std::optional<AddMode> mode) {
        if (mode != AddMode::Texts || l.width() < 0 || r.width() < 0) return -1;
        long long sum = (long long)l.width() + r.width();
        return sum > maxExprText ? -1 : int(sum);
    }

    // Both operands are evaluated in full before their types are compared, so a failure within
    // either one is reported ahead of a type mismatch.
    bool dynamicValue(ExprContext& c, Value& out) const {
        Value l, r;
        if (!left_->value(c, l) || !right_->value(c, r)) return false;
        auto mode = additiveMode(minus_, exprTypeOf(l), exprTypeOf(r));
        if (!mode)
            return c.fail(
                mismatch(minus_ ? "cannot subtract" : "cannot add", exprTypeOf(l), exprTypeOf(r)));
        switch (*mode) {
            case AddMode::Texts: {
                // Must precede takeString(), which takes the text out of l and would make its size
                // useless here.
                if (!textFits(c, l.asString().size() + r.asString().size())) return false;
                std::string s = l.takeString();
                joinTexts(s, 0, r.asString(), minus_);
                out = Value(std::move(s));
                return true;
            }
            case AddMode::Numbers: {
                double n = 0;
                if (!finite(c, n,
                            minus_ ? l.asNumber() - r.asNumber() : l.asNumber() + r.asNumber()))
                    return false;
                out = Value(n);
                return true;
            }
            case AddMode::DateDiff:
                out = Value(double(l.asDate() - r.asDate()));
                return true;
            case AddMode::DateDays:
            case AddMode::DaysDate: {
                // The two modes differ only in which side holds the date. Negation can apply only
                // with the date on the left, since additiveMode() refuses number minus date.
                bool dateLeft = *mode == AddMode::DateDays;
                double days = dateLeft ? r.asNumber() : l.asNumber();
                Date d;
                if (!shiftDate(c, dateLeft ? l.asDate() : r.asDate(), minus_ ? -days : days, d))
                    return false;
                out = Value(d);
                return true;
            }
        }
        return false;
    }

    ExprNodePtr left_, right_;
    bool minus_;
    AddMode mode_;
    bool dynamic_;
};

// Turns a three-way result into the answer of an operator; the default case is >=. The $ operator
// has no ordering and must be dealt with before coming here. = and == coincide for numbers, dates
// and logicals and differ only for texts.
bool fromOrder(ExprToken op, int cmp) {
    switch (op) {
        case ExprToken::Equal:
        case ExprToken::Exact:
            return cmp == 0;
        case ExprToken::NotEqual:
            return cmp != 0;
        case ExprToken::Less:
            return cmp < 0;
        case ExprToken::LessEqual:
            return cmp <= 0;
        case ExprToken::Greater:
            return cmp > 0;
        default:
            return cmp >= 0;
    }
}

bool compareText(ExprToken op, std::string_view l, std::string_view r) {
    // $ asks whether the left text occurs in the right one: "B" $ "ABC" is true. The empty text
    // needs its own test, because find() would report it at position 0 of any text.
    if (op == ExprToken::Dollar) return !l.empty() && r.find(l) != std::string_view::npos;
    // == compares length as well, so "AB " == "AB" is false, whereas = accepts it through
    // compareTexts().
    if (op == ExprToken::Exact) return l == r;
    return fromOrder(op, compareTexts(l, r));
}

int compareNumbers(double l, double r) {
    // Tested first so that the operators agree: two numbers that count as equal are neither less
    // nor greater, and both <= and >= hold for them.
    if (numbersEqual(l, r)) return 0;
    return l < r ? -1 : 1;
}

template <class T>
int order(T l, T r) {
    // Needs only operator<, so it serves dates and logicals alike; false sorts before true.
    return l < r ? -1 : (r < l ? 1 : 0);
}

// The comparisons and $. `kind_` is the operands' common type, or U when it
// is only known from the values.
class ExprCompare final : public ExprNode {
public:
    ExprCompare(ExprNodePtr left, ExprNodePtr right, ExprToken op, char kind)
        : ExprNode('L'), left_(std::move(left)), right_(std::move(right)), op_(op), kind_(kind) {}

    bool value(ExprContext& c, Value& out) const override { return valueFromLogical(c, out); }

    bool logical(ExprContext& c, bool& out) const override {
        switch (kind_) {
            case 'C': {
                // Both views are alive at once, so each operand needs its own scratch; a shared
                // one would let the right text overwrite the left.
                std::string leftScratch, rightScratch;
                std::string_view l, r;
                if (!left_->textView(c, leftScratch, l) || !right_->textView(c, rightScratch, r))
                    return false;
                out = compareText(op_, l, r);
                return true;
            }
            case 'N': {
                double l = 0, r = 0;
                if (!left_->number(c, l) || !right_->number(c, r)) return false;
                out = fromOrder(op_, compareNumbers(l, r));
                return true;
            }
            case 'D': {
                Date l, r;
                if (!left_->date(c, l) || !right_->date(c, r)) return false;
                out = fromOrder(op_, order(l, r));
                return true;
            }
            case 'L': {
                bool l = false, r = false;
                if (!left_->logical(c, l) || !right_->logical(c, r)) return false;
                out = fromOrder(op_, order(l, r));
                return true;
            }
            default:
                return dynamicLogical(c, out);
        }
    }

private:
    bool dynamicLogical(ExprContext& c, bool& out) const {
        Value l, r;
        if (!left_->value(c, l) || !right_->value(c, r)) return false;
        char lt = exprTypeOf(l), rt = exprTypeOf(r);
        // Equal letters are not enough: two U values hold kinds that expressions cannot compare. $
        // is further limited to texts, which keeps it away from fromOrder().
        if (lt != rt || lt == 'U' || (op_ == ExprToken::Dollar && lt != 'C'))
            return c.fail(mismatch("cannot compare", lt, rt));
        switch (lt) {
            case 'C':
                out = compareText(op_, l.asString(), r.asString());
                break;
            case 'N':
                out = fromOrder(op_, compareNumbers(l.asNumber(), r.asNumber()));
                break;
            case 'D':
                out = fromOrder(op_, order(l.asDate(), r.asDate()));
                break;
            default:
                out = fromOrder(op_, order(l.asLogical(), r.asLogical()));
                break;
        }
        return true;
    }

    ExprNodePtr left_, right_;
    ExprToken op_;
    char kind_;
};

bool known(char type) { return type != 'U'; }

}  // namespace

// Compares only up to the shorter length, so a left text that begins with the right one counts as
// equal: "ABC" against "AB" gives 0, but "AB" against "ABC" gives -1. An empty right text equals
// everything. The result depends on operand order and is therefore no sort order.
int compareTexts(std::string_view left, std::string_view right) {
    std::size_t n = std::min(left.size(), right.size());
    // The data pointer of an empty view may be null, which memcmp must not be given even for zero
    // bytes.
    int cmp = n == 0 ? 0 : std::memcmp(left.data(), right.data(), n);
    if (cmp != 0) return cmp;
    return left.size() < right.size() ? -1 : 0;
}

ExprNodePtr makeUnary(ExprToken op, ExprNodePtr operand, std::string& error) {
    char t = operand->type();
    if (op == ExprToken::Not) {
        if (known(t) && t != 'L') {
            error = std::string("type mismatch: .NOT. of ") + exprTypeName(t);
            return nullptr;
        }
        return std::make_unique<ExprNot>(std::move(operand));
    }
    if (known(t) && t != 'N') {
        error = std::string("type mismatch: sign of ") + exprTypeName(t);
        return nullptr;
    }
    // A plus on a known number is dropped, and the operand itself becomes the result. With type U
    // a node is kept to check the value later.
    if (op == ExprToken::Plus && t == 'N') return operand;
    return std::make_unique<ExprSign>(std::move(operand), op == ExprToken::Minus);
}

// Folds two constant texts into one literal. A nullptr is no error: both operands are then
// untouched and can still go to makeBinary(). After success the left literal has been emptied, so
// the caller should use only the returned node.
ExprNodePtr joinTextLiterals(ExprToken op, ExprNodePtr& left, ExprNodePtr& right) {
    if (op != ExprToken::Plus && op != ExprToken::Minus) return nullptr;
    const Value* l = left ? left->literal() : nullptr;
    const Value* r = right ? right->literal() : nullptr;
    if (!l || !r || !l->isString() || !r->isString()) return nullptr;
    // Too long a join is left unfolded; built as an ordinary node, it fails with "text too long"
    // when evaluated.
    if (l->asString().size() + r->asString().size() > std::size_t(maxExprText)) return nullptr;
    // The cast relies on ExprLiteral being the only node whose literal() is not null; another
    // class overriding it would break this line.
    std::string joined = static_cast<ExprLiteral&>(*left).takeText();
    joinTexts(joined, 0, r->asString(), op == ExprToken::Minus);
    return std::make_unique<ExprLiteral>(Value(std::move(joined)));
}

ExprNodePtr makeBinary(ExprToken op, ExprNodePtr left, ExprNodePtr right, std::string& error) {
    // The types are read up front because the operands are moved into the new node further down.
    char lt = left->type(), rt = right->type();
    bool typed = known(lt) && known(rt);
    switch (op) {
        case ExprToken::And:
        case ExprToken::Or:
            // Each side is judged by itself, so one known wrong type is refused even if the other
            // is U.
            if ((known(lt) && lt != 'L') || (known(rt) && rt != 'L')) {
                error = mismatch(op == ExprToken::And ? ".AND. of" : ".OR. of", lt, rt);
                return nullptr;
            }
            return std::make_unique<ExprLogic>(std::move(left), std::move(right),
                                               op == ExprToken::And);
        case ExprToken::Plus:
        case ExprToken::Minus: {
            bool minus = op == ExprToken::Minus;
            std::optional<AddMode> mode;
            // With one type unknown, mode stays empty and the node decides at evaluation. Even a
            // logical operand passes here then and fails only once its value is seen.
            if (typed) {
                mode = additiveMode(minus, lt, rt);
                if (!mode) {
                    error = mismatch(minus ? "cannot subtract" : "cannot add", lt, rt);
                    return nullptr;
                }
            }
            return std::make_unique<ExprAdditive>(std::move(left), std::move(right), minus, mode);
        }
        case ExprToken::Star:
        case ExprToken::Slash:
        case ExprToken::Percent:
        case ExprToken::Power:
            if ((known(lt) && lt != 'N') || (known(rt) && rt != 'N')) {
                error = mismatch("arithmetic on", lt, rt);
                return nullptr;
            }
            return std::make_unique<ExprArith>(std::move(left), std::move(right), op);
        default:
            break;
    }
    // Comparisons and $.
    if (typed && (lt != rt || (op == ExprToken::Dollar && lt != 'C'))) {
        error = mismatch("cannot compare", lt, rt);
        return nullptr;
    }
    // A single known type is not enough to choose the typed path: the other operand could turn out
    // different, and the dynamic path then names both types in its message.
    char kind = typed ? lt : 'U';
    return std::make_unique<ExprCompare>(std::move(left), std::move(right), op, kind);
}

}  // namespace vyr::runtime
