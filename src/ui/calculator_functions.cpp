#include "ui/calculator_functions.h"

#include <cctype>
#include <vector>

#include "core/traduce.h"
#include "runtime/numbers.h"

namespace vyr::ui {

namespace {

struct Refused {
    std::string problem;
};

// Recursive descent over one expression; references to other keys evaluate
// their expressions with the chain of keys in progress, so a cycle is found
// instead of followed.
class Evaluator {
public:
    Evaluator(const CalculatorFunctions& functions, double total, double memory)
        : functions_(functions), total_(total), memory_(memory) {}

    double key(int n) {
        for (int open : chain_)
            if (open == n)
                throw Refused{
                    core::_1(core::TRADUCE_("F%1 se refiere a sí misma"), std::to_string(n))};
        const std::string& text = functions_.expression(n);
        if (text.find_first_not_of(' ') == std::string::npos)
            throw Refused{core::_1(core::TRADUCE_("F%1 está vacía"), std::to_string(n))};
        chain_.push_back(n);
        const std::string_view saved = text_;
        const std::size_t savedAt = at_;
        text_ = text;
        at_ = 0;
        const double value = sum();
        skipBlanks();
        if (at_ < text_.size()) refuseHere();
        text_ = saved;
        at_ = savedAt;
        chain_.pop_back();
        return value;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    [[noreturn]] void refuseHere() {
        if (at_ >= text_.size()) throw Refused{core::TRADUCE_("La expresión está incompleta")};
        throw Refused{
            core::_1(core::TRADUCE_("No se admite \"%1\" en la expresión"), text_.substr(at_, 1))};
    }
    bool takeWord(std::string_view word) {
        skipBlanks();
        if (text_.size() - at_ < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[at_ + i])) != word[i]) return false;
        at_ += word.size();
        return true;
    }

    double sum() {
        double value = product();
        for (;;) {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                return value;
        }
    }
    double product() {
        double value = factor();
        for (;;) {
            if (take('*') || take('x') || take('X')) {
                value *= factor();
            } else if (take('/')) {
                const double divisor = factor();
                if (divisor == 0) throw Refused{core::TRADUCE_("División por cero")};
                value /= divisor;
            } else {
                return value;
            }
        }
    }
    double factor() {
        if (take('-')) return -factor();
        if (take('+')) return factor();
        if (take('(')) {
            const double value = sum();
            if (!take(')')) refuseHere();
            return value;
        }
        if (takeWord("TOTAL")) return total_;
        if (takeWord("MEMORIA")) return memory_;
        skipBlanks();
        if (at_ + 1 < text_.size() && std::toupper(static_cast<unsigned char>(text_[at_])) == 'F' &&
            text_[at_ + 1] >= '2' && text_[at_ + 1] <= '6' &&
            (at_ + 2 == text_.size() ||
             !std::isdigit(static_cast<unsigned char>(text_[at_ + 2])))) {
            const int n = text_[at_ + 1] - '0';
            at_ += 2;
            return key(n);
        }
        return number();
    }
    double number() {
        skipBlanks();
        std::string digits;
        bool point = false;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                digits += c;
            } else if ((c == '.' || c == ',') && !point) {
                point = true;
                digits += '.';
            } else {
                break;
            }
            ++at_;
        }
        if (digits.empty() || digits == ".") refuseHere();
        // Never the machine's locale: the point is the decimal point.
        return runtime::val(digits);
    }

    const CalculatorFunctions& functions_;
    double total_;
    double memory_;
    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<int> chain_;
};

}  // namespace

const std::string& CalculatorFunctions::expression(int n) const {
    static const std::string none;
    if (n < 2 || n > 6) return none;
    return expressions_[static_cast<std::size_t>(n - 2)];
}

void CalculatorFunctions::setExpression(int n, std::string text) {
    if (n >= 2 && n <= 6) expressions_[static_cast<std::size_t>(n - 2)] = std::move(text);
}

CalculatorFunctions::Result CalculatorFunctions::evaluate(int n, double total,
                                                          double memory) const {
    try {
        return {Evaluator(*this, total, memory).key(n), {}};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.problem};
    }
}

}  // namespace vyr::ui
