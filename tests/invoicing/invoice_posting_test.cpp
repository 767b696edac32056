/*
 * Posts an issued and a received invoice through the accounting posters and compares the journal
 * rows with the accounts and amounts expected. The fixture installs the invoice posting in the
 * shared posting services. A test first stores VAT and adjustment lines for document 1, then
 * appends the invoice and runs the poster, which is given no number and so depends on the table
 * standing on that invoice. rowsOf reads the result back from the journal itself.
 */
#include "invoicing/invoice_posting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "accounting/document_posting.h"
#include "accounting/posting_services.h"
#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "invoicing/adjustment_lines.h"
#include "journal_fixture.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {
namespace {

using test::ymd;
using Rows = std::vector<std::pair<std::string, double>>;

struct VatRow {
    std::string tipo;
    double factura;
    std::string cuenta;
    double base, iva;
    std::string reCuenta;
    double re;
    std::string nodedu;
};

class InvoicePostingTest : public ::testing::Test {
protected:
    // The company settings outlive a test, so the old DECIMALES is kept before it is overwritten
    // and the destructor can put it back.
    InvoicePostingTest() : previousDecimals_(settings::companySettings().DECIMALES) {
        settings::companySettings().DECIMALES = 2;
        installInvoicePosting();
    }
    ~InvoicePostingTest() override {
        // Posting services are shared too; a default-constructed set drops what
        // installInvoicePosting registered.
        accounting::postingServices() = accounting::PostingServices{};
        settings::companySettings().DECIMALES = previousDecimals_;
    }

    // ASSERT_TRUE leaves this helper, not the calling test.
    void addVat(const VatRow& v) {
        data::FERIVA& t = *f.registry.N<data::FERIVA>(data::kLineasIva);
        ASSERT_TRUE(t.APPEND());
        t.TIPO(v.tipo);
        t.FACTURA(v.factura);
        t.NUMERO(1);
        t.IVA_CTA(v.cuenta);
        t.BASE(v.base);
        t.IVA_TOTAL(v.iva);
        t.RE_CTA(v.reCuenta);
        t.RE_TOTAL(v.re);
        t.NODEDU(v.nodedu);
    }
    // The living rows of one entry of a document with an account, in record
    // order, amounts rounded to cents.
    Rows rowsOf(const std::string& tipo, double numero, const std::string& multi) {
        Rows out;
        for (const test::JournalRow& r : f.readJournal()) {
            // The main entry may read back with an empty multi; it is turned into one blank, so
            // callers ask for " " there and "1" for the adjustment entry.
            const std::string m = r.multi.empty() ? " " : r.multi;
            if (!r.deleted && r.tipo == tipo && r.numero == numero && m == multi &&
                !r.cuenta.empty())
                out.emplace_back(r.cuenta, std::round(r.importe * 100) / 100);
        }
        return out;
    }

    test::JournalFixture f;

private:
    int previousDecimals_;
};

TEST_F(InvoicePostingTest, AnIssuedInvoicePostsItsVatLinesAndAnAdjustmentEntry) {
    addVat({"R", 1, "4770000", 100, 21, "", 0, "N"});
    addVat({"S", 1, "4720000", 999, 99, "", 0, "N"});  // a received invoice's
    BASEAPUNTESER adjustments("E");
    adjustments.AGREGAR("6690000", 5, "C", true, false, false);
    adjustments.GRABA(1);

    data::FEMITIDAS& invoice = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
    ASSERT_TRUE(invoice.APPEND());
    invoice.NUMERO(1);
    invoice.CNUMERO(40);
    invoice.FECHA(ymd(2024, 6, 1));
    invoice.TOTAL(121);
    invoice.CLCUENTA("4300001");
    invoice.TOCUENTA("7000000");
    accounting::REGENERAASIENTOS poster;
    poster.UNAEMITIDA();

    EXPECT_TRUE(f.ui.texts(test::ScriptedUserInterface::What::Message).empty());
    // The sales row is what the VAT leaves: 121 - 21 = 100. The three rows add up to zero, and the
    // 99 of the "S" line shows nowhere.
    EXPECT_EQ(rowsOf("E", 1, " "), (Rows{{"4300001", 121}, {"7000000", -100}, {"4770000", -21}}));
    const Rows second = rowsOf("E", 1, "1");
    EXPECT_NE(std::find(second.begin(), second.end(), Rows::value_type{"6690000", 5}),
              second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), Rows::value_type{"4300001", -5}),
              second.end());
}

TEST_F(InvoicePostingTest, AReceivedInvoicePostsSurchargeAndKeepsNonDeductibleVatInTheExpense) {
    addVat({"S", 1, "4720000", 100, 21, "4721000", 5.2, "N"});
    addVat({"S", 1, "4720000", 10, 2.1, "", 0, "S"});
    addVat({"R", 1, "4770000", 999, 99, "", 0, "N"});  // an issued invoice's
    BASEAPUNTESER adjustments("R");
    adjustments.AGREGAR("6260000", 3, "G", false, false, false);
    adjustments.GRABA(1);

    data::FRECIBIDAS& invoice = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    ASSERT_TRUE(invoice.APPEND());
    invoice.NUMERO(1);
    invoice.CNUMERO(7);
    invoice.FECHA(ymd(2024, 6, 3));
    // 100 + 21 + 5.20 for the first line and 10 + 2.10 for the second make 138.30.
    invoice.TOTAL(138.30);
    invoice.PRCUENTA("4000001");
    invoice.TOCUENTA("6000000");
    accounting::REGENERAASIENTOS poster;
    poster.UNARECIBIDA();

    EXPECT_TRUE(f.ui.texts(test::ScriptedUserInterface::What::Message).empty());
    Rows rows = rowsOf("R", 1, " ");
    // Row order is not part of this check; sorting by account makes the comparison independent of
    // it.
    std::sort(rows.begin(), rows.end());
    // The expense is 138.30 - 21 - 5.20 - 3 = 109.10, which includes the 2.10 that cannot be
    // deducted.
    EXPECT_EQ(rows, (Rows{{"4000001", -138.30},
                          {"4720000", 21},
                          {"4721000", 5.2},
                          {"6000000", 109.10},
                          {"6260000", 3}}));
    // This adjustment went into the main entry as 6260000, so no second entry may exist.
    EXPECT_TRUE(rowsOf("R", 1, "1").empty());
}

}  // namespace
}  // namespace vyr::invoicing
