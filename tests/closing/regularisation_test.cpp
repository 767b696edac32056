/*
 * Tests REGULINGRESOSGASTOS, which cancels a period's income and expense balances against the
 * profit and loss account and records the result as an extra movement posted to the journal. The
 * tests fill a journal, run the function for a closing date, then compare the movement's header,
 * its lines and the rows posted from it. Company, settings and scripted answers reach the function
 * without being passed, so the company built last is the one it works on. Tests that loop over
 * cases therefore build a company per round beside the fixture's own.
 */
#include "closing/regularisation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "closing_company.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::closing {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;
using Rows = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so movements and messages in f never come from
// another test.
class Regularisation : public ::testing::Test {
protected:
    test::ClosingCompany f;
};

// The lines of the movement: "CUENTA|DH|IMPORTE".
Rows linesOf(test::ClosingCompany& company) {
    // The movement's number and the help text are left out, so expected lists hold whatever number
    // a run was given: 1|1|7000000||D|150 becomes 7000000|D|150.
    Rows lines;
    for (const std::string& row : company.extraLines()) {
        // NUMERO|EXTRA|CUENTA|AYUDA|DH|IMPORTE
        std::vector<std::string> fields;
        std::size_t start = 0;
        // Empty fields are kept as empty strings, so the later ones do not shift. The last field
        // has no bar after it and is added once the loop ends.
        for (std::size_t bar; (bar = row.find('|', start)) != std::string::npos; start = bar + 1)
            fields.push_back(row.substr(start, bar - start));
        fields.push_back(row.substr(start));
        // Relies on the six-field layout above; a row with fewer fields would be indexed past its
        // end.
        lines.push_back(fields[2] + "|" + fields[4] + "|" + fields[5]);
    }
    return lines;
}

TEST_F(Regularisation, CancelsIncomeAndExpensesIntoProfitAndLoss) {
    struct Case {
        double expenses, income;
        Rows lines;
    };
    // Income is cancelled on D, expenses on H, and 1290000 takes the difference: 150 - 100 = 50 on
    // H for a profit, the same 50 on D for a loss. D lines come before H lines, each side in
    // account order. The third case checks cents: 100.35 - 100.10 must read as 0.25.
    const Case cases[] = {
        {100, 150, {"7000000|D|150", "1290000|H|50", "6000000|H|100"}},
        {150, 100, {"1290000|D|50", "7000000|D|100", "6000000|H|150"}},
        {100.10, 100.35, {"7000000|D|100.35", "1290000|H|0.25", "6000000|H|100.1"}},
    };
    for (const Case& c : cases) {
        test::ClosingCompany company;
        // Positive amounts are debits and negative ones credits; each entry sums to zero.
        company.addEntry(ymd(2024, 2, 1), 1, 1,
                         {{"6000000", c.expenses}, {"5720001", -c.expenses}});
        company.addEntry(ymd(2024, 3, 1), 2, 2, {{"5720001", c.income}, {"7000000", -c.income}});
        ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
        EXPECT_EQ(linesOf(company), c.lines) << c.expenses << " " << c.income;
        EXPECT_EQ(company.extras(), (Rows{"1|1|0|2024-12-31|R|REGUL. DE INGRESOS Y GASTOS"}));
        for (const std::string& row : company.postedRows(1)) EXPECT_EQ(row[0], 'R');
        // The count also keeps the loop above from passing on an empty list.
        EXPECT_EQ(company.postedRows(1).size(), c.lines.size());
    }
}

