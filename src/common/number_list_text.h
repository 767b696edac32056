#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// Lists of numbers with ranges typed by users ("-3,5-7,9,12-"): pages to
// print, days of payment, record numbers.

// One comma-separated item of a list.
struct NumberRule {
    enum Kind { Equal = 1, From = 2, Range = 3, UpTo = 4 };
    Kind kind = Equal;
    long long a = 0;  // x of "x", "x-", "-x"; the low end of "x-y"
    long long b = 0;  // the high end of "x-y", else 0
    friend bool operator==(const NumberRule&, const NumberRule&) = default;
};

// The rules of a list written without blanks, in the order of its items, or
// nothing when it is not a valid list: an empty item, an item that is a lone
// "-" or holds two "-", or a range whose end is below its start. Numbers are
// the digits before any other character (none reads 0).
std::optional<std::vector<NumberRule>> CADENANUMEROSCAD2ARRAY(std::string_view text);

// True when some rule matches n; false for no rules.
bool CADENANUMEROSSIESTA(const std::vector<NumberRule>& rules, long long n);

// The accepted list: its text without blanks and its rules (both empty when
// the user accepted an empty text).
struct NumberListAnswer {
    std::string text;
    std::vector<NumberRule> rules;
};

// Asks the user for a list of `what` ("Dias de pago", "Números") starting
// from `initial`. A text with characters other than digits, "-", "," and
// blanks, or that is not a valid list, shows the help box and asks again with
// the text as typed. Nothing when the user cancels.
std::optional<NumberListAnswer> CADENANUMEROSLEE(const std::string& what,
                                                 const std::string& initial);

}  // namespace vyr::common
