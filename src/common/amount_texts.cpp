/*
 * Writes amounts as text and reads typed or imported text back as numbers, keeping no state
 * between calls. The writers, and VALCOMA among the readers, ask the company settings and the
 * number signs on each call. VALIMPORTES and amountWithDecimals leave those aside: both go through
 * plainAmount, which works out the convention from the text itself, so they agree on what any text
 * means.
 */
#include "common/amount_texts.h"

#include <cmath>
#include <optional>

#include "common/amount_tests.h"
#include "common/company_settings.h"
#include "common/number_format.h"
#include "common/number_signs.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
// The view points at the caller's character, so that character must outlive it; the callers here
// pass named locals.
std::string_view sign(const char& c) { return {&c, 1}; }
int companyAmountDecimals() { return companySettings().DECIMALES(); }
bool companyKeepsEuros() { return companySettings().ENEUROS(); }
}  // namespace

std::string PNUMERO(double amount) {
    if (ESCERO3(amount)) return {};
    const char* picture = companyKeepsEuros() ? "999,999,999,999.99" : "999,999,999,999";
    return std::string(runtime::ltrim(runtime::formatNumber(amount, picture, numberSigns())));
}

std::string DPNUMERO(double amount) {
    // This is the same zero test PNUMERO makes, so PNUMERO's empty text never comes out of here:
    // 0.0004 takes the branch below and shows as a written zero.
    if (!ESCERO3(amount)) return PNUMERO(amount);
    return companyKeepsEuros() ? std::string("0") + SEPARADORDECIMAL() + "00" : "0";
}

std::string PNUMERO0(double amount) { return CPNUMERO0(amount, 0, companyAmountDecimals()); }

std::string SNUMERO(double number) {
    const char decimal = SEPARADORDECIMAL();
    return runtime::strtran(runtime::str(number, 14, companyAmountDecimals()), ".", sign(decimal));
}

std::string TNUMERO(double number) { return std::string(runtime::ltrim(SNUMERO(number))); }

std::string NTRIMPUNTO(double number) { return NTRIMINTERNO(number); }

double VALCOMA(std::string_view text) {
    const char thousands = SEPARADORMILES();
    const char decimal = SEPARADORDECIMAL();
    // The thousands signs must go before the decimal sign becomes a point. With "." for thousands,
    // "1.234,56" turns into "1234,56" and then "1234.56"; in the other order the new point would
    // be removed too.
    std::string plain = runtime::strtran(text, sign(thousands));
    if (decimal != '.') plain = runtime::strtran(plain, sign(decimal), ".");
    // Without a point, find gives npos and substr keeps the whole text.
    if (companyAmountDecimals() == 0) plain = plain.substr(0, plain.find('.'));
    return runtime::val(plain);
}

double VALENTERO(std::string_view text) {
    return runtime::val(runtime::strtran(runtime::strtran(text, "."), ","));
}

namespace {

// The digits that follow position `at` of `text`.
std::string_view digitsAfter(std::string_view text, std::size_t at) {
    // The result is a view into `text`, valid only while that text lives; it is empty when no
    // digit follows the sign.
    std::size_t end = at + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return text.substr(at + 1, end - at - 1);
}

// The amount of a foreign file with "." as its only separator, the decimal
// point. A lone sign is a thousands sign only with exactly three digits
// after it: with more it cannot be one, and is the decimal point.
std::string plainAmount(std::string_view text) {
    std::string plain(text);
    const std::size_t comma = plain.find(',');
    const std::size_t point = plain.find('.');
    // With both signs present, the one that appears first is the thousands sign: in "1.234,56" the
    // points go and the comma becomes the point, in "1,234.56" only the commas go.
    if (comma != std::string::npos && point != std::string::npos) {
        return point < comma ? runtime::strtran(runtime::strtran(plain, "."), ",", ".")
                             : runtime::strtran(plain, ",");
    }
    // From here one kind of sign is left, and as a point it needs only one set of rules.
    if (comma != std::string::npos) plain = runtime::strtran(plain, ",", ".");
    const std::size_t first = plain.find('.');
    if (first != std::string::npos) {
        const bool several = plain.find('.', first + 1) != std::string::npos;
        if (several || digitsAfter(plain, first).size() == 3) plain = runtime::strtran(plain, ".");
    }
    return plain;
}

}  // namespace

double VALIMPORTES(std::string_view text) { return runtime::val(plainAmount(text)); }

std::optional<double> amountWithDecimals(std::string_view text, int decimals) {
    const std::string plain = plainAmount(text);
    const std::size_t point = plain.find('.');
    if (point != std::string::npos) {
        const std::string_view digits = digitsAfter(plain, point);
        // Decimals are counted in the text, not in the converted number, so binary rounding cannot
        // add any. "2.50" has the digits "50", whose last non-zero is at 0, so one decimal is
        // given; "2.00" finds none and counts 0.
        const std::size_t last = digits.find_last_not_of('0');
        const int given = last == std::string_view::npos ? 0 : static_cast<int>(last) + 1;
        if (given > decimals) return std::nullopt;
    }
    return runtime::val(plain);
}

long long LEENUMERO(platform::WindowHandle owner, const std::string& title, long long initial) {
    const std::optional<double> answer =
        platform::ui().askWholeNumberOver(owner, core::TRADUCE_("Número :"), title, initial);
    // A fraction is cut towards zero, and a typed 0 looks the same to the caller as a cancelled
    // dialog.
    return answer ? static_cast<long long>(std::trunc(*answer)) : 0;
}

}  // namespace vyr::common
