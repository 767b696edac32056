#pragma once

#include <string>

namespace vyr::common {

// Writes an amount in Catalan words with the currency names of the program:
// "Un milió dos-cents trenta-quatre mil cinc-cents seixanta-set euros amb
// vuitanta-nou cèntims". Catalan words take no gender.
class CARDINALCATALA {
public:
    // The words of a block of three digits (0-999), ending with a blank.
    std::string CBLOQUE(int n) const;
    // The hundreds word of 100-999: "cent" below 200, else the unit word of the
    // hundreds digit + "-cents".
    std::string CCENTENAS(int n) const;
    // The words of 10-99 ("vint-i-un", "trenta-un").
    std::string CDECENAS(int n) const;
    // The word of 1-9; "" for any other value.
    std::string CUNIDADES(int u) const;
    // As CARDINAL::CVALOR, in Catalan ("amb" before the cents).
    std::string CVALOR(double amount, bool secondCurrency) const;
};

}  // namespace vyr::common
