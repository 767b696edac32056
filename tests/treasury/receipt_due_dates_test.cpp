/*
 * Takes a supplier's recurring receipt from its stored schedule to the due date written on disk.
 * The fixture builds a company whose rows refer to one another by number: a default VAT type, a
 * default operation, a payment term, an account that pays by that term, and a supplier with one
 * schedule. The test then generates the receipt for March 2024 and reads the due-date file back to
 * check date and amount. The setup order matters, since the later rows name the earlier ones.
 */
#include <gtest/gtest.h>

#include "accounting/due_date_services.h"
#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "data/fcuentas.h"
#include "data/fiva.h"
#include "data/foperaciones.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_posting.h"
#include "parties/clgenrecibos.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "parties/vat_type_services.h"
#include "support/dates.h"
#include "support/dbfread.h"
#include "treasury/bank_settlements.h"
#include "treasury/payment_terms.h"
#include "treasury/treasury_services.h"

namespace vyr::treasury {
namespace {

using vyr::test::ymd;

// A supplier paid by a term whose rule is "D=20 M+1 A=", with a monthly
// receipt of 200 and the company's default VAT and operation types.
class ReceiptDueDates : public ::testing::Test {
protected:
    ReceiptDueDates() {
        invoicing::installInvoicePosting();
        installTreasury();
        data::FIVA& vat = *company.registry.N<data::FIVA>(data::kTiposIva);
        EXPECT_TRUE(vat.APPEND());
        vat.TIPO("S");
        vat.NUMERO(1);
        vat.IVA(21);
        vat.CTA_IVA("4720000");
        vat.PORDEFECTO(true);
        data::FOPERACIONES& op = *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
        EXPECT_TRUE(op.APPEND());
        op.TIPO("R");
        op.NUMERO(1);
        op.CUENTA("6000000");
        op.PORDEFECTO(true);

        PaymentTerm term;
        term.TEXTO = "DIA 20";
        term.ESTADO = "D=20 M+1 A=";
        savePaymentTerm(term);
        company.addAccount("4000001", "ALQUILERES SA");
        // The account points at term 1, the number the first term saved into an empty table gets.
        // The due date is therefore reached from the supplier through its account to the rule
        // saved above.
        company.accounts().GOTO(1);
        company.accounts().PTIPO(1);
        EXPECT_TRUE(company.accounts().COMMIT());

        data::FPROVEEDORES& suppliers = *company.registry.N<data::FPROVEEDORES>(data::kProveedores);
        const int number = parties::appendParty(suppliers, "4000001");
        suppliers.NOMBRE("ALQUILERES SA");
        parties::ReceiptLine rent;
        rent.IMPORTE = "200";
        rent.CONCEPTO = "ALQUILER";
        parties::CLRECIBOS schedule("P", number);
        schedule.ANUEVOS = {rent};
        EXPECT_TRUE(schedule.GRABAR(number, ymd(2024, 1, 1), {}));
    }
    ~ReceiptDueDates() override {
        // These service tables are globals that outlive the fixture. Emptying them keeps the
        // operations installed by the constructor from reaching the next test in the same process.
        parties::receiptInvoiceServices() = {};
        parties::vatTypeServices() = {};
        accounting::postingServices() = {};
        accounting::dueDateServices() = {};
        bankSettlementServices() = {};
    }

    test::AccountingCompany company{7};
};

TEST_F(ReceiptDueDates, AReceivedInvoiceFromASupplierScheduleFallsDueByItsTerm) {
    parties::CLGENRECIBOS run;
    const parties::ReceiptRunParameters p{
        3, 2024, ymd(2024, 3, 31), ymd(2024, 4, 2), 0, "ALQUILER", true, true};
    ASSERT_TRUE(run.run(nullptr, "P", p));
    // The commit puts the new row on disk before an independent reader opens the file. The amount
    // it expects is 200 plus 21 % VAT, 200 + 42 = 242, with the minus sign that due dates of
    // received invoices carry.
    ASSERT_TRUE(company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos)->COMMIT());
    // Day 20 one month on: 20 April comes before the 30th reached, so May.
    EXPECT_EQ(test::dbfreadFields(company.folder() / "Vtos.dbf", "TIPO,FECHA,IMPORTE"),
              (std::vector<std::string>{"R|2024-05-20|-242"}));
}

}  // namespace
}  // namespace vyr::treasury
