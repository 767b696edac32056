/*
 * Checks the VAT lines of an invoice, from their calculation to their records on disk. An ERIVA
 * holds the lines as arrays and keeps one of them selected; totals, rounding, flags and removal
 * act on that selection, and GRABA writes the lines to the table. The tests read the lines in
 * memory through ADATOS, and the saved ones through LEEIVAFACTURA or straight from the table's
 * file. Amounts depend on the company's decimals, which the fixture sets to two and puts back.
 */
#include "invoicing/eriva.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "data/feriva.h"
#include "data/table_numbers.h"
#include "invoicing/vat_lines.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"

namespace vyr::invoicing {
namespace {

namespace vl = vat_line;
using runtime::Array;
using runtime::Value;

// A VAT-type record array: number, rate, surcharge rate and accounts.
Array vatType(double number, double rate, double surcharge = 0) {
    return {Value(1),         Value("R"),
            Value(number),    Value("General"),
            Value(rate),      Value("4770000     "),
            Value(surcharge), Value(surcharge == 0 ? "            " : "4770100     "),
            Value(false),     Value(false),
            Value("GEN")};
}

double num(const Array& row, int position) {
    return row.at(static_cast<std::size_t>(position - 1)).asNumber();
}

class ErivaTest : public ::testing::Test {
protected:
    ErivaTest() : company(7), previousDecimals_(settings::companySettings().DECIMALES) {
        settings::companySettings().DECIMALES = 2;
    }
    ~ErivaTest() override { settings::companySettings().DECIMALES = previousDecimals_; }

    data::FERIVA& table() { return *company.registry.N<data::FERIVA>(data::kLineasIva); }
    std::vector<std::string> stored() {
        // The file is read apart from the open table, so pending changes must be written first.
        // Reading All keeps the records blanked by a removal in the result.
        EXPECT_TRUE(table().COMMIT());
        return test::dbfreadFields(table().FILESPEC(), "TIPO,FACTURA,NUMERO,BASE,IVA_TOTAL",
                                   test::DbfRecords::All);
    }

    test::AccountingCompany company;

private:
    int previousDecimals_;
};

TEST_F(ErivaTest, ALineFromATotalLeavesTheRoundingRemainderInTheBase) {
    struct Case {
        const char* name;
        int decimals;
        double total, rate, surcharge;
        double base, vat, re;
    };
    // The base is what the rounded VAT leaves of the total. For 100 at 21 %, 100/1.21 rounds to
    // 82.64 and 21 % of that to 17.35; these add up to 99.99, so the base becomes 82.65. Without
    // decimals, 83 and 17 already make 100.
    const Case cases[] = {
        {"121 at 21 %", 2, 121, 21, 0, 100, 21, 0},
        {"100 at 21 %", 2, 100, 21, 0, 82.65, 17.35, 0},
        {"100 at 21 % without decimals", 0, 100, 21, 0, 83, 17, 0},
        {"126.20 at 21 % with 5.2 % surcharge", 2, 126.2, 21, 5.2, 100, 21, 5.2},
        {"exempt", 2, 50, 0, 0, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::companySettings().DECIMALES = c.decimals;
        ERIVA lines("E", 0);
        EXPECT_TRUE(lines.ADATOS().empty());
        // With no line to work on, the call adds one of the given type and selects it.
        lines.PONSEGUNTOTAL(c.total, vatType(1, c.rate, c.surcharge));
        ASSERT_EQ(lines.ADATOS().size(), 1u);
        const Array& line = lines.ADATOS()[0];
        EXPECT_DOUBLE_EQ(num(line, vl::kBase), c.base);
        EXPECT_DOUBLE_EQ(num(line, vl::kIvaTotal), c.vat);
        EXPECT_DOUBLE_EQ(num(line, vl::kReTotal), c.re);
        EXPECT_DOUBLE_EQ(lines.SUMABASESMASIVA(), c.total);
        EXPECT_EQ(lines.selected(), 1);
    }
}

TEST_F(ErivaTest, TheSelectedLineTakesWhatTheOtherLinesLeaveOfTheTotal) {
    ERIVA lines("E", 0);
    lines.NUEVOREGISTRO(true, vatType(1, 21), 100, 21, 0);
    lines.NUEVOREGISTRO(false, vatType(2, 10), 0, 0, 0);
    lines.select(2);
    // The first line takes 121 of the 231, which leaves 110 for the second: at its own 10 % that
    // is 100 plus 10. The type passed here goes unused because a line is selected.
    lines.PONSEGUNTOTAL(231, vatType(9, 4));
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[0], vl::kBase), 100);
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[1], vl::kBase), 100);
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[1], vl::kIvaTotal), 10);
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[1], vl::kNumero), 2);  // its own type stays
}

TEST_F(ErivaTest, WithoutASelectionTheLineOperationsChangeNothing) {
    ERIVA lines("E", 0);
    lines.NUEVOREGISTRO(true, vatType(1, 21), 100, 21, 0);
    // Lines are selected from 1, so 0 means none.
    lines.select(0);
    const std::vector<Array> before = lines.ADATOS();
    lines.PONSEGUNTOTAL(500, vatType(1, 21));
    lines.MENOS();
    lines.REDONDEO(true);
    lines.CAMBIARPULSADO(vl::kNoDedu);
    lines.modifySelected(vatType(3, 4));
    EXPECT_EQ(lines.ADATOS(), before);
}

