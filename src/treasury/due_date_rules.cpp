#include "treasury/due_date_rules.h"

#include <cstdlib>
#include <vector>

#include "common/number_list_text.h"
#include "common/text_routines.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::treasury {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

std::vector<std::string> ruleWords(std::string_view rule) {
    return common::ADIVPALABRAS(runtime::rtrim(rule), " ");
}

// The value of a date word: the number from its third character on, negative
// with a minus right after the operator; text that is no number reads 0.
// Values far beyond any calendar are capped so that the arithmetic stays in
// range (such a year falls back to the current one all the same).
int wordValue(std::string_view word) {
    if (word.size() <= 2) return 0;
    std::string_view rest = word.substr(2);
    bool negative = false;
    if (!rest.empty() && rest.front() == '-') {
        negative = true;
        rest.remove_prefix(1);
    }
    long long value = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') break;
        value = std::min(value * 10 + (c - '0'), 10'000'000LL);
    }
    return int(negative ? -value : value);
}

bool sets(std::string_view word) { return word.size() > 1 && word[1] == '='; }

// The payment days of a DP word's list: the first of the date and the next
// 30 days whose day of the month the list names; the date itself when none
// does or the list is not valid.
runtime::Date toPaymentDay(runtime::Date date, std::string_view list) {
    const auto rules = common::CADENANUMEROSCAD2ARRAY(list);
    if (!rules) return date;
    for (int k = 0; k <= 30; ++k) {
        const runtime::Date candidate = date.addDays(k);
        if (common::CADENANUMEROSSIESTA(*rules, candidate.day())) return candidate;
    }
    return date;
}

}  // namespace

runtime::Date CONDATEREAL(int year, int month, int day) {
    int y = year + (month - 1 >= 0 ? (month - 1) / 12 : -((12 - month) / 12));
    month = ((month - 1) % 12 + 12) % 12 + 1;
    if (y < kFirstYear || y > kLastYear) y = runtime::Date::today().year();
    // Trying the day downwards from below 1 goes on from day 31 of the
    // current month; from above the month's end it stops at its last day.
    if (day < 1) {
        month = runtime::Date::today().month();
        day = 31;
    }
    return runtime::Date::fromYmd(y, month, std::min(day, runtime::Date::daysInMonth(y, month)));
}

runtime::Date VTOAUTOMATICO2FECHA(std::string_view rule, runtime::Date date) {
    const std::vector<std::string> words = ruleWords(rule);
    if (words.size() < 3) return {};
    // Values are capped (wordValue), so the arithmetic stays within int.
    int y = date.year(), m = date.month(), d = date.day();
    const bool more = words.size() > 3;
    if (more && words[3] == "PT") {
        m = ((m - 1) / 3 + 1) * 3 + 1;
        if (m > 12) {
            ++y;
            m = 1;
        }
        d = 1;
    }
    if (words[2].size() > 2) y = sets(words[2]) ? wordValue(words[2]) : y + wordValue(words[2]);
    if (words[1].size() > 2) {
        if (sets(words[1])) {
            m = wordValue(words[1]);
        } else {
            // Truncating division and a remainder with the dividend's sign,
            // as the rule's month arithmetic counts.
            const long long t = (long long)m + wordValue(words[1]);
            y += int((t - 1) / 12);
            m = int((t - 1) % 12) + 1;
        }
    }
    if (words[0].size() > 2) {
        const int value = wordValue(words[0]);
        if (sets(words[0])) {
            if (CONDATEREAL(y, m, value) < CONDATEREAL(y, m, d)) {
                const runtime::Date next = CONDATEREAL(y, m + 1, value);
                y = next.year();
                m = next.month();
            }
            d = value;
        } else {
            const runtime::Date moved = CONDATEREAL(y, m, d).addDays(value);
            y = moved.year();
            m = moved.month();
            d = moved.day();
        }
    }
    runtime::Date result = CONDATEREAL(y, m, d);
    if (more && words[3] == "PM") {
        while (result.dayOfWeek() != 4) result = result.addDays(1);
    }
    for (std::size_t i = 3; i < words.size(); ++i) {
        if (words[i].size() > 2 && words[i].compare(0, 2, "DP") == 0)
            result = toPaymentDay(result, std::string_view(words[i]).substr(2));
    }
    return result;
}

std::string dueDateRuleFault(std::string_view rule) {
    const std::vector<std::string> words = ruleWords(rule);
    if (words.size() < 3) return core::TRADUCE_("El vencimiento ha de indicar día, mes y año");
    if (words[0].size() > 2 && sets(words[0])) {
        const int day = wordValue(words[0]);
        if (day < 1 || day > 31)
            return core::TRADUCE_("El día del vencimiento ha de estar entre 1 y 31");
    }
    if (words[1].size() > 2 && sets(words[1])) {
        const int month = wordValue(words[1]);
        if (month < 1 || month > 12)
            return core::TRADUCE_("El mes del vencimiento ha de estar entre 1 y 12");
    }
    const int years = wordValue(words[2]);
    if (words[2].size() > 2 && sets(words[2]) && (years < kFirstYear || years > kLastYear))
        return core::TRADUCE_("El año del vencimiento ha de estar entre 1900 y 2100");
    const long long shift = (words[2].size() > 2 && !sets(words[2]) ? years * 12LL : 0) +
                            (words[1].size() > 2 && !sets(words[1]) ? wordValue(words[1]) : 0) +
                            (words[0].size() > 2 && !sets(words[0]) ? wordValue(words[0]) / 28 : 0);
    if (std::llabs(shift) > (kLastYear - kFirstYear) * 12LL)
        return core::TRADUCE_("El vencimiento saldría de los años 1900 a 2100");
    for (std::size_t i = 3; i < words.size(); ++i) {
        if (words[i].size() > 2 && words[i].compare(0, 2, "DP") == 0 &&
            !common::CADENANUMEROSCAD2ARRAY(std::string_view(words[i]).substr(2)))
            return core::TRADUCE_("La lista de días de pago no es válida");
    }
    return {};
}

DueDateRuleParts DueDateRuleParts::fromRule(std::string_view rule) {
    std::vector<std::string> words = ruleWords(runtime::alltrim(rule));
    DueDateRuleParts parts;
    if (words.empty()) return parts;
    static const char* const kBare[] = {"D=", "M=", "A="};
    while (words.size() < 3) words.emplace_back(kBare[words.size()]);
    auto word = [&](std::size_t i, int& value, bool& add) {
        add = words[i].size() > 1 && words[i][1] == '+';
        value = std::max(0, wordValue(words[i]));
    };
    word(0, parts.days, parts.addDays);
    word(1, parts.months, parts.addMonths);
    word(2, parts.years, parts.addYears);
    for (std::size_t i = 3; i < words.size(); ++i) {
        if (words[i] == "PT" || words[i] == "PM") {
            parts.other = words[3];
        } else if (words[i].compare(0, 2, "DP") == 0) {
            parts.paymentDays = words[i].substr(2);
        }
    }
    return parts;
}

std::string DueDateRuleParts::text() const {
    auto word = [](char letter, int value, bool add) {
        return std::string(1, letter) + (add ? "+" : "=") +
               (value != 0 ? std::to_string(value) : "");
    };
    std::string rule = word('D', days, addDays) + " " + word('M', months, addMonths) + " " +
                       word('A', years, addYears);
    if (!runtime::alltrim(other).empty()) rule += " " + std::string(runtime::alltrim(other));
    if (!paymentDays.empty()) rule += " DP" + paymentDays;
    return rule;
}

}  // namespace vyr::treasury