TEST_F(Regularisation, CountsOnlyTheRowsOfThePeriodOutsideClosingEntries) {
    // Only the 100 of 1 February counts. The 40 falls before the period and the 70 after the
    // closing date, while the entries marked R and Z are left out although they are dated inside
    // it. Counting R would give 100 - 100 = 0 and leave nothing to cancel; counting Z would bring
    // in 7000000.
    f.addEntry(ymd(2023, 6, 1), 1, 1, {{"6000000", 40}, {"5720001", -40}});
    f.addEntry(ymd(2024, 1, 1), 2, 2, {{"5720001", 500}, {"1000000", -500}}, 'A');
    f.addEntry(ymd(2024, 2, 1), 3, 3, {{"6000000", 100}, {"5720001", -100}});
    f.addEntry(ymd(2024, 6, 30), 4, 4, {{"1290000", 100}, {"6000000", -100}}, 'R');
    f.addEntry(ymd(2024, 7, 1), 5, 5, {{"7000000", 30}, {"6000000", -30}}, 'Z');
    f.addEntry(ymd(2025, 1, 5), 6, 6, {{"6000000", 70}, {"5720001", -70}});
    // The period of the date starts with the opening of 1 January 2024.
    ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    EXPECT_EQ(linesOf(f), (Rows{"1290000|D|100", "6000000|H|100"}));
}

// The walk leaves the journal in its date order and the chart positioned:
// the run ends with every table of the company closed.
TEST_F(Regularisation, EndsWithTheCompanysTablesClosed) {
    f.addEntry(ymd(2024, 2, 1), 1, 1, {{"6000000", 100}, {"5720001", -100}});
    ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    for (const int table : {data::kDiario, data::kCuentas, data::kExtras})
        EXPECT_FALSE(f.registry.SIABIERTO(table)) << table;
}

TEST_F(Regularisation, TheAccountPatternsComeFromTheSettings) {
    struct Case {
        std::string expenses;
        Rows lines;
    };
    // A comma separates patterns, and each matches the start of an account: 60 and 62 take 10 + 20
    // + 40 = 70. A question mark stands for any one digit, so 6?1 takes 6210000 but not 6000000,
    // whose third digit is 0. 6400000 matches neither setting.
    const Case cases[] = {
        {"60,62", {"1290000|D|70", "6000000|H|10", "6210000|H|20", "6290000|H|40"}},
        {"6?1", {"1290000|D|20", "6210000|H|20"}},
    };
    for (const Case& c : cases) {
        test::ClosingCompany company;
        settings::companySettings().GGASTOS = c.expenses;
        company.addEntry(ymd(2024, 2, 1), 1, 1,
                         {{"6000000", 10},
                          {"6210000", 20},
                          {"6290000", 40},
                          {"6400000", 80},
                          {"5720001", -150}});
        ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
        EXPECT_EQ(linesOf(company), c.lines) << c.expenses;
    }
}

// The message names the journal entry the movement was posted to, the
// number the journal and its prints show, not the movement's own number 1.
TEST_F(Regularisation, SaysWhichJournalEntryItWrote) {
    // The journal's entries are 188 and 189, so the next is 190, well away from movement number 1;
    // mixing the two up cannot go unnoticed.
    f.addEntry(ymd(2024, 2, 1), 188, 1, {{"6000000", 100}, {"5720001", -100}});
    f.addEntry(ymd(2024, 3, 1), 189, 2, {{"5720001", 150}, {"7000000", -150}});
    ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    EXPECT_EQ(f.extras(), (Rows{"1|1|0|2024-12-31|R|REGUL. DE INGRESOS Y GASTOS"}));
    // A set folds the movement's rows into their distinct entry numbers, so rows spread over two
    // entries would show up as two members.
    std::set<double> entries;
    for (const test::JournalRow& row : f.readJournal())
        if (!row.deleted && row.tipo == "X" && row.numero == 1) entries.insert(row.asiento);
    EXPECT_EQ(entries, std::set<double>{190});
    EXPECT_EQ(f.ui.texts(What::Message),
              (Rows{runtime::w1252("Creado el asiento REGUL. DE INGRESOS Y GASTOS nº 190 del "
                                   "31/12/2024 con 3 apuntes\r\n")}));
}

