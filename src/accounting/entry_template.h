#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::accounting {

// A line of an entry template: an account, an amount and the side it goes
// to (debit or payment when SIHABER is false, credit or collection when
// true).
class CTAPLANTILLASAP {
public:
    // A debit line of amount 0 on `cuenta` (stored as given).
    explicit CTAPLANTILLASAP(std::string cuenta) : CUENTA(std::move(cuenta)) {}

    // The line in the template file's form: "C=" account, "I=" amount (its
    // trimmed text with "." as the decimal sign), "P=" "SI" for credit or
    // "NO" for debit, the three separated by CR LF, none after the last.
    std::string TEXTO() const;

    double IMPORTE = 0;
    bool SIHABER = false;
    std::string CUENTA;
};

// A reusable accounting entry: a concept (also its name in lists), its
// lines in order and an optional balancing account that takes whatever the
// lines leave unbalanced. A model template comes from a chart plan's file:
// it is never written to the company's file.
class CTAPLANTILLAS {
public:
    CTAPLANTILLAS(std::string concepto, bool modelo)
        : CCONCEPTO(std::move(concepto)), SIMODELO(modelo) {}

    // Appends a debit line of amount 0 on the account.
    void PONCUENTANUEVA(std::string_view cuenta);
    // Set the amount and the side of the last line; nothing without lines.
    void PONIMPORTEULTIMO(double importe);
    void PONSIHABERULTIMO(bool haber);
    // The balancing account, normalised to the company's digit count
    // (XCUENTA: an empty text stays empty, so none).
    void PONCUADRE(std::string_view cuenta);
    // Removes every line; the concept and the balancing account stay.
    void ZAP() { AAPUNTES.clear(); }
    std::uint32_t NAPUNTES() const { return std::uint32_t(AAPUNTES.size()); }

    // The template in the file's form, every line ended by CR LF: "D="
    // concept, "U=" balancing account when there is one, then each line's
    // TEXTO; "" for a model template.
    std::string TEXTO() const;

    std::string CCONCEPTO;
    std::vector<CTAPLANTILLASAP> AAPUNTES;
    std::string CCUADRE;
    bool SIMODELO = false;
};

}  // namespace vyr::accounting
