/*
 * Turns the six-element answer of a column search into a ColumnSearchRun and tests cell texts
 * against it. The wanted value and the cell go through the same convert, so both sides of a
 * comparison share one type and one case rule. matches keeps nothing between cells and converts
 * the wanted value anew on each call. Its empty answer tells the caller to stop scanning, while
 * false only rejects that cell.
 */
#include "ui/list_search.h"

#include <cmath>

#include "common/amount_tests.h"
#include "common/number_format.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace vyr::ui {

namespace {

runtime::Value convert(const std::string& text, char type, bool matchCase) {
    switch (type) {
        case 'T':
            return runtime::Value(matchCase ? text : runtime::upper(text));
        case 'F':
            return runtime::Value(runtime::Date::fromText(runtime::alltrim(text)));
        case 'N':
            // Decimals are cut towards zero on both sides: a cell read as 12.9 equals a search for
            // 12.
            return runtime::Value(std::trunc(common::VALPUNTOS(text)));
        case 'D':
            return runtime::Value(common::VALPUNTOS(text));
        default:
            return runtime::Value(text);
    }
}

}  // namespace

std::optional<ColumnSearchRun> ColumnSearchRun::fromResult(const runtime::Value& result) {
    if (!result.isArray() || result.asArray()->size() < 6) return std::nullopt;
    const runtime::Array& a = *result.asArray();
    // Only the column and the value must have their type; the other four fall back to forwards,
    // text, "=" and ignoring case.
    if (!a[0].isNumber() || !a[1].isString()) return std::nullopt;
    ColumnSearchRun s;
    s.column = int(a[0].asNumber());
    s.value = a[1].asString();
    s.backwards = a[2].isLogical() && a[2].asLogical();
    s.type = a[3].isString() && !a[3].asString().empty() ? a[3].asString()[0] : 'T';
    s.condition = a[4].isString() && !a[4].asString().empty() ? a[4].asString()[0] : '=';
    s.matchCase = a[5].isLogical() && a[5].asLogical();
    return s;
}

runtime::Value ColumnSearchRun::key() const { return convert(value, type, matchCase); }

std::optional<bool> ColumnSearchRun::matches(const std::string& cell) const {
    // Equality and difference are the type's own (prefix for text,
    // tolerance for decimals).
    const auto test = [this](const auto& a, const auto& b, bool equal, bool different) {
        switch (condition) {
            case '>':
                return a > b;
            case '<':
                return a < b;
            case '=':
                return equal;
            case '#':
                return different;
            default:
                return false;
        }
    };
    const runtime::Value wanted = key();
    const runtime::Value have = convert(cell, type, matchCase);
    if (condition == 'C') {
        if (type != 'T') return std::nullopt;
        return have.asString().find(wanted.asString()) != std::string::npos;
    }
    if (type == 'T') {
        const std::string& a = have.asString();
        const std::string& b = wanted.asString();
        // Comparing just the first b.size() characters makes "=" a prefix test: "MARTIN" equals
        // "MAR", but "MA" does not. ">" compares whole texts, so "MARTIN" is also greater than
        // "MAR".
        return test(a, b, a.compare(0, b.size(), b) == 0, a.compare(0, b.size(), b) != 0);
    }
    if (type == 'F') {
        const runtime::Date a = have.asDate(), b = wanted.asDate();
        return test(a, b, a == b, a != b);
    }
    const double a = have.asNumber(), b = wanted.asNumber();
    if (type == 'D') return test(a, b, common::ESCERO3(a - b), common::NOCERO3(a - b));
    return test(a, b, a == b, a != b);
}

std::string searchHintText(const std::string& hint) {
    std::string out = "Tipos de b\xFAsqueda :\r\n     ";
    for (char c : hint) {
        // A closing ";" leaves a last line of blanks alone.
        if (c == ';')
            out += "\r\n     ";
        else
            out += c;
    }
    return out;
}

}  // namespace vyr::ui
