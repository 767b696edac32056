/*
 * Checks the cash forecast end to end: a test writes banks and due dates into a scratch company,
 * has gatherForecast build a table from them and compares its amounts and running balances. The
 * rows are read in index order, so the expected lists check the sorting as well as the sums. Data
 * has to be written before the options are built, because the entities offered are read at that
 * moment. Other tests cover the checks on the options, a table that refuses a row, and the removal
 * of the forecast's file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "bank_rows.h"
#include "core/mensespera.h"
#include "data/fbancos.h"
#include "data/fvencimientos.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "treasury/cash_forecast.h"
#include "treasury/treasury_days.h"

namespace vyr::treasury {
namespace {

using vyr::test::day;

class CashForecastTest : public ::testing::Test {
protected:
    data::FBANCOS& banks() { return *f.registry.N<data::FBANCOS>(data::kBancos); }
    data::FVENCIMIENTOS& dueDates() {
        return *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    }
    // Writes one due date with its whole amount still pending; a negative amount is a payment. The
    // assertions return from this helper only, so after a failed append the test that called it
    // carries on without the row.
    void addDueDate(double number, const char* kind, runtime::Date date, double pending,
                    double entity = 0, const std::string& account = "43000001") {
        data::FVENCIMIENTOS& t = dueDates();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.TIPO(kind);
        t.FECHA(date);
        t.IMPORTE(pending);
        t.PENDIENTE(pending);
        t.CUENTA(account);
        t.PENTIDAD(entity);
        ASSERT_TRUE(t.COMMIT());
    }
    // Ticks whatever the pages offer at the time of the call, so a bank added later is not among
    // the entities. The full lists go along with the ticked ones because gathering tells them
    // apart: an entity missing from allEntities is reset to 0, while one merely unticked is
    // skipped and keeps its value.
    ForecastOptions options(int order = 1) {
        ForecastOptions o;
        o.order = order;
        for (const auto& [number, name] : forecastEntities()) o.allEntities.push_back(number);
        o.entities = o.allEntities;
        for (const auto& [number, name] : forecastTypes()) o.allTypes.push_back(number);
        o.types = o.allTypes;
        return o;
    }
    // {IMPORTE, SALDO} of every row in index order.
    static std::vector<std::pair<double, double>> rows(data::JSERVER& t) {
        // The walk leaves the table past its last row, so a caller that goes on to edit a row has
        // to position it again.
        std::vector<std::pair<double, double>> out;
        for (t.GOTOP(); !t.EOF_(); t.SKIP(1))
            out.emplace_back(t.FIELDGET("IMPORTE").asNumber(), t.FIELDGET("SALDO").asNumber());
        return out;
    }
    using Rows = std::vector<std::pair<double, double>>;

    test::AccountingCompany f{8};
};

TEST_F(CashForecastTest, TheRunningBalanceStartsFromTheBanksAndFollowsTheDates) {
    test::addBank(banks(), 1, "CAJA", "570", 600, 400);
    // Entered later date first, so the balances come out right only if the table sorts by date:
    // 600 + 400 = 1000, then 1000 + 200 = 1200 on day 3 and 1200 - 300 = 900 on day 5.
    addDueDate(1, "R", day(5), -300, 1);
    addDueDate(2, "E", day(3), 200, 1);
    auto forecast = gatherForecast(options());
    ASSERT_TRUE(forecast);
    data::JSERVER& t = forecast->table();
    EXPECT_EQ(rows(t), (Rows{{1000, 1000}, {200, 1200}, {-300, 900}}));

    // Leaving the balance out: its row shows 0, the others follow from 0.
    t.GOTOP();
    t.FIELDPUT("INCLUIR", runtime::Value(false));
    t.SKIP(1);
    // Recalculating walks the whole table, yet must return to the row it was called on.
    const std::uint32_t second = t.RECNO();
    PREVISIONRECALCULASALDO(false, t, 1);
    EXPECT_EQ(t.RECNO(), second);
    EXPECT_EQ(rows(t), (Rows{{1000, 0}, {200, 200}, {-300, -100}}));
}

TEST_F(CashForecastTest, ByEntityEachGroupStartsFromItsOwnBalance) {
    test::addBank(banks(), 1, "CAJA", "570", 100);
    test::addBank(banks(), 2, "BANCO", "572", 1000);
    addDueDate(1, "E", day(2), 50, 1);
    addDueDate(2, "R", day(4), -400, 2);
    addDueDate(3, "E", day(1), 10, 0);
    auto forecast = gatherForecast(options(3));
    ASSERT_TRUE(forecast);
    data::JSERVER& t = forecast->table();
    // Due dates without an entity come first, with no bank balance to start from. Entity 1 then
    // runs 100 + 50 = 150, and entity 2 starts afresh: 1000 - 400 = 600.
    EXPECT_EQ(rows(t), (Rows{{10, 10}, {100, 100}, {50, 150}, {1000, 1000}, {-400, 600}}));

    // Unticking the first row of a group does not join it to the previous one.
    t.GOTOP();
    t.SKIP(3);
    t.FIELDPUT("INCLUIR", runtime::Value(false));
    PREVISIONRECALCULASALDO(true, t, 3);
    // With its 1000 left out, entity 2 counts from 0 to -400; had it joined the group before, it
    // would show 150 - 400 = -250.
    EXPECT_EQ(rows(t), (Rows{{10, 10}, {100, 100}, {50, 150}, {1000, 0}, {-400, -400}}));
}

// No bank is added, so the lists hold due dates alone. The 0.0004 falls inside the first period
// and is still dropped as too small.
TEST_F(CashForecastTest, ChoosesByPeriodSourceSignAndTinyAmounts) {
    addDueDate(1, "E", day(1), 100);
    addDueDate(2, "E", day(10), 200);
    addDueDate(3, "R", day(20), -300);
    addDueDate(4, "B", day(25), 400);
    addDueDate(5, "E", runtime::Date(), 500);
    addDueDate(6, "E", day(12), 0.0004);
    const auto amounts = [](ForecastOptions o) {
        std::vector<double> out;
        auto forecast = gatherForecast(o);
        for (const auto& [amount, balance] : rows(forecast->table())) out.push_back(amount);
        return out;
    };
    ForecastOptions o = options();
    o.from = day(10);
    EXPECT_EQ(amounts(o), (std::vector<double>{200, -300, 400}));
    o.from = {};
    o.to = day(10);
    o.undated = true;
    // The undated 500 sorts ahead of the dated rows, and day 10 itself is inside the period, at
    // this end as at the other.
    EXPECT_EQ(amounts(o), (std::vector<double>{500, 100, 200}));
    o = options();
    o.sources = "B";
    EXPECT_EQ(amounts(o), (std::vector<double>{400}));
    o = options();
    o.collections = false;
    // Without collections only the negative amount is left: the 400 of source B goes too, as the
    // sign decides and not the source.
    EXPECT_EQ(amounts(o), (std::vector<double>{-300}));
}

// A due date whose entity or type the pages no longer offer becomes
// undetermined in the table itself, once it passed the period, source, sign
// and account; one the account filter leaves out keeps its value.
TEST_F(CashForecastTest, ADeletedEntityOrTypeBecomesUndeterminedInTheDueDate) {
    test::addBank(banks(), 1, "CAJA", "570");
    addDueDate(1, "E", day(1), 100, 9);  // entity 9 no longer exists
    addDueDate(2, "E", day(2), 200, 1);
    addDueDate(3, "E", day(3), 50, 9, "43000002");  // left out by the accounts
    addDueDate(4, "E", day(4), 70, 1);
    data::FVENCIMIENTOS& t = dueDates();
    t.SETORDER(1);
    ASSERT_TRUE(t.SEEK(runtime::Value(4.0)));
    t.PTIPO(7);  // type 7 does not exist
    ASSERT_TRUE(t.COMMIT());
    ForecastOptions o = options();
    o.entities = {0};
    o.allAccounts = false;
    o.accounts = accounting::AccountFilter({{'+', "43000001"}});
    auto forecast = gatherForecast(o);
    EXPECT_EQ(rows(forecast->table()), (Rows{{100, 100}}));
    const auto field = [&t](double number, const char* name) {
        // Sets the order on each call, so that the search by number does not depend on the order
        // the gathering left.
        t.SETORDER(1);
        EXPECT_TRUE(t.SEEK(runtime::Value(number)));
        return t.FIELDGET(name).asNumber();
    };
    EXPECT_EQ(field(1, "PENTIDAD"), 0);
    EXPECT_EQ(field(2, "PENTIDAD"), 1);
    EXPECT_EQ(field(3, "PENTIDAD"), 9) << "the accounts left it out first";
    EXPECT_EQ(field(4, "PTIPO"), 7) << "its entity 1 is not ticked: the type is not reached";
    o.entities = {0, 1};
    forecast = gatherForecast(o);
    // With entity 1 ticked the row gets as far as the type check, and the unknown type 7 becomes
    // 0.
    EXPECT_EQ(field(4, "PTIPO"), 0);
}

TEST_F(CashForecastTest, TheChecksOfTheOptions) {
    ForecastOptions o = options();
    o.from = day(10);
    o.to = day(9);
    EXPECT_EQ(checkForecast(o)->message, "Las fechas han de ser seguidas");
    o.to = day(10);
    // A period of a single day is valid; only an end before the start is refused.
    EXPECT_FALSE(checkForecast(o));
    o.sources.clear();
    EXPECT_EQ(checkForecast(o)->message, "No se han elegido datos para imprimir");
    o.sources = "R";
    o.collections = o.payments = false;
    EXPECT_EQ(checkForecast(o)->message, "Es necesario indicar o cobros o pagos");
    o.payments = true;
    o.entities.clear();
    ASSERT_TRUE(checkForecast(o));
    EXPECT_TRUE(checkForecast(o)->entitiesPage);
}

// A row the forecast's table refuses is told, and the wait box closes with
// the gathering, at a bank's balance as at a due date.
TEST_F(CashForecastTest, ARefusedRowIsToldAndClosesTheWaitBox) {
    test::addBank(banks(), 1, "CAJA", "570", 100);
    test::addBank(banks(), 2, "BANCO", "572", 50);
    addDueDate(1, "E", day(3), 200, 1);
    using What = test::ScriptedUserInterface::What;
    const struct {
        const char* refused;
        int rowsTaken;
    } cases[] = {{"the second bank", 1}, {"the due date", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        f.ui.clear();
        // The table turns read-only once it holds the rows given.
        int taken = 0;
        const dbf::DBSERVER::ChangeObserver previous = dbf::DBSERVER::changeObserver();
        dbf::DBSERVER::changeObserver() = [&](dbf::DBSERVER& table, dbf::DBSERVER::Change change) {
            auto* forecastTable = dynamic_cast<data::JSERVER*>(&table);
            if (forecastTable && change == dbf::DBSERVER::Change::Appended &&
                ++taken == c.rowsTaken)
                forecastTable->SOLOLECTURA(true);
        };
        const bool gathered = gatherForecast(options()) != nullptr;
        // Put back before the assertions: a failed ASSERT leaves the test at once, and the
        // observer would go on referring to locals that no longer exist.
        dbf::DBSERVER::changeObserver() = previous;
        EXPECT_FALSE(gathered);
        ASSERT_EQ(f.ui.texts(What::Message).size(), 1u);
        EXPECT_NE(f.ui.texts(What::Message)[0].find("No se ha podido escribir"), std::string::npos);
        EXPECT_EQ(core::MENSESPERA_ACTUAL(), nullptr);
        ASSERT_FALSE(f.ui.events().empty());
        EXPECT_EQ(f.ui.events().back().what, What::WaitClose) << "the box closed last";
    }
}

TEST_F(CashForecastTest, TheTableGoesWithTheForecast) {
    std::filesystem::path file;
    {
        CashForecast forecast(2);
        file = forecast.table().FILESPEC();
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace vyr::treasury
