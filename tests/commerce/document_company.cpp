/*
 * Fills a test company with the records that document tests start from, by appending straight to
 * the data tables instead of going through the program's own save. The constructor stores the VAT
 * and operation types, and the other methods add customers, invoices, document headers and
 * document lines on top of them. The field setters act on the record that the preceding APPEND
 * made, so the append has to come first. Headers and lines are stored by separate calls that check
 * nothing against each other, so a test that needs both must add both under the same kind and
 * number.
 */
#include "document_company.h"

#include <gtest/gtest.h>

#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"

namespace vyr::test {

// The letter "R" has two meanings here: for VAT types it marks output VAT, with "S" for input,
// while for operation types it marks received documents, with "E" for issued ones.
DocumentCompany::DocumentCompany() {
    addVatType("R", 1, "GENERAL", 21, 0, true);
    addVatType("R", 2, "REDUCIDO", 10);
    addVatType("R", 3, "RECARGO", 21, 5.2);
    addVatType("S", 1, "SOPORTADO", 21, 0, true);
    addOperationType("E", 1, "VENTAS", "70000", true);
    addOperationType("E", 2, "SERVICIOS", "70500");
    addOperationType("R", 1, "COMPRAS", "60000", true);
}

void DocumentCompany::addVatType(const std::string& kind, int number, const std::string& text,
                                 double rate, double surcharge, bool byDefault,
                                 const std::string& abbreviation) {
    data::FIVA& t = *company.registry.N<data::FIVA>(data::kTiposIva);
    // A failed ASSERT returns from this method only, so the caller goes on without the type.
    ASSERT_TRUE(t.APPEND());
    t.TIPO(kind);
    t.NUMERO(number);
    t.TEXTO(text);
    t.IVA(rate);
    // A kind other than "R" gets the input VAT account.
    t.CTA_IVA(kind == "R" ? "47700" : "47200");
    t.IVA_RE(surcharge);
    // The surcharge account is filled only for a type that has a surcharge: type 3 with 5.2 gets
    // 47750, type 1 with 0 gets an empty account.
    t.CTA_IVA_RE(surcharge != 0 ? "47750" : "");
    t.PORDEFECTO(byDefault);
    t.ABREVIA(abbreviation);
}

void DocumentCompany::addOperationType(const std::string& kind, int number, const std::string& text,
                                       const std::string& account, bool byDefault) {
    data::FOPERACIONES& t = *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
    ASSERT_TRUE(t.APPEND());
    t.TIPO(kind);
    t.NUMERO(number);
    t.TEXTO(text);
    t.CUENTA(account);
    t.PORDEFECTO(byDefault);
}

void DocumentCompany::addCustomer(double number, const std::string& name,
                                  const std::string& account) {
    // The account goes into the chart before the customer record refers to it.
    company.addAccount(account, name);
    data::FCLIENTES& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    ASSERT_TRUE(customers.APPEND());
    customers.NUMERO(number);
    customers.NOMBRE(name);
    customers.CUENTA(account);
    customers.IVA(1);
}

std::uint32_t DocumentCompany::addIssuedInvoice(double number, double customer,
                                                const std::string& account, runtime::Date date,
                                                double total) {
    data::FEMITIDAS& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    // EXPECT instead of ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(invoices.APPEND());
    invoices.NUMERO(number);
    invoices.CNUMERO(number);
    invoices.CLIENTE(customer);
    invoices.CLCUENTA(account);
    invoices.FECHA(date);
    invoices.FREGISTRO(date);
    invoices.TOTAL(total);
    return invoices.RECNO();
}

invoicing::NewReceivedInvoice DocumentCompany::receivedInvoice(runtime::Date registered,
                                                               runtime::Date supplierDate) {
    using runtime::Value;
    invoicing::NewReceivedInvoice data;
    data.supplier = 5;
    data.supplierAccount = "4000005";
    data.registered = registered;
    data.supplierDate = supplierDate;
    // No table is read here: both rows are literals whose meaning goes by position, so a change to
    // the stored types does not reach them. Their accounts have seven digits (6000000) where the
    // constructor stores five (60000).
    data.operationType = {Value(1), Value("R"), Value(1), Value("COMPRAS"), Value("6000000")};
    data.vatType = {Value(1), Value("S"), Value(1),     Value("Tipo"), Value(21), Value("4720000"),
                    Value(0), Value(""),  Value(false), Value(false),  Value("T")};
    return data;
}

DocumentCompany::Line DocumentCompany::itemLine(double amount, const std::string& key) {
    // The price stays 0 and the quantity 1, so the amount is not the product of the two; a test
    // that prices lines again must set the price itself.
    Line l;
    l.amount = amount;
    l.split = key;
    return l;
}

void DocumentCompany::addSplitNotes() {
    addNote("E", 1, 7, runtime::Date::fromText("10/03/2025"));
    addDocumentLine("E", 1, itemLine(100));
    addNote("E", 2, 7, runtime::Date::fromText("05/03/2025"));
    addDocumentLine("E", 2, itemLine(50, "1"));
    addDocumentLine("E", 2, itemLine(20, "2"));
    addDocumentLine("E", 2, itemLine(10));
    // addNote stores a blank ESTADOREP, so the state of note 2 is put in afterwards, on the record
    // that SEEK finds by its number.
    data::JSERVER& notes = *company.registry.N<data::FALBEMI>(data::kAlbaranesEmitidos);
    notes.SETORDER(1);
    notes.SEEK(runtime::Value(2.0));
    notes.FIELDPUT("ESTADOREP", runtime::Value("P"));
}

void DocumentCompany::addNote(const std::string& kind, double number, double party,
                              runtime::Date date) {
    // The cast gives both branches of the conditional one common type. A kind other than "E" goes
    // to the received notes.
    data::JSERVER& t = kind == "E" ? static_cast<data::JSERVER&>(*company.registry.N<data::FALBEMI>(
                                         data::kAlbaranesEmitidos))
                                   : *company.registry.N<data::FALBREC>(data::kAlbaranesRecibidos);
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT("NUMERO", runtime::Value(number));
    t.FIELDPUT("CNUMERO", runtime::Value(number));
    t.FIELDPUT("FECHA", runtime::Value(date));
    t.FIELDPUT(kind == "E" ? "CLIENTE" : "PROVEEDOR", runtime::Value(party));
    t.FIELDPUT("ESTADOREP", runtime::Value(" "));
}

void DocumentCompany::addOrder(const std::string& kind, double number, double party,
                               const std::string& series, double counter) {
    // "P" and "F" are named, and what remains falls to the supplier orders.
    data::JSERVER& t =
        kind == "P"
            ? static_cast<data::JSERVER&>(*company.registry.N<data::FALBPRE>(data::kPresupuestos))
        : kind == "F" ? static_cast<data::JSERVER&>(
                            *company.registry.N<data::FALBPEDE>(data::kPedidosClientes))
                      : *company.registry.N<data::FALBPED>(data::kPedidosProveedores);
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT("NUMERO", runtime::Value(number));
    t.FIELDPUT("CNUMERO", runtime::Value(counter));
    t.FIELDPUT("TIPONUM", runtime::Value(series));
    // The alternative number is derived from the counter cut to a whole number: 12 gives "ALT-12".
    t.FIELDPUT("CNUMALT", runtime::Value("ALT-" + std::to_string(int(counter))));
    t.FIELDPUT("FECHA", runtime::Value(runtime::Date::fromText("10/03/2025")));
    t.FIELDPUT(kind == "C" ? "PROVEEDOR" : "CLIENTE", runtime::Value(party));
}

std::pair<double, std::string> DocumentCompany::noteState(const std::string& kind, double number) {
    data::JSERVER& t = kind == "E" ? static_cast<data::JSERVER&>(*company.registry.N<data::FALBEMI>(
                                         data::kAlbaranesEmitidos))
                                   : *company.registry.N<data::FALBREC>(data::kAlbaranesRecibidos);
    // The shared table is left in order 1 and on the record sought, so a test that depends on its
    // position must set it again. A missing note gives {-1, "?"} instead of failing.
    t.SETORDER(1);
    if (!t.SEEK(runtime::Value(number))) return {-1, "?"};
    return {t.FIELDGET("FACTURA").asNumber(), t.FIELDGET("ESTADOREP").asString()};
}

void DocumentCompany::addDocumentLine(const std::string& kind, double number, const Line& line,
                                      runtime::Date date) {
    // Quotes and both kinds of order share one lines table, delivery notes of both kinds the
    // other. Numbers repeat between kinds, so a line belongs to its document by TALBARAN and
    // ALBARAN together.
    const bool orders = kind == "C" || kind == "P" || kind == "F";
    data::FAPUNTES& t =
        orders ? static_cast<data::FAPUNTES&>(
                     *company.registry.N<data::FAPUNTESPRE>(data::kApuntesPresupuestos))
               : lines();
    ASSERT_TRUE(t.APPEND());
    t.TALBARAN(kind);
    t.ALBARAN(number);
    t.FECHA(date);
    t.TIPO(line.type);
    t.ARTICULO(line.item);
    t.TEXTO(line.text);
    t.CANTIDAD(line.quantity);
    t.PRECIO(line.price);
    t.DCTO1(line.discount);
    t.IMPORTE(line.amount);
    t.PVENTAIVA(line.vatPrice);
    t.TIVA(line.vat);
    t.TIPOOP(line.operation);
    t.CUENTA(line.account);
    t.REPARTO(line.split);
    t.GRUPO(line.group);
}

}  // namespace vyr::test
