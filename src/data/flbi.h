#pragma once

#include <string>
#include <string_view>

#include "data/table_class.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Investment goods book: one record per fixed asset, with its accounts, purchase, disposal,
// depreciation parameters and schedule. File "Lbi" in the company folder. CUENBIEN, CUENDOTA,
// CUENAMORT read cut to NDIGITOSCUENTA.
class FLBI : public TableClass<FLBI> {
public:
    FLBI();
    static const TableLayout& layout();

    std::string NOMBRE();
    void NOMBRE(std::string_view value);
    std::string CUENBIEN();
    void CUENBIEN(std::string_view value);
    std::string CUENDOTA();
    void CUENDOTA(std::string_view value);
    std::string CUENAMORT();
    void CUENAMORT(std::string_view value);
    double COSTE();
    void COSTE(double value);
    double RESIDUAL();
    void RESIDUAL(double value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    runtime::Date FBAJA();
    void FBAJA(runtime::Date value);
    std::string CBAJA();
    void CBAJA(std::string_view value);
    double COEFI();
    void COEFI(double value);
    double PERIODO();
    void PERIODO(double value);
    double MESES();
    void MESES(double value);
    double IVA();
    void IVA(double value);
    std::string MARCA();
    void MARCA(std::string_view value);
    double RECIBIDA();
    void RECIBIDA(double value);
    double PROVEEDOR();
    void PROVEEDOR(double value);
    runtime::Date REGFECHA();
    void REGFECHA(runtime::Date value);
    double REGISTRO();
    void REGISTRO(double value);
    std::string CUADRO();
    void CUADRO(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
