#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Lines of the extra movements, one record per account line. File "Exapun" in the company folder.
// CUENTA reads cut to NDIGITOSCUENTA.
class FEXAPUNTES : public TableClass<FEXAPUNTES> {
public:
    FEXAPUNTES();
    static const TableLayout& layout();

    double NUMERO();
    void NUMERO(double value);
    double EXTRA();
    void EXTRA(double value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    std::string AYUDA();
    void AYUDA(std::string_view value);
    std::string DH();
    void DH(std::string_view value);
    double IMPORTE();
    void IMPORTE(double value);
    std::string DECLTERC();
    void DECLTERC(std::string_view value);
};

}  // namespace vyr::data
