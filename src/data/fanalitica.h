#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Analytic allocations: the part of an account's amount in a document's entry that belongs to one
// activity. File "Analitica" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FANALITICA : public TableClass<FANALITICA> {
public:
    FANALITICA();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    double NUMERO();
    void NUMERO(double value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    double ACTIVIDAD();
    void ACTIVIDAD(double value);
    double IMPORTE();
    void IMPORTE(double value);
};

}  // namespace vyr::data
