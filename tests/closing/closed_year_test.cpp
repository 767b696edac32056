#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounting/closed_years.h"
#include "closing/cierrecontable.h"
#include "closing_company.h"
#include "common/data_guards.h"
#include "treasury/remittances.h"

namespace vyr::closing {
namespace {

using test::ymd;

// A year 2024 closed and reopened in the same section.
class ClosedYear : public ::testing::Test {
protected:
    ClosedYear() {
        f.addEntry(ymd(2024, 1, 1), 1, 1, {{"5720001", 1000}, {"1000000", -1000}}, 'A');
        f.addEntry(ymd(2024, 3, 1), 2, 2, {{"4300001", 1210}, {"7000000", -1210}});
    }
    void close() {
        CIERRECONTABLE engine;
        engine.PONFECHAS(ymd(2024, 1, 1), ymd(2024, 12, 31));
        ASSERT_EQ(engine.ACUMULADATOSDIARIO(), 0.0);
        ASSERT_TRUE(engine.PREGUNTAANTERIORES(true));
        ASSERT_TRUE(engine.ASIENTOCIERRE());
        ASSERT_TRUE(engine.ASIENTOAPERTURAMISMA());
    }
    // Each account's balance in cents over the live journal rows of the
    // dates given (ISO, both included); accounts at zero are left out.
    std::map<std::string, long long> balances(const std::string& from, const std::string& to) {
        std::map<std::string, long long> sums;
        for (const test::JournalRow& row : f.readJournal()) {
            if (row.deleted || row.cuenta.empty() || row.fecha < from || row.fecha > to) continue;
            sums[row.cuenta] += std::llround(row.importe * 100);
        }
        std::erase_if(sums, [](const auto& sum) { return sum.second == 0; });
        return sums;
    }

    test::ClosingCompany f;
};

TEST_F(ClosedYear, AYearIsClosedFromItsClosingBackToItsStart) {
    // Before its closing the year is open.
    EXPECT_EQ(accounting::closingOfYear(ymd(2024, 3, 31)), std::nullopt);
    close();
    const struct {
        runtime::Date date;
        std::optional<runtime::Date> closing;
    } cases[] = {
        {ymd(2024, 1, 1), ymd(2024, 12, 31)},   {ymd(2024, 3, 31), ymd(2024, 12, 31)},
        {ymd(2024, 12, 31), ymd(2024, 12, 31)}, {ymd(2025, 1, 1), std::nullopt},
        {ymd(2025, 6, 30), std::nullopt},       {runtime::Date(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accounting::closingOfYear(c.date), c.closing) << c.date.dtos();
}

// The posting-date check that every writer of entries passes accepts any
// date inside the company's limits, also one of a year already closed: the
// remittance dated 31/03 of the closed year goes on without a question.
TEST_F(ClosedYear, APostingDateOfAClosedYearIsAccepted) {
    close();
    f.ui.clear();
    for (const runtime::Date date : {ymd(2024, 3, 31), ymd(2024, 12, 31), ymd(2025, 2, 1)})
        EXPECT_TRUE(common::CONTROLFECHACONTABLE(date)) << date.dtos();
    const treasury::NewRemittance remittance{"REMESA", ymd(2024, 3, 31), "4310000", 1, {}};
    EXPECT_EQ(treasury::checkNewRemittance(remittance), std::nullopt);
    EXPECT_TRUE(f.ui.events().empty());
}

// An entry posted into the closed year after its closing leaves the year
// short of zero; the closing done again takes it in: the year nets to zero
// and the next year opens with it.
TEST_F(ClosedYear, TheClosingRedoneTakesInWhatWasPostedIntoTheYear) {
    close();
    f.addEntry(ymd(2024, 3, 31), 9, 9, {{"5720001", 605}, {"4300001", -605}});
    EXPECT_EQ(balances("2024-01-01", "2024-12-31"),
              (std::map<std::string, long long>{{"4300001", -60500}, {"5720001", 60500}}));

    f.ui.clear();
    f.ui.answerYes().answerYes();  // the earlier closing and opening go
    close();
    EXPECT_TRUE(balances("2024-01-01", "2024-12-31").empty());
    EXPECT_EQ(
        balances("2025-01-01", "2025-01-01"),
        (std::map<std::string, long long>{
            {"1000000", -100000}, {"4300001", 60500}, {"5720001", 160500}, {"7000000", -121000}}));
}

}  // namespace
}  // namespace vyr::closing