TEST_F(ErivaTest, RoundingFlagsAndSums) {
    ERIVA lines("E", 0);
    lines.NUEVOREGISTRO(true, vatType(1, 21), 100, 21, 0);
    lines.NUEVOREGISTRO(false, vatType(2, 0), 50, 0, 0);
    lines.select(1);
    lines.REDONDEO(true);
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[0], vl::kIvaTotal), 21.01);
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[0], vl::kReTotal), 0);  // zero stays
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[0], vl::kBase), 100);
    // Takes the cent back, so the sums below work with 21.
    lines.REDONDEO(false);
    lines.select(2);
    lines.REDONDEO(true);  // exempt: nothing moves
    EXPECT_DOUBLE_EQ(num(lines.ADATOS()[1], vl::kIvaTotal), 0);

    lines.select(1);
    lines.CAMBIARPULSADO(vl::kNoDedu);
    EXPECT_EQ(lines.ADATOS()[0][vl::kNoDedu - 1].asString(), "S");
    // The flag takes the line's VAT out of the deductible sum but not out of the full one: 100 +
    // 50 = 150 against 100 + 21 + 50 = 171.
    EXPECT_DOUBLE_EQ(lines.SUMABASESMASIVADEDUCIBLE(), 150);
    EXPECT_DOUBLE_EQ(lines.SUMABASESMASIVA(), 171);
    EXPECT_DOUBLE_EQ(lines.SUMABASES(), 150);
    EXPECT_DOUBLE_EQ(lines.DAMEPRIMERIVA(), 21);
    lines.CAMBIARPULSADO(vl::kNoDedu);
    EXPECT_EQ(lines.ADATOS()[0][vl::kNoDedu - 1].asString(), " ");
    EXPECT_DOUBLE_EQ(lines.SUMABASESMASIVADEDUCIBLE(), 171);
    EXPECT_EQ(lines.listRows()[0][6], "Si");
    EXPECT_EQ(lines.listRows()[1][2], "Exento");
}

TEST_F(ErivaTest, ALineOfTheOtherKindKeepsItsNegativeNumberThroughAnEdit) {
    ERIVA lines("E", 0);
    // The line dialog's row for input-VAT type 4.
    lines.addLine({Value(0), Value("S"), Value(0), Value(4), Value(10), Value("4720000"), Value(10),
                   Value(0), Value(""), Value(0), Value(100), Value("N"), Value("N")},
                  true);
    // The invoice's own lines have type "R". An "S" line is held as "R" too, with its type number
    // negated: 4 becomes -4, and selectedType turns it back into "S" and 4.
    EXPECT_EQ(num(lines.ADATOS()[0], vl::kNumero), -4);
    EXPECT_EQ(lines.ADATOS()[0][vl::kTipo - 1].asString(), "R");
    EXPECT_EQ(lines.selectedType(), (std::pair<std::string, int>{"S", 4}));
    Array edited = lines.ADATOS()[0];
    edited[vl::kNumero - 1] = Value(5);
    lines.modifySelected(edited);
    EXPECT_EQ(num(lines.ADATOS()[0], vl::kNumero), -5);
}

TEST_F(ErivaTest, SavingTwiceWritesTheLinesOnce) {
    ERIVA lines("E", 0);
    lines.NUEVOREGISTRO(true, vatType(1, 21), 100, 21, 0);
    lines.NUEVOREGISTRO(false, vatType(2, 10), 50, 5, 0);
    lines.GRABA(7);
    // The second save has to recognise the two records of the first instead of appending.
    lines.GRABA(7);
    EXPECT_EQ(stored(), (std::vector<std::string>{"R|7|1|100|21", "R|7|2|50|5"}));
    EXPECT_EQ(LEEIVAFACTURA("E", 7, true).size(), 2u);
}

TEST_F(ErivaTest, RewritingKeepsUnchangedRecordsChangesInPlaceAndBlanksRemovedOnes) {
    {
        ERIVA lines("E", 0);
        for (int t = 1; t <= 3; ++t)
            lines.NUEVOREGISTRO(t == 1, vatType(t, 21), 100 * t, 21 * t, 0);
        lines.GRABA(3);
    }
    ERIVA lines("E", 3);
    ASSERT_EQ(lines.ADATOS().size(), 3u);
    lines.select(2);
    lines.MENOS();
    // After the removal, index 1 holds the former third line. Writing its base directly
    // recalculates nothing, so its VAT stays 63 in the record.
    lines.ADATOS()[1][vl::kBase - 1] = Value(350);
    lines.GRABA(3);
    EXPECT_EQ(stored(), (std::vector<std::string>{"R|3|1|100|21", "*|0|0|0|0", "R|3|3|350|63"}));
}

TEST_F(ErivaTest, ARecordReusedByAnotherInvoiceIsNotTakenBack) {
    {
        ERIVA lines("E", 0);
        lines.NUEVOREGISTRO(true, vatType(1, 21), 100, 21, 0);
        lines.GRABA(1);
    }
    ERIVA stale("E", 1);  // read record 1 of invoice 1
    {
        // Another copy removes invoice 1's line and the record is reused for
        // invoice 2.
        ERIVA other("E", 1);
        other.ADATOS({});
        other.GRABA(1);
        ERIVA second("E", 0);
        second.NUEVOREGISTRO(true, vatType(2, 10), 40, 4, 0);
        second.GRABA(2);
    }
    // This copy read record 1 as its own, though it now belongs to invoice 2. Its line must go to
    // another record, or the base of 40 would be overwritten with 100.
    stale.GRABA(1);
    EXPECT_EQ(LEEIVAFACTURA("E", 2, true).size(), 1u);
    EXPECT_EQ(num(LEEIVAFACTURA("E", 2, true).at(0), vl::kBase), 40);
    EXPECT_EQ(LEEIVAFACTURA("E", 1, true).size(), 1u);
}

}  // namespace
}  // namespace vyr::invoicing
