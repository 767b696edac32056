/*
 * Recursive descent parser that turns expression text into a node tree, folding constant parts as
 * it goes. Each precedence level calls the next tighter one for its operands and loops over its
 * own operators, so operators of equal rank group from the left. The lexer always stands on the
 * next unread token when a method is entered, and a method leaves it just past what it took. A
 * null node means failure: it passes up through every level while error_ keeps the reason.
 * Finished operators and calls go through fold, which counts them and may replace them by their
 * value.
 */
#include "runtime/expr_parser.h"

#include <optional>

#include "runtime/expr_functions.h"
#include "runtime/expr_operators.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::runtime {

namespace {

// Nesting beyond this is refused, so that hostile texts cannot exhaust the
// stack of the recursive descent.
constexpr int maxDepth = 200;
// Operators and calls beyond this are refused: a chain like 1+1+1... makes a
// tree as deep as it is long, and evaluation recurses over it.
constexpr int maxNodes = 4000;
// Text bytes that folding may make in one expression.
constexpr std::size_t maxFoldedText = 4 * std::size_t(maxExprText);

// True only for a node that is present and already a constant. Folded subtrees count too, which is
// how folding climbs: in 1+2+3 the left operand is the literal 3 when the second + is built.
bool isLiteral(const ExprNodePtr& n) { return n && n->literal() != nullptr; }

// Reduces a declared slot type, in either case, to the letters the tree works with. M becomes C
// here, so a caller that needs to tell the two apart must look at the declared letter again. An
// unlisted letter gives U, which defers the type checks to evaluation.
char slotTypeLetter(char declared) {
    switch (upperChar(declared)) {
        case 'C':
        case 'M':
            return 'C';
        case 'N':
        case 'F':
        case 'I':
        case 'B':
        case 'Y':
            return 'N';
        case 'D':
            return 'D';
        case 'L':
            return 'L';
        default:
            return 'U';
    }
}

// Guards one level of nesting of the recursive descent.
class DepthGuard {
public:
    // Counts the level on entry and releases it on every way out, early returns included. A guard
    // must therefore exist before tooDeep() is asked. With the limit at 200, a number inside 199
    // parentheses is reached at depth 200 and passes; one more pair is refused.
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    bool tooDeep() const { return depth_ > maxDepth; }

private:
    int& depth_;
};

}  // namespace

ExprParser::ExprParser(std::string_view text, const NameScope* scope,
                       const ExpressionSettings& settings)
    : lexer_(text), scope_(scope), settings_(settings) {}

// The first next() loads the first token, which every other method expects to find. Tokens left
// after a complete expression are an error, so "1 2" fails at the 2 instead of answering 1.
ExprNodePtr ExprParser::parse() {
    lexer_.next();
    if (lexer_.token() == ExprToken::End) return fail("empty expression", 1);
    ExprNodePtr root = disjunction();
    if (!root) return nullptr;
    if (lexer_.token() != ExprToken::End) return unexpected();
    return root;
}

// Only the first failure is kept, since it is the closest to the cause; later calls while
// unwinding leave it alone. Returning nullptr lets callers write the failure as their return
// value.
ExprNodePtr ExprParser::fail(const std::string& message, int position) {
    if (error_.empty()) error_ = message + " at position " + std::to_string(position);
    return nullptr;
}

// For an Error token the token text is itself the message from the lexer, so it is reported as it
// is and not quoted as source.
ExprNodePtr ExprParser::unexpected() {
    if (lexer_.token() == ExprToken::Error) return fail(lexer_.tokenText(), lexer_.tokenPosition());
    if (lexer_.token() == ExprToken::End)
        return fail("unexpected end of expression", lexer_.tokenPosition());
    return fail("syntax error before '" + std::string(lexer_.tokenSource()) + "'",
                lexer_.tokenPosition());
}

// Nodes are counted before folding, so a chain that shrinks to one literal still uses up the
// limit: the 4001st operator or call is refused. Volatile nodes stay in the tree because their
// value must be computed at each evaluation. The context gets no slots, which is enough as the
// operands are all literals.
ExprNodePtr ExprParser::fold(ExprNodePtr node, bool operandsLiteral) {
    if (node && ++nodes_ > maxNodes) return fail("expression too long", lexer_.tokenPosition());
    if (!node || !operandsLiteral || node->volatileValue() || node->literal()) return node;
    ExprContext c;
    c.settings = settings_;
    Value v;
    // A failing constant part is left to fail when evaluated: the branch of
    // an IIF that holds it may never be taken.
    if (!node->value(c, v)) return node;
    if (v.isString()) {
        // foldedText_ never exceeds maxFoldedText, because each addition is checked against the
        // remainder first; the unsigned subtraction relies on that.
        if (v.asString().size() > maxFoldedText - foldedText_) return node;
        foldedText_ += v.asString().size();
    }
    return std::make_unique<ExprLiteral>(std::move(v));
}

