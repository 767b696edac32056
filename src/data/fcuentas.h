#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Chart of accounts: one record per account or group heading, with two scratch totals and the
// due-date defaults of the account. File "Cuentas" in the company folder. CUENTA reads cut to
// NDIGITOSCUENTA.
class FCUENTAS : public TableClass<FCUENTAS> {
public:
    FCUENTAS();
    static const TableLayout& layout();

    std::string CUENTA();
    void CUENTA(std::string_view value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    double DEBE();
    void DEBE(double value);
    double HABER();
    void HABER(double value);
    double PENTIDAD();
    void PENTIDAD(double value);
    bool PDIRECTO();
    void PDIRECTO(bool value);
    double PTIPO();
    void PTIPO(double value);
    std::string MARCA();
    void MARCA(std::string_view value);
};

}  // namespace vyr::data
