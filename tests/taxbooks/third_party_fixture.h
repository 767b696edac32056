#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "taxbooks/invoice_fixture.h"
#include "taxbooks/third_party_declaration.h"

namespace vyr::test {

// A small company in euros for the declaration of operations with third
// parties, year 2025, keys A "No declarable" and B "Declaración normal":
//   customer 1 ALFA: invoices 1 (15/02, 2000.00, VAT 347.11, 500.00
//     pending) and 2 (01/04, total 1000.00 with a declared adjustment of
//     5.07, 1005.07 declared): 3005.07, just over the threshold; its key A
//     invoice 9 and its invoices 6 (2026) and 7 (2024) do not count;
//   customer 9 NUEVE (no NIF): invoice 3 (31/12, 3005.06): exactly the
//     threshold; invoice 10 carries the unknown key "C";
//   customers 3 TRES and 7 SIETE share one NIF: invoices 5 (10/09, 1500.00)
//     and 4 (10/06, 2000.00, blank key, VAT 300 + surcharge 40);
//   invoice 8 is self-billed (supplier 5).
// Supplier 4 CUATRO: received invoice 1 dated 10/01/2026, the supplier's
// own date 20/12/2025, 4000.00.
class ThirdPartyCompany : public InvoiceCompany {
public:
    ThirdPartyCompany() : keys_(settings::programSettings().DECLTERCEROS) {
        settings::companySettings().ENEUROS = true;
        settings::programSettings().DECLTERCEROS = {"No declarable",
                                                    runtime::w1252("Declaración normal")};
        settings::programSettings().DECLTERCEROS.resize(10);
        addParty(data::kClientes, 1, "ALFA", "B11111111", "4300001");
        addParty(data::kClientes, 3, "TRES", "B33333333", "4300003");
        addParty(data::kClientes, 7, "SIETE", "B33333333", "4300007");
        addParty(data::kClientes, 9, "NUEVE", "", "4300009");
        addParty(data::kProveedores, 4, "CUATRO", "A44444444", "4000004");
        issue(1, ymd(2025, 2, 15), 1, 2000, "B");
        addVat("E", 1, 21, 1652.89, 347.11);
        addDue("E", 1, 500);
        issue(2, ymd(2025, 4, 1), 1, 1000, "B", 1005.07);
        addAdjustment("E", 2, 5.07, "S");
        issue(3, ymd(2025, 12, 31), 9, 3005.06, "B");
        issue(4, ymd(2025, 6, 10), 7, 2000, " ");
        addVat("E", 4, 15, 1660, 300, 2.4, 40);
        issue(5, ymd(2025, 9, 10), 3, 1500, "B");
        issue(6, ymd(2026, 1, 20), 1, 700, "B");
        issue(7, ymd(2024, 12, 31), 1, 800, "B");
        issue(8, ymd(2025, 5, 10), -5, 900, "B");
        issue(9, ymd(2025, 7, 1), 1, 600, "A");
        issue(10, ymd(2025, 8, 1), 9, 50, "C");
        addReceived(1, ymd(2026, 1, 10), ymd(2026, 1, 10), 4, 4000);
        received().PRFECHA(ymd(2025, 12, 20));
        received().TOTALDECL(4000);
        received().DECLTERC("B");
    }
    ~ThirdPartyCompany() { settings::programSettings().DECLTERCEROS = keys_; }

    // An issued invoice declared in full unless `declared` is given.
    void issue(double number, runtime::Date date, double customer, double total, const char* key,
               double declared = -1) {
        addIssued(number, date, date, customer, total);
        issued().TOTALDECL(declared < 0 ? total : declared);
        issued().DECLTERC(key);
    }
    void addDue(const char* kind, double invoice, double pending) {
        data::JSERVER& t = *registry.N(data::kVencimientos);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("TIPO", runtime::Value(kind));
        t.FIELDPUT("TPNUMERO", runtime::Value(invoice));
        t.FIELDPUT("IMPORTE", runtime::Value(pending));
        t.FIELDPUT("PENDIENTE", runtime::Value(pending));
    }
    void addAdjustment(const char* kind, double invoice, double amount, const char* declared) {
        data::JSERVER& t = *registry.N(data::kAjustes);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("TIPO", runtime::Value(kind));
        t.FIELDPUT("NUMERO", runtime::Value(invoice));
        t.FIELDPUT("CUENTA", runtime::Value("7590000"));
        t.FIELDPUT("IMPORTE", runtime::Value(amount));
        t.FIELDPUT("DECLTERC", runtime::Value(declared));
    }

    // The choice of year 2025 over 3005.06 with keys "B" of "AB".
    static taxbooks::ThirdPartyChoice year2025() {
        taxbooks::ThirdPartyChoice c;
        c.from = ymd(2025, 1, 1);
        c.to = ymd(2025, 12, 31);
        c.threshold = 3005.06;
        c.chosenKeys = "B";
        c.validKeys = "AB";
        return c;
    }

private:
    std::vector<std::string> keys_;
};

}  // namespace vyr::test
