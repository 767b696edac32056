#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "data/fdiario.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/killed_saves.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/remittances.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"

namespace vyr::treasury {
namespace {

using vyr::test::day;

class Remittances : public ::testing::Test {
protected:
    Remittances() {
        installTreasury();
        settings::companySettings().PTEAPLIC = "5550000";
    }
    ~Remittances() override {
        accounting::postingServices() = {};
        bankSettlementServices() = {};
    }
    data::FMOVBANCOS& movements() {
        return *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    }
    data::FVENCIMIENTOS& dueDates() {
        return *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    }
    void addDueDate(double number, double amount, double pendingAmount = -1) {
        ASSERT_TRUE(dueDates().APPEND());
        dueDates().NUMERO(number);
        dueDates().TIPO("E");
        dueDates().TPNUMERO(number);
        dueDates().FECHA(day(1));
        dueDates().IMPORTE(amount);
        dueDates().PENDIENTE(pendingAmount < 0 ? amount : pendingAmount);
        dueDates().CUENTA("4300001");
        ASSERT_TRUE(dueDates().COMMIT());
    }
    double pending(double number) {
        dueDates().SETORDER(1);
        EXPECT_TRUE(dueDates().SEEK(runtime::Value(number)));
        return dueDates().PENDIENTE();
    }
    Remittance fresh(runtime::Date dueDate = {}) {
        Remittance r;
        r.start({"REMESA MARZO", day(10), "4310000", 0, dueDate});
        return r;
    }
    std::map<std::string, double> entry(double number) {
        return company.entryByAccount("B", number);
    }

