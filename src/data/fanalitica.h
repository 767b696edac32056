#pragma once

#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_classes.h"

namespace vyr::data {

// Analytic allocations: the part of an account's amount in a document's entry that belongs to one
// activity. File "Analitica" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FANALITICA : public KindNumberedAccount<FANALITICA> {
public:
    FANALITICA();
    static const TableLayout& layout();

    double ACTIVIDAD();
    void ACTIVIDAD(double value);
    double IMPORTE();
    void IMPORTE(double value);
};

}  // namespace vyr::data
