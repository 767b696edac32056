/*
 * Turns account codes of one length into codes of another by following a template.
 * conversionSetup() works out the digit counts, letters and default template of a direction;
 * checkTemplate() turns the text into steps, and convert() runs those steps over each code. A
 * template may leave positions out, so dropsDigits() tells when one code loses a digit and
 * ClashFinder when two codes end up equal.
 */
#include "exchange/account_conversion.h"

#include <algorithm>

#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

constexpr std::string_view kPositionLetters = "ABCDEFGHIJKL";
constexpr std::string_view kDigits = "0123456789";

std::string originLetters(int digits) {
    return std::string(kPositionLetters.substr(0, std::clamp<std::size_t>(digits, 0, 12)));
}

}  // namespace

std::string AccountConversion::convert(std::string_view code) const {
    // Needed because an empty list means "unchanged"; the loop below would give an empty text.
    if (steps_.empty()) return std::string(code);
    std::string out;
    out.reserve(steps_.size());
    // The template ABC000DEFG turns 4300001 into 430, 000 and 0001: 4300000001.
    for (const ConversionStep& step : steps_) {
        if (step.fixed) {
            out += step.digit;
        } else if (step.position >= 1 && static_cast<std::size_t>(step.position) <= code.size()) {
            out += code[step.position - 1];
        }
    }
    return out;
}

bool AccountConversion::dropsDigits(std::string_view code) const {
    if (steps_.empty()) return false;
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '0' || code[at] == ' ') continue;
        // With ABCEFGH, 43010001 has its 1 in position 4, which no step takes, so the answer is
        // true; 43000001 loses only a 0 there.
        const bool taken = std::any_of(steps_.begin(), steps_.end(), [&](const ConversionStep& s) {
            return !s.fixed && static_cast<std::size_t>(s.position) == at + 1;
        });
        if (!taken) return true;
    }
    return false;
}

std::optional<CodeClash> ClashFinder::add(std::string_view code) {
    std::string converted = convert_(code);
    // An entry already present is left as it is, so later codes are compared with the first that
    // gave this result. Through ABCEFGH, 43000001 and then 43010001 both give 4300001 and clash;
    // the same code added twice does not.
    const auto [known, added] = firstOf_.try_emplace(converted, code);
    if (added || known->second == code) return std::nullopt;
    return CodeClash{known->second, std::string(code), std::move(converted)};
}

std::string CONVIERTECTA(std::string_view code) { return CONVERSION_ACTUAL.convert(code); }

std::string defaultTemplate(int originDigits, int destinationDigits) {
    const std::string letters = originLetters(originDigits);
    const auto destination = static_cast<std::size_t>(std::max(destinationDigits, 0));
    // A destination of three digits or fewer has room only for leading letters.
    if (destination <= 3) return letters.substr(0, destination);
    std::string result = letters.substr(0, 3);
    if (destinationDigits > originDigits) {
        result.append(static_cast<std::size_t>(destinationDigits - originDigits), '0');
        // substr(3) throws on a text shorter than three letters, hence the test.
        if (letters.size() > 3) result += letters.substr(3);
    } else {
        const std::size_t tail = destination - 3;
        // From 8 to 7 digits the tail is 4, so EFGH follows ABC and D is lost. With equal counts,
        // 8 to 8, the tail is DEFGH and the template changes nothing.
        result += letters.substr(letters.size() - std::min(tail, letters.size()));
    }
    return result;
}

ConversionSetup conversionSetup(Direction direction, int companyDigits, int contaPlusDigits) {
    ConversionSetup s;
    const bool import = direction == Direction::Import;
    s.originDigits = import ? contaPlusDigits : companyDigits;
    s.destinationDigits = import ? companyDigits : contaPlusDigits;
    s.originLetters = originLetters(s.originDigits);
    s.originLabel =
        core::TRADUCE_(import ? "Origen Contaplus : " : "Origen VYR : ") + s.originLetters;
    s.destinationLabel = core::TRADUCE_(import ? "Destino VYR :" : "Destino Contaplus :");
    s.defaultTemplate = defaultTemplate(s.originDigits, s.destinationDigits);
    return s;
}

TemplateCheck checkTemplate(const ConversionSetup& setup, std::string_view text) {
    const std::string tpl(runtime::alltrim(text));
    TemplateCheck check;
    if (tpl.size() != static_cast<std::size_t>(setup.destinationDigits)) {
        check.message = core::_1(
            core::TRADUCE_("El tamaño de la plantilla de conversión ha de ser de %1 dígitos"),
            std::to_string(setup.destinationDigits));
        return check;
    }
    // For an origin of 8 digits this is ABCDEFGH0123456789; the refusal message shows the same
    // list.
    const std::string allowed = setup.originLetters + std::string(kDigits);
    std::vector<ConversionStep> steps;
    steps.reserve(tpl.size());
    for (char c : tpl) {
        if (allowed.find(c) == std::string::npos) {
            check.message =
                core::TRADUCE_("Sólamente se pueden incluir en la plantilla : ") + allowed;
            return check;
        }
        if (c >= '0' && c <= '9') {
            steps.push_back({true, c, 0});
        } else {
            // 'A' is 65, so it gives position 1. The test above has already refused lowercase and
            // letters beyond the origin's digits, which keeps the position within 1 to
            // originDigits.
            steps.push_back({false, '0', c - 64});
        }
    }
    check.conversion = AccountConversion(std::move(steps));
    return check;
}

}  // namespace vyr::exchange