    test::AccountingCompany company{7};
};

TEST_F(Remittances, TheQuickDialogNeedsADateAndAnAccount) {
    EXPECT_EQ(checkNewRemittance({"X", {}, "431", 0, {}}), "Falta la fecha");
    EXPECT_EQ(checkNewRemittance({"X", day(1), " ", 0, {}}),
              "Falta la cuenta asignada a la remesa");
    EXPECT_FALSE(checkNewRemittance({"X", day(1), "431", 0, {}}));
}

// A new remittance proposes today while today is in the company's books;
// otherwise the nearest day of them, so that the date it proposes can be
// posted.
TEST(NewRemittanceDate, TodayOrTheNearestDayOfTheCompanysYears) {
    const auto d = [](int y, int m, int dd) { return runtime::Date::fromYmd(y, m, dd); };
    const runtime::Date none;
    struct Case {
        const char* name;
        runtime::Date today;
        std::vector<settings::PeriodoContable> periods;
        runtime::Date first, last;
        runtime::Date proposed;
    };
    // The sample's books: a quarter posted from 2 January.
    const std::vector<settings::PeriodoContable> year2025{{d(2025, 1, 2), d(2025, 3, 27)}};
    const std::vector<settings::PeriodoContable> fromMarch{{d(2024, 3, 5), d(2024, 12, 31)}};
    const std::vector<settings::PeriodoContable> twoYears{{d(2024, 1, 1), d(2024, 12, 31)},
                                                          {d(2025, 1, 1), d(2025, 3, 15)}};
    // A period without an opening entry that runs over into the next year.
    const std::vector<settings::PeriodoContable> overlong{{d(2024, 1, 1), d(2025, 5, 31)}};
    const std::vector<settings::PeriodoContable> noPeriods;
    const Case cases[] = {
        {"today in the books' year", d(2025, 8, 10), year2025, none, none, d(2025, 8, 10)},
        {"today before the first day posted", d(2025, 1, 1), year2025, none, none, d(2025, 1, 1)},
        {"after the books: the end of their year", d(2026, 12, 29), year2025, none, none,
         d(2025, 12, 31)},
        {"before the books: the start of their year", d(2023, 5, 2), fromMarch, none, none,
         d(2024, 1, 1)},
        {"an earlier year of the books", d(2024, 7, 1), twoYears, none, none, d(2024, 7, 1)},
        {"a period longer than a year", d(2026, 2, 1), overlong, none, none, d(2025, 12, 31)},
        {"the control dates narrow the year", d(2025, 8, 10), year2025, d(2025, 1, 1),
         d(2025, 3, 31), d(2025, 3, 31)},
        {"control dates of another year win", d(2026, 12, 29), year2025, d(2020, 1, 1),
         d(2020, 12, 31), d(2020, 12, 31)},
        {"without periods, only the control dates", d(2026, 12, 29), noPeriods, d(2026, 1, 1), none,
         d(2026, 12, 29)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proposedRemittanceDate(c.today, c.periods, c.first, c.last).dtos(),
                  c.proposed.dtos())
            << c.name;
}

TEST_F(Remittances, OnlyTheAccountLine) {
    Remittance r = fresh();
    const std::uint32_t record = r.save();
    movements().GOTO(record);
    EXPECT_EQ(movements().BANCO(), kRemittanceEntity);
    EXPECT_EQ(movements().CLAVE(), "ZZZ");
    EXPECT_EQ(movements().TOTAL(), 0);
    ASSERT_EQ(r.lines().NUMPAGOS(), 1);
    EXPECT_EQ(r.lines().line(1).IMPORTE, 0);
    EXPECT_EQ(r.lines().line(1).DIRSUBCTA, "4310000");
}

TEST_F(Remittances, TwoDueDatesPostAgainstTheRemittanceAccount) {
    addDueDate(1, 100);
    addDueDate(2, 50);
    Remittance r = fresh();
    EXPECT_TRUE(r.addDueDates({1, 2}).empty());
    EXPECT_EQ(r.IMPORTE(), 150);
    EXPECT_EQ(r.lines().line(1).IMPORTE, -150);
    const std::uint32_t record = r.save();
    movements().GOTO(record);
    EXPECT_EQ(movements().TOTAL(), 150);
    EXPECT_EQ(movements().SALDONUE(), 0);
    EXPECT_EQ(pending(1), 0);
    EXPECT_EQ(pending(2), 0);
    EXPECT_EQ(entry(r.number()),
              (std::map<std::string, double>{{"4300001", -150}, {"4310000", 150}}));

    // Saved again after an edit: same movement, tick cleared.
    movements().GOTO(record);
    movements().ESTADO("P");
    ASSERT_TRUE(movements().COMMIT());
    Remittance again(record);
    EXPECT_EQ(again.collectable(1), 100);  // what it collects itself counts
    again.deleteLine(3);
    again.save();
    movements().GOTO(record);
    EXPECT_EQ(movements().TOTAL(), 100);
    EXPECT_EQ(movements().ESTADO(), " ");
    EXPECT_EQ(pending(2), 50);

    // Deleted: the due date is pending again.
    EXPECT_TRUE(BORRA1REGISTROMB(again.number(), false, false));
    EXPECT_EQ(pending(1), 100);
}

// Remittances take part in no balance: saving an earlier one leaves the
// later ones' SALDONUE at 0.
TEST_F(Remittances, SavingOneRemittanceLeavesTheOthersBalancesAlone) {
    addDueDate(1, 100);
    addDueDate(2, 50);
    Remittance later;
    later.start({"REMESA ABRIL", day(20), "4310000", 0, {}});
    EXPECT_TRUE(later.addDueDates({2}).empty());
    const std::uint32_t laterRecord = later.save();
    ASSERT_NE(laterRecord, 0u);
    Remittance earlier = fresh();
    EXPECT_TRUE(earlier.addDueDates({1}).empty());
    ASSERT_NE(earlier.save(), 0u);
    movements().GOTO(laterRecord);
    EXPECT_EQ(movements().TOTAL(), 50);
    EXPECT_EQ(movements().SALDONUE(), 0);
}

// A save killed before each of its disk writes in turn, then the company
// opened again: the remittance whole (movement, lines, due dates collected,
// entry) or none of it, every entry balanced, no blank record.
TEST_F(Remittances, ASaveKilledAtAnyWriteIsWholeOrNone) {
    addDueDate(1, 100);
    addDueDate(2, 50);
    Remittance r = fresh();
    ASSERT_TRUE(r.addDueDates({1, 2}).empty());
    test::expectWholeOrNone(
        company.folder(), [&] { company.registry.CERRAR(); }, [&] { return r.save() != 0; },
        [] { data::RECUPERAGRABACIONES(); }, 6);
}

TEST_F(Remittances, NeverTheSameDueDateTwiceNorMoreThanIsPending) {
    addDueDate(1, 100, 40);
    addDueDate(2, 35, 0);
    Remittance r = fresh();
    EXPECT_EQ(r.addDueDates({1, 1, 2}),
              (std::vector<std::string>{runtime::w1252("Ese vencimiento ya está en la remesa."),
                                        "Ese vencimiento no tiene nada pendiente."}));
    ASSERT_EQ(r.lines().NUMPAGOS(), 2);
    EXPECT_EQ(r.lines().line(2).IMPORTE, 40);
    company.ui.clear();
    EXPECT_FALSE(r.changeAmount(2, 41));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_TRUE(r.changeAmount(2, 30));
    EXPECT_FALSE(r.changeAmount(2, 0));  // a zero amount changes nothing
    EXPECT_EQ(r.IMPORTE(), 30);
}

TEST_F(Remittances, TheOwnDueDateFollowsTheTotalWhileItMatches) {
    addDueDate(1, 80);
    addDueDate(2, 20);
    Remittance r = fresh(day(30));
    ASSERT_EQ(r.dueDates().NUMVENCIMIENTOS(), 1);
    r.addDueDates({1});
    EXPECT_EQ(r.dueDates().UNVTO(1).IMPORTE, 80);
    EXPECT_FALSE(r.dueDatesDiffer());

    r.dueDates().PONIMPORTE(1, 70);
    EXPECT_TRUE(r.dueDatesDiffer());
    r.addDueDates({2});
    EXPECT_EQ(r.dueDates().UNVTO(1).IMPORTE, 70);
    EXPECT_TRUE(r.dueDatesDiffer());
}

TEST_F(Remittances, ADirectLineAndTheEditorsChecks) {
    Remittance r = fresh();
    EXPECT_FALSE(r.addDirect("6260000", 0));
    EXPECT_TRUE(r.addDirect("6260000", -12.5));
    EXPECT_EQ(r.IMPORTE(), -12.5);
    r.text = "  ";
    ASSERT_TRUE(r.check());
    EXPECT_EQ(r.check()->message, runtime::w1252("Falta la descripción del movimiento"));
    r.date = {};
    EXPECT_EQ(r.check()->field, Remittance::Error::Date);
}

}  // namespace
}  // namespace vyr::treasury
