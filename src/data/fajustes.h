#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Adjustment postings of invoices, in the order of their lines under the invoice's key. File
// "Ajustes" in the company folder. CUENTA reads cut to NDIGITOSCUENTA.
class FAJUSTES : public TableClass<FAJUSTES> {
public:
    FAJUSTES();
    static const TableLayout& layout();

    std::string TIPO();
    void TIPO(std::string_view value);
    double NUMERO();
    void NUMERO(double value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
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
