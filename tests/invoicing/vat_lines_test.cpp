/*
 * Checks how an invoice's VAT lines come back from the FERIVA table, as stored through
 * LEEIVAFACTURA and weighted by payments through LEEIVAFACTURACC. A test appends records with add,
 * calls a reader and looks into the returned rows by position with number and text. The readers
 * also depend on two settings outside the table, DECIMALES and the PAGOSENUNPERIODO hook, so the
 * fixture gives the first a known value and resets both at the end.
 */
#include "invoicing/vat_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "accounting_company.h"
#include "data/feriva.h"
#include "data/table_numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"

namespace vyr::invoicing {
namespace {

namespace vl = vat_line;
using runtime::Date;
using runtime::Value;

// The tests fill this by position, so the order of the fields matters: in {"S", 7, 1, 100, 21, 0,
// "S"} the 0 is re and the last "S" is nodedu.
struct Line {
    std::string tipo;
    double factura = 0;
    double numero = 1;
    double base = 0;
    double iva = 0;
    double re = 0;
    std::string nodedu = "N";
    std::string binversion = "N";
};

class VatLinesTest : public ::testing::Test {
protected:
    // company is declared before previousDecimals_, so the value saved here is the one in force
    // once the company has been set up.
    VatLinesTest() : company(7), previousDecimals_(settings::companySettings().DECIMALES) {
        settings::companySettings().DECIMALES = 2;
    }
    ~VatLinesTest() override {
        settings::companySettings().DECIMALES = previousDecimals_;
        // The cash-basis test installs a lambda holding a reference to its loop variable; left in
        // place, it would dangle in later tests.
        PAGOSENUNPERIODO() = nullptr;
    }

    data::FERIVA& lines() { return *company.registry.N<data::FERIVA>(data::kLineasIva); }

    // A failed APPEND leaves only this helper, not the calling test. The rate is 21 whatever the
    // amounts, and IVA_TOTAL is stored as given, so base and VAT need not agree.
    void add(const Line& l) {
        data::FERIVA& t = lines();
        ASSERT_TRUE(t.APPEND());
        t.TIPO(l.tipo);
        t.FACTURA(l.factura);
        t.NUMERO(l.numero);
        t.IVA(21);
        t.IVA_CTA(l.tipo == "R" ? "4770000" : "4720000");
        t.IVA_TOTAL(l.iva);
        // A zero surcharge leaves rate and account empty as well; a negative one still gets both.
        t.RE(l.re == 0 ? 0 : 5.2);
        t.RE_CTA(l.re == 0 ? "" : "4770100");
        t.RE_TOTAL(l.re);
        t.BASE(l.base);
        t.NODEDU(l.nodedu);
        t.BINVERSION(l.binversion);
    }
    // Positions count from one, as the vat_line constants do; at() throws if the row is too short.
    static double number(const runtime::Array& row, int position) {
        return row.at(static_cast<std::size_t>(position - 1)).asNumber();
    }
    static std::string text(const runtime::Array& row, int position) {
        return row.at(static_cast<std::size_t>(position - 1)).asString();
    }