// Accepts a null operand so that callers can pass a parse result straight in; the reason is
// already recorded then. Whether it is a literal must be read before the move empties it.
ExprNodePtr ExprParser::unaryNode(ExprToken op, int position, ExprNodePtr operand) {
    if (!operand) return nullptr;
    bool literal = isLiteral(operand);
    std::string error;
    ExprNodePtr node = makeUnary(op, std::move(operand), error);
    if (!node) return fail(error, position);
    return fold(std::move(node), literal);
}

ExprNodePtr ExprParser::binaryNode(ExprToken op, int position, ExprNodePtr left,
                                   ExprNodePtr right) {
    // Either side may have failed to parse, and error_ already says why.
    if (!left || !right) return nullptr;
    // The join reuses the left text: only the right one's bytes are new.
    const Value* added = right->literal();
    if (added && added->isString() && added->asString().size() <= maxFoldedText - foldedText_) {
        // Taken before the join, because `added` points into the right operand, which the join may
        // consume. For 'ab'+'cd'+'e' the budget is charged 2 and then 1 bytes, not the length of
        // each intermediate text.
        const std::size_t size = added->asString().size();
        if (ExprNodePtr joined = joinTextLiterals(op, left, right)) {
            foldedText_ += size;
            // Already a literal, so false skips evaluation; the call is still needed to count the
            // operator against maxNodes.
            return fold(std::move(joined), false);
        }
    }
    // Reached with both operands intact, since a refused join leaves them untouched.
    bool literal = isLiteral(left) && isLiteral(right);
    std::string error;
    ExprNodePtr node = makeBinary(op, std::move(left), std::move(right), error);
    if (!node) return fail(error, position);
    return fold(std::move(node), literal);
}

// Loosest level, and the entry point again for parentheses and call arguments. The position is
// saved before next() moves on, so a type error points at the operator and not at its right
// operand.
ExprNodePtr ExprParser::disjunction() {
    ExprNodePtr left = conjunction();
    while (left && lexer_.token() == ExprToken::Or) {
        int position = lexer_.tokenPosition();
        lexer_.next();
        left = binaryNode(ExprToken::Or, position, std::move(left), conjunction());
    }
    return left;
}

// Binds tighter than .OR., so a .OR. b .AND. c groups as a .OR. (b .AND. c).
ExprNodePtr ExprParser::conjunction() {
    ExprNodePtr left = negation();
    while (left && lexer_.token() == ExprToken::And) {
        int position = lexer_.tokenPosition();
        lexer_.next();
        left = binaryNode(ExprToken::And, position, std::move(left), negation());
    }
    return left;
}

// Sits above the comparisons, so .NOT. a = b negates the whole comparison. It recurses for
// repeated .NOT., hence the guard.
ExprNodePtr ExprParser::negation() {
    if (lexer_.token() != ExprToken::Not) return comparison();
    DepthGuard guard(depth_);
    int position = lexer_.tokenPosition();
    if (guard.tooDeep()) return fail("expression nested too deeply", position);
    lexer_.next();
    return unaryNode(ExprToken::Not, position, negation());
}

// Comparisons chain from the left: 1 < 2 = .T. is read as (1 < 2) = .T., comparing two logicals.
ExprNodePtr ExprParser::comparison() {
    ExprNodePtr left = additive();
    while (left) {
        ExprToken op = lexer_.token();
        switch (op) {
            case ExprToken::Equal:
            case ExprToken::Exact:
            case ExprToken::NotEqual:
            case ExprToken::Less:
            case ExprToken::LessEqual:
            case ExprToken::Greater:
            case ExprToken::GreaterEqual:
            case ExprToken::Dollar:
                break;
            default:
                return left;
        }
        int position = lexer_.tokenPosition();
        lexer_.next();
        left = binaryNode(op, position, std::move(left), additive());
    }
    return left;
}

ExprNodePtr ExprParser::additive() {
    ExprNodePtr left = multiplicative();
    while (left && (lexer_.token() == ExprToken::Plus || lexer_.token() == ExprToken::Minus)) {
        ExprToken op = lexer_.token();
        int position = lexer_.tokenPosition();
        lexer_.next();
        left = binaryNode(op, position, std::move(left), multiplicative());
    }
    return left;
}

ExprNodePtr ExprParser::multiplicative() {
    ExprNodePtr left = power();
    while (left && (lexer_.token() == ExprToken::Star || lexer_.token() == ExprToken::Slash ||
                    lexer_.token() == ExprToken::Percent)) {
        ExprToken op = lexer_.token();
        int position = lexer_.tokenPosition();
        lexer_.next();
        left = binaryNode(op, position, std::move(left), power());
    }
    return left;
}

// Groups from the left, so 2^3^2 is (2^3)^2. Operands come from unary(), so a sign binds tighter
// than the power: -2^2 is (-2)^2.
ExprNodePtr ExprParser::power() {
    ExprNodePtr left = unary();
    while (left && lexer_.token() == ExprToken::Power) {
        int position = lexer_.tokenPosition();
        lexer_.next();
        left = binaryNode(ExprToken::Power, position, std::move(left), unary());
    }
    return left;
}

