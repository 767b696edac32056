#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/expression_eval.h"

namespace vyr::ui {

// The calculator's function keys F2 to F6: expressions the user writes and
// the shared tape file keeps. An expression is the user's own text in the
// expression language ("TOTAL*1,21", "ROUND(TOTAL*1,21;2)"): TOTAL stands
// for the value the key is pressed on, MEMORIA for the calculator's memory,
// F2 to F6 for the other keys' expressions; numbers are written with the
// program's decimal sign and arguments are separated by ";". It is read by
// the closed evaluator of the expression language, which knows only its
// pure functions: no program code, no command, no file.
class CalculatorFunctions {
public:
    // Expression of key n (2 to 6); other numbers answer "".
    const std::string& expression(int n) const;
    void setExpression(int n, std::string text);

    // Evaluates key n's expression on `total` (the value's text, with "."
    // as its decimal point) and `memory`. The other keys' names are put in
    // as their expressions in brackets, pass after pass (its own name is
    // left as it is); when each of five passes still put one in, the keys
    // refer to each other without end and the answer is {"U", 0}. Then
    // TOTAL and MEMORIA are put in, the program's decimal sign becomes "."
    // and ";" becomes ",", and the evaluator answers (EVALUACADENA).
    common::Evaluation FUNCIONEVALUA(int n, std::string_view total, double memory) const;

private:
    std::array<std::string, 5> expressions_;
};

}  // namespace vyr::ui