TEST_F(Regularisation, APeriodWithoutIncomeOrExpensesStillWritesTheEntry) {
    f.addEntry(ymd(2024, 2, 1), 1, 1, {{"5720001", 10}, {"1000000", -10}});
    // Having nothing to cancel still counts as success. The header is written without lines, not
    // even one for 1290000, as the difference is 0.
    ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    EXPECT_EQ(f.extras(), (Rows{"1|1|0|2024-12-31|R|REGUL. DE INGRESOS Y GASTOS"}));
    EXPECT_TRUE(f.extraLines().empty());
}

TEST_F(Regularisation, AMissingProfitAndLossAccountWritesNothing) {
    settings::companySettings().PYG = "1299999";
    f.addEntry(ymd(2024, 2, 1), 1, 1, {{"6000000", 10}, {"5720001", -10}});
    // The account is checked before anything is written, so a refusal leaves no header behind.
    EXPECT_FALSE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    EXPECT_EQ(f.ui.texts(What::Message),
              (Rows{runtime::w1252("No existe la cuenta de Pérdidas y Ganancias 1299999\r\n"
                                   "Se indica en \"Otros\", \"Parámetros de empresa\", "
                                   "página \"Cuentas\", y ha de existir en el plan de "
                                   "cuentas")}));
    EXPECT_TRUE(f.extras().empty());
    // The early return must also take down the wait notice, or it would stay up after the message.
    EXPECT_FALSE(f.ui.waitIsOpen());

    // An empty setting is named with the place where it is set.
    f.ui.clear();
    // The setting is read anew on each run, so clearing it here affects the second call.
    settings::companySettings().PYG.clear();
    EXPECT_FALSE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    const Rows told = f.ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(runtime::w1252("Parámetros > Cuentas > Cta. Pérdidas y Ganancias")),
              std::string::npos)
        << told[0];
    EXPECT_TRUE(f.extras().empty());
}

// Keeping the earlier regularisation writes no second one beside it: the
// income and expenses would be cancelled twice.
TEST_F(Regularisation, KeepingTheEarlierOneWritesNothingAndSaysSo) {
    f.addEntry(ymd(2024, 2, 1), 1, 1, {{"6000000", 10}, {"5720001", -10}});
    ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    const Rows before = f.extras();
    const Rows posted = f.postedRows(1);
    f.ui.clear();
    // The answer is scripted only now because the first run had no earlier regularisation to ask
    // about.
    f.ui.answerNo();
    EXPECT_FALSE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    const Rows told = f.ui.texts(What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("no se ha grabado nada"), std::string::npos) << told[0];
    EXPECT_EQ(f.extras(), before);
    EXPECT_EQ(f.postedRows(1), posted);
    // A second movement would have been number 2, so this would catch rows posted beside the kept
    // ones.
    EXPECT_TRUE(f.postedRows(2).empty());
}

TEST_F(Regularisation, RunningItAgainReplacesTheEarlierOneWhenAsked) {
    f.addEntry(ymd(2024, 2, 1), 1, 1, {{"6000000", 10}, {"5720001", -10}});
    ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    f.ui.answerYes();
    ASSERT_TRUE(REGULINGRESOSGASTOS({}, ymd(2024, 12, 31)));
    // The replaced header stays as a deleted row, marked with an asterisk and blanked. The new
    // movement takes number 2; number 1 is not given out again.
    EXPECT_EQ(f.extras(), (Rows{"*0|0||None||", "2|1|0|2024-12-31|R|REGUL. DE INGRESOS Y GASTOS"}));
    // The same balances were gathered: the earlier regularisation did not count.
    EXPECT_EQ(linesOf(f), (Rows{"||0", "||0", "1290000|D|10", "6000000|H|10"}));
    EXPECT_TRUE(f.postedRows(1).empty());
    // Posted amounts are signed: 10 is the D line on 1290000 and -10 the H line on 6000000, which
    // sum to zero.
    EXPECT_EQ(f.postedRows(2), (Rows{"R|1290000|10", "R|6000000|-10"}));
}

}  // namespace
}  // namespace vyr::closing
