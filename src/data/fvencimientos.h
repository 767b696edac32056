#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Due dates of the documents, with the amount still pending. File "Vtos" in the company folder.
// CUENTA, CUENTADEF read cut to NDIGITOSCUENTA.
class FVENCIMIENTOS : public TableClass<FVENCIMIENTOS> {
public:
    FVENCIMIENTOS();
    static const TableLayout& layout();

    double NUMERO();
    void NUMERO(double value);
    std::string TIPO();
    void TIPO(std::string_view value);
    double TPNUMERO();
    void TPNUMERO(double value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    double IMPORTE();
    void IMPORTE(double value);
    double PENDIENTE();
    void PENDIENTE(double value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    std::string CUENTADEF();
    void CUENTADEF(std::string_view value);
    double PENTIDAD();
    void PENTIDAD(double value);
    double PTIPO();
    void PTIPO(double value);
};

}  // namespace vyr::data
