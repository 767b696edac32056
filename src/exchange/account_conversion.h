#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::exchange {

// Account-code conversion between the company's account-digit count and
// ContaPlus's (4 to 12 digits).
//
// A conversion template is a text as long as the destination's digit count:
// each digit 0-9 is copied into the result as a fixed filler, each capital
// letter A-L names a position of the origin code (A the first character, L
// the twelfth). The template in force is held as a list of steps; an empty
// list converts nothing.

struct ConversionStep {
    bool fixed = false;  // a filler digit, else a position of the origin
    char digit = '0';    // the filler digit of a fixed step
    int position = 0;    // 1..12, the origin position of a position step

    friend bool operator==(const ConversionStep&, const ConversionStep&) = default;
};

class AccountConversion {
public:
    // No conversion: codes pass unchanged.
    AccountConversion() = default;
    explicit AccountConversion(std::vector<ConversionStep> steps) : steps_(std::move(steps)) {}

    bool empty() const { return steps_.empty(); }
    const std::vector<ConversionStep>& steps() const { return steps_; }

    // The converted code. Without steps the code unchanged (blanks
    // included); otherwise, step by step, a fixed step's digit or the code's
    // character at the step's position, nothing when the code is shorter.
    // The code is not trimmed first, so a blank inside the positions used is
    // copied.
    std::string convert(std::string_view code) const;

    // Whether the conversion leaves out a character of `code` other than
    // "0" or a blank: a position that no step takes (ABCEFGH leaves out D,
    // the fourth). Such a code and the one with "0" in that place, the one
    // the reverse conversion gives, become the same code. Never without
    // steps.
    bool dropsDigits(std::string_view code) const;

    friend bool operator==(const AccountConversion&, const AccountConversion&) = default;

private:
    std::vector<ConversionStep> steps_;
};

// Two different codes that one conversion turns into the same code: through
// it two accounts would become one.
struct CodeClash {
    std::string first;
    std::string second;
    std::string converted;
};

// Finds, among the codes of a transfer, the first two that a conversion
// merges. Codes are compared as given: the caller trims them as its tables
// keep them.
class ClashFinder {
public:
    using Convert = std::function<std::string(std::string_view)>;
    explicit ClashFinder(Convert convert) : convert_(std::move(convert)) {}

    // The clash of `code` with an earlier, different code added, or nothing.
    std::optional<CodeClash> add(std::string_view code);

private:
    Convert convert_;
    std::map<std::string, std::string, std::less<>> firstOf_;  // converted -> first code
};

// The two program-wide values of the transfer under way: the ContaPlus digit
// count taken at the last button press of the transfer window, and the
// template in force (emptied by every setup and by the window when the two
// counts are equal, filled only when the user accepts a template).
inline int DIGITOSCONTAPLUS_ACTUAL = 0;
inline AccountConversion CONVERSION_ACTUAL;

// CONVERSION_ACTUAL applied to one code.
std::string CONVIERTECTA(std::string_view code);

// The direction of a conversion: an import goes from ContaPlus to the
// company, an export from the company to ContaPlus.
enum class Direction { Import, Export };

// What the conversion dialog shows for one direction: the digit counts of
// origin and destination, the origin letters (the first originDigits of
// "ABCDEFGHIJKL"), the two labels (Windows-1252, translated) and the default
// template.
struct ConversionSetup {
    int originDigits = 0;
    int destinationDigits = 0;
    std::string originLetters;
    std::string originLabel;
    std::string destinationLabel;
    std::string defaultTemplate;
};

// The setup of a direction, with the company's and ContaPlus's digit counts
// (each 1..12).
ConversionSetup conversionSetup(Direction direction, int companyDigits, int contaPlusDigits);

// The default template: "ABC" followed, when the destination has more digits
// than the origin, by that many zeros and the origin letters from the
// fourth on; otherwise by the last destination - 3 origin letters.
// (7 -> 10 gives ABC000DEFG; 8 -> 7 gives ABCEFGH.)
std::string defaultTemplate(int originDigits, int destinationDigits);

// A template checked against a setup: the steps it gives, or the message
// (Windows-1252, translated) that refuses it.
struct TemplateCheck {
    std::optional<AccountConversion> conversion;
    std::string message;
};
// The text is taken without leading and trailing blanks; its length must be
// the destination's digit count and each character an origin letter or a
// digit. Nothing else is checked (a position may be used twice or left out).
TemplateCheck checkTemplate(const ConversionSetup& setup, std::string_view text);

}  // namespace vyr::exchange
