#pragma once

#include <string>
#include <string_view>

#include "data/numbered_name.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Bank and cash entities, with the compensation pseudo-entity -1. File "Bancos" in the company
// folder. CUENTA reads cut to NDIGITOSCUENTA.
class FBANCOS : public NumberedName<FBANCOS> {
public:
    FBANCOS();
    static const TableLayout& layout();

    std::string SUCURSAL();
    void SUCURSAL(std::string_view value);
    std::string NUMCTA();
    void NUMCTA(std::string_view value);
    std::string BIC();
    void BIC(std::string_view value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    double SALDOINI();
    void SALDOINI(double value);
    double SALDOACT();
    void SALDOACT(double value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
