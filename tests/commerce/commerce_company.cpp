/*
 * Gives the commerce tests an open company with fixed decimals and short helpers that write
 * records straight into its tables. The constructor replaces three values of the shared company
 * settings and the destructor puts them back. The add helpers append a record and fill it through
 * the table's cursor, so they leave that table on the new record.
 */
#include "commerce_company.h"

#include <gtest/gtest.h>

#include "data/table_numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::test {

// The company and open members are initialised before this body runs, so the decimals are set on a
// company that is already open. Card averages are compared at four decimals and depend on this.
CommerceCompany::CommerceCompany() {
    auto& settings = settings::companySettings();
    previousPrices_ = settings.DECPRECIOS;
    previousQuantities_ = settings.DECCANTIDADES;
    previousDecimals_ = settings.DECIMALES;
    settings.DECPRECIOS = 4;
    settings.DECCANTIDADES = 3;
    settings.DECIMALES = 2;
}

// The settings outlive the fixture, so values left changed would reach later tests. If two of
// these objects overlap, they must be destroyed in reverse order, or the wrong values are
// restored.
CommerceCompany::~CommerceCompany() {
    auto& settings = settings::companySettings();
    settings.DECPRECIOS = previousPrices_;
    settings.DECCANTIDADES = previousQuantities_;
    settings.DECIMALES = previousDecimals_;
}

// The registry's pointer is dereferenced directly, here and in the accessors below, so the table
// has to be available in the open company.
data::FARTICULOS& CommerceCompany::items() {
    return *company.registry.N<data::FARTICULOS>(data::kArticulos);
}
data::FAPUNTES& CommerceCompany::lines() {
    return *company.registry.N<data::FAPUNTES>(data::kApuntesAlbaranes);
}
data::FALBINV& CommerceCompany::inventories() {
    return *company.registry.N<data::FALBINV>(data::kInventario);
}
data::FFAMILIAS& CommerceCompany::families() {
    return *company.registry.N<data::FFAMILIAS>(data::kFamilias);
}
data::FFAMILIASC& CommerceCompany::familyCharacteristics() {
    return *company.registry.N<data::FFAMILIASC>(data::kCaracteristicasFamilias);
}

// Without a code the item gets C and its number, such as C1 for item 1. A failed append ends only
// this helper, not the calling test, though the test is marked as failed.
void CommerceCompany::addItem(double number, const std::string& name, const std::string& code) {
    data::FARTICULOS& t = items();
    ASSERT_TRUE(t.APPEND());
    t.NUMERO(number);
    t.NOMBRE(name);
    t.CODIGO(code.empty() ? "C" + std::to_string(static_cast<int>(number)) : code);
}

// Writes the line alone: no document header is created, and a count needs its own addInventory
// call with the same kind and number.
void CommerceCompany::addLine(const std::string& kind, double document, runtime::Date date,
                              double item, double quantity, double price, double discount,
                              const std::string& warehouse) {
    data::FAPUNTES& t = lines();
    ASSERT_TRUE(t.APPEND());
    t.TALBARAN(kind);
    t.ALBARAN(document);
    t.FECHA(date);
    t.TIPO("0");
    t.ARTICULO(item);
    t.TEXTO("Item " + std::to_string(static_cast<int>(item)));
    t.CANTIDAD(quantity);
    t.PRECIO(price);
    t.DCTO1(discount);
    t.ALMACEN(warehouse);
}

// The number goes into both NUMERO and CNUMERO, and no lines are added.
void CommerceCompany::addInventory(const std::string& kind, double number, runtime::Date date) {
    data::FALBINV& t = inventories();
    ASSERT_TRUE(t.APPEND());
    t.NUMERO(number);
    t.TIPO(kind);
    t.CNUMERO(number);
    t.FECHA(date);
}

void CommerceCompany::addFamily(double number, double parent, const std::string& name,
                                double discount, const std::string& kind) {
    data::FFAMILIAS& t = families();
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT("NUMERO", runtime::Value(number));
    t.FIELDPUT("PADRE", runtime::Value(parent));
    t.FIELDPUT("TEXTO", runtime::Value(name));
    t.DCTO(discount);
    t.TDCTO(kind);
}

// The result of SEEK is not checked, so the item must exist. The call leaves the items table on
// order 1, and the braces fill Counters by position.
CommerceCompany::Counters CommerceCompany::counters(double item) {
    data::FARTICULOS& t = items();
    t.SETORDER(1);
    t.SEEK(runtime::Value(item));
    return {t.FINVENT(), t.QINVENT(), t.QCOMPRAS(), t.QVENTAS()};
}

runtime::Date day(const std::string& text) { return runtime::Date::fromText(text); }

}  // namespace vyr::test
