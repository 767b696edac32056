#pragma once

#include <string>
#include <string_view>

#include "data/document_heading.h"
#include "data/table_class.h"
#include "data/table_classes.h"

namespace vyr::data {

// Movements of the bank and cash accounts, and the pseudo-movements of compensations (BANCO -1) and
// remittances (BANCO -3). File "Movbanco" in the company folder.
class FMOVBANCOS : public StatedHeading<FMOVBANCOS> {
public:
    FMOVBANCOS();
    static const TableLayout& layout();

    double BANCO();
    void BANCO(double value);
    std::string TEXTO();
    void TEXTO(std::string_view value);
    double AUTOTEXT();
    void AUTOTEXT(double value);
    std::string CLAVE();
    void CLAVE(std::string_view value);
    double TOTAL();
    void TOTAL(double value);
    double SALDONUE();
    void SALDONUE(double value);
};

// Lines of the bank movements: each pays or collects one due date or posts an amount directly to an
// account. File "Pagos" in the company folder. DIRSUBCTA reads cut to NDIGITOSCUENTA.
class FPAGOS : public TableClass<FPAGOS> {
public:
    FPAGOS();
    static const TableLayout& layout();

    double BANCO();
    void BANCO(double value);
    double NUMERO();
    void NUMERO(double value);
    double IMPORTE();
    void IMPORTE(double value);
    double VTO();
    void VTO(double value);
    std::string DIRSUBCTA();
    void DIRSUBCTA(std::string_view value);
    double NUMEROT();
    void NUMEROT(double value);
    double BANCOT();
    void BANCOT(double value);
    std::string DECLTERC();
    void DECLTERC(std::string_view value);
};

}  // namespace vyr::data
