/*
 * Puts amounts into words by handing each language to its own writer, and holds the steps the
 * writers can share. splitAmount yields the parts that wholeWords and withCurrency take, and
 * finishedAmountText tidies the blanks left between the words.
 */
#include "common/amount_words.h"

#include <cmath>

#include "common/cardinal.h"
#include "common/cardinalcatala.h"
#include "common/cardinaleuskera.h"
#include "common/number_signs.h"
#include "common/text_routines.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
constexpr long long kMillion = 1000000;

// Expects n from 0 to 999,999, so `block` is only asked for 1 to 999. 21,000 gives block(21) and "
// mil ", 1,000 just "mil " without a count, and 0 an empty text.
std::string belowMillion(long long n, const std::function<std::string(int)>& block) {
    std::string words;
    const int thousands = int(n / 1000);
    const int units = int(n % 1000);
    if (thousands == 1) words += "mil ";
    if (thousands > 1) words += block(thousands) + " mil ";
    if (units > 0) words += block(units);
    return words;
}
}  // namespace

std::string NUMEROENLETRAS(double amount, bool secondCurrency) {
    return CARDINAL().CVALOR(amount, secondCurrency);
}

std::string NUMEROENLETRASCATALAN(double amount, bool secondCurrency) {
    return CARDINALCATALA().CVALOR(amount, secondCurrency);
}

std::string NUMEROENLETRASEUSKERA(double amount) { return CARDINALEUSKERA().CVALOR(amount); }

AmountParts splitAmount(double amount) {
    AmountParts parts;
    const double magnitude = std::fabs(amount);
    // Written as a negation so that a NaN, which fails every comparison, is also turned away; the
    // parts then stay zero with `writable` false.
    if (!(magnitude < 1e12)) return parts;
    // The whole part and the cents are taken apart, so a fraction that rounds
    // up to a whole unit is written as its hundred cents ("cien céntimos"),
    // never carried into the units.
    parts.whole = static_cast<long long>(std::floor(magnitude));
    // 4.999 gives whole 4 and 100 cents.
    parts.cents = static_cast<int>(std::lround((magnitude - double(parts.whole)) * 100));
    parts.writable = true;
    return parts;
}

std::string wholeWords(const AmountParts& parts, const std::function<std::string(int)>& block,
                       const std::string& oneMillion, const std::string& millions) {
    // A whole part below 10^12 keeps this count at 999,999 or less, the range belowMillion can
    // write.
    const long long count = parts.whole / kMillion;
    std::string words;
    if (count == 1) words += oneMillion;
    if (count > 1) words += belowMillion(count, block) + millions;
    return words + belowMillion(parts.whole % kMillion, block);
}

std::string withCurrency(std::string words, const AmountParts& parts, bool secondCurrency) {
    if (words.empty()) return words;
    const std::string name = runtime::lower(
        std::string(runtime::alltrim(secondCurrency ? MONEDASECUNDARIA() : MONEDAPRINCIPAL())));
    // Without a currency name the plural belongs to nothing: "cuatro", never
    // "cuatros".
    if (name.empty()) return words;
    // The name is joined without a separator, so the words must already end in a blank.
    words += name;
    words = std::string(runtime::rtrim(words));
    // Dropping the "s" first lets the setting hold either form: "euro" and "euros" both give
    // "euro" for 1 and "euros" for 2.
    if (!words.empty() && (words.back() == 's' || words.back() == 'S')) words.pop_back();
    if (parts.whole > 1) words += "s";
    return words + " ";
}

std::string finishedAmountText(const std::string& text) { return PRIMERAMAYUSCULA(CPEINA(text)); }

}  // namespace vyr::common
