#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::runtime {

// What the names in an expression mean: the fields of a table or the
// variables a caller binds. Each known name gets a slot number.
class NameScope {
public:
    virtual ~NameScope() = default;
    // Slot of the name (case-insensitive, Windows-1252), or -1 when unknown.
    // "ALIAS->NAME" is passed whole; a scope may accept or refuse it.
    virtual int slotOf(std::string_view name) const = 0;
    // The xBase type letter the slot always holds (C, N, D, L, M), or 'U' when
    // it varies. Known types let the compiler check and fold at compile time.
    virtual char slotType(int slot) const = 0;
};

// The current values of the slots, read during one evaluation.
class SlotValues {
public:
    virtual ~SlotValues() = default;
    virtual Value slot(int slot) const = 0;
};

// Result of an evaluation: the value, or the failure (value nil, type "U").
struct EvalResult {
    Value value;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// An xBase expression compiled once and evaluated many times. Closed and
// pure: it knows a fixed list of functions, reads only its slots and never
// calls program code, runs commands or touches files.
class Expression {
public:
    Expression();  // the invalid expression ("" compiled)
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    Expression(const Expression&);
    Expression& operator=(const Expression&);

    // Compiles the text; names resolve through the scope (none: only literals
    // and functions). A syntax error or unknown name gives an invalid
    // expression whose error() says what and where.
    static Expression compile(std::string_view text, const NameScope* scope = nullptr);

    bool valid() const;
    const std::string& error() const;
    const std::string& text() const;
    // The result's type letter when known at compile time (C, N, D, L), else 'U'.
    char resultType() const;
    // Width of a character result when fixed at compile time, else -1 (index
    // keys of fixed width need it).
    int resultWidth() const;

    // Evaluates against the slots. Run-time type errors are reported in the
    // result, never thrown.
    EvalResult eval(const SlotValues* slots = nullptr) const;

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

// The xBase type test of an expression text (TYPE()): the type letter of its
// value, or "U" when it does not compile or fails to evaluate.
char typeOf(std::string_view text, const NameScope* scope = nullptr, const SlotValues* slots = nullptr);

}  // namespace vyr::runtime
