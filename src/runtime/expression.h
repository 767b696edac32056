#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/numbers.h"
#include "runtime/value.h"

namespace vyr::runtime {

// What the names in an expression mean: the fields of a table or the
// variables a caller binds. Each known name gets a slot number.
class NameScope {
public:
    virtual ~NameScope() = default;
    // Slot of the name (case-insensitive, Windows-1252), or -1 when unknown.
    // "ALIAS->NAME" is passed whole; a scope may accept or refuse it. When it
    // refuses "FIELD->NAME", the compiler asks again for "NAME". A call
    // without arguments of a name that is not one of the functions is asked
    // as "NAME()": a table may answer "DELETED()" or "RECNO()" with a slot of
    // its record's state.
    virtual int slotOf(std::string_view name) const = 0;
    // The xBase type letter the slot always holds (C, N, D, L, M), or 'U' when
    // it varies. Known types let the compiler check and fold at compile time.
    // The numeric field letters F, I, B and Y are taken as N.
    virtual char slotType(int slot) const = 0;
    // Width in bytes of a character slot when every value has it (a C field
    // of a table), else -1.
    virtual int slotWidth(int /*slot*/) const { return -1; }
};

// The current values of the slots, read during one evaluation.
class SlotValues {
public:
    virtual ~SlotValues() = default;
    virtual Value slot(int slot) const = 0;

    // Typed reads, used for slots whose type the scope declared. The defaults
    // go through slot(); a table overrides them to read its record buffer
    // without building a Value. slotText may answer a view into `scratch` or
    // into storage of its own; either must stay valid for the whole
    // evaluation (other slots are read meanwhile), so a record buffer must not
    // change until it ends.
    virtual std::string_view slotText(int slot, std::string& scratch) const;
    virtual double slotNumber(int slot) const;
    virtual Date slotDate(int slot) const;
    virtual bool slotLogical(int slot) const;
};

// Result of an evaluation: the value, or the failure (value nil, type "U").
struct EvalResult {
    Value value;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// The program's conventions that expressions follow: the century DTOC and
// TRANSFORM show, the window of two-digit years CTOD reads [epoch, epoch +
// 99], and the signs TRANSFORM shows numbers with.
struct ExpressionSettings {
    bool century = false;
    int epoch = kDateEpoch;
    NumberSigns signs;
};

// An xBase expression compiled once and evaluated many times. Closed and
// pure: it knows a fixed list of functions, reads only its slots and never
// calls program code, runs commands or touches files. DATE() (today) is the
// only function whose value changes between evaluations.
//
// Language: numbers, 'single', "double" and [bracket] quoted texts, .T. .F.
// .Y. .N., names (any case; "ALIAS->NAME" whole), calls, parentheses; from the
// tightest: unary + -, ^ **, * / %, + -, the comparisons = == != <> # < <= >
// >= $, .NOT. !, .AND., .OR. Texts compare byte by byte; "=" on texts is true
// when the right text is a prefix of the left (or empty), "==" needs equal
// texts. Numbers closer than 0.000001 compare equal. Division (/, %, MOD) by
// zero is a run-time error. Types that cannot meet (1 + "a") are refused at
// compile time when known then, else at run time.
//
// A compiled expression is immutable: copies share it, and several threads
// may evaluate it at once (each with its own SlotValues).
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
    // expression whose error() says what and where. The expression keeps the
    // settings current at compile time (setSettings).
    static Expression compile(std::string_view text, const NameScope* scope = nullptr);

    bool valid() const;
    const std::string& error() const;
    const std::string& text() const;
    // The result's type letter when known at compile time (C, N, D, L), else 'U'.
    char resultType() const;
    // Width of a character result when fixed at compile time, else -1 (index
    // keys of fixed width need it).
    int resultWidth() const;
    // True when the value does not depend on slots nor on the day.
    bool constant() const;

    // Evaluates against the slots. Run-time type errors are reported in the
    // result, never thrown.
    EvalResult eval(const SlotValues* slots = nullptr) const;

    // Typed evaluation without building a Value, for keys, conditions and
    // filters evaluated record after record. Each answers false (and the
    // reason in *error when given) when the expression is invalid, fails, or
    // gives another type. evalKey appends a character result to `out`.
    bool evalKey(const SlotValues* slots, std::string& out, std::string* error = nullptr) const;
    bool evalNumber(const SlotValues* slots, double& out, std::string* error = nullptr) const;
    bool evalDate(const SlotValues* slots, Date& out, std::string* error = nullptr) const;
    bool evalLogical(const SlotValues* slots, bool& out, std::string* error = nullptr) const;

    // The process-wide conventions used by later compiles (the program sets
    // them from its settings at start). Thread-safe.
    static void setSettings(ExpressionSettings settings);
    static ExpressionSettings settings();

private:
    struct Impl;
    const Impl& state() const;  // the invalid expression's state when impl_ is empty
    std::shared_ptr<const Impl> impl_;
};

// The xBase type test of an expression text (TYPE()): the type letter of its
// value, or "U" when it does not compile or fails to evaluate.
char typeOf(std::string_view text, const NameScope* scope = nullptr,
            const SlotValues* slots = nullptr);

}  // namespace vyr::runtime
