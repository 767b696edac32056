/*
 * Runs the special print filter on receipt dates with scripted answers: it builds a predicate for
 * each choice and applies it to the whole customers table. The choice and its dates are queued
 * before build(), because build() is what asks for them. A cancelled question gives no predicate.
 */
#include "parties/windows/party_filters.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "accounting_company.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "parties/clrecibos.h"
#include "printing/special_filters.h"
#include "support/dates.h"

namespace vyr::parties {
namespace {

using runtime::Date;

using vyr::test::ymd;

// Customers 1 to 4: a schedule open since January, one from March to June,
// none, and one from mid July; each way of the filter keeps its own.
TEST(PartyFilters, CustomersByTheDatesOfTheirReceipts) {
    test::AccountingCompany company(7);
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(customers.APPEND());
        customers.NUMERO(n);
    }
    EXPECT_TRUE(CLRECIBOS("C", 1).GRABAR(1, ymd(2024, 1, 1), {}));
    EXPECT_TRUE(CLRECIBOS("C", 2).GRABAR(2, ymd(2024, 3, 1), ymd(2024, 6, 30)));
    EXPECT_TRUE(CLRECIBOS("C", 4).GRABAR(4, ymd(2024, 7, 15), {}));
    installPartyFilters();
    const std::vector<printing::SpecialFilter> filters = printing::specialFilters(2);
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].caption, "Por fechas de los recibos...");
    EXPECT_EQ(printing::specialFilters(13).size(), 1u);
    EXPECT_TRUE(printing::specialFilters(data::kCuentas).empty());

    struct Case {
        int choice;
        std::vector<Date> dates;
        std::vector<double> kept;
    };
    // With choice 0 on 1 May 2024, customers 1 and 2 pass and customer 4, starting on 15 July,
    // does not. Choice 3 keeps nobody: customer 2 ends on 30 June, after the 31 May limit, and an
    // open schedule has no end to fall in the range.
    const Case cases[] = {
        {0, {ymd(2024, 5, 1)}, {1, 2}},                     // active on a date
        {1, {ymd(2024, 12, 31)}, {2}},                      // ended by a date
        {2, {ymd(2024, 2, 1), ymd(2024, 12, 31)}, {2, 4}},  // started within
        {3, {ymd(2024, 1, 1), ymd(2024, 5, 31)}, {}},       // ended within
        {4, {}, {3}},                                       // no start date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        company.ui.answerChoice(c.choice);
        for (Date d : c.dates) company.ui.answerDate(d);
        const std::optional<printing::RecordPredicate> passes = filters[0].build();
        ASSERT_TRUE(passes);
        std::vector<double> kept;
        // The predicate judges the record the table stands on, so the walk moves the table itself.
        // Numbers arrive in append order, which the vector comparison relies on.
        for (customers.GOTOP(); !customers.EOF_(); customers.SKIP(1))
            if ((*passes)(customers)) kept.push_back(customers.NUMERO());
        EXPECT_EQ(kept, c.kept);
    }
    company.ui.answerChoice(std::nullopt);
    EXPECT_FALSE(filters[0].build());
    // Here the choice is answered and only its date is cancelled.
    company.ui.answerChoice(0).answerDate(std::nullopt);
    EXPECT_FALSE(filters[0].build());
    // The filters are reached through free functions, not through company, so an empty list is
    // installed in their place at the end.
    printing::installSpecialFilters("recibos", {});
}

}  // namespace
}  // namespace vyr::parties
