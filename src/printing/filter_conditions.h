#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dbf/dbserver.h"

namespace vyr::printing {

// Comparisons a record-filter condition makes between a field and its value.
enum class Comparison {
    Equal,         // "="
    NotEqual,      // "#"
    Greater,       // ">"
    GreaterEqual,  // ">="
    Less,          // "<"
    LessEqual,     // "<="
    Contains,      // "$": the value is inside the field (texts and memos)
    BeginsWith,    // "^": the field begins with the value (texts and memos)
    Empty,         // "V": the field is empty (no value needed)
    NotEmpty,      // "NV"
    OneOf,         // "IN": equal to one of the values, separated by ";"
};

// The code of a comparison as saved ("=", "#", ">", ...) and back; nothing
// for an unknown code.
std::string comparisonCode(Comparison c);
std::optional<Comparison> comparisonFromCode(std::string_view code);
// The translated text a menu or dialog shows for the comparison.
std::string comparisonText(Comparison c);
// Every comparison, in menu order.
const std::vector<Comparison>& allComparisons();

// One condition: field, comparison, value. `orWithPrevious` joins it to the
// condition before it by "or" instead of "and". The value is text as the user
// typed it; it is read by the field's type when the list is compiled:
// numbers with the program's signs ("1.234,5") or a plain "1234.5"; dates as
// dd/mm/yyyy or yyyymmdd; logicals as S/N, T/F, Y/N, .T./.F.
struct FilterCondition {
    std::string field;
    Comparison comparison = Comparison::Equal;
    std::string value;
    bool orWithPrevious = false;
    bool operator==(const FilterCondition&) const = default;
};

// A named list of conditions. "And" binds before "or": A and B or C and D is
// (A and B) or (C and D). An empty list lets every record pass.
struct FilterDefinition {
    std::string name;
    std::vector<FilterCondition> conditions;
    bool operator==(const FilterDefinition&) const = default;
};

// A value a list window computes for the current record in place of a field
// of its table (the family of a line's item, the party of its document); a
// condition names it as it names a field.
struct ComputedField {
    std::string name;
    std::string caption;
    char type = 'N';
    std::function<runtime::Value(dbf::DBSERVER&)> value;
};

// A compiled condition list: a predicate over the table's current record,
// with each field resolved to its number and each value read once by the
// field's type and bound into the predicate (no expression text is built).
using RecordPredicate = std::function<bool(dbf::DBSERVER&)>;

// Compiles `definition` for the fields of `table` and the `computed` ones
// (a field of the table wins over a computed one of its name). On failure answers an
// empty predicate and puts in `error` the translated reason (an unknown
// field, a value that is not a number or a date, a comparison the field's
// type does not allow).
//
// Texts compare without case and without trailing blanks; numbers, dates and
// logicals by value; an empty date sorts before every date.
RecordPredicate compileFilter(dbf::DBSERVER& table, const FilterDefinition& definition,
                              std::string& error, const std::vector<ComputedField>& computed = {});

}  // namespace vyr::printing
