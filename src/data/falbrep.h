#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Split parts of delivery notes on invoices (kinds E and R) and links between commercial documents
// (kinds C, F, P and Q). File "F_albRep" in the company folder.
class FALBREP : public TableClass<FALBREP> {
public:
    FALBREP();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    double ALBARAN();
    void ALBARAN(double value);
    double FACTURA();
    void FACTURA(double value);
    double IMPORTE();
    void IMPORTE(double value);
    double APUNTES();
    void APUNTES(double value);
    std::string CPI();
    void CPI(std::string_view value);
    double ORDEN();
    void ORDEN(double value);
    std::string REPARTO();
    void REPARTO(std::string_view value);
};

}  // namespace vyr::data
