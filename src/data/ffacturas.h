#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Issued invoices: the heading of each invoice; its lines, postings and due dates hang on NUMERO in
// other tables. File "Emi" in the company folder. CLCUENTA, TOCUENTA read cut to NDIGITOSCUENTA.
class FEMITIDAS : public JSERVER {
public:
    FEMITIDAS();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    double NUMERO();
    void NUMERO(double value);
    double CNUMERO();
    void CNUMERO(double value);
    std::string TIPONUM();
    void TIPONUM(std::string_view value);
    std::string CNUMALT();
    void CNUMALT(std::string_view value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    runtime::Date FREGISTRO();
    void FREGISTRO(runtime::Date value);
    double CLIENTE();
    void CLIENTE(double value);
    std::string CLCUENTA();
    void CLCUENTA(std::string_view value);
    double TIPOOP();
    void TIPOOP(double value);
    std::string TOCUENTA();
    void TOCUENTA(std::string_view value);
    double TOTAL();
    void TOTAL(double value);
    double TOTALDECL();
    void TOTALDECL(double value);
    std::string DECLTERC();
    void DECLTERC(std::string_view value);
    std::string CCAJA();
    void CCAJA(std::string_view value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    double REGISTRO();
    void REGISTRO(double value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

// Received invoices: the layout of the issued ones with the supplier's fields and the supplier's
// own invoice number and date. File "Rec" in the company folder. PRCUENTA, TOCUENTA read cut to
// NDIGITOSCUENTA.
class FRECIBIDAS : public JSERVER {
public:
    FRECIBIDAS();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    double NUMERO();
    void NUMERO(double value);
    double CNUMERO();
    void CNUMERO(double value);
    std::string TIPONUM();
    void TIPONUM(std::string_view value);
    std::string CNUMALT();
    void CNUMALT(std::string_view value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    runtime::Date REGFECHA();
    void REGFECHA(runtime::Date value);
    double PROVEEDOR();
    void PROVEEDOR(double value);
    std::string PRCUENTA();
    void PRCUENTA(std::string_view value);
    std::string PRFACTURA();
    void PRFACTURA(std::string_view value);
    runtime::Date PRFECHA();
    void PRFECHA(runtime::Date value);
    double TIPOOP();
    void TIPOOP(double value);
    std::string TOCUENTA();
    void TOCUENTA(std::string_view value);
    double TOTAL();
    void TOTAL(double value);
    double TOTALDECL();
    void TOTALDECL(double value);
    std::string DECLTERC();
    void DECLTERC(std::string_view value);
    std::string CCAJA();
    void CCAJA(std::string_view value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    double REGISTRO();
    void REGISTRO(double value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
