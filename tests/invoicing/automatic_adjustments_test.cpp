/*
 * Checks how an adjustment formula becomes an amount, how the configured lines of a party's memo
 * become signed adjustment lines, and how the list groups those lines into entries. Memo text
 * built with configured goes through run to ERLEECTASAUTOM, which works out the amounts and may
 * show the lines in a grid before returning them. Decimals, decimal sign and grid are shared by
 * the whole program, so the tests set them before the call that depends on them and the fixture
 * puts them back.
 */
#include "invoicing/automatic_adjustments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "invoicing/apunteser.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {
namespace {

using runtime::Date;

const std::string kDot = "\xB7";

// A configured line of a party's memo from its fields.
std::string configured(const std::vector<std::string>& fields) {
    std::string line;
    // The separator depends on the text built so far, not on the field. An empty field further on
    // keeps its place ("Credit", "", "C" gives two separators in a row), but the first field must
    // not be empty.
    for (const std::string& f : fields) line += (line.empty() ? "" : kDot) + f;
    return line;
}

class AutomaticAdjustmentsTest : public ::testing::Test {
protected:
    AutomaticAdjustmentsTest()
        : company(7),
          previousDecimals_(settings::companySettings().DECIMALES),
          previousSign_(settings::programSettings().SIGNODECIMAL) {
        settings::companySettings().DECIMALES = 2;
    }
    ~AutomaticAdjustmentsTest() override {
        settings::companySettings().DECIMALES = previousDecimals_;
        settings::programSettings().SIGNODECIMAL = previousSign_;
        // The grid is a global callback, and one test installs a lambda that refers to its own
        // locals, so it must not stay behind for the next test.
        automaticLinesGrid() = nullptr;
    }

    std::vector<AutomaticResult> run(const std::string& memo, const FormulaValues& values = {},
                                     const std::vector<std::string>& extra = {},
                                     const std::string& kind = "E") {
        return ERLEECTASAUTOM(nullptr, kind, memo, values, Date::fromYmd(2025, 1, 1), extra);
    }

