/*
 * Compares a treasury entity's movements with the journal rows on its account. Each test fills the
 * two sides through movement() and ledger(). check() then works out the running balances, scopes
 * the movement table to one entity by date and passes it to compareWithLedger. CONTROLSALDO is the
 * form that answers the user: true when the sides agree, otherwise a page is written and opened.
 * The movements are appended without balances, so the recomputation has to come before a
 * comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "accounting_company.h"
#include "bank_rows.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "treasury/balance_check.h"
#include "treasury/bank_balances.h"
#include "treasury/bank_movements.h"
#include "treasury/treasury_days.h"

namespace vyr::treasury {
namespace {

using vyr::test::day;

// Entity 1 on account 5720001 with an initial balance of 100; its movements
// are listed in balance order as the movement list shows them.
class BalanceCheckTest : public ::testing::Test {
protected:
    // CARPETABIN is a global, so its value is kept here and put back in the destructor. The final
    // slash matters because file names are joined to it directly, as in CARPETABIN +
    // "errores.htm".
    BalanceCheckTest() : previousBin_(core::CARPETABIN) {
        core::CARPETABIN = company.root.path().string() + "/";
        test::addBank(*company.registry.N<data::FBANCOS>(data::kBancos), 1, "BANCO", "5720001",
                      100);
    }
    void movement(int d, double total) {
        data::FMOVBANCOS& t = movements();
        ASSERT_TRUE(t.APPEND());
        t.BANCO(1);
        t.NUMERO(++number_);
        t.CLAVE("ZZZ");
        t.FECHA(day(d));
        t.TOTAL(total);
        ASSERT_TRUE(t.COMMIT());
    }
    void ledger(int d, double amount, char type = 'M') {
        const int entry = ++entry_;
        company.addRow('B', entry, "5720001", amount, day(d), entry, " ", type);
    }
    data::FMOVBANCOS& movements() {
        return *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    }
    // The scope set here stays on the shared movement table, so a CONTROLSALDO call made after
    // check() sees the same entity 1 list. Both scope ends hold one key, which leaves out the
    // movements of other entities.
    BalanceCheck check() {
        RECALCULASALDOBANCO(BalanceStart::FromFirst, 1);
        data::FMOVBANCOS& t = movements();
        t.SETORDER(data::orders::mov_bancos::kFecha);
        t.ORDERSCOPE(0, runtime::Value(std::string("101")));
        t.ORDERSCOPE(1, runtime::Value(std::string("101")));
        return compareWithLedger(t, treasuryEntity(1));
    }
    static std::vector<std::pair<double, double>> rows(const BalanceCheck& c) {
        std::vector<std::pair<double, double>> out;
        for (const BalanceCheckDay& d : c.differences)
            out.emplace_back(d.difference, d.accumulated);
        return out;
    }
    using Rows = std::vector<std::pair<double, double>>;

    ~BalanceCheckTest() override { core::CARPETABIN = previousBin_; }

    test::AccountingCompany company{7};
    std::string previousBin_;
    double number_ = 0, entry_ = 0;
};

TEST_F(BalanceCheckTest, AgreeingSidesWriteNoReport) {
    ledger(1, 100, 'A');
    movement(2, 50);
    movement(2, -20);  // only the day's last balance counts
    ledger(2, 30);
    ledger(9, 999);  // after the last movement day: never counted
    movement(5, 10.001);
    ledger(5, 10);
    const std::string report = core::CARPETABIN + "errores.htm";
    std::filesystem::remove(report);
    EXPECT_TRUE(check().differences.empty());
    EXPECT_TRUE(CONTROLSALDO(movements(), treasuryEntity(1), "BANCO"));
    EXPECT_FALSE(std::filesystem::exists(report));
}

// The journal is read in its account order and left so, without the filter
// another window had put on it.
TEST_F(BalanceCheckTest, TheJournalIsLeftInAccountOrderWithoutAFilter) {
    ledger(1, 100, 'A');
    movement(2, 50);
    ledger(2, 50);
    data::FDIARIO& journal = company.journal();
    journal.SETORDER(data::orders::diario::kFecha);
    journal.SETFILTER([](dbf::DBSERVER&) { return true; }, "IMPORTE<>0");
    check();
    EXPECT_EQ(journal.INDEXORD(), data::orders::diario::kCuenta);
    EXPECT_TRUE(journal.FILTER().empty());
}

// Day 2 has 200 against 110, a gap of 90. Day 3 has 205 against 115: the gap is unchanged, so that
// day gives no second row.
TEST_F(BalanceCheckTest, AWrongAmountGivesOneRowOnItsDay) {
    ledger(1, 100, 'A');
    movement(2, 100);
    ledger(2, 10);
    movement(3, 5);
    ledger(3, 5);
    EXPECT_EQ(rows(check()), (Rows{{90, 90}}));

    std::vector<std::string> opened;
    const core::DesktopOpener previous =
        core::installDesktopOpener([&opened](const std::string& target) {
            opened.push_back(target);
            return true;
        });
    EXPECT_FALSE(CONTROLSALDO(movements(), treasuryEntity(1), "BANCO"));
    core::installDesktopOpener(previous);
    ASSERT_EQ(opened.size(), 1u);
    std::ifstream in(opened[0]);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(page.find("90,00"), std::string::npos);
    EXPECT_NE(page.find("Errores en BANCO"), std::string::npos);
}

// Day 2 is 110 against 105 and gives {5, 5}. Day 4 is 130 against 125, so nothing new is added and
// no row appears. Day 6 is 140 against 130, 5 more than before, which gives {5, 10}.
TEST_F(BalanceCheckTest, DifferencesAccumulateAndLedgerRowsCountOnTheNextDay) {
    ledger(1, 100, 'A');
    movement(2, 10);
    ledger(2, 5);
    ledger(3, 20);  // between two movement days: counted on day 4
    movement(4, 20);
    movement(6, 10);
    ledger(6, 5);
    ledger(6, 7, 'Z');  // closing rows never count
    const BalanceCheck c = check();
    EXPECT_EQ(rows(c), (Rows{{5, 5}, {5, 10}}));
    ASSERT_GE(c.ledger.size(), 3u);
    EXPECT_EQ(c.ledger[2].date, c.bank[2].date);  // listed under day 4
}

TEST_F(BalanceCheckTest, WithoutAnOpeningEntryTheLedgerStartsAtZero) {
    movement(2, 0);
    EXPECT_EQ(rows(check()), (Rows{{100, 100}}));
}

// The filter accepts every record, so the refusal comes from a filter being set and not from
// movements it hides.
TEST_F(BalanceCheckTest, AFilteredListIsRefused) {
    movements().SETFILTER([](dbf::DBSERVER&) { return true; }, "MARCA='X'");
    EXPECT_FALSE(CONTROLSALDO(movements(), treasuryEntity(1), "BANCO"));
    EXPECT_EQ(
        company.ui.texts(test::ScriptedUserInterface::What::Message),
        std::vector<std::string>{"No puede estar activo un filtro para realizar este control"});
    movements().CLEARFILTER();
}

}  // namespace
}  // namespace vyr::treasury
