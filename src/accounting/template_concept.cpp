/*
 * Copies a concept from left to right and replaces the brace groups that hold a date word.
 * isDateWordGroup checks each group first, so only text of the accepted form reaches
 * EVALUACADENAFECHA. Filled values go straight to the result and are not searched for braces
 * again.
 */
#include "accounting/template_concept.h"

#include <array>

#include "common/date_routines.h"
#include "runtime/codepage.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

// Whether `group` is a date word with an optional whole-number offset.
bool isDateWordGroup(std::string_view group) {
    static const std::string year = runtime::w1252("año");
    const std::array<std::string_view, 5> numeric = {year, "mes", "dia", "trimestre",
                                                     "cuatrimestre"};
    const std::string text = runtime::lower(runtime::alltrim(group));
    if (text == "cmes" || text == "cdia") return true;
    for (std::string_view word : numeric) {
        // No word in the list begins with another, so the first match settles the answer: "mes +
        // 2" leaves "+ 2" and passes, while "mesa" leaves "a" and is refused.
        if (text.compare(0, word.size(), word) != 0) continue;
        std::string_view rest = runtime::ltrim(std::string_view(text).substr(word.size()));
        if (rest.empty()) return true;
        if (rest.front() != '+' && rest.front() != '-') return false;
        rest = runtime::ltrim(rest.substr(1));
        // Nine digits at most keep the sum a plain whole number.
        if (rest.empty() || rest.size() > 9) return false;
        for (char c : rest)
            if (!runtime::isDigitChar(c)) return false;
        return true;
    }
    return false;
}

}  // namespace

std::string CONCEPTOEJECUCION(runtime::Date date, std::string_view concepto) {
    if (date.empty()) return std::string(concepto);
    std::string result;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = concepto.find('{', from);
        const std::size_t close =
            open == std::string_view::npos ? open : concepto.find('}', open + 1);
        // One test covers both a missing "{" and a missing "}", since close takes npos from open.
        if (close == std::string_view::npos) break;
        result += concepto.substr(from, open - from);
        // The group runs to the first "}" after the "{", so "{a{mes}" is one group and stays as
        // written.
        const std::string_view group = concepto.substr(open, close - open + 1);
        result += isDateWordGroup(group.substr(1, group.size() - 2))
                      ? common::EVALUACADENAFECHA(date, group)
                      : std::string(group);
        from = close + 1;
    }
    return result + std::string(concepto.substr(from));
}

}  // namespace vyr::accounting
