/*
 * Holds the functions an expression can call and turns a call into a node that can be evaluated.
 * findExprFunction looks a name up in a static table; makeCall checks the arguments against the
 * entry found, works out the result's type and width and builds an ExprCall. When evaluated, that
 * node passes the context and its arguments to the entry's evaluator, which returns false as soon
 * as an argument fails. Text evaluators append to the caller's buffer, so they must leave alone
 * what it already holds.
 */
#include "runtime/expr_functions.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/transform.h"

namespace vyr::runtime {

using ExprTextFn = bool (*)(ExprContext&, const ExprArgs&, std::string&);
using ExprNumberFn = bool (*)(ExprContext&, const ExprArgs&, double&);
using ExprDateFn = bool (*)(ExprContext&, const ExprArgs&, Date&);
using ExprLogicalFn = bool (*)(ExprContext&, const ExprArgs&, bool&);
using ExprValueFn = bool (*)(ExprContext&, const ExprArgs&, Value&);
using ExprWidthFn = int (*)(const ExprArgs&, const ExpressionSettings&);
using ExprTypeFn = char (*)(const ExprArgs&);

// One function of the list. It has the typed evaluator of its result type;
// functions whose type depends on the arguments (IIF, MAX) have value() and
// type(), and may add typed evaluators as fast paths.
struct ExprFunction {
    std::string_view name;
    // "CN|N" means two required arguments, C then N, and an optional third, N. makeCall reads this
    // text, so it must agree with the indexes the evaluators use.
    std::string_view args;  // a type letter (C N D L, * any) per argument; optional ones after '|'
    char result;            // C N D L, or U when type() tells
    ExprTextFn text = nullptr;
    ExprNumberFn number = nullptr;
    ExprDateFn date = nullptr;
    ExprLogicalFn logical = nullptr;
    ExprValueFn value = nullptr;
    // Worked out once, in makeCall, from the arguments and settings known then. It must match what
    // text() later produces; where the length depends on the data the answer has to be -1.
    ExprWidthFn width = nullptr;  // width of a C result when fixed, else -1
    ExprTypeFn type = nullptr;
    // Extra compile-time check of the argument types: an error text or "".
    const char* (*check)(const ExprArgs&) = nullptr;
    // Set for DATE, whose result can change between two evaluations though its arguments do not.
    bool volatileValue = false;
};

namespace {

// Integers beyond this cannot be held exactly by a double.
constexpr double maxInteger = 9e15;

// Reads argument i as a whole number, dropping any fraction: 2.9 gives 2 and -2.9 gives -2. The
// range test is written negated so that a NaN, which compares false, is refused too; it has to
// come before the cast, which is undefined for values a long long cannot hold.
bool intArg(ExprContext& c, const ExprArgs& a, std::size_t i, long long& out) {
    double n = 0;
    if (!a[i]->number(c, n)) return false;
    if (!(std::fabs(n) < maxInteger)) return c.fail("numeric argument out of range");
    out = static_cast<long long>(n);
    return true;
}

// Reads a length: a negative one counts as 0, and one above maxExprText fails before any evaluator
// tries to build a text of that size.
bool lengthArg(ExprContext& c, const ExprArgs& a, std::size_t i, long long& out) {
    if (!intArg(c, a, i, out)) return false;
    if (out > maxExprText) return c.fail("text too long");
    out = std::max(out, 0LL);
    return true;
}

// The value of argument i when it is a numeric literal, otherwise nothing; a missing argument also
// gives nothing. It truncates and limits the range as intArg does, so a width worked out in
// advance agrees with the evaluation.
std::optional<long long> literalInt(const ExprArgs& a, std::size_t i) {
    if (i >= a.size()) return std::nullopt;
    const Value* v = a[i]->literal();
    if (!v || !v->isNumber() || !(std::fabs(v->asNumber()) < maxInteger)) return std::nullopt;
    return static_cast<long long>(v->asNumber());
}

// The compile-time counterpart of lengthArg: a negative literal gives 0. A literal that is too
// long gives -1, no fixed width, and the error is left to lengthArg when the call is evaluated.
int literalLength(const ExprArgs& a, std::size_t i) {
    auto n = literalInt(a, i);
    if (!n || *n > maxExprText) return -1;
    return int(std::max(*n, 0LL));
}

// Text functions append their argument to `out` and then cut it in place,
// so a key is built in one buffer. keep() leaves, from `start`, only `part`,
// a view into that same tail of `out`.
void keep(std::string& out, std::size_t start, std::string_view part) {
    // An empty view may not point into `out` at all, so its address must not be used for the
    // offset below.
    if (part.empty()) {
        out.resize(start);
        return;
    }
    // Cuts the end first and then the front, so `from` stays valid. With "AB  x  ", start 2 and
    // part "x", from is 4: the text is resized to "AB  x", and erasing 2 characters at 2 leaves
    // "ABx".
    std::size_t from = std::size_t(part.data() - out.data());
    out.resize(from + part.size());
    out.erase(start, from - start);
}

// The view is good only until `out` grows or is reallocated, so callers evaluate their other
// arguments before taking it.
std::string_view tail(const std::string& out, std::size_t start) {
    return std::string_view(out).substr(start);
}

// Width of a cut of a fixed-width text whose positions are literals: the
// same cut applied to blanks of that width.
template <class Cut>
int cutWidth(const ExprArgs& a, Cut cut) {
    // Needs a known text width and literal numbers in every later argument; anything else makes
    // the result's width unknown. LEFT of a 10-character text with a literal 4 cuts ten blanks to
    // four and so gives 4.
    if (a[0]->width() < 0) return -1;
    for (std::size_t i = 1; i < a.size(); ++i)
        if (!literalInt(a, i)) return -1;
    std::string blanks(std::size_t(a[0]->width()), ' ');
    return int(cut(std::string_view(blanks)).size());
}

// A text argument read without copying where possible (textView).
struct TextArg {
    // `text` may point into this buffer, so the object must stay in place, unmoved, for as long as
    // the view is used.
    std::string scratch;
    std::string_view text;
};

bool textArg(ExprContext& c, const ExprArgs& a, std::size_t i, TextArg& out) {
    return a[i]->textView(c, out.scratch, out.text);
}

// For functions that change characters one for one and so keep the length of their argument; an
// unknown width of -1 passes through.
int widthOfText(const ExprArgs& a, const ExpressionSettings&) { return a[0]->width(); }

// Without the optional arguments the width is 10 and there are no decimals. Decimals are held to
// the width, so STR(n, 5, 8) asks str() for 5 decimals, not 8.
bool fnStr(ExprContext& c, const ExprArgs& a, std::string& out) {
    double n = 0;
    long long width = 10, decimals = 0;
    if (!a[0]->number(c, n)) return false;
    if (a.size() > 1 && !lengthArg(c, a, 1, width)) return false;
    if (a.size() > 2 && !lengthArg(c, a, 2, decimals)) return false;
    out += str(n, int(width), int(std::min(decimals, width)));
    return true;
}

// Takes its defaults and limits from the same rules as fnStr; widthStr serves both, so a change to
// the default width here or there must be made in all three.
bool fnStrZero(ExprContext& c, const ExprArgs& a, std::string& out) {
    double n = 0;
    long long width = 10, decimals = 0;
    if (!a[0]->number(c, n)) return false;
    if (a.size() > 1 && !lengthArg(c, a, 1, width)) return false;
    if (a.size() > 2 && !lengthArg(c, a, 2, decimals)) return false;
    out += strZero(n, int(width), int(std::min(decimals, width)));
    return true;
}

// One argument means the default width of 10. Otherwise the width is known only if the second
// argument is a literal; decimals do not alter it.
int widthStr(const ExprArgs& a, const ExpressionSettings&) {
    return a.size() == 1 ? 10 : literalLength(a, 1);
}

// Changes only what this call appended. Characters before `start` belong to an outer expression,
// such as the left part of a key being joined.
bool fnUpper(ExprContext& c, const ExprArgs& a, std::string& out) {
    std::size_t start = out.size();
    if (!a[0]->text(c, out)) return false;
    for (std::size_t i = start; i < out.size(); ++i) out[i] = upperChar(out[i]);
    return true;
}

bool fnLower(ExprContext& c, const ExprArgs& a, std::string& out) {
    std::size_t start = out.size();
    if (!a[0]->text(c, out)) return false;
    for (std::size_t i = start; i < out.size(); ++i) out[i] = lowerChar(out[i]);
    return true;
}

// The trimming function is a template argument, so one body serves ALLTRIM, LTRIM, RTRIM and TRIM.
// Their table entries have no width function, because the length left depends on the data.
template <std::string_view (*Trim)(std::string_view)>
bool fnTrim(ExprContext& c, const ExprArgs& a, std::string& out) {
    std::size_t start = out.size();
    if (!a[0]->text(c, out)) return false;
    keep(out, start, Trim(tail(out, start)));
    return true;
}

// LEFT and RIGHT: the text, then the count of characters kept.
template <std::string_view (*Cut)(std::string_view, long long)>
bool fnCut(ExprContext& c, const ExprArgs& a, std::string& out) {
    std::size_t start = out.size();
    long long n = 0;
    // The count is evaluated before tail() is taken below. If it fails, the text already appended
    // stays in `out`, so a caller that gets false must not use the buffer as a result.
    if (!a[0]->text(c, out) || !intArg(c, a, 1, n)) return false;
    keep(out, start, Cut(tail(out, start), n));
    return true;
}

bool fnSubstr(ExprContext& c, const ExprArgs& a, std::string& out) {
    std::size_t start = out.size();
    // kAll stands for a count that was not given; widthSubstr uses the same default, so both cut
    // alike.
    long long from = 0, count = kAll;
    if (!a[0]->text(c, out) || !intArg(c, a, 1, from)) return false;
    if (a.size() > 2 && !intArg(c, a, 2, count)) return false;
    keep(out, start, substr(tail(out, start), from, count));
    return true;
}

// The literal can be dereferenced in the lambda because cutWidth runs it only after finding every
// later argument to be a literal.
int widthLeft(const ExprArgs& a, const ExpressionSettings&) {
    return cutWidth(a, [&](std::string_view s) { return left(s, *literalInt(a, 1)); });
}

int widthRight(const ExprArgs& a, const ExpressionSettings&) {
    return cutWidth(a, [&](std::string_view s) { return right(s, *literalInt(a, 1)); });
}

int widthSubstr(const ExprArgs& a, const ExpressionSettings&) {
    return cutWidth(a, [&](std::string_view s) {
        return substr(s, *literalInt(a, 1), a.size() > 2 ? *literalInt(a, 2) : kAll);
    });
}

// Unlike the cuts, this reads its text through a view and appends the padded result, as the
// padding may go in front. Only the first character of the fill text is used: "*-" pads with "*".
// A missing or empty fill text pads with blanks.
template <std::string (*Pad)(std::string_view, std::size_t, char)>
bool fnPad(ExprContext& c, const ExprArgs& a, std::string& out) {
    TextArg s, fill;
    long long n = 0;
    if (!textArg(c, a, 0, s) || !lengthArg(c, a, 1, n)) return false;
    if (a.size() > 2 && !textArg(c, a, 2, fill)) return false;
    out += Pad(s.text, std::size_t(n), fill.text.empty() ? ' ' : fill.text[0]);
    return true;
}

// The result is as wide as the second argument says, whatever the width of the text, so only that
// argument has to be a literal.
int widthPad(const ExprArgs& a, const ExpressionSettings&) { return literalLength(a, 1); }

bool fnSpace(ExprContext& c, const ExprArgs& a, std::string& out) {
    long long n = 0;
    if (!lengthArg(c, a, 0, n)) return false;
    out.append(std::size_t(n), ' ');
    return true;
}

int widthSpace(const ExprArgs& a, const ExpressionSettings&) { return literalLength(a, 0); }

// Uses intArg, not lengthArg, since the limit applies to the whole result and not to the count. An
// empty text may therefore be given any count intArg accepts.
bool fnReplicate(ExprContext& c, const ExprArgs& a, std::string& out) {
    TextArg s;
    long long n = 0;
    if (!textArg(c, a, 0, s) || !intArg(c, a, 1, n)) return false;
    // Dividing the limit avoids a product that might overflow. A 4-character text allows a count
    // of up to maxExprText / 4; the test for an empty text must come first, or this would divide
    // by zero.
    if (n > 0 && !s.text.empty() && n > maxExprText / (long long)s.text.size())
        return c.fail("text too long");
    out += replicate(s.text, n);
    return true;
}

// A count of 3 over a width of 5 gives 15. The product is taken in long long so it cannot overflow
// an int before it is compared with the limit.
int widthReplicate(const ExprArgs& a, const ExpressionSettings&) {
    int n = literalLength(a, 1);
    if (n < 0 || a[0]->width() < 0) return -1;
    long long w = (long long)n * a[0]->width();
    return w > maxExprText ? -1 : int(w);
}

// A replacement that is not given stays an empty text. The size test below counts every place a
// match could fit and ignores `first` and `count`: 100 characters, a search text of 4 and a
// replacement of 10 count as 25 * 10 = 250.
bool fnStrtran(ExprContext& c, const ExprArgs& a, std::string& out) {
    TextArg s, search, replacement;
    long long first = 1, count = kAll;
    if (!textArg(c, a, 0, s) || !textArg(c, a, 1, search)) return false;
    if (a.size() > 2 && !textArg(c, a, 2, replacement)) return false;
    if (a.size() > 3 && !intArg(c, a, 3, first)) return false;
    if (a.size() > 4 && !intArg(c, a, 4, count)) return false;
    // Each occurrence may add the whole replacement.
    if (!search.text.empty() &&
        s.text.size() / search.text.size() * replacement.text.size() > std::size_t(maxExprText))
        return c.fail("text too long");
    out += strtran(s.text, search.text, replacement.text, first, count);
    return true;
}

// The first argument can be of any type, so it is read as a Value. Signs and century come from the
// context's settings, so the picture is applied as the running expression is configured.
bool fnTransform(ExprContext& c, const ExprArgs& a, std::string& out) {
    Value v;
    TextArg picture;
    if (!a[0]->value(c, v) || !textArg(c, a, 1, picture)) return false;
    TransformOptions options;
    options.signs = c.settings.signs;
    options.century = c.settings.century;
    out += transform(v, picture.text, options);
    return true;
}

bool fnChr(ExprContext& c, const ExprArgs& a, std::string& out) {
    long long n = 0;
    if (!intArg(c, a, 0, n)) return false;
    // Keeps the low eight bits, so out-of-range codes wrap round: 321 gives 65, the letter A, and
    // -1 gives 255. The result is one character for every number, as widthOne promises.
    out += static_cast<char>(n & 0xFF);
    return true;
}

int widthOne(const ExprArgs&, const ExpressionSettings&) { return 1; }

bool fnDtos(ExprContext& c, const ExprArgs& a, std::string& out) {
    Date d;
    if (!a[0]->date(c, d)) return false;
    out += d.dtos();
    return true;
}

int widthEight(const ExprArgs&, const ExpressionSettings&) { return 8; }

// The century setting decides between "dd/mm/yy" and "dd/mm/yyyy". widthDtoc reads it from the
// settings given to makeCall, so the two settings must agree or the recorded width is wrong.
bool fnDtoc(ExprContext& c, const ExprArgs& a, std::string& out) {
    Date d;
    if (!a[0]->date(c, d)) return false;
    out += d.text(c.settings.century);
    return true;
}

int widthDtoc(const ExprArgs&, const ExpressionSettings& settings) {
    return settings.century ? 10 : 8;
}

// Text that is no date gives the empty date and still counts as success; only a failure to
// evaluate the argument returns false.
bool fnStod(ExprContext& c, const ExprArgs& a, Date& out) {
    TextArg s;
    if (!textArg(c, a, 0, s)) return false;
    out = Date::stod(s.text);
    return true;
}

bool fnCtod(ExprContext& c, const ExprArgs& a, Date& out) {
    TextArg s;
    if (!textArg(c, a, 0, s)) return false;
    // The settings' epoch places two-digit years: with 1980, "01/02/79" is in 2079 and "01/02/80"
    // in 1980. Invalid text gives the empty date, not an error.
    out = Date::fromText(s.text, c.settings.epoch);
    return true;
}

// The Date method is a template argument, so DAY, MONTH, YEAR and DOW share this body. The empty
// date gives 0 for each of them.
template <int (Date::*Part)() const>
bool fnDatePart(ExprContext& c, const ExprArgs& a, double& out) {
    Date d;
    if (!a[0]->date(c, d)) return false;
    out = (d.*Part)();
    return true;
}

bool fnVal(ExprContext& c, const ExprArgs& a, double& out) {
    TextArg s;
    if (!textArg(c, a, 0, s)) return false;
    out = val(s.text);
    return true;
}

bool fnLen(ExprContext& c, const ExprArgs& a, double& out) {
    TextArg s;
    if (!textArg(c, a, 0, s)) return false;
    // Counts trailing blanks as well, so a blank-padded text counts in full.
    out = double(s.text.size());
    return true;
}

// The text looked for is the first argument and the text searched the second; AT and RAT differ
// only in the Find function.
template <std::size_t (*Find)(std::string_view, std::string_view)>
bool fnAt(ExprContext& c, const ExprArgs& a, double& out) {
    TextArg needle, haystack;
    if (!textArg(c, a, 0, needle) || !textArg(c, a, 1, haystack)) return false;
    out = double(Find(needle.text, haystack.text));
    return true;
}

bool fnAsc(ExprContext& c, const ExprArgs& a, double& out) {
    TextArg s;
    if (!textArg(c, a, 0, s)) return false;
    // The cast keeps characters above 127 positive: byte 0xE9 gives 233, not -23. An empty text
    // gives 0, the same as a zero byte.
    out = s.text.empty() ? 0 : static_cast<unsigned char>(s.text[0]);
    return true;
}

bool fnRound(ExprContext& c, const ExprArgs& a, double& out) {
    double n = 0;
    long long decimals = 0;
    if (!a[0]->number(c, n) || !intArg(c, a, 1, decimals)) return false;
    // Clamped before the cast to int, so a huge count of decimals cannot wrap round to some other
    // value.
    out = roundHalfAway(n, int(std::clamp(decimals, -30LL, 30LL)));
    return true;
}

bool fnInt(ExprContext& c, const ExprArgs& a, double& out) {
    if (!a[0]->number(c, out)) return false;
    // Cuts toward zero, so -3.7 gives -3. It stays a double throughout and has no range limit such
    // as intArg sets.
    out = std::trunc(out);
    return true;
}

bool fnAbs(ExprContext& c, const ExprArgs& a, double& out) {
    if (!a[0]->number(c, out)) return false;
    out = std::fabs(out);
    return true;
}

// dBase MOD: the remainder takes the sign of the divisor.
bool fnMod(ExprContext& c, const ExprArgs& a, double& out) {
    double n = 0, m = 0;
    if (!a[0]->number(c, n) || !a[1]->number(c, m)) return false;
    if (m == 0) return c.fail("zero divide");
    out = std::fmod(n, m);
    // fmod takes the sign of the dividend, so a remainder of the other sign is moved by one
    // divisor: -7 and 3 give -1, then 2; 7 and -3 give 1, then -2. A zero remainder is left alone,
    // or it would become m.
    if (out != 0 && (out < 0) != (m < 0)) out += m;
    return true;
}

// Chooses by the type known at compile time. Text, numbers and dates are tested without building a
// Value; logicals and arguments of type U take the general path.
bool fnEmpty(ExprContext& c, const ExprArgs& a, bool& out) {
    switch (a[0]->type()) {
        case 'C': {
            TextArg s;
            if (!textArg(c, a, 0, s)) return false;
            out = isBlankText(s.text);
            return true;
        }
        case 'N': {
            double n = 0;
            if (!a[0]->number(c, n)) return false;
            out = n == 0;
            return true;
        }
        case 'D': {
            Date d;
            if (!a[0]->date(c, d)) return false;
            out = d.empty();
            return true;
        }
        default: {
            Value v;
            if (!a[0]->value(c, v)) return false;
            out = v.isEmpty();
            return true;
        }
    }
}

bool fnToday(ExprContext&, const ExprArgs&, Date& out) {
    out = Date::today();
    return true;
}

// IIF evaluates only the branch its condition picks.
const ExprNode* branch(ExprContext& c, const ExprArgs& a) {
    bool condition = false;
    if (!a[0]->logical(c, condition)) return nullptr;
    return a[condition ? 1 : 2].get();
}

bool iifValue(ExprContext& c, const ExprArgs& a, Value& out) {
    const ExprNode* n = branch(c, a);
    return n && n->value(c, out);
}
bool iifText(ExprContext& c, const ExprArgs& a, std::string& out) {
    const ExprNode* n = branch(c, a);
    return n && n->text(c, out);
}
bool iifNumber(ExprContext& c, const ExprArgs& a, double& out) {
    const ExprNode* n = branch(c, a);
    return n && n->number(c, out);
}
bool iifDate(ExprContext& c, const ExprArgs& a, Date& out) {
    const ExprNode* n = branch(c, a);
    return n && n->date(c, out);
}
bool iifLogical(ExprContext& c, const ExprArgs& a, bool& out) {
    const ExprNode* n = branch(c, a);
    return n && n->logical(c, out);
}

// The common type of two arguments, or U when they differ or are themselves unknown. IIF with a
// number and a text is therefore U, and its type is settled only when a branch is evaluated.
char sameType(const ExprArgs& a, std::size_t i, std::size_t j) {
    return a[i]->type() == a[j]->type() ? a[i]->type() : 'U';
}
char iifType(const ExprArgs& a) { return sameType(a, 1, 2); }
char extremeType(const ExprArgs& a) { return sameType(a, 0, 1); }

// An argument of type U is let through, because fnExtreme checks the actual values again. A number
// with a date is refused here, as is any text or logical. The words returned follow the function's
// name in makeCall's message.
const char* checkExtreme(const ExprArgs& a) {
    char l = a[0]->type(), r = a[1]->type();
    bool fits = (l == 'U' || l == 'N' || l == 'D') && (r == 'U' || r == 'N' || r == 'D') &&
                (l == 'U' || r == 'U' || l == r);
    return fits ? "" : "takes two numbers or two dates";
}

// Only two texts of equal width give a fixed width, as either branch may be picked. Two unknown
// widths are equal as well and pass on -1.
int iifWidth(const ExprArgs& a, const ExpressionSettings&) {
    return a[1]->type() == 'C' && a[2]->type() == 'C' && a[1]->width() == a[2]->width()
               ? a[1]->width()
               : -1;
}

template <bool Max>
bool fnExtreme(ExprContext& c, const ExprArgs& a, Value& out) {
    Value l, r;
    if (!a[0]->value(c, l) || !a[1]->value(c, r)) return false;
    // The comparisons are strict, so on a tie the left value is returned. The empty date sorts
    // before real dates: MAX of it and a real date gives the real one, MIN the empty one.
    bool rightWins;
    if (l.isNumber() && r.isNumber()) {
        rightWins = Max ? r.asNumber() > l.asNumber() : r.asNumber() < l.asNumber();
    } else if (l.isDate() && r.isDate()) {
        rightWins = Max ? r.asDate() > l.asDate() : r.asDate() < l.asDate();
    } else {
        std::string message = Max ? "type mismatch: MAX of " : "type mismatch: MIN of ";
        message.append(exprTypeName(exprTypeOf(l)))
            .append(" and ")
            .append(exprTypeName(exprTypeOf(r)));
        return c.fail(message);
    }
    out = rightWins ? std::move(r) : std::move(l);
    return true;
}

// Names must be in upper case, since findExprFunction compares them with an upper-cased name. An
// entry needs the evaluator of its result type, or value() with type() when the result is U;
// without a width function a text result has no fixed width. The order does not affect lookup.
const ExprFunction functions[] = {
    {.name = "ABS", .args = "N", .result = 'N', .number = fnAbs},
    {.name = "ALLTRIM", .args = "C", .result = 'C', .text = fnTrim<alltrim>},
    {.name = "ASC", .args = "C", .result = 'N', .number = fnAsc},
    {.name = "AT", .args = "CC", .result = 'N', .number = fnAt<at>},
    {.name = "CHR", .args = "N", .result = 'C', .text = fnChr, .width = widthOne},
    {.name = "CTOD", .args = "C", .result = 'D', .date = fnCtod},
    {.name = "DATE", .args = "", .result = 'D', .date = fnToday, .volatileValue = true},
    {.name = "DAY", .args = "D", .result = 'N', .number = fnDatePart<&Date::day>},
    {.name = "DOW", .args = "D", .result = 'N', .number = fnDatePart<&Date::dayOfWeek>},
    {.name = "DTOC", .args = "D", .result = 'C', .text = fnDtoc, .width = widthDtoc},
    {.name = "DTOS", .args = "D", .result = 'C', .text = fnDtos, .width = widthEight},
    {.name = "EMPTY", .args = "*", .result = 'L', .logical = fnEmpty},
    {.name = "IF",
     .args = "L**",
     .result = 'U',
     .text = iifText,
     .number = iifNumber,
     .date = iifDate,
     .logical = iifLogical,
     .value = iifValue,
     .width = iifWidth,
     .type = iifType},
    {.name = "IIF",
     .args = "L**",
     .result = 'U',
     .text = iifText,
     .number = iifNumber,
     .date = iifDate,
     .logical = iifLogical,
     .value = iifValue,
     .width = iifWidth,
     .type = iifType},
    {.name = "INT", .args = "N", .result = 'N', .number = fnInt},
    {.name = "LEFT", .args = "CN", .result = 'C', .text = fnCut<left>, .width = widthLeft},
    {.name = "LEN", .args = "C", .result = 'N', .number = fnLen},
    {.name = "LOWER", .args = "C", .result = 'C', .text = fnLower, .width = widthOfText},
    {.name = "LTRIM", .args = "C", .result = 'C', .text = fnTrim<ltrim>},
    {.name = "MAX",
     .args = "**",
     .result = 'U',
     .value = fnExtreme<true>,
     .type = extremeType,
     .check = checkExtreme},
    {.name = "MIN",
     .args = "**",
     .result = 'U',
     .value = fnExtreme<false>,
     .type = extremeType,
     .check = checkExtreme},
    {.name = "MOD", .args = "NN", .result = 'N', .number = fnMod},
    {.name = "MONTH", .args = "D", .result = 'N', .number = fnDatePart<&Date::month>},
    {.name = "PADC", .args = "CN|C", .result = 'C', .text = fnPad<padc>, .width = widthPad},
    {.name = "PADL", .args = "CN|C", .result = 'C', .text = fnPad<padl>, .width = widthPad},
    {.name = "PADR", .args = "CN|C", .result = 'C', .text = fnPad<padr>, .width = widthPad},
    {.name = "RAT", .args = "CC", .result = 'N', .number = fnAt<rat>},
    {.name = "REPLICATE",
     .args = "CN",
     .result = 'C',
     .text = fnReplicate,
     .width = widthReplicate},
    {.name = "RIGHT", .args = "CN", .result = 'C', .text = fnCut<right>, .width = widthRight},
    {.name = "ROUND", .args = "NN", .result = 'N', .number = fnRound},
    {.name = "RTRIM", .args = "C", .result = 'C', .text = fnTrim<rtrim>},
    {.name = "SPACE", .args = "N", .result = 'C', .text = fnSpace, .width = widthSpace},
    {.name = "STOD", .args = "C", .result = 'D', .date = fnStod},
    {.name = "STR", .args = "N|NN", .result = 'C', .text = fnStr, .width = widthStr},
    {.name = "STRTRAN", .args = "CC|CNN", .result = 'C', .text = fnStrtran},
    {.name = "STRZERO", .args = "N|NN", .result = 'C', .text = fnStrZero, .width = widthStr},
    {.name = "SUBSTR", .args = "CN|N", .result = 'C', .text = fnSubstr, .width = widthSubstr},
    {.name = "TRANSFORM", .args = "*C", .result = 'C', .text = fnTransform},
    {.name = "TRIM", .args = "C", .result = 'C', .text = fnTrim<rtrim>},
    {.name = "UPPER", .args = "C", .result = 'C', .text = fnUpper, .width = widthOfText},
    {.name = "VAL", .args = "C", .result = 'N', .number = fnVal},
    {.name = "YEAR", .args = "D", .result = 'N', .number = fnDatePart<&Date::year>},
};

// The node for one call. It owns its arguments but only refers to its table entry, which is static
// and so outlives it. An evaluator the entry lacks is replaced by ExprNode's own: MAX, for
// example, has just value(), so number() on it goes to the base class.
class ExprCall final : public ExprNode {
public:
    ExprCall(const ExprFunction& f, ExprArgs args, char type, int width)
        : ExprNode(type, width), f_(f), args_(std::move(args)) {}

