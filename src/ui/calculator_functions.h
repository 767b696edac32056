#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::ui {

// The calculator's function keys F2 to F6: expressions the user writes and
// the shared tape file keeps, so they are never evaluated as program
// expressions. A closed arithmetic evaluator reads them: numbers (with "."
// or "," as the decimal point), + - x * /, parentheses, unary signs, TOTAL
// (the value the key is pressed on), MEMORIA (the calculator's memory) and
// F2 to F6 (the value of another function key). Names are read without
// regard to case; anything else is refused.
class CalculatorFunctions {
public:
    // Expression of key n (2 to 6); other numbers answer "".
    const std::string& expression(int n) const;
    void setExpression(int n, std::string text);

    struct Result {
        std::optional<double> value;  // nothing when refused
        std::string problem;          // why it was refused (translated)
    };
    // Evaluates key n's expression. A key that refers to itself, directly or
    // through others, is refused, as are division by zero, unknown names and
    // any sign the evaluator does not know.
    Result evaluate(int n, double total, double memory) const;

private:
    std::array<std::string, 5> expressions_;
};

}  // namespace vyr::ui
