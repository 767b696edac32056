/*
 * Keeps the number signs and the currency data in one program-wide record that the functions here
 * read and write. The conversions use the rate in force at the moment of the call.
 */
#include "common/number_signs.h"

#include "common/amount_tests.h"

namespace vyr::common {

namespace {
struct ProgramSigns {
    runtime::NumberSigns signs;
    std::string mainCurrency;
    std::string secondCurrency;
    double rate = 0;
};

// The record is built on the first call, so it is ready even for code that runs during static
// initialisation.
ProgramSigns& state() {
    static ProgramSigns s;
    return s;
}
}  // namespace

char SEPARADORDECIMAL() { return state().signs.decimal; }
char SEPARADORMILES() { return state().signs.thousands; }

void setDecimalSign(char sign) {
    // A digit, a blank or a plus or minus sign would be taken for part of
    // the number it should separate.
    const auto byte = static_cast<unsigned char>(sign);
    if (byte <= ' ' || (sign >= '0' && sign <= '9') || sign == '+' || sign == '-') sign = ',';
    // The thousands sign is derived so that the two always differ: "." gets ",", and "," gets ".".
    state().signs = runtime::NumberSigns{sign, sign == ',' ? '.' : ','};
}

runtime::NumberSigns numberSigns() { return state().signs; }

const std::string& MONEDAPRINCIPAL() { return state().mainCurrency; }
const std::string& MONEDASECUNDARIA() { return state().secondCurrency; }
double CAMBIOMONEDAS() { return state().rate; }

void MONEDAS(std::string mainName, std::string secondName, double rate) {
    state().mainCurrency = std::move(mainName);
    state().secondCurrency = std::move(secondName);
    state().rate = rate;
}

// With a rate of 166.386, 1.5 gives 249.579 and so 250; while the rate is 0 the result is 0.
double EUROPTS(double amount) { return runtime::roundHalfAway(amount * CAMBIOMONEDAS(), 0); }

double PTSEURO(double amount) {
    // Keeps the division below from meeting a zero rate.
    if (ESCERO3(CAMBIOMONEDAS())) return amount;
    return runtime::roundHalfAway(amount / CAMBIOMONEDAS(), 2);
}

}  // namespace vyr::common
