/*
 * Holds compiled expressions and runs them. compile() parses the text into a tree inside an Impl,
 * which becomes const once it is handed to an Expression and is then shared by copies. Every
 * evaluation goes through Impl::run with a context of its own, so concurrent evaluations share no
 * changing state here. The process-wide settings are read once per compile, under their mutex.
 */
#include "runtime/expression.h"

#include <exception>
#include <mutex>

#include "runtime/expr_node.h"
#include "runtime/expr_parser.h"

namespace vyr::runtime {

// The view points into `scratch`, so the caller must keep that string alive and unchanged while it
// uses the text.
std::string_view SlotValues::slotText(int index, std::string& scratch) const {
    scratch = slot(index).asString();
    return scratch;
}

double SlotValues::slotNumber(int index) const { return slot(index).asNumber(); }

Date SlotValues::slotDate(int index) const { return slot(index).asDate(); }

bool SlotValues::slotLogical(int index) const { return slot(index).asLogical(); }

namespace {

// Guards currentSettings, which is only read or written as a whole copy under this lock.
std::mutex settingsMutex;
ExpressionSettings currentSettings;

}  // namespace

// A null root marks an invalid expression, with the reason in `error`.
struct Expression::Impl {
    std::string text;
    std::string error;
    ExprNodePtr root;
    ExpressionSettings settings;

    // Runs one typed evaluation, turning any failure (also an unexpected
    // exception from below) into false and the reason.
    template <class Evaluate>
    bool run(const SlotValues* slots, std::string* error, Evaluate evaluate) const {
        // An expression that did not compile reports its compile error at each evaluation, so
        // callers need not test valid() first.
        if (!root) {
            if (error) *error = this->error;
            return false;
        }
        ExprContext c;
        c.slots = slots;
        c.settings = settings;
        bool ok = false;
        try {
            ok = evaluate(*root, c);
        } catch (const std::exception& e) {
            c.fail(e.what());
        }
        // A failure must carry some text, because EvalResult::ok() judges by an empty error. On
        // success *error is left as it was.
        if (!ok && error) *error = c.error.empty() ? "evaluation failed" : c.error;
        return ok;
    }
};

// Covers default-constructed and moved-from expressions, whose impl_ is empty. The message equals
// the one parsing "" gives.
const Expression::Impl& Expression::state() const {
    static const Impl invalid = [] {
        Impl i;
        i.error = "empty expression at position 1";
        return i;
    }();
    return impl_ ? *impl_ : invalid;
}

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::Expression(const Expression&) = default;
Expression& Expression::operator=(const Expression&) = default;

Expression Expression::compile(std::string_view text, const NameScope* scope) {
    auto impl = std::make_shared<Impl>();
    impl->text = std::string(text);
    // One copy serves both folding in the parser and later evaluations, so constant and run-time
    // parts follow the same conventions.
    impl->settings = settings();
    try {
        ExprParser parser(text, scope, impl->settings);
        impl->root = parser.parse();
        if (!impl->root) impl->error = parser.error();
    } catch (const std::exception& e) {
        impl->root.reset();
        impl->error = e.what();
    }
    Expression e;
    e.impl_ = std::move(impl);
    return e;
}

bool Expression::valid() const { return impl_ && impl_->root; }

const std::string& Expression::error() const { return state().error; }

const std::string& Expression::text() const { return state().text; }

char Expression::resultType() const { return valid() ? impl_->root->type() : 'U'; }

int Expression::resultWidth() const {
    return valid() && impl_->root->type() == 'C' ? impl_->root->width() : -1;
}

// Relies on folding: only a root that became a literal counts. 1/0 reads no slot but fails to
// fold, so it answers false.
bool Expression::constant() const { return valid() && impl_->root->literal() != nullptr; }

EvalResult Expression::eval(const SlotValues* slots) const {
    EvalResult result;
    bool ok = state().run(slots, &result.error, [&](const ExprNode& root, ExprContext& c) {
        return root.value(c, result.value);
    });
    // Drops whatever a failed evaluation may have stored, so a failure always shows the nil value.
    if (!ok) result.value = Value();
    return result;
}

// `out` is not cleared here; a caller that wants this key alone must empty it first.
bool Expression::evalKey(const SlotValues* slots, std::string& out, std::string* error) const {
    return state().run(slots, error,
                       [&](const ExprNode& root, ExprContext& c) { return root.text(c, out); });
}

bool Expression::evalNumber(const SlotValues* slots, double& out, std::string* error) const {
    return state().run(slots, error,
                       [&](const ExprNode& root, ExprContext& c) { return root.number(c, out); });
}

bool Expression::evalDate(const SlotValues* slots, Date& out, std::string* error) const {
    return state().run(slots, error,
                       [&](const ExprNode& root, ExprContext& c) { return root.date(c, out); });
}

bool Expression::evalLogical(const SlotValues* slots, bool& out, std::string* error) const {
    return state().run(slots, error,
                       [&](const ExprNode& root, ExprContext& c) { return root.logical(c, out); });
}

void Expression::setSettings(ExpressionSettings d) {
    std::lock_guard lock(settingsMutex);
    currentSettings = d;
}

ExpressionSettings Expression::settings() {
    std::lock_guard lock(settingsMutex);
    return currentSettings;
}

// Evaluates instead of asking resultType(), so slots of varying type give the letter of their
// current value. A compile error needs no separate test, as eval() reports it.
char typeOf(std::string_view text, const NameScope* scope, const SlotValues* slots) {
    EvalResult r = Expression::compile(text, scope).eval(slots);
    return r.ok() ? r.value.typeLetter() : 'U';
}

}  // namespace vyr::runtime
