#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Bank and cash entities, with the compensation pseudo-entity -1. File "Bancos" in the company
// folder. CUENTA reads cut to NDIGITOSCUENTA.
class FBANCOS : public TableClass<FBANCOS> {
public:
    FBANCOS();
    static const TableLayout& layout();

    double NUMERO();
    void NUMERO(double value);
    std::string NOMBRE();
    void NOMBRE(std::string_view value);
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
