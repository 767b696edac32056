/*
 * Turns filter conditions, whose values are typed as text, into one predicate that is run on a
 * table's current record. compileFilter finds each condition's field in the table or among the
 * computed ones, reads the typed value once according to the field's type, and keeps the result
 * inside a small predicate; these are then joined into groups. A condition that can't be compiled
 * stops the work with an empty predicate and a translated message in `error`, so callers test the
 * result before running it. One table of comparisons feeds the codes, the texts and the list of
 * choices.
 */
#include "printing/filter_conditions.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/traduce.h"
#include "runtime/date.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

struct ComparisonInfo {
    Comparison comparison;
    const char* code;
    const char* text;
};

// The row order is the order allComparisons gives, and the first row is what infoOf falls back on.
// A comparison without a row here would get the code and text of "Igual a".
constexpr ComparisonInfo kComparisons[] = {
    {Comparison::Equal, "=", "Igual a"},     {Comparison::NotEqual, "#", "Distinto de"},
    {Comparison::Greater, ">", "Mayor que"}, {Comparison::GreaterEqual, ">=", "Mayor o igual que"},
    {Comparison::Less, "<", "Menor que"},    {Comparison::LessEqual, "<=", "Menor o igual que"},
    {Comparison::Contains, "$", "Contiene"}, {Comparison::BeginsWith, "^", "Empieza por"},
    {Comparison::Empty, "V", "Está vacío"},  {Comparison::NotEmpty, "NV", "No está vacío"},
    {Comparison::OneOf, "IN", "Es uno de"},
};

const ComparisonInfo& infoOf(Comparison c) {
    for (const ComparisonInfo& info : kComparisons)
        if (info.comparison == c) return info;
    return kComparisons[0];
}

// -1, 0 or 1 as the field's value sorts before, with or after the bound one.
template <typename T>
int order(const T& a, const T& b) {
    // Needs only "<", so it serves strings, day numbers, logicals and doubles alike. Strings
    // compare by character code, and false sorts before true.
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool byOrder(Comparison c, int cmp) {
    switch (c) {
        case Comparison::Equal:
            return cmp == 0;
        case Comparison::NotEqual:
            return cmp != 0;
        case Comparison::Greater:
            return cmp > 0;
        case Comparison::GreaterEqual:
            return cmp >= 0;
        case Comparison::Less:
            return cmp < 0;
        case Comparison::LessEqual:
            return cmp <= 0;
        // The remaining comparisons don't depend on order; the callers deal with them before they
        // get here.
        default:
            return false;
    }
}

std::optional<double> readFilterNumber(std::string_view text) {
    const std::string_view t = runtime::alltrim(text);
    // readNumber has the first say; the plain decimal form below is tried only for text it
    // refuses.
    if (auto n = runtime::readNumber(t)) return n;
    // A plain "1234.5" is also taken, as numbers are typed in expressions.
    if (!t.empty() && t.find_first_not_of("-0123456789.") == std::string_view::npos)
        return runtime::plainDecimal(t);
    return std::nullopt;
}

std::optional<runtime::Date> readFilterDate(std::string_view text) {
    const std::string t(runtime::alltrim(text));
    // Blank text is a valid bound, the empty date, and not a reading failure.
    if (t.empty()) return runtime::Date{};
    // Eight digits are read as year, month, day, without separators.
    if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos) {
        const runtime::Date d = runtime::Date::stod(t);
        if (!d.empty()) return d;
        return std::nullopt;
    }
    int day = 0, month = 0, year = 0;
    char s1 = 0, s2 = 0;
    // The day comes first and all five parts are required, so "12/03" without a year is refused.
    // %c takes any character, hence the check of the separators that follows.
    if (std::sscanf(t.c_str(), "%d%c%d%c%d", &day, &s1, &month, &s2, &year) != 5)
        return std::nullopt;
    if ((s1 != '/' && s1 != '-') || s2 != s1) return std::nullopt;
    // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950.
    if (year < 100) year += year < 50 ? 2000 : 1900;
    const runtime::Date d = runtime::Date::fromYmd(year, month, day);
    // An empty result here means an impossible date; passing it on would make it look like the
    // blank bound above.
    if (d.empty()) return std::nullopt;
    return d;
}

