#pragma once

#include <string>

namespace vyr::common {

// Writes an amount in Spanish words with the currency names of the program
// (MONEDAPRINCIPAL, MONEDASECUNDARIA): "Doscientas pesetas", "Un millón
// doscientos treinta y cuatro mil quinientos sesenta y siete euros con ochenta
// y nueve céntimos". The hundreds take the currency's gender.
class CARDINAL {
public:
    // The words of a block of three digits (0-999), ending with a blank.
    std::string CBLOQUE(int n) const;
    // The hundreds word of 100-999: "cien", "ciento", or the stem of the
    // hundreds digit with the gender ending ("doscientas", "quinientos").
    std::string CCENTENAS(int n) const;
    // The words of 10-99 ("veintiún", "treinta y un").
    std::string CDECENAS(int n) const;
    // The word of 1-9, in its form after "veinti" when `afterVeinti`; "" for
    // any other value.
    std::string CUNIDADES(int u, bool afterVeinti) const;
    // The amount rounded to cents and written as its absolute value: the
    // whole part with the currency name (its plural from two units or any
    // thousand on), then, with the second currency only, the cents ("con
    // cincuenta céntimos"). First letter upper case, the rest lower case. ""
    // when nothing is left to write (without the second currency, any amount
    // below one unit). Whole parts from 10^12 on answer "".
    std::string CVALOR(double amount, bool secondCurrency);
    // Takes the gender of the currency: "as" when its name, less a final
    // lower-case "s", ends in a lower-case "a", otherwise "os".
    void MIRAGENERO(bool secondCurrency);

private:
    std::string gender_ = "os";
};

}  // namespace vyr::common