    bool volatileValue() const override { return f_.volatileValue; }

    bool value(ExprContext& c, Value& out) const override {
        // The general evaluator goes first because entries with result U have no single typed one.
        // For the others the result letter picks the conversion; L is the default case.
        if (f_.value) return f_.value(c, args_, out);
        switch (f_.result) {
            case 'C':
                return valueFromText(c, out);
            case 'N':
                return valueFromNumber(c, out);
            case 'D':
                return valueFromDate(c, out);
            default:
                return valueFromLogical(c, out);
        }
    }
    bool text(ExprContext& c, std::string& out) const override {
        return f_.text ? f_.text(c, args_, out) : ExprNode::text(c, out);
    }
    bool number(ExprContext& c, double& out) const override {
        return f_.number ? f_.number(c, args_, out) : ExprNode::number(c, out);
    }
    bool date(ExprContext& c, Date& out) const override {
        return f_.date ? f_.date(c, args_, out) : ExprNode::date(c, out);
    }
    bool logical(ExprContext& c, bool& out) const override {
        return f_.logical ? f_.logical(c, args_, out) : ExprNode::logical(c, out);
    }

private:
    const ExprFunction& f_;
    ExprArgs args_;
};

}  // namespace

// An exact name wins at once. Otherwise four or more letters may stand for the one name they
// begin: "REPL" finds REPLICATE, while "SUB" is too short and gives null. The loop runs on after a
// partial match, since a later entry may match exactly or make the abbreviation ambiguous, which
// also gives null.
const ExprFunction* findExprFunction(std::string_view name) {
    std::string wanted = upper(name);
    const ExprFunction* abbreviated = nullptr;
    int matches = 0;
    for (const ExprFunction& f : functions) {
        if (f.name == wanted) return &f;
        if (wanted.size() >= 4 && f.name.starts_with(wanted)) {
            abbreviated = &f;
            ++matches;
        }
    }
    return matches == 1 ? abbreviated : nullptr;
}

// Returns null with `error` set when the call does not fit the entry; on success `error` is left
// as it was. `args` is taken over in either case.
ExprNodePtr makeCall(const ExprFunction& f, ExprArgs args, const ExpressionSettings& settings,
                     std::string& error) {
    std::string_view spec = f.args;
    std::size_t bar = spec.find('|');
    std::size_t required = bar == std::string_view::npos ? spec.size() : bar;
    // The bar is removed so that letter i belongs to argument i. "CC|CNN" has 2 required arguments
    // and becomes "CCCNN", so 2 to 5 arguments are accepted.
    std::string letters(spec);
    if (bar != std::string_view::npos) letters.erase(bar, 1);
    // Must come before the checks and the type and width functions, which index the arguments
    // without testing how many there are.
    if (args.size() < required || args.size() > letters.size()) {
        error = "wrong number of arguments for " + std::string(f.name);
        return nullptr;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        char want = letters[i], got = args[i]->type();
        // An argument of type U passes, as its type is not known until it is evaluated; a typed
        // argument must match its letter exactly.
        if (want != '*' && got != 'U' && got != want) {
            error = "argument " + std::to_string(i + 1) + " of " + std::string(f.name) + " is " +
                    exprTypeName(got) + ", " + exprTypeName(want) + " expected";
            return nullptr;
        }
    }
    if (f.check && *f.check(args)) {
        error = std::string(f.name) + " " + f.check(args);
        return nullptr;
    }
    char type = f.type ? f.type(args) : f.result;
    // Type and width are worked out before `args` is moved into the node below. Only a result
    // known to be text gets a width, so a call of type U always has -1.
    int width = type == 'C' && f.width ? f.width(args, settings) : -1;
    return std::make_unique<ExprCall>(f, std::move(args), type, width);
}

}  // namespace vyr::runtime
