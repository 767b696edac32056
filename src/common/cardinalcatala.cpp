#include "common/cardinalcatala.h"

#include "common/amount_words.h"
#include "runtime/codepage.h"

namespace vyr::common {

std::string CARDINALCATALA::CUNIDADES(int u) const {
    static const char* const units[] = {"un",  "dos", "tres", "quatre", "cinc",
                                        "sis", "set", "vuit", "nou"};
    if (u < 1 || u > 9) return {};
    return units[u - 1];
}

std::string CARDINALCATALA::CDECENAS(int n) const {
    static const char* const teens[] = {"deu",   "onze",   "dotze",  "tretze", "catorze", "quinze",
                                        "setze", "disset", "divuit", "dinou",  "vint"};
    static const char* const tens[] = {"trenta",  "quaranta", "cinquanta", "seixanta",
                                       "setanta", "vuitanta", "noranta"};
    if (n < 10 || n > 99) return {};
    if (n <= 20) return teens[n - 10];
    if (n < 30) return "vint-i-" + CUNIDADES(n - 20);
    std::string words = tens[n / 10 - 3];
    if (n % 10 != 0) words += "-" + CUNIDADES(n % 10);
    return words;
}

std::string CARDINALCATALA::CCENTENAS(int n) const {
    if (n < 100 || n > 999) return {};
    if (n < 200) return "cent";
    return CUNIDADES(n / 100) + "-cents";
}

std::string CARDINALCATALA::CBLOQUE(int n) const {
    std::string words;
    if (n > 99) words += CCENTENAS(n) + " ";
    const int tensAndUnits = n % 100;
    words += tensAndUnits > 9 ? CDECENAS(tensAndUnits) : CUNIDADES(n % 10);
    return words + " ";
}

std::string CARDINALCATALA::CVALOR(double amount, bool secondCurrency) const {
    const AmountParts parts = splitAmount(amount);
    if (!parts.writable) return {};
    const auto block = [this](int n) { return CBLOQUE(n); };
    std::string text = wholeWords(parts, block, "Un " + runtime::w1252("milió") + " ", " milions ");
    text = withCurrency(text, parts, secondCurrency);
    if (secondCurrency && parts.cents > 0) {
        if (parts.whole != 0) text += " amb ";
        text += CBLOQUE(parts.cents) + runtime::w1252(" cèntim");
        if (parts.cents > 1) text += "s";
    }
    return finishedAmountText(text);
}

}  // namespace vyr::common