// .NOT. is taken here too, for places negation() does not reach, such as the right side of a
// comparison: a = .NOT. b. There it binds to the next operand alone.
ExprNodePtr ExprParser::unary() {
    ExprToken op = lexer_.token();
    if (op != ExprToken::Plus && op != ExprToken::Minus && op != ExprToken::Not) return primary();
    DepthGuard guard(depth_);
    int position = lexer_.tokenPosition();
    if (guard.tooDeep()) return fail("expression nested too deeply", position);
    lexer_.next();
    return unaryNode(op, position, unary());
}

// Cases that break leave the lexer on their last token, which the shared next() below consumes.
// Names return directly because nameOrCall() has already moved past its own tokens. Parentheses
// make no node, so a constant inside them can still fold with its neighbours.
ExprNodePtr ExprParser::primary() {
    DepthGuard guard(depth_);
    if (guard.tooDeep()) return fail("expression nested too deeply", lexer_.tokenPosition());
    ExprNodePtr node;
    switch (lexer_.token()) {
        case ExprToken::Number: {
            std::optional<double> n = plainDecimal(lexer_.tokenText());
            if (!n) return fail("number too large", lexer_.tokenPosition());
            node = std::make_unique<ExprLiteral>(Value(*n));
            break;
        }
        case ExprToken::String:
            node = std::make_unique<ExprLiteral>(Value(lexer_.tokenText()));
            break;
        case ExprToken::Logical:
            node = std::make_unique<ExprLiteral>(Value(lexer_.tokenText() == "T"));
            break;
        case ExprToken::Name:
            return nameOrCall();
        case ExprToken::LParen:
            lexer_.next();
            node = disjunction();
            if (!node) return nullptr;
            if (lexer_.token() != ExprToken::RParen) return unexpected();
            break;
        default:
            return unexpected();
    }
    lexer_.next();
    return node;
}

ExprNodePtr ExprParser::nameOrCall() {
    // Copied because next() replaces the current token, and the name is needed afterwards for
    // lookup and messages.
    std::string name = lexer_.tokenText();
    int position = lexer_.tokenPosition();
    lexer_.next();
    if (lexer_.token() != ExprToken::LParen) {
        ExprNodePtr node = slot(name);
        return node ? std::move(node) : fail("unknown name " + name, position);
    }
    const ExprFunction* function = findExprFunction(name);
    if (!function) return recordCall(name, position);
    lexer_.next();
    ExprArgs args;
    // Stays true for a call without arguments, so fold() relies on volatileValue() to keep a
    // changing one in the tree.
    bool literal = true;
    if (lexer_.token() != ExprToken::RParen) {
        while (true) {
            ExprNodePtr arg = disjunction();
            if (!arg) return nullptr;
            literal = literal && isLiteral(arg);
            args.push_back(std::move(arg));
            if (lexer_.token() == ExprToken::RParen) break;
            if (lexer_.token() != ExprToken::Comma) return unexpected();
            // An argument must follow the comma, so a trailing one as in f(1,) is a syntax error.
            lexer_.next();
        }
    }
    lexer_.next();
    std::string error;
    ExprNodePtr node = makeCall(*function, std::move(args), settings_, error);
    if (!node) return fail(error, position);
    return fold(std::move(node), literal);
}

ExprNodePtr ExprParser::recordCall(const std::string& name, int position) {
    // At the "(": only "NAME()" without arguments may be a slot of the scope.
    lexer_.next();
    ExprNodePtr node;
    if (lexer_.token() == ExprToken::RParen) node = slot(name + "()");
    if (!node) return fail("unknown function " + name, position);
    lexer_.next();
    return node;
}

// Answers nullptr without recording an error; the callers word the failure, as an unknown name or
// an unknown function.
ExprNodePtr ExprParser::slot(const std::string& name) {
    if (!scope_) return nullptr;
    std::string asked = name;
    int index = scope_->slotOf(asked);
    // FIELD-> names a field of the current table: ask for the bare name too.
    std::size_t arrow = name.find("->");
    if (index < 0 && arrow != std::string::npos && upper(name.substr(0, arrow)) == "FIELD") {
        // Skips the two characters of the arrow: for "field->name" the second question is "name".
        // The node then carries the name that was actually found.
        asked = name.substr(arrow + 2);
        index = scope_->slotOf(asked);
    }
    if (index < 0) return nullptr;
    char type = slotTypeLetter(scope_->slotType(index));
    // Only a declared C has a fixed width. A memo is also type C by now, but its length varies, so
    // it gets -1.
    int width =
        type == 'C' && upperChar(scope_->slotType(index)) == 'C' ? scope_->slotWidth(index) : -1;
    return std::make_unique<ExprSlot>(index, type, width, asked);
}

}  // namespace vyr::runtime
