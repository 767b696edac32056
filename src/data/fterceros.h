#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// Customers. File "Clientes" in the company folder. CUENTA, ANTICIPO read cut to NDIGITOSCUENTA.
class FCLIENTES : public JSERVER {
public:
    FCLIENTES();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    double NUMERO();
    void NUMERO(double value);
    std::string NOMBRE();
    void NOMBRE(std::string_view value);
    std::string COMERCIAL();
    void COMERCIAL(std::string_view value);
    std::string DOMICILIO();
    void DOMICILIO(std::string_view value);
    std::string LOCALIDAD();
    void LOCALIDAD(std::string_view value);
    std::string PROVINCIA();
    void PROVINCIA(std::string_view value);
    std::string COD_POSTAL();
    void COD_POSTAL(std::string_view value);
    std::string AP_CORREOS();
    void AP_CORREOS(std::string_view value);
    std::string NIF();
    void NIF(std::string_view value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    double OPERACION();
    void OPERACION(double value);
    double BRUTO();
    void BRUTO(double value);
    double NETO();
    void NETO(double value);
    double PENDIENTE();
    void PENDIENTE(double value);
    std::string BANCO_NOM();
    void BANCO_NOM(std::string_view value);
    std::string BANCO_SUC();
    void BANCO_SUC(std::string_view value);
    std::string BANCO_DIG();
    void BANCO_DIG(std::string_view value);
    std::string MANDATO();
    void MANDATO(std::string_view value);
    runtime::Date F_MANDATO();
    void F_MANDATO(runtime::Date value);
    std::string BIC();
    void BIC(std::string_view value);
    double IVA();
    void IVA(double value);
    std::string BANCO_TIT();
    void BANCO_TIT(std::string_view value);
    std::string ANTICIPO();
    void ANTICIPO(std::string_view value);
    std::string TIPO();
    void TIPO(std::string_view value);
    std::string DECLTERC();
    void DECLTERC(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string CONTACTOS();
    void CONTACTOS(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

// Suppliers. File "Proveed" in the company folder. CUENTA, CTAIRPF, ANTICIPO read cut to
// NDIGITOSCUENTA.
class FPROVEEDORES : public JSERVER {
public:
    FPROVEEDORES();
    static const TableLayout& layout();
    std::vector<FieldDecl> LISTACAMPOS() const override;

    double NUMERO();
    void NUMERO(double value);
    std::string NOMBRE();
    void NOMBRE(std::string_view value);
    std::string COMERCIAL();
    void COMERCIAL(std::string_view value);
    std::string DOMICILIO();
    void DOMICILIO(std::string_view value);
    std::string LOCALIDAD();
    void LOCALIDAD(std::string_view value);
    std::string PROVINCIA();
    void PROVINCIA(std::string_view value);
    std::string COD_POSTAL();
    void COD_POSTAL(std::string_view value);
    std::string AP_CORREOS();
    void AP_CORREOS(std::string_view value);
    std::string NIF();
    void NIF(std::string_view value);
    std::string CUENTA();
    void CUENTA(std::string_view value);
    double OPERACION();
    void OPERACION(double value);
    double BRUTO();
    void BRUTO(double value);
    double PENDIENTE();
    void PENDIENTE(double value);
    double NETO();
    void NETO(double value);
    double IVA();
    void IVA(double value);
    std::string CTAIRPF();
    void CTAIRPF(std::string_view value);
    std::string ANTICIPO();
    void ANTICIPO(std::string_view value);
    std::string TIPO();
    void TIPO(std::string_view value);
    std::string CCAJA();
    void CCAJA(std::string_view value);
    std::string DECLTERC();
    void DECLTERC(std::string_view value);
    std::string MARCA();
    void MARCA(std::string_view value);
    std::string CONTACTOS();
    void CONTACTOS(std::string_view value);
    std::string NOTAS();
    void NOTAS(std::string_view value);
};

}  // namespace vyr::data
