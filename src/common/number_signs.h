#pragma once

#include <string>

#include "runtime/numbers.h"

namespace vyr::common {

// The program's signs for showing and reading numbers and its two currencies:
// program-wide values that the general settings set whenever they are read.
// Until then the decimal sign is ",", the thousands sign ".", the currency
// names are empty and the rate is 0.

// The decimal sign: "," unless the settings give another.
char SEPARADORDECIMAL();
// The thousands sign: "." with the decimal sign ",", else ",".
char SEPARADORMILES();
// Sets the decimal sign and the thousands sign with it. A sign that could be
// part of a number (a digit, a blank or control character, "+", "-") means
// ",".
void setDecimalSign(char sign);
// Both signs, as the runtime's number formatting and reading take them.
runtime::NumberSigns numberSigns();

// Name of the main currency, of the second currency, and the units of the
// main currency per unit of the second one.
const std::string& MONEDAPRINCIPAL();
const std::string& MONEDASECUNDARIA();
double CAMBIOMONEDAS();
// Sets the two currency names and the rate.
void MONEDAS(std::string mainName, std::string secondName, double rate);

// An amount in the second currency converted to the main one, rounded to
// units.
double EUROPTS(double amount);
// An amount in the main currency converted to the second one, rounded to
// cents; unchanged while the rate is zero (ESCERO3).
double PTSEURO(double amount);

}  // namespace vyr::common