std::optional<bool> readFilterLogical(std::string_view text) {
    // Upper-casing first lets "s" or "no" through. Blank text matches neither list and counts as
    // unreadable.
    const std::string t = runtime::upper(runtime::alltrim(text));
    if (t == "S" || t == "SI" || t == "T" || t == "Y" || t == ".T." || t == "1") return true;
    if (t == "N" || t == "NO" || t == "F" || t == ".F." || t == "0") return false;
    return std::nullopt;
}

// `bound` must arrive in upper case, as compileCondition prepares it: only the field's side is
// converted here, which is what makes matching ignore case.
bool textMatches(Comparison c, std::string_view field, const std::string& bound) {
    // The field's padding is not part of its text.
    const std::string value = runtime::upper(runtime::rtrim(field));
    switch (c) {
        case Comparison::Contains:
            // An empty bound is found at position 0, so "contains" without a text accepts every
            // record, and "begins with" does the same.
            return value.find(bound) != std::string::npos;
        case Comparison::BeginsWith:
            return value.starts_with(bound);
        case Comparison::Empty:
            return runtime::isBlankText(value);
        case Comparison::NotEmpty:
            return !runtime::isBlankText(value);
        default:
            return byOrder(c, order(value, bound));
    }
}

// One condition compiled over the value `get` reads from the record: a
// predicate with the reader and the value read by the field's type captured.
// "One of" is the equality with any of its values, each without surrounding
// blanks; blank ones are left out.
template <typename Get>
RecordPredicate compileCondition(const FilterCondition& cond, char type, Get get,
                                 std::string& error) {
    const Comparison c = cond.comparison;
    if (c == Comparison::OneOf) {
        std::vector<RecordPredicate> any;
        FilterCondition each = cond;
        each.comparison = Comparison::Equal;
        // Running while `from` is at most the size lets the last piece, which has no ";" after it,
        // be handled too. "A;;B" gives "A", a blank piece that is skipped, and "B"; then `from` is
        // 5, past the size 4, and the loop ends.
        for (std::size_t from = 0; from <= cond.value.size();) {
            const std::size_t to = std::min(cond.value.find(';', from), cond.value.size());
            each.value = runtime::alltrim(std::string_view(cond.value).substr(from, to - from));
            from = to + 1;
            if (runtime::isBlankText(each.value)) continue;
            RecordPredicate p = compileCondition(each, type, get, error);
            // One unreadable value rejects the whole list; the inner call has already set `error`.
            if (!p) return {};
            any.push_back(std::move(p));
        }
        // A list with nothing but blank pieces leaves `any` empty, and the predicate then accepts
        // no record.
        return [any = std::move(any)](dbf::DBSERVER& t) {
            for (const RecordPredicate& p : any)
                if (p(t)) return true;
            return false;
        };
    }
    const bool textual = type == 'C' || type == 'M';
    if ((c == Comparison::Contains || c == Comparison::BeginsWith) && !textual) {
        error = core::_1(core::TRADUCE_("El campo %1 no admite esa condición"), cond.field);
        return {};
    }
    if (textual) {
        // Trailing blanks matter to "contains" and "begins with" ("garcia "
        // is not "garciaz"); equality and order compare without them.
        const bool part = c == Comparison::Contains || c == Comparison::BeginsWith;
        const std::string bound =
            runtime::upper(part ? std::string_view(cond.value) : runtime::rtrim(cond.value));
        return [get, c, bound](dbf::DBSERVER& t) {
            const runtime::Value v = get(t);
            // A value that isn't a string is compared as empty text.
            return textMatches(
                c, v.isString() ? std::string_view(v.asString()) : std::string_view{}, bound);
        };
    }
    if (type == 'D') {
        const auto bound = readFilterDate(cond.value);
        // "Empty" and "not empty" ignore the typed value, so an unreadable one is an error only
        // for the other comparisons.
        if (!bound && c != Comparison::Empty && c != Comparison::NotEmpty) {
            error = core::_1(core::TRADUCE_("%1 no es una fecha"), cond.value);
            return {};
        }
        const std::int32_t jd = bound ? bound->julian() : 0;
        return [get, c, jd](dbf::DBSERVER& t) {
            const runtime::Value v = get(t);
            // Day 0 stands for no date and sorts before real days, so "less than" a real date also
            // accepts records without one.
            const std::int32_t day = v.isDate() ? v.asDate().julian() : 0;
            if (c == Comparison::Empty) return day == 0;
            if (c == Comparison::NotEmpty) return day != 0;
            return byOrder(c, order(day, jd));
        };
    }
    if (type == 'L') {
        const auto bound = readFilterLogical(cond.value);
        if (!bound && c != Comparison::Empty && c != Comparison::NotEmpty) {
            error = core::_1(core::TRADUCE_("%1 no es un valor lógico (S/N)"), cond.value);
            return {};
        }
        const bool b = bound.value_or(false);
        return [get, c, b](dbf::DBSERVER& t) {
            const runtime::Value v = get(t);
            const bool on = v.isLogical() && v.asLogical();
            // A logical has no blank state of its own: false counts as empty and true as not
            // empty.
            if (c == Comparison::Empty) return !on;
            if (c == Comparison::NotEmpty) return on;
            return byOrder(c, order(on, b));
        };
    }
    // Numbers and every numeric kind of field.
    const auto bound = readFilterNumber(cond.value);
    if (!bound && c != Comparison::Empty && c != Comparison::NotEmpty) {
        error = core::_1(core::TRADUCE_("%1 no es un número"), cond.value);
        return {};
    }
    const double n = bound.value_or(0.0);
    return [get, c, n](dbf::DBSERVER& t) {
        const runtime::Value v = get(t);
        // Values that aren't numbers count as 0, and 0 is also what "empty" means for a numeric
        // field.
        const double x = v.isNumber() ? v.asNumber() : 0.0;
        if (c == Comparison::Empty) return x == 0.0;
        if (c == Comparison::NotEmpty) return x != 0.0;
        return byOrder(c, order(x, n));
    };
}

