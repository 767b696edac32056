/*
 * Parses lists such as "-3,5-7,12-" into rules, tests numbers against them and runs the dialog
 * that asks for one. CADENANUMEROSLEE strips the blanks and checks the characters before it hands
 * the text to CADENANUMEROSCAD2ARRAY, which expects both done. The rules it returns are what
 * CADENANUMEROSSIESTA takes.
 */
#include "common/number_list_text.h"

#include <algorithm>
#include <cmath>

#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
// Characters of the list's field in the input dialog.
constexpr unsigned kListWidth = 40;

long long integerOf(std::string_view text) {
    return static_cast<long long>(std::trunc(runtime::val(text)));
}

std::string helpText(const std::string& what) {
    const std::string crlf = "\r\n";
    const std::string indent(10, ' ');
    std::string text = core::TRADUCE_("Escriba la lista de ") + what +
                       core::TRADUCE_(" de la siguiente forma : ") + std::string(20, ' ') + crlf +
                       crlf;
    // Each line is translated on its own; the indent and the line end are added afterwards, so
    // they are not part of the text looked up.
    for (const char* line : {"1. Los números se separan con comas = 12,23 elegirá el 12 y el 23.",
                             "2. Se puede indicar un rango:",
                             "   2.1. Desde un número al final = 12- que elegirá del 12 al final.",
                             "   2.2. Desde un número a otro = 17-23 elegirá desde el 17 al 23.",
                             "   2.3. Hasta un número = -25 elegirá desde el 1 al 25."})
        text += indent + core::TRADUCE_(line) + crlf;
    text += crlf +
            core::TRADUCE_(
                "Por ejemplo = -3,5-7,9, 12- elegirá el 1, 2, 3, 5, 6, 7, 9, 12, 13, 14, ...") +
            crlf;
    return text;
}
}  // namespace

std::optional<std::vector<NumberRule>> CADENANUMEROSCAD2ARRAY(std::string_view text) {
    std::vector<NumberRule> rules;
    for (const std::string& item : ADIVPALABRAS(text, ",")) {
        const auto dashes = std::count(item.begin(), item.end(), '-');
        // One bad item rejects the whole list, including the rules already collected: "5,1-2-3"
        // gives nothing, not a rule for 5.
        if (item.empty() || dashes > 1 || item == "-") return std::nullopt;
        if (dashes == 0) {
            rules.push_back({NumberRule::Equal, integerOf(item), 0});
            continue;
        }
        const std::size_t dash = item.find('-');
        // The side of the dash that is empty decides the kind: "12-" has no right part and becomes
        // From 12, "-3" has no left part and becomes UpTo 3, "5-7" has both and becomes Range 5 to
        // 7.
        const std::string left = item.substr(0, dash);
        const std::string right = item.substr(dash + 1);
        if (right.empty()) {
            rules.push_back({NumberRule::From, integerOf(left), 0});
        } else if (left.empty()) {
            rules.push_back({NumberRule::UpTo, integerOf(right), 0});
        } else {
            const long long low = integerOf(left);
            const long long high = integerOf(right);
            // Equal ends are accepted, so "7-7" matches just 7, while "9-7" makes the list
            // invalid.
            if (high < low) return std::nullopt;
            rules.push_back({NumberRule::Range, low, high});
        }
    }
    return rules;
}

bool CADENANUMEROSSIESTA(const std::vector<NumberRule>& rules, long long n) {
    // The rules are joined by "or", so they may overlap and their order does not change the
    // result. With "5-7,12-" the number 6 matches the first rule, 15 the second and 10 neither.
    return std::any_of(rules.begin(), rules.end(), [n](const NumberRule& rule) {
        switch (rule.kind) {
            case NumberRule::Equal:
                return n == rule.a;
            case NumberRule::From:
                return n >= rule.a;
            case NumberRule::Range:
                return rule.a <= n && n <= rule.b;
            case NumberRule::UpTo:
                return n <= rule.a;
        }
        // Reached only if kind holds a value outside the enumerators.
        return false;
    });
}

std::optional<NumberListAnswer> CADENANUMEROSLEE(const std::string& what,
                                                 const std::string& initial) {
    const std::string title = core::TRADUCE_("Lista de ") + runtime::lower(what);
    const std::string prompt = what + core::TRADUCE_(" (p.e. 5, 25, 12-27)");
    std::string current = initial;
    // The loop ends on a cancel, an empty text or a valid list; anything else shows the help and
    // asks again.
    for (;;) {
        const std::optional<std::string> answer =
            platform::ui().askTextOfWidth(prompt, title, current, kListWidth);
        if (!answer) return std::nullopt;
        // The answer is kept with its blanks, so the next round offers it as the user typed it.
        current = *answer;
        std::string text;
        // Blanks go first, so "5, 12 - 27" is checked and returned as "5,12-27".
        std::copy_if(current.begin(), current.end(), std::back_inserter(text),
                     [](char c) { return c != ' '; });
        // An accepted empty text gives an answer without rules, which the caller can tell from a
        // cancel, where there is no answer.
        if (text.empty()) return NumberListAnswer{};
        // This test is needed because the parser alone would take "12a" as 12.
        const bool allowed = text.find_first_not_of("0123456789-,") == std::string::npos;
        std::optional<std::vector<NumberRule>> rules;
        if (allowed) rules = CADENANUMEROSCAD2ARRAY(text);
        if (rules) return NumberListAnswer{text, std::move(*rules)};
        core::MENSAJE(helpText(what));
    }
}

}  // namespace vyr::common