    test::AccountingCompany company;

private:
    int previousDecimals_;
    std::string previousSign_;
};

// A formula names the invoice total alone: any other name is no variable.
TEST_F(AutomaticAdjustmentsTest, FormulasReadTheProgramsDecimalSignAndTheTotal) {
    struct Case {
        const char* sign;
        const char* formula;
        double amount;
    };
    // With a comma as decimal sign, a semicolon parts the arguments. The total is 106 in these
    // cases: 106*0.15 is 15.9, and 100-15+21 is 106 as well, so 106*15/106 gives 15.
    const Case cases[] = {
        {".", "round(total*0.15,2)", 15.9},
        {",", "round(Total*0,15;2)", 15.9},
        {",", "ROUND(TOTAL*15/(100-15+21);2)", 15},
        {".", "TOTAL+", 0},                        // does not compile
        {".", "\"abc\"", 0},                       // not a number
        {".", "SALDO*2", 0},                       // an unknown name is no variable
        {".", "TOTAL*PIRPF/(100-PIRPF+PIVA)", 0},  // nor are these
        {".", "round(TOTAL*15/(100-15+21);NDEC)", 0},
        {".", "TOTAL/(15-15)", 0},  // a divisor of 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        settings::programSettings().SIGNODECIMAL = c.sign;
        EXPECT_DOUBLE_EQ(evaluateAdjustmentFormula(c.formula, {106}), c.amount);
    }
    EXPECT_TRUE(company.ui.events().empty());
}

TEST_F(AutomaticAdjustmentsTest, WholeUnitCompaniesTruncateTheFormulasResult) {
    settings::companySettings().DECIMALES = 0;
    // Rounding 12.7 would give 13, so 12 shows that the decimals are cut off.
    EXPECT_EQ(evaluateAdjustmentFormula("12.7", {}), 12);
}

TEST_F(AutomaticAdjustmentsTest, ConfiguredLinesBecomeSignedLinesWithTheirEntryBreaks) {
    // The sixth field is the entry break and the seventh the amount. Of the four configured lines
    // the two with amount 0 give no result, nor does the "Tel" line; the "H" side turns 100 into
    // -100.
    const std::string memo =
        "Tel" + kDot + "912345678\r\n" +
        configured({"I6230000", "Zero always", "", "C", "D", "1", "0"}) + "\r\n" +
        configured({"I6290000", "Credit", "", "C", "H", "0", "100"}) + "\r\n" +
        configured({"I6240000", "Zero with amount", "", "C", "D", "2", "0"}) + "\r\n" +
        configured({"I6250000", "Income side", "", "I", "D", "0", "10"});
    const std::vector<AutomaticResult> lines = run(memo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line.CUENTA, "6290000");
    EXPECT_DOUBLE_EQ(lines[0].line.IMPORTE, -100);
    EXPECT_TRUE(lines[0].newEntry);       // the break of the zero line before it
    EXPECT_TRUE(lines[0].line.IVA);       // counterpart C: inside the VAT base
    EXPECT_FALSE(lines[1].newEntry);      // a "2" break goes with its zero line
    EXPECT_FALSE(lines[1].line.IVA);      // counterpart I: outside
    EXPECT_TRUE(lines[1].line.DECLTERC);  // field 10 missing: declared
}

// The withholding line's formula carries the company's percentage, the
// VAT type's rate and the company's decimals as numbers.
TEST_F(AutomaticAdjustmentsTest, TheWithholdingLineTakesItsShareOfTheTotal) {
    settings::programSettings().SIGNODECIMAL = ",";
    const std::string savedPercent = settings::companySettings().IRPFPORC;
    settings::companySettings().IRPFPORC = "15,00";
    runtime::Array vatType(11, runtime::Value(""));
    vatType[4] = runtime::Value(21.0);
    struct Case {
        double rate;
        int decimals;
        const char* formula;
    } cases[] = {
        {21, 2, "round(Total*15/(100-15+21);2)"},
        {10.5, 0, "round(Total*15/(100-15+10.5);0)"},
    };
    for (const Case& c : cases) {
        vatType[4] = runtime::Value(c.rate);
        settings::companySettings().DECIMALES = c.decimals;
        EXPECT_EQ(withholdingLine("4730000", vatType)[6], c.formula);
    }
    // An empty VAT type counts as a rate of 0; the 0 decimals are still those of the loop's last
    // case.
    EXPECT_EQ(withholdingLine("4730000", {})[6], "round(Total*15/(100-15+0);0)");
    settings::companySettings().DECIMALES = 2;
    vatType[4] = runtime::Value(21.0);
    const std::vector<AutomaticResult> lines = run("", {106}, withholdingLine("4730000", vatType));
    // The fixture does not restore this percentage, and a failing ASSERT leaves the test at once,
    // so it is put back before the first of them.
    settings::companySettings().IRPFPORC = savedPercent;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line.CUENTA, "4730000");
    EXPECT_EQ(lines[0].line.CONTRA, "I");
    EXPECT_DOUBLE_EQ(lines[0].line.IMPORTE, 15);
    EXPECT_FALSE(lines[0].line.IVA);
    EXPECT_TRUE(lines[0].line.DECLTERC);
    EXPECT_TRUE(run("").empty());
}

