#pragma once

#include <string>
#include <string_view>

#include "data/numbered_name.h"
#include "data/table_classes.h"
#include "runtime/date.h"

namespace vyr::data {

// The fields customers and suppliers share: the same first twelve (NUMERO to BRUTO), the rest
// wherever each layout holds them. CUENTA, ANTICIPO read cut to NDIGITOSCUENTA.
template <class Derived>
class ThirdParty : public NumberedName<Derived> {
public:
    std::string COMERCIAL() { return this->textField(3); }
    void COMERCIAL(std::string_view value) { this->assignText(3, value); }
    std::string DOMICILIO() { return this->textField(4); }
    void DOMICILIO(std::string_view value) { this->assignText(4, value); }
    std::string LOCALIDAD() { return this->textField(5); }
    void LOCALIDAD(std::string_view value) { this->assignText(5, value); }
    std::string PROVINCIA() { return this->textField(6); }
    void PROVINCIA(std::string_view value) { this->assignText(6, value); }
    std::string COD_POSTAL() { return this->textField(7); }
    void COD_POSTAL(std::string_view value) { this->assignText(7, value); }
    std::string AP_CORREOS() { return this->textField(8); }
    void AP_CORREOS(std::string_view value) { this->assignText(8, value); }
    std::string NIF() { return this->textField(9); }
    void NIF(std::string_view value) { this->assignText(9, value); }
    std::string CUENTA() { return this->accountField(10); }
    void CUENTA(std::string_view value) { this->assignText(10, value); }
    double OPERACION() { return this->numberField(11); }
    void OPERACION(double value) { this->assignNumber(11, value); }
    double BRUTO() { return this->numberField(12); }
    void BRUTO(double value) { this->assignNumber(12, value); }
    double NETO() { return this->numberField(neto_); }
    void NETO(double value) { this->assignNumber(neto_, value); }
    double PENDIENTE() { return this->numberField(pendiente_); }
    void PENDIENTE(double value) { this->assignNumber(pendiente_, value); }
    double IVA() { return this->numberField(iva_); }
    void IVA(double value) { this->assignNumber(iva_, value); }
    std::string ANTICIPO() { return this->accountField(anticipo_); }
    void ANTICIPO(std::string_view value) { this->assignText(anticipo_, value); }
    std::string TIPO() { return this->textField(tipo_); }
    void TIPO(std::string_view value) { this->assignText(tipo_, value); }
    std::string DECLTERC() { return this->textField(declterc_); }
    void DECLTERC(std::string_view value) { this->assignText(declterc_, value); }
    std::string MARCA() { return this->textField(marca_); }
    void MARCA(std::string_view value) { this->assignText(marca_, value); }
    std::string CONTACTOS() { return this->textField(contactos_); }
    void CONTACTOS(std::string_view value) { this->assignMemo(contactos_, value); }
    std::string NOTAS() { return this->textField(notas_); }
    void NOTAS(std::string_view value) { this->assignMemo(notas_, value); }

private:
    const int neto_ = this->field("NETO");
    const int pendiente_ = this->field("PENDIENTE");
    const int iva_ = this->field("IVA");
    const int anticipo_ = this->field("ANTICIPO");
    const int tipo_ = this->field("TIPO");
    const int declterc_ = this->field("DECLTERC");
    const int marca_ = this->field("MARCA");
    const int contactos_ = this->field("CONTACTOS");
    const int notas_ = this->field("NOTAS");
};

// Customers, with their bank and direct-debit mandate. File "Clientes" in the company folder.
class FCLIENTES : public ThirdParty<FCLIENTES> {
public:
    FCLIENTES();
    static const TableLayout& layout();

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
    std::string BANCO_TIT();
    void BANCO_TIT(std::string_view value);
};

// Suppliers, with their withholding account and cash flag. File "Proveed" in the company folder.
// CTAIRPF reads cut to NDIGITOSCUENTA as well.
class FPROVEEDORES : public ThirdParty<FPROVEEDORES> {
public:
    FPROVEEDORES();
    static const TableLayout& layout();

    std::string CTAIRPF();
    void CTAIRPF(std::string_view value);
    std::string CCAJA();
    void CCAJA(std::string_view value);
};

}  // namespace vyr::data
