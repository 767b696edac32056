#pragma once

#include <string>
#include <string_view>

#include "data/kind_numbered.h"
#include "data/table_classes.h"

namespace vyr::data {

// Adjustment postings of invoices, in the order of their lines under the invoice's key. File
// "Ajustes" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FAJUSTES : public KindNumberedAccount<FAJUSTES> {
public:
    FAJUSTES();
    static const TableLayout& layout();

    double IMPORTE();
    void IMPORTE(double value);
    std::string CONTRA();
    void CONTRA(std::string_view value);
    std::string CAMBIOAS();
    void CAMBIOAS(std::string_view value);
    std::string AFECTAIVA();
    void AFECTAIVA(std::string_view value);
    std::string DECLTERC();
    void DECLTERC(std::string_view value);
};

}  // namespace vyr::data
