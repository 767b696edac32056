#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// VAT lines of issued ("R") and received ("S") invoices, one per VAT type an invoice uses. File
// "Eriva" in the company folder. IVA_CTA, RE_CTA read cut to NDIGITOSCUENTA.
class FERIVA : public TableClass<FERIVA> {
public:
    FERIVA();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    double FACTURA();
    void FACTURA(double value);
    double NUMERO();
    void NUMERO(double value);
    double IVA();
    void IVA(double value);
    std::string IVA_CTA();
    void IVA_CTA(std::string_view value);
    double IVA_TOTAL();
    void IVA_TOTAL(double value);
    double RE();
    void RE(double value);
    std::string RE_CTA();
    void RE_CTA(std::string_view value);
    double RE_TOTAL();
    void RE_TOTAL(double value);
    double BASE();
    void BASE(double value);
    std::string NODEDU();
    void NODEDU(std::string_view value);
    std::string BINVERSION();
    void BINVERSION(std::string_view value);
};

}  // namespace vyr::data
