#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::test {

// A value as the tests compare it: numbers with two decimals, dates as
// YYYYMMDD, texts without trailing blanks, nil as "nil".
inline std::string shown(const runtime::Value& v) {
    if (v.isNumber()) return std::string(runtime::alltrim(runtime::str(v.asNumber(), 14, 2)));
    if (v.isDate()) return std::string(runtime::rtrim(v.asDate().dtos()));
    if (v.isString()) return std::string(runtime::rtrim(v.asString()));
    return "nil";
}

// The journal test company with invoices, their VAT lines and parties:
// issued invoices numbered in series "A" ("A{FACTURA}"), received ones
// ("R{FACTURA}"), two amount decimals.
class InvoiceCompany : public JournalFixture {
public:
    InvoiceCompany() {
        settings::RPARAMETROS& company = settings::companySettings();
        company.DECIMALES = 2;
        company.PLNUMEMI = {{"A", "Serie A", "A{FACTURA}", "S"}};
        company.PLNUMREC = {{"A", "Serie A", "R{FACTURA}", "S"}};
    }

    data::FEMITIDAS& issued() { return *registry.N<data::FEMITIDAS>(data::kEmitidas); }
    data::FRECIBIDAS& received() { return *registry.N<data::FRECIBIDAS>(data::kRecibidas); }

    // An issued invoice; answers its record number.
    std::uint32_t addIssued(double number, runtime::Date date, runtime::Date registered,
                            double customer, double total, double registry = 0) {
        data::FEMITIDAS& t = issued();
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM("A");
        t.FECHA(date);
        t.FREGISTRO(registered);
        t.CLIENTE(customer);
        t.TOTAL(total);
        t.REGISTRO(registry);
        return t.RECNO();
    }
    std::uint32_t addReceived(double number, runtime::Date date, runtime::Date registered,
                              double supplier, double total, double registry = 0,
                              const std::string& supplierNumber = "") {
        data::FRECIBIDAS& t = received();
        EXPECT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM("A");
        t.FECHA(date);
        t.REGFECHA(registered);
        t.PROVEEDOR(supplier);
        t.TOTAL(total);
        t.REGISTRO(registry);
        t.PRFACTURA(supplierNumber);
        return t.RECNO();
    }
    // A VAT line of invoice `invoice` of kind "E" (issued) or "R".
    void addVat(const char* kind, double invoice, double rate, double base, double vat,
                double surchargeRate = 0, double surcharge = 0, const char* nonDeductible = "N") {
        data::JSERVER& t = *registry.N(data::kLineasIva);
        EXPECT_TRUE(t.APPEND());
        t.FIELDPUT("TIPO", runtime::Value(std::string(kind) == "E" ? "R" : "S"));
        t.FIELDPUT("FACTURA", runtime::Value(invoice));
        t.FIELDPUT("NUMERO", runtime::Value(1));
        t.FIELDPUT("IVA", runtime::Value(rate));
        t.FIELDPUT("IVA_TOTAL", runtime::Value(vat));
        t.FIELDPUT("RE", runtime::Value(surchargeRate));
        t.FIELDPUT("RE_TOTAL", runtime::Value(surcharge));
        t.FIELDPUT("BASE", runtime::Value(base));
        t.FIELDPUT("NODEDU", runtime::Value(nonDeductible));
        t.FIELDPUT("BINVERSION", runtime::Value("N"));
    }
};

}  // namespace vyr::test
