/*
 * Turns the digit count given in a field into a number and decides whether a transfer may go on
 * with it, leaving that count and the account conversion in shared state.
 */
#include "exchange/transfer_digits.h"

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "exchange/account_conversion.h"
#include "runtime/numbers.h"

namespace vyr::exchange {

int contaplusDigits(const std::string& fieldText) {
    const double number = runtime::val(fieldText);
    // The field takes two digits; anything wider is out of range all the same.
    if (number < 0 || number > 99) return number < 0 ? 0 : 99;
    return static_cast<int>(number);
}

bool MIRADIGITOS(const std::string& fieldText, bool isImport, const TemplateRequest& askTemplate) {
    DIGITOSCONTAPLUS_ACTUAL = contaplusDigits(fieldText);
    const bool equal = DIGITOSCONTAPLUS_ACTUAL == core::NDIGITOSCUENTA;
    // Equality exempts a count from the range: 3 passes when the company also uses 3.
    if (!equal && (DIGITOSCONTAPLUS_ACTUAL < 4 || DIGITOSCONTAPLUS_ACTUAL > 12)) {
        core::MUESTRAERROR(
            core::TRADUCE_("El número de dígitos en Contaplus ha de estar entre 4 y 12"));
        return false;
    }
    // Emptied on both paths, so no template of an earlier transfer remains.
    CONVERSION_ACTUAL = AccountConversion();
    if (equal) return true;
    // An empty askTemplate counts as cancelled.
    return askTemplate && askTemplate(isImport);
}

}  // namespace vyr::exchange
