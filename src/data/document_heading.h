#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/jserver.h"
#include "data/table_class.h"
#include "runtime/date.h"

namespace vyr::data {

// The fields and orders the headings of commercial documents (delivery
// notes, quotes, orders, inventories, invoices, extra movements) share, for
// their classes' layouts.
namespace document_layout {

// NUMERO, CNUMERO, TIPONUM, CNUMALT, FECHA: the internal number, the
// counter, its series, the alternative number and the date.
std::vector<FieldDecl> numbering();
// IMPORTE, APUNTES: the amount and the count of lines.
std::vector<FieldDecl> amounts();
// CPI, ORDEN, ESTADOREP of the delivery notes.
std::vector<FieldDecl> distribution();
// ESTADO, MARCA, NOTAS, closing most headings.
std::vector<FieldDecl> closing();
// The orders NUMERO and CNUMERO (by year, series and counter).
std::vector<OrderDecl> numberOrders();
// numberOrders, `party`, then FECHA by date, series and counter.
std::vector<OrderDecl> headingOrders(OrderDecl party);
// The descending order of a customer or supplier field (5 digits) by date.
OrderDecl partyByDate(const std::string& field);

// The parts one after the other.
template <class T>
std::vector<T> joined(std::initializer_list<std::vector<T>> parts) {
    std::vector<T> all;
    for (const std::vector<T>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace document_layout

// Accessors of the numbering every heading opens with and of its closing mark
// and notes, wherever its class's layout holds them.
template <class Derived>
class DocumentHeading : public TableClass<Derived> {
public:
    double NUMERO() { return this->numberField(numero_); }
    void NUMERO(double value) { this->assignNumber(numero_, value); }
    double CNUMERO() { return this->numberField(cnumero_); }
    void CNUMERO(double value) { this->assignNumber(cnumero_, value); }
    std::string TIPONUM() { return this->textField(tiponum_); }
    void TIPONUM(std::string_view value) { this->assignText(tiponum_, value); }
    std::string CNUMALT() { return this->textField(cnumalt_); }
    void CNUMALT(std::string_view value) { this->assignText(cnumalt_, value); }
    runtime::Date FECHA() { return this->dateField(fecha_); }
    void FECHA(runtime::Date value) { this->assignDate(fecha_, value); }
    std::string MARCA() { return this->textField(marca_); }
    void MARCA(std::string_view value) { this->assignText(marca_, value); }
    std::string NOTAS() { return this->textField(notas_); }
    void NOTAS(std::string_view value) { this->assignMemo(notas_, value); }

private:
    const int numero_ = this->field("NUMERO");
    const int cnumero_ = this->field("CNUMERO");
    const int tiponum_ = this->field("TIPONUM");
    const int cnumalt_ = this->field("CNUMALT");
    const int fecha_ = this->field("FECHA");
    const int marca_ = this->field("MARCA");
    const int notas_ = this->field("NOTAS");
};

// A heading with a state: ESTADO.
template <class Derived>
class StatedHeading : public DocumentHeading<Derived> {
public:
    std::string ESTADO() { return this->textField(estado_); }
    void ESTADO(std::string_view value) { this->assignText(estado_, value); }

private:
    const int estado_ = this->field("ESTADO");
};

// Delivery notes, quotes and orders: IMPORTE and APUNTES besides.
template <class Derived>
class DeliveryHeading : public StatedHeading<Derived> {
public:
    double IMPORTE() { return this->numberField(importe_); }
    void IMPORTE(double value) { this->assignNumber(importe_, value); }
    double APUNTES() { return this->numberField(apuntes_); }
    void APUNTES(double value) { this->assignNumber(apuntes_, value); }

private:
    const int importe_ = this->field("IMPORTE");
    const int apuntes_ = this->field("APUNTES");
};

// Issued and received delivery notes: the invoice they went into and their
// distribution (FACTURA, CPI, ORDEN, ESTADOREP).
template <class Derived>
class DeliveryNoteHeading : public DeliveryHeading<Derived> {
public:
    double FACTURA() { return this->numberField(factura_); }
    void FACTURA(double value) { this->assignNumber(factura_, value); }
    std::string CPI() { return this->textField(cpi_); }
    void CPI(std::string_view value) { this->assignText(cpi_, value); }
    double ORDEN() { return this->numberField(orden_); }
    void ORDEN(double value) { this->assignNumber(orden_, value); }
    std::string ESTADOREP() { return this->textField(estadorep_); }
    void ESTADOREP(std::string_view value) { this->assignText(estadorep_, value); }

private:
    const int factura_ = this->field("FACTURA");
    const int cpi_ = this->field("CPI");
    const int orden_ = this->field("ORDEN");
    const int estadorep_ = this->field("ESTADOREP");
};

// Issued and received invoices: the operation, its account, the totals, the
// declaration and cash flags and the register number. TOCUENTA reads cut to
// NDIGITOSCUENTA.
template <class Derived>
class InvoiceHeading : public StatedHeading<Derived> {
public:
    double TIPOOP() { return this->numberField(tipoop_); }
    void TIPOOP(double value) { this->assignNumber(tipoop_, value); }
    std::string TOCUENTA() { return this->accountField(tocuenta_); }
    void TOCUENTA(std::string_view value) { this->assignText(tocuenta_, value); }
    double TOTAL() { return this->numberField(total_); }
    void TOTAL(double value) { this->assignNumber(total_, value); }
    double TOTALDECL() { return this->numberField(totaldecl_); }
    void TOTALDECL(double value) { this->assignNumber(totaldecl_, value); }
    std::string DECLTERC() { return this->textField(declterc_); }
    void DECLTERC(std::string_view value) { this->assignText(declterc_, value); }
    std::string CCAJA() { return this->textField(ccaja_); }
    void CCAJA(std::string_view value) { this->assignText(ccaja_, value); }
    double REGISTRO() { return this->numberField(registro_); }
    void REGISTRO(double value) { this->assignNumber(registro_, value); }

private:
    const int tipoop_ = this->field("TIPOOP");
    const int tocuenta_ = this->field("TOCUENTA");
    const int total_ = this->field("TOTAL");
    const int totaldecl_ = this->field("TOTALDECL");
    const int declterc_ = this->field("DECLTERC");
    const int ccaja_ = this->field("CCAJA");
    const int registro_ = this->field("REGISTRO");
};

}  // namespace vyr::data
