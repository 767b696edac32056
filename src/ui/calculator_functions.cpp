/*
 * Works out what a function key gives by text substitution: the key's expression is copied, the
 * names in it are replaced by what they stand for, and the finished text goes to EVALUACADENA. The
 * stored expressions, kept at index n - 2, are not changed by an evaluation.
 */
#include "ui/calculator_functions.h"

#include <cstdio>

#include "common/number_signs.h"

namespace vyr::ui {

namespace {

// Replaces every `from` in `text` by `to`; true when there was one.
bool replaceAll(std::string& text, std::string_view from, std::string_view to) {
    bool replaced = false;
    // The search resumes after the text just put in, so a `to` that contains `from` cannot loop
    // here.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        replaced = true;
    }
    return replaced;
}

// The number as the evaluator reads it: "." as the decimal point, no
// exponent, no trailing zeros.
std::string numberText(double n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12f", n);
    std::string text(buf);
    // "%.12f" writes a point, so the stripping stops there at the latest: 100 becomes "100." and
    // then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

const std::string& CalculatorFunctions::expression(int n) const {
    static const std::string none;
    if (n < 2 || n > 6) return none;
    return expressions_[static_cast<std::size_t>(n - 2)];
}

void CalculatorFunctions::setExpression(int n, std::string text) {
    if (n >= 2 && n <= 6) expressions_[static_cast<std::size_t>(n - 2)] = std::move(text);
}

common::Evaluation CalculatorFunctions::FUNCIONEVALUA(int n, std::string_view total,
                                                      double memory) const {
    std::string e = expression(n);
    int replacingPasses = 0;
    for (int pass = 1; pass <= 6; ++pass) {
        bool replaced = false;
        for (int j = 2; j <= 6; ++j)
            if (j != n && replaceAll(e, "F" + std::to_string(j), "(" + expression(j) + ")"))
                replaced = true;
        if (!replaced) break;
        ++replacingPasses;
    }
    // Without a cycle, a chain through the four other keys ends after four replacing passes at
    // most, so a fifth proves a loop.
    if (replacingPasses >= 5) return {'U', runtime::Value(0)};
    replaceAll(e, "TOTAL", total);
    replaceAll(e, "MEMORIA", numberText(memory));
    const char sign = common::SEPARADORDECIMAL();
    // This must come before ";" becomes ",": with "," as decimal sign, "ROUND(5*1,21;2)" ends as
    // "ROUND(5*1.21,2)", while the other order would turn the argument comma into a point too.
    if (sign != '.') replaceAll(e, std::string(1, sign), ".");
    replaceAll(e, ";", ",");
    return common::EVALUACADENA(e);
}

}  // namespace vyr::ui
