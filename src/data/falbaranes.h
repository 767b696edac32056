#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Headers of the issued delivery notes. File "F_albEmi" in the company folder.
class FALBEMI : public JSERVER {
public:
    FALBEMI();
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
    double CLIENTE();
    void CLIENTE(double value);
    double FACTURA();
    void FACTURA(double value);
    double IMPORTE();
    void IMPORTE(double value);
    double APUNTES();
    void APUNTES(double value);
    std::string CPI();
    void CPI(std::string_view value);
    double ORDEN();
    void ORDEN(double value);
    std::string ESTADOREP();
    void ESTADOREP(std::string_view value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

// Headers of the received delivery notes. File "F_albRec" in the company folder.
class FALBREC : public JSERVER {
public:
    FALBREC();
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
    double PROVEEDOR();
    void PROVEEDOR(double value);
    double FACTURA();
    void FACTURA(double value);
    std::string PRALBARAN();
    void PRALBARAN(std::string_view value);
    runtime::Date PRFECHA();
    void PRFECHA(runtime::Date value);
    double IMPORTE();
    void IMPORTE(double value);
    double APUNTES();
    void APUNTES(double value);
    std::string CPI();
    void CPI(std::string_view value);
    double ORDEN();
    void ORDEN(double value);
    std::string ESTADOREP();
    void ESTADOREP(std::string_view value);
    double PEDIDO();
    void PEDIDO(double value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

// Headers of the quotes. File "F_albPre" in the company folder.
class FALBPRE : public JSERVER {
public:
    FALBPRE();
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
    double CLIENTE();
    void CLIENTE(double value);
    double IMPORTE();
    void IMPORTE(double value);
    double APUNTES();
    void APUNTES(double value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

// Headers of the orders to suppliers. File "F_albPed" in the company folder.
class FALBPED : public JSERVER {
public:
    FALBPED();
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
    double PROVEEDOR();
    void PROVEEDOR(double value);
    double IMPORTE();
    void IMPORTE(double value);
    double APUNTES();
    void APUNTES(double value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

// Headers of the customer orders. File "F_albPedE" in the company folder.
class FALBPEDE : public JSERVER {
public:
    FALBPEDE();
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
    double CLIENTE();
    void CLIENTE(double value);
    double IMPORTE();
    void IMPORTE(double value);
    double APUNTES();
    void APUNTES(double value);
    std::string ESTADO();
    void ESTADO(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

// Headers of the stock inventories. File "F_albInv" in the company folder.
class FALBINV : public JSERVER {
public:
    FALBINV();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    double NUMERO();
    void NUMERO(double value);
    std::string TIPO();
    void TIPO(std::string_view value);
    double CNUMERO();
    void CNUMERO(double value);
    std::string TIPONUM();
    void TIPONUM(std::string_view value);
    std::string CNUMALT();
    void CNUMALT(std::string_view value);
    runtime::Date FECHA();
    void FECHA(runtime::Date value);
    double APUNTES();
    void APUNTES(double value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
