#include "invoicing/adjustment_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "accounting_company.h"
#include "data/fajustes.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"

namespace vyr::invoicing {
namespace {

using EntryLines = std::vector<accounting::EntryLine>;
using Pairs = std::vector<std::pair<std::string, double>>;

Pairs pairs(const EntryLines& rows) {
    Pairs out;
    for (const accounting::EntryLine& row : rows) out.emplace_back(row.cuenta, row.importe);
    return out;
}

class AdjustmentLinesTest : public ::testing::Test {
protected:
    AdjustmentLinesTest() : company(7) {}

    data::FAJUSTES& table() { return *company.registry.N<data::FAJUSTES>(data::kAjustes); }

    // The records of "Ajustes" in file order as another reader sees them:
    // "kind number account amount against flags", "*" for a deleted one.
    std::vector<std::string> stored() {
        EXPECT_TRUE(table().COMMIT());
        const std::string output = test::readWithDbfread(table().FILESPEC(), R"(
for r in table.records:
    print('%s %d %s %.2f %s %s%s%s' % (r['TIPO'], r['NUMERO'] or 0, r['CUENTA'].strip(),
          r['IMPORTE'] or 0, r['CONTRA'], r['CAMBIOAS'], r['AFECTAIVA'], r['DECLTERC']))
for r in table.deleted:
    print('*')
)");
        std::vector<std::string> lines;
        std::string::size_type start = 0, end;
        while ((end = output.find('\n', start)) != std::string::npos) {
            lines.push_back(output.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    test::AccountingCompany company;
};

TEST_F(AdjustmentLinesTest, LinesAreRewrittenPositionByPositionAndTheRestBlanked) {
    BASEAPUNTESER other("R");
    other.AGREGAR("4751", -15, "P", false, true, false);
    other.GRABA(4);

    BASEAPUNTESER lines("E");
    lines.AGREGAR("473", 15, "C", false, true, false);
    lines.AGREGAR("6690000", 2.5, "I", true, false, true);
    lines.AGREGAR("4300009", -1, "C", false, false, false);
    lines.GRABA(4);
    EXPECT_EQ(stored(),
              (std::vector<std::string>{"R 4 4751000 -15.00 P NSN", "E 4 4730000 15.00 C NSN",
                                        "E 4 6690000 2.50 I SNS", "E 4 4300009 -1.00 C NNN"}));

    // Read back, one line changed and two dropped: the first record keeps
    // the line, the others are blanked and deleted; the other kind's invoice
    // of the same number is left alone.
    BASEAPUNTESER again("E");
    again.LEE(4);
    ASSERT_EQ(again.NUMAPUNTES(), 3);
    EXPECT_EQ(again.lines()[1].account, "6690000");
    EXPECT_TRUE(again.lines()[1].newEntry);
    EXPECT_EQ(again.lines()[1].position, 2);
    BASEAPUNTESER kept("E");
    kept.AGREGAR("4740000", 9, "I", false, false, false);
    kept.GRABA(4);
    EXPECT_EQ(stored(), (std::vector<std::string>{"R 4 4751000 -15.00 P NSN",
                                                  "E 4 4740000 9.00 I NNN", "*", "*"}));

    // Another invoice's lines go to records of their own.
    kept.AGREGAR("4750000", 1, "C", false, false, false);
    kept.GRABA(5);
    BASEAPUNTESER five("E");
    five.LEE(5);
    EXPECT_EQ(five.NUMAPUNTES(), 2);
    again.LEE(4, true);
    EXPECT_EQ(again.NUMAPUNTES(), 1);

    BASEAPUNTESER gone("R");
    EXPECT_TRUE(gone.BORRA(4));
    EXPECT_EQ(gone.NUMAPUNTES(), 0);
    gone.LEE(4);
    EXPECT_EQ(gone.NUMAPUNTES(), 0);
}

TEST_F(AdjustmentLinesTest, ReadingAddsToTheLinesHeldUnlessResetAndExportCopiesWhatWasRead) {
    BASEAPUNTESER four("E");
    four.AGREGAR("473", 15, "C", false, true, false);
    four.AGREGAR("6690000", 2.5, "I", true, false, true);
    four.GRABA(4);
    BASEAPUNTESER six("E");
    six.AGREGAR("4750000", -3, "C", false, false, true);
    six.GRABA(6);

    BASEAPUNTESER lines("E");
    lines.LEE(4);
    lines.LEE(6);
    ASSERT_EQ(lines.NUMAPUNTES(), 3);
    EXPECT_EQ(lines.lines()[2].account, "4750000");

    // The copy goes to a table of the same layout, one record per record read.
    const std::filesystem::path copyFile = company.folder() / "AjuCopia.dbf";
    ASSERT_TRUE(std::filesystem::copy_file(table().FILESPEC(), copyFile));
    {
        data::JSERVER copy(copyFile, false);
        ASSERT_TRUE(copy.ZAP());
        EXPECT_TRUE(lines.EXPORTA(0, copy));
        ASSERT_TRUE(copy.COMMIT());
        copy.CLOSE();
    }
    const std::string copied = test::readWithDbfread(copyFile, R"(
for r in table.records:
    print('%s %d %s %.2f %s%s%s' % (r['TIPO'], r['NUMERO'], r['CUENTA'].strip(), r['IMPORTE'],
          r['CAMBIOAS'], r['AFECTAIVA'], r['DECLTERC']))
)");
    EXPECT_EQ(copied, "E 4 4730000 15.00 NSN\nE 4 6690000 2.50 SNS\nE 6 4750000 -3.00 NNS\n");

    // A reset forgets the lines and the records read before it.
    lines.LEE(6, true);
    EXPECT_EQ(lines.NUMAPUNTES(), 1);
    const std::filesystem::path copyFile2 = company.folder() / "AjuCopia2.dbf";
    ASSERT_TRUE(std::filesystem::copy_file(table().FILESPEC(), copyFile2));
    data::JSERVER second(copyFile2, false);
    ASSERT_TRUE(second.ZAP());
    EXPECT_TRUE(lines.EXPORTA(0, second));
    EXPECT_EQ(second.RECCOUNT(), 1u);
    // Removed records are not copied.
    ASSERT_TRUE(second.ZAP());
    EXPECT_TRUE(lines.BORRA(6));
    EXPECT_TRUE(lines.EXPORTA(0, second));
    EXPECT_EQ(second.RECCOUNT(), 0u);
    second.CLOSE();
}

TEST_F(AdjustmentLinesTest, EachEntryTakesItsLinesOffItsCounterpartRows) {
    BASEAPUNTESER lines("R");
    lines.AGREGAR("4751000", -15, "P", false, true, true);   // withholding: entry 1
    lines.AGREGAR("6230000", 4, "G", false, false, false);   // entry 1
    lines.AGREGAR("4000002", 30, "P", true, false, false);   // opens entry 2
    lines.AGREGAR("5720000", -30, "G", false, false, true);  // entry 2
    lines.AGREGAR("4000003", 7, "P", true, false, false);    // opens entry 3
    EXPECT_EQ(lines.NUMASIENTOS(), 3);

    EntryLines main{{"6000000", 100}, {"4000001", -121}};
    lines.CONTABILIDAD(main, 1);
    EXPECT_EQ(pairs(main),
              (Pairs{{"6000000", 96}, {"4000001", -106}, {"4751000", -15}, {"6230000", 4}}));

    EntryLines second{{"6000000", 0}, {"4000001", 0}};
    lines.CONTABILIDAD(second, 2);
    EXPECT_EQ(pairs(second),
              (Pairs{{"6000000", 30}, {"4000001", -30}, {"4000002", 30}, {"5720000", -30}}));
    EntryLines third{{"6000000", 0}, {"4000001", 0}};
    lines.CONTABILIDAD(third, 3);
    EXPECT_EQ(pairs(third), (Pairs{{"6000000", 0}, {"4000001", -7}, {"4000003", 7}}));
    EntryLines none{{"6000000", 0}, {"4000001", 0}};
    lines.CONTABILIDAD(none, 4);
    EXPECT_EQ(none.size(), 2u);

    EXPECT_DOUBLE_EQ(lines.SUMAAFECTAIVA(), -15);
    EXPECT_DOUBLE_EQ(lines.SUMADECLTERCEROS(), -45);
    EXPECT_DOUBLE_EQ(lines.SUMATIPO("P"), 22);
    EXPECT_DOUBLE_EQ(lines.SUMATIPO("G"), -26);
}

TEST_F(AdjustmentLinesTest, AccountsArePaddedAndALetterOfTheOtherKindSetsNothingOff) {
    BASEAPUNTESER lines("E");
    lines.AGREGAR("473", 15, "G", false, false, false);
    EXPECT_EQ(lines.CUENTA(1), "4730000");
    EXPECT_EQ(lines.CUENTA(2), std::string(7, ' '));
    EXPECT_EQ(lines.CUENTA(0), std::string(7, ' '));
    lines.CAMBIOCUENTA(1, "4731");
    lines.CAMBIOCUENTA(3, "4732000");
    EXPECT_EQ(lines.CUENTA(1), "4731000");
    EXPECT_EQ(lines.kindString(), "CI");
    EntryLines rows{{"4300001", 100}, {"7000000", -100}};
    lines.CONTABILIDAD(rows, 1);
    EXPECT_EQ(pairs(rows), (Pairs{{"4300001", 100}, {"7000000", -100}, {"4731000", 15}}));
}

// The withholding rate of an invoice: the rate the line makes of the base,
// unless a proposed, whole or one-decimal rate gives the same amount; the
// third text brings the hundredths of any other rate to 0 or 5.
TEST_F(AdjustmentLinesTest, WithholdingRateFromItsLine) {
    settings::companySettings().DECIMALES = 2;
    struct Case {
        const char* kind;
        double base, stored, proposed;
        const char* rate;
        double amount;
        const char* tableRate;
    };
    const Case cases[] = {
        {"R", 1000, -150, 0, "15.00", 150, "15,00"},       // whole rate, received sign
        {"E", 1000, 187.40, 0, "18.74", 187.40, "18,75"},  // neither 19 nor 18.7
        {"E", 10, 1.87, 0, "18.70", 1.87, "18,70"},        // 18.7 found by tenths
        {"E", 10, 1.87, 18.74, "18.74", 1.87, "18,74"},    // the proposal gives 1.87 too
        {"E", 10, 1.87, 18.7, "18.70", 1.87, "18,70"},     // a proposal equal to the rate
        {"E", 10, 1.87, 17, "18.70", 1.87, "18,70"},       // a proposal that misses
        {"E", 1000, 188.90, 0, "18.89", 188.90, "18,90"},  // 9 goes up
        {"E", 1000, 181.10, 0, "18.11", 181.10, "18,10"},  // 1 goes down
        {"E", 1000, 181.60, 0, "18.16", 181.60, "18,15"},  // 6 goes down to 5
        {"E", 1000, 199.90, 0, "19.99", 199.90, "20,00"},  // the hundredths carry over
        {"E", 0, 15, 0, "", 0, ""},                        // no base
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.stored));
        BASEAPUNTESER lines(c.kind);
        lines.AGREGAR("6000000", 50, c.kind == std::string("E") ? "I" : "G", false, false, false);
        lines.AGREGAR("4751000", c.stored, c.kind == std::string("E") ? "C" : "P", false, false,
                      false);
        const BASEAPUNTESER::Withholding w = lines.IRPF(c.base, "4751", c.proposed);
        EXPECT_EQ(w.percentage, c.rate);
        EXPECT_NEAR(w.amount, c.amount, 1e-9);
        EXPECT_EQ(w.tableRate, c.tableRate);
    }
}

TEST_F(AdjustmentLinesTest, WithholdingLineByAccountElseByItsTitle) {
    company.addAccount("4730000", "H.P. RETENCIONES Y PAGOS A CUENTA");
    company.addAccount("4751000", "H.P. ACREEDORA I.R.P.F.");
    company.addAccount("4752000", "RETENCIONES IRPF ALQUILERES");
    BASEAPUNTESER lines("E");
    lines.AGREGAR("4730000", 5, "C", false, false, false);
    lines.AGREGAR("4751000", 15, "C", false, false, false);
    lines.AGREGAR("4752000", 19, "C", false, false, false);
    EXPECT_EQ(lines.IRPFBUSCACUENTA("4752"), 3);
    EXPECT_DOUBLE_EQ(lines.IRPFIMPORTE("4752"), 19);
    // No line on the account: the first whose title names the tax.
    EXPECT_EQ(lines.IRPFBUSCACUENTA("4759"), 2);
    EXPECT_EQ(lines.IRPFBUSCACUENTA(""), 2);

    BASEAPUNTESER none("E");
    none.AGREGAR("4730000", 5, "C", false, false, false);
    EXPECT_EQ(none.IRPFBUSCACUENTA("4751"), 0);
    EXPECT_DOUBLE_EQ(none.IRPFIMPORTE("4751"), 0);
    const BASEAPUNTESER::Withholding w = none.IRPF(100, "4751", 15);
    EXPECT_EQ(w.percentage, "");
    EXPECT_EQ(w.tableRate, "");
    EXPECT_DOUBLE_EQ(w.amount, 0);
}

}  // namespace
}  // namespace vyr::invoicing
