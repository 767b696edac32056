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
    // A negative pendingAmount, the default, means that nothing was paid yet and the whole amount
    // is stored as pending. The number serves as the document's number too, so each due date
    // belongs to a different issued invoice.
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
    // Looks the due date up by number and reads what the table holds now. It leaves the table in
    // order 1 and standing on that record.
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
    // An account made of blanks counts as missing. A complete set of data answers with no message
    // at all, which is why the last check expects false.
    EXPECT_EQ(checkNewRemittance({"X", day(1), " ", 0, {}}),
              "Falta la cuenta asignada a la remesa");
    EXPECT_FALSE(checkNewRemittance({"X", day(1), "431", 0, {}}));
}

// A remittance without due dates can still be saved. It gets a movement with a total of 0 and the
// single account line, also at 0, so later edits have a record to start from.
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
    // The account line is kept at minus the sum of the others, 100 + 50 = 150. In the posted entry
    // the signs turn round: the customer's account gets -150 and the remittance's account 150.
    EXPECT_EQ(r.lines().line(1).IMPORTE, -150);
    const std::uint32_t record = r.save();
    movements().GOTO(record);
    EXPECT_EQ(movements().TOTAL(), 150);
    EXPECT_EQ(movements().SALDONUE(), 0);
    EXPECT_EQ(pending(1), 0);
    EXPECT_EQ(pending(2), 0);
    EXPECT_EQ(entry(r.number()),
              (std::map<std::string, double>{{"4300001", -150}, {"4310000", 150}}));

    // Saved again after an edit, on another date: same movement, tick
    // cleared; its key, automatic text and mark stay as they were.
    movements().GOTO(record);
    movements().ESTADO("P");
    movements().AUTOTEXT(2);
    movements().MARCA("X");
    movements().CLAVE("001");
    ASSERT_TRUE(movements().COMMIT());
    Remittance again(record);
    EXPECT_EQ(again.collectable(1), 100);  // what it collects itself counts
    again.deleteLine(3);
    again.date = day(12);
    again.save();
    movements().GOTO(record);
    EXPECT_EQ(movements().TOTAL(), 100);
    EXPECT_EQ(movements().ESTADO(), " ");
    EXPECT_EQ(movements().FECHA(), day(12));
    EXPECT_EQ(movements().CLAVE(), "001");
    EXPECT_EQ(movements().AUTOTEXT(), 2);
    EXPECT_EQ(movements().MARCA(), "X");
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
    // The remittance with the later date is saved first, so that saving the earlier one would have
    // a following movement to disturb if remittances carried running balances.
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
    // The calls passed in close the tables, run the save, and run the recovery that follows when
    // the company is opened again. The save answers the record number, so anything but 0 counts as
    // done.
    test::expectWholeOrNone(
        company.folder(), [&] { company.registry.CERRAR(); }, [&] { return r.save() != 0; },
        [] { data::RECUPERAGRABACIONES(); }, 6);
}

TEST_F(Remittances, NeverTheSameDueDateTwiceNorMoreThanIsPending) {
    addDueDate(1, 100, 40);
    addDueDate(2, 35, 0);
    Remittance r = fresh();
    // One call carries a repeated number and a due date with nothing pending. Each gets its own
    // message and the good one is still added, for the 40 pending and not for the full 100.
    EXPECT_EQ(r.addDueDates({1, 1, 2}),
              (std::vector<std::string>{runtime::w1252("Ese vencimiento ya está en la remesa."),
                                        "Ese vencimiento no tiene nada pendiente."}));
    ASSERT_EQ(r.lines().NUMPAGOS(), 2);
    EXPECT_EQ(r.lines().line(2).IMPORTE, 40);
    company.ui.clear();
    // A change above what is pending, 41 against 40, is refused with a message and leaves the line
    // alone. Lowering the amount to 30 is allowed, which makes a partial collection.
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

    // Once its amount is set by hand to 70 against a total of 80, the own due date no longer
    // follows. Adding 20 brings the total to 100 and the due date stays at 70, so the difference
    // remains visible to the user.
    r.dueDates().PONIMPORTE(1, 70);
    EXPECT_TRUE(r.dueDatesDiffer());
    r.addDueDates({2});
    EXPECT_EQ(r.dueDates().UNVTO(1).IMPORTE, 70);
    EXPECT_TRUE(r.dueDatesDiffer());
}

TEST_F(Remittances, ADirectLineAndTheEditorsChecks) {
    Remittance r = fresh();
    // A direct line may be negative, such as a charge that lowers the total, but a zero amount is
    // refused.
    EXPECT_FALSE(r.addDirect("6260000", 0));
    EXPECT_TRUE(r.addDirect("6260000", -12.5));
    EXPECT_EQ(r.IMPORTE(), -12.5);
    r.text = "  ";
    ASSERT_TRUE(r.check());
    EXPECT_EQ(r.check()->message, runtime::w1252("Falta la descripción del movimiento"));
    // The text is still blank here, so two things are wrong at once. The error names the date,
    // which shows that the date is checked before the text.
    r.date = {};
    EXPECT_EQ(r.check()->field, Remittance::Error::Date);
}

}  // namespace
}  // namespace vyr::treasury