// A condition on a field of the table, or else on a computed one.
RecordPredicate compileCondition(dbf::DBSERVER& table, const FilterCondition& cond,
                                 const std::vector<ComputedField>& computed, std::string& error) {
    // Table fields win over computed ones of the same name. FIELDPOS counts from 1 and answers 0
    // for an unknown name, hence the -1 when indexing fields(). The predicate keeps the position,
    // not the name, so it must run on a table with the same field order.
    if (const int field = table.FIELDPOS(cond.field); field != 0) {
        const char type = table.fields()[static_cast<std::size_t>(field - 1)].type;
        return compileCondition(
            cond, type, [field](dbf::DBSERVER& t) { return t.FIELDGET(field); }, error);
    }
    for (const ComputedField& f : computed) {
        if (!runtime::equalsIgnoreCase(f.name, cond.field)) continue;
        // The reader is copied into the predicate, so the list of computed fields needn't outlive
        // this call.
        return compileCondition(cond, f.type, f.value, error);
    }
    error = core::_1(core::TRADUCE_("No existe el campo %1"), cond.field);
    return {};
}

}  // namespace

std::string comparisonCode(Comparison c) { return infoOf(c).code; }

std::optional<Comparison> comparisonFromCode(std::string_view code) {
    for (const ComparisonInfo& info : kComparisons)
        if (code == info.code) return info.comparison;
    return std::nullopt;
}

std::string comparisonText(Comparison c) { return core::TRADUCE_(infoOf(c).text); }

const std::vector<Comparison>& allComparisons() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<Comparison> all = [] {
        std::vector<Comparison> v;
        for (const ComparisonInfo& info : kComparisons) v.push_back(info.comparison);
        return v;
    }();
    return all;
}

RecordPredicate compileFilter(dbf::DBSERVER& table, const FilterDefinition& definition,
                              std::string& error, const std::vector<ComputedField>& computed) {
    // Clears any message from an earlier call, so text in `error` afterwards belongs to this
    // filter.
    error.clear();
    // Groups of conditions joined by "and", the groups joined by "or".
    std::vector<std::vector<RecordPredicate>> groups;
    for (const FilterCondition& cond : definition.conditions) {
        RecordPredicate p = compileCondition(table, cond, computed, error);
        if (!p) return {};
        // The first condition opens a group whatever its flag says. Conditions A, B, "or" C, D
        // become (A and B) or (C and D).
        if (groups.empty() || cond.orWithPrevious) groups.emplace_back();
        groups.back().push_back(std::move(p));
    }
    // A filter without conditions accepts every record; the loop below would accept none.
    if (groups.empty()) return [](dbf::DBSERVER&) { return true; };
    return [groups = std::move(groups)](dbf::DBSERVER& t) {
        for (const auto& group : groups) {
            bool all = true;
            for (const RecordPredicate& p : group)
                if (!p(t)) {
                    // One failed condition settles its group, and the first group that holds
                    // settles the filter, so later predicates aren't run.
                    all = false;
                    break;
                }
            if (all) return true;
        }
        return false;
    };
}

}  // namespace vyr::printing