    test::AccountingCompany company;

private:
    int previousDecimals_;
};

// The readers' letters differ from the stored ones: "E" finds records of TIPO "R", and "R" finds
// those of "S". Invoices 12 and 1230 are there to show that 123 is matched whole, not as a prefix.
TEST_F(VatLinesTest, AnInvoicesLinesAreThoseOfItsKindAndNumber) {
    add({"R", 123, 1, 100, 21});
    add({"S", 123, 2, 200, 42});
    add({"R", 12, 1, 50, 10.5});
    add({"R", 123, 3, 300, 12});
    add({"R", 1230, 1, 70, 14.7});

    const std::vector<runtime::Array> issued = LEEIVAFACTURA("E", 123, true);
    ASSERT_EQ(issued.size(), 2u);
    EXPECT_EQ(number(issued[0], vl::kBase), 100);
    EXPECT_EQ(number(issued[1], vl::kBase), 300);
    EXPECT_EQ(text(issued[1], vl::kTipo), "R");
    EXPECT_EQ(text(issued[0], vl::kIvaCta), "4770000     ");  // as stored
    EXPECT_EQ(issued[0].size(), 13u);

    const std::vector<runtime::Array> received = LEEIVAFACTURA("R", 123, true);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(number(received[0], vl::kNumero), 2);
    // The "S" line was the second record appended, whatever its place among the rows returned.
    EXPECT_EQ(number(received[0], vl::kRecord), 2);

    EXPECT_TRUE(LEEIVAFACTURA("E", 0, true).empty());
    EXPECT_TRUE(LEEIVAFACTURA("E", -123, true).empty());
    EXPECT_TRUE(LEEIVAFACTURA("E", 124, true).empty());
}

TEST_F(VatLinesTest, NonDeductibleLinesOnlyWhenAskedAndEmptyFlagsAreFilledIn) {
    add({"S", 7, 1, 100, 21, 0, "S"});
    add({"S", 7, 2, 200, 42, 0, "", ""});
    add({"S", 7, 3, 300, 63, 0, "N", "S"});

    const std::vector<runtime::Array> deductible = LEEIVAFACTURA("R", 7, false);
    ASSERT_EQ(deductible.size(), 2u);
    EXPECT_EQ(number(deductible[0], vl::kBase), 200);
    EXPECT_EQ(text(deductible[0], vl::kNoDedu), "N");
    EXPECT_EQ(text(deductible[0], vl::kBInversion), "N");
    EXPECT_EQ(text(deductible[1], vl::kBInversion), "S");
    // With true as the last argument the non-deductible line is counted too.
    EXPECT_EQ(LEEIVAFACTURA("R", 7, true).size(), 3u);

    // The repaired flags are in the file, as another reader sees it.
    ASSERT_TRUE(lines().COMMIT());
    EXPECT_EQ(test::dbfreadFields(lines().FILESPEC(), "NODEDU,BINVERSION"),
              (std::vector<std::string>{"S|N", "N|N", "N|S"}));

    // A table that takes no writes hands its records out as they stand.
    add({"S", 8, 1, 100, 21, 0, "", ""});
    // The line is still returned although its NODEDU stays blank, so a blank flag counts as
    // deductible even when it can't be filled in.
    lines().SOLOLECTURA(true);
    const std::vector<runtime::Array> stored = LEEIVAFACTURA("R", 8, false);
    lines().SOLOLECTURA(false);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(runtime::isBlankText(text(stored[0], vl::kNoDedu)));
    EXPECT_TRUE(runtime::isBlankText(text(stored[0], vl::kBInversion)));
}

// Truncation goes toward zero: 1234.60 gives 1234 where rounding would give 1235, and -3.9 gives
// -3 where rounding down would give -4.
TEST_F(VatLinesTest, CompaniesWithoutDecimalsGetWholeAmountsTruncated) {
    add({"R", 5, 1, 1234.60, 259.27, -3.9});
    settings::companySettings().DECIMALES = 0;
    runtime::Array row = LEEIVAFACTURA("E", 5, true).at(0);
    EXPECT_EQ(number(row, vl::kBase), 1234);
    EXPECT_EQ(number(row, vl::kIvaTotal), 259);
    EXPECT_EQ(number(row, vl::kReTotal), -3);
    // Reading again with two decimals brings the cents back, so the truncation touched only the
    // returned rows.
    settings::companySettings().DECIMALES = 2;
    row = LEEIVAFACTURA("E", 5, true).at(0);
    EXPECT_EQ(number(row, vl::kBase), 1234.60);
    EXPECT_EQ(number(row, vl::kIvaTotal), 259.27);
}

TEST_F(VatLinesTest, CashBasisLinesAreWeightedByWhatWasPaidInThePeriod) {
    add({"R", 9, 4, 1000, 210, 52});
    add({"R", 9, 1, 100, 0, 0, "S"});
    struct Case {
        const char* name;
        Date invoice;
        Date to;
        PeriodPayments paid;
        double factor;  // 0: no rows
    };
    const Date d2013 = Date::fromYmd(2013, 11, 20);
    const Case cases[] = {
        {"half collected in the period", d2013, Date::fromYmd(2013, 12, 31), {1210, 605, 605}, 0.5},
        {"December of the next year takes the unpaid part",
         d2013,
         Date::fromYmd(2014, 12, 31),
         {1210, 302.5, 0},
         0.75},
        {"other months of the next year keep the period's part",
         d2013,
         Date::fromYmd(2014, 6, 30),
         {1210, 302.5, 121},
         0.1},
        {"two years later nothing", d2013, Date::fromYmd(2015, 12, 31), {1210, 0, 605}, 0},
        {"nothing paid in the period", d2013, Date::fromYmd(2013, 12, 31), {1210, 0, 0}, 0},
        {"due dates totalling zero", d2013, Date::fromYmd(2013, 12, 31), {0, 0, 605}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook receives the invoice kind as the caller gave it, "E", not the "R" of the
        // records.
        PAGOSENUNPERIODO() = [&c](std::string_view kind, double number, Date, Date to) {
            EXPECT_EQ(kind, "E");
            EXPECT_EQ(number, 9);
            EXPECT_EQ(to, c.to);
            return c.paid;
        };
        const std::vector<runtime::Array> rows =
            LEEIVAFACTURACC("E", 9, c.invoice, Date::fromYmd(c.to.year(), 1, 1), c.to);
        // The zero is a literal in the table, so comparing exactly is sound.
        if (c.factor == 0) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 2u);  // non-deductible lines too
        EXPECT_DOUBLE_EQ(number(rows[0], vl::kBase), 1000 * c.factor);
        EXPECT_DOUBLE_EQ(number(rows[0], vl::kIvaTotal), 210 * c.factor);
        EXPECT_DOUBLE_EQ(number(rows[0], vl::kReTotal), 52 * c.factor);
        EXPECT_EQ(number(rows[0], vl::kNumero), 10004);
        EXPECT_DOUBLE_EQ(number(rows[0], vl::kFactor), c.factor);
        EXPECT_EQ(number(rows[1], vl::kNumero), 10001);
    }
    // The stored lines are untouched by the weighting.
    EXPECT_EQ(number(LEEIVAFACTURA("E", 9, true).at(0), vl::kBase), 1000);
}

TEST_F(VatLinesTest, CashBasisWithoutTheTreasurySaysSoAndGivesNothing) {
    // A build without the treasury: whatever the postings of another test
    // installed.
    PAGOSENUNPERIODO() = nullptr;
    add({"S", 3, 1, 100, 21});
    EXPECT_TRUE(LEEIVAFACTURACC("R", 3, Date::fromYmd(2024, 1, 5), Date::fromYmd(2024, 1, 1),
                                Date::fromYmd(2024, 3, 31))
                    .empty());
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    // An invoice without lines needs no treasury.
    company.ui.clear();
    // Invoice 4 has no records, so the missing hook must not be reported; the lines have to be
    // looked up before the treasury is needed.
    EXPECT_TRUE(LEEIVAFACTURACC("R", 4, Date::fromYmd(2024, 1, 5), Date::fromYmd(2024, 1, 1),
                                Date::fromYmd(2024, 3, 31))
                    .empty());
    EXPECT_TRUE(company.ui.events().empty());
}

}  // namespace
}  // namespace vyr::invoicing
