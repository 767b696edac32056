#include "common/cardinal.h"

#include "common/amount_words.h"
#include "common/number_signs.h"
#include "core/traduce.h"
#include "runtime/codepage.h"

namespace vyr::common {

namespace {
const std::string& unitWord(int u, bool afterVeinti) {
    static const std::string plain[] = {"un",   "dos",   "tres", "cuatro", "cinco",
                                        "seis", "siete", "ocho", "nueve"};
    static const std::string veinti[] = {runtime::w1252("ún"),
                                         runtime::w1252("dós"),
                                         runtime::w1252("trés"),
                                         "cuatro",
                                         "cinco",
                                         runtime::w1252("séis"),
                                         "siete",
                                         "ocho",
                                         "nueve"};
    return afterVeinti ? veinti[u - 1] : plain[u - 1];
}
}  // namespace

std::string CARDINAL::CUNIDADES(int u, bool afterVeinti) const {
    if (u < 1 || u > 9) return {};
    return unitWord(u, afterVeinti);
}

std::string CARDINAL::CDECENAS(int n) const {
    static const char* const teens[] = {"diez",      "once",       "doce",      "trece",
                                        "catorce",   "quince",     "dieciseis", "diecisiete",
                                        "dieciocho", "diecinueve", "veinte"};
    static const char* const tens[] = {"treinta", "cuarenta", "cincuenta", "sesenta",
                                       "setenta", "ochenta",  "noventa"};
    if (n < 10 || n > 99) return {};
    if (n <= 20) return teens[n - 10];
    if (n < 30) return "veinti" + CUNIDADES(n - 20, true);
    std::string words = tens[n / 10 - 3];
    if (n % 10 != 0) words += " y " + CUNIDADES(n % 10, false);
    return words;
}

std::string CARDINAL::CCENTENAS(int n) const {
    static const char* const stems[] = {"doscient",  "trescient", "cuatrocient", "quinient",
                                        "seiscient", "setecient", "ochocient",   "novecient"};
    if (n < 100 || n > 999) return {};
    if (n == 100) return "cien";
    if (n < 200) return "ciento";
    return stems[n / 100 - 2] + gender_;
}

std::string CARDINAL::CBLOQUE(int n) const {
    std::string words;
    if (n > 99) words += CCENTENAS(n) + " ";
    const int tensAndUnits = n % 100;
    words += tensAndUnits > 9 ? CDECENAS(tensAndUnits) : CUNIDADES(n % 10, false);
    return words + " ";
}

void CARDINAL::MIRAGENERO(bool secondCurrency) {
    std::string name = secondCurrency ? MONEDASECUNDARIA() : MONEDAPRINCIPAL();
    if (!name.empty() && name.back() == 's') name.pop_back();
    gender_ = !name.empty() && name.back() == 'a' ? "as" : "os";
}

std::string CARDINAL::CVALOR(double amount, bool secondCurrency) {
    MIRAGENERO(secondCurrency);
    const AmountParts parts = splitAmount(amount);
    if (!parts.writable) return {};
    const auto block = [this](int n) { return CBLOQUE(n); };
    std::string text =
        wholeWords(parts, block, "Un " + runtime::w1252("millón") + " ", " millones ");
    text = withCurrency(text, parts, secondCurrency);
    if (secondCurrency && parts.cents > 0) {
        if (parts.whole != 0) text += " con ";
        text += CBLOQUE(parts.cents) + " " + core::TRADUCE_("céntimo");
        if (parts.cents > 1) text += "s";
    }
    return finishedAmountText(text);
}

}  // namespace vyr::common
