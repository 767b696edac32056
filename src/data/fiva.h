#pragma once

#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_classes.h"

namespace vyr::data {

// VAT types: output ("R") and input ("S") kinds, each numbered within its kind. File "Tipoiva" in
// the company folder. CTA_IVA, CTA_IVA_RE read cut to NDIGITOSCUENTA.
class FIVA : public KindNumberedText<FIVA> {
public:
    FIVA();
    static const TableLayout& layout();

    double IVA();
    void IVA(double value);
    std::string CTA_IVA();
    void CTA_IVA(std::string_view value);
    double IVA_RE();
    void IVA_RE(double value);
    std::string CTA_IVA_RE();
    void CTA_IVA_RE(std::string_view value);
    bool PORDEFECTO();
    void PORDEFECTO(bool value);
    bool INACTIVO();
    void INACTIVO(bool value);
    std::string ABREVIA();
    void ABREVIA(std::string_view value);
};

}  // namespace vyr::data
