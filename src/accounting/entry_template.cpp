/*
 * Builds an entry template one line at a time and turns it into the text block that
 * CTAPLANTILLASCONTROL stores; an account is appended first, and the amount and side setters then
 * act on that last line.
 */
#include "accounting/entry_template.h"

#include "common/amount_texts.h"
#include "core/globals.h"

namespace vyr::accounting {

std::string CTAPLANTILLASAP::TEXTO() const {
    return "C=" + CUENTA + "\r\nI=" + common::NTRIMPUNTO(IMPORTE) +
           "\r\nP=" + (SIHABER ? "SI" : "NO");
}

void CTAPLANTILLAS::PONCUENTANUEVA(std::string_view cuenta) {
    AAPUNTES.emplace_back(std::string(cuenta));
}

void CTAPLANTILLAS::PONIMPORTEULTIMO(double importe) {
    if (!AAPUNTES.empty()) AAPUNTES.back().IMPORTE = importe;
}

void CTAPLANTILLAS::PONSIHABERULTIMO(bool haber) {
    if (!AAPUNTES.empty()) AAPUNTES.back().SIHABER = haber;
}

void CTAPLANTILLAS::PONCUADRE(std::string_view cuenta) {
    CCUADRE = core::XCUENTA(std::string(cuenta));
}

std::string CTAPLANTILLAS::TEXTO() const {
    // The empty text lets GRABAR join every template's text without testing for models.
    if (SIMODELO) return {};
    std::string text = "D=" + CCONCEPTO + "\r\n";
    if (!CCUADRE.empty()) text += "U=" + CCUADRE + "\r\n";
    for (const CTAPLANTILLASAP& line : AAPUNTES) text += line.TEXTO() + "\r\n";
    return text;
}

}  // namespace vyr::accounting