TEST_F(AutomaticAdjustmentsTest, TheGridSeesTheLinesAndACancelDropsThemAll) {
    // The eighth field decides whether a line may be edited: "N" leaves it open, "S" fixes it. One
    // open line is enough to bring up the grid, which then gets the fixed line as well.
    const std::string memo = configured({"I6290000", "Editable", "", "C", "D", "0", "5", "N"}) +
                             "\r\n" +
                             configured({"I6280000", "Fixed", "", "C", "D", "0", "7", "S"});
    int shown = 0;
    automaticLinesGrid() = [&](platform::WindowHandle, std::string_view kind,
                               std::vector<AutomaticLine>& lines) {
        ++shown;
        EXPECT_EQ(kind, "E");
        EXPECT_EQ(lines.size(), 2u);
        lines[0].IMPORTE = 8;
        // Accepts the first time and cancels the second: the first run returns the edited 8
        // instead of 5, the second returns no lines.
        return shown == 1;
    };
    std::vector<AutomaticResult> lines = run(memo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].line.IMPORTE, 8);
    EXPECT_TRUE(run(memo).empty());
    // Nothing offered for editing: no grid.
    EXPECT_EQ(run(configured({"I6280000", "Fixed", "", "C", "D", "0", "7", "S"})).size(), 1u);
    EXPECT_EQ(shown, 2);
}

TEST_F(AutomaticAdjustmentsTest, TheListShowsEntriesAndItsRowsMapBackToLines) {
    company.addAccount("4730000", "Retenciones");
    APUNTESER lines("E");
    lines.AGREGAR("4730000", 15, "I", false, true, true);
    lines.AGREGAR("6290000", -10, "C", true, false, false);
    lines.AGREGAR("6280000", 5, "C", true, false, false);
    const std::vector<AdjustmentRow> rows = lines.listRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].texts[0], "Principal");
    EXPECT_EQ(rows[0].texts[2], "Retenciones");
    EXPECT_EQ(rows[0].texts[3], "15,00");
    EXPECT_EQ(rows[0].texts[5], "Cuenta de Ingreso");
    EXPECT_EQ(rows[0].texts[6], "No");
    EXPECT_TRUE(rows[1].separator);
    EXPECT_EQ(rows[2].texts[0], "Asiento 2");
    // The sign picks the column: 15 shows in column 3, while -10 shows as 10,00 in column 4.
    EXPECT_EQ(rows[2].texts[4], "10,00");
    EXPECT_EQ(rows[4].texts[0], "Asiento 3");
    EXPECT_EQ(lines.SELECCIONADO(2), (std::pair<int, bool>{2, true}));
    EXPECT_EQ(lines.SELECCIONADO(3), (std::pair<int, bool>{2, false}));
    EXPECT_EQ(lines.SELECCIONADO(6), (std::pair<int, bool>{0, false}));
    EXPECT_EQ(lines.ASIENTOAPUNTE(3), 3);

    // Removing the separator above entry 3 merges it into entry 2.
    lines.MENOS(4);
    EXPECT_EQ(lines.NUMASIENTOS(), 2);
    EXPECT_EQ(lines.listRows()[3].texts[0], "Asiento 2");
    // Removing a line's own row deletes it.
    EXPECT_EQ(lines.MENOS(1), 1);
    EXPECT_EQ(lines.NUMAPUNTES(), 2);
    EXPECT_TRUE(lines.listRows()[0].separator);
}

TEST_F(AutomaticAdjustmentsTest, TheLineDialogKeepsAnInvoiceAtNineEntries) {
    APUNTESER lines("E");
    // The main entry counts too: seven lines with a break each make eight entries, and the eighth
    // line brings them to the limit of nine.
    for (int i = 0; i < 7; ++i) lines.AGREGAR("6290000", 1, "C", true, false, false);
    EXPECT_FALSE(lines.entryLimitReached(false));
    lines.AGREGAR("6290000", 1, "C", true, false, false);
    EXPECT_EQ(lines.NUMASIENTOS(), 9);
    EXPECT_TRUE(lines.entryLimitReached(false));
    EXPECT_FALSE(lines.entryLimitReached(true));
    const AdjustmentLine proposed = lines.newLine();
    EXPECT_EQ(proposed.counterpart, "C");
    EXPECT_FALSE(proposed.outsideVat);
    EXPECT_TRUE(APUNTESER("R").newLine().outsideVat);  // against the expense account
}

}  // namespace
}  // namespace vyr::invoicing
