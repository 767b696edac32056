/*
 * Exercises bank treasury work from saving and deleting single movements to list-wide operations,
 * the editing behind a movement window, payment reports and due-date searches. The base fixture
 * opens a company with its tables; its helpers build a MovementSave, pass it to GRABAMOVBANCO and
 * read back the movement, payment lines, due dates, balances and journal entry. The tables are
 * shared handles with one order, scope, filter and current record, so a helper that seeks also
 * decides where the next call starts. Dialog answers are queued on a scripted user interface
 * before the call that asks for them, and the same interface records what the user was told.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "accounting/entry_template.h"
#include "accounting/posting_services.h"
#include "accounting/references.h"
#include "accounting/related_entity_services.h"
#include "accounting_company.h"
#include "core/clred.h"
#include "core/mensespera.h"
#include "data/fadjuntos.h"
#include "data/fbancos.h"
#include "data/fexapuntes.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/jserver.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "held_record.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"
#include "treasury/bank_balances.h"
#include "treasury/bank_descriptions.h"
#include "treasury/bank_list_operations.h"
#include "treasury/bank_movement_editing.h"
#include "treasury/bank_movements.h"
#include "treasury/bank_settlements.h"
#include "treasury/bank_transfers.h"
#include "treasury/direct_entries.h"
#include "treasury/movement_print_protocol.h"
#include "treasury/payment_lines.h"
#include "treasury/payment_report.h"
#include "treasury/payment_searches.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"

namespace vyr::treasury {
namespace {

using vyr::test::day;

// A company with two banks (1 "CAJA RURAL" on 5720001, 2 "BANCO NORTE" on
// 5720002) and the treasury's operations installed.
class BankMovements : public ::testing::Test {
protected:
    // The pending-application account has to be set before anything is saved: a line with neither
    // a due date nor an account of its own is posted there, and GRABAMOVBANCO refuses such a line
    // while the setting is empty.
    BankMovements() {
        installTreasury();
        settings::companySettings().PTEAPLIC = "5550000";
        addBank(1, "CAJA RURAL", "5720001");
        addBank(2, "BANCO NORTE", "5720002");
    }
    // The posting services, the settlement services and the write probe live outside the fixture,
    // so they would carry over into the next test. The probe is cleared here as well because an
    // exception or a failed assertion can leave a test before its own reset.
    ~BankMovements() override {
        accounting::postingServices() = {};
        bankSettlementServices() = {};
        movementWriteProbe() = nullptr;
    }

    data::FBANCOS& banks() { return *company.registry.N<data::FBANCOS>(data::kBancos); }
    data::FMOVBANCOS& movements() {
        return *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    }
    data::FPAGOS& lines() { return *company.registry.N<data::FPAGOS>(data::kPagos); }
    data::FVENCIMIENTOS& dueDates() {
        return *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    }

    // Appends the entity without a balance. SALDOACT stays blank until a recomputation stores one,
    // which is why a file dump shows "2|None" for an entity that has had no movements.
    void addBank(double number, const std::string& name, const std::string& account) {
        EXPECT_TRUE(banks().APPEND());
        banks().NUMERO(number);
        banks().NOMBRE(name);
        banks().CUENTA(account);
        EXPECT_TRUE(banks().COMMIT());
    }

    // A due date of an issued invoice to be collected on its own account.
    double addDueDate(double number, double amount, const std::string& account = "4300001",
                      const std::string& kind = "E", double document = 1) {
        // The whole amount starts out pending. Collections are entered as positive amounts and
        // payments as negative ones, so a supplier's due date of 300 is added as -300. The table
        // is left standing on the new record, and some tests go on to change its fields directly.
        EXPECT_TRUE(dueDates().APPEND());
        dueDates().NUMERO(number);
        dueDates().TIPO(kind);
        dueDates().TPNUMERO(document);
        dueDates().FECHA(day(1));
        dueDates().IMPORTE(amount);
        dueDates().PENDIENTE(amount);
        dueDates().CUENTA(account);
        EXPECT_TRUE(dueDates().COMMIT());
        return number;
    }

    // Switches the due-date table to order 1 and leaves it on the due date asked for. A test that
    // checks which order or record a search left behind therefore has to look before it calls
    // this.
    double pending(double dueDate) {
        dueDates().SETORDER(1);
        EXPECT_TRUE(dueDates().SEEK(runtime::Value(dueDate)));
        return dueDates().PENDIENTE();
    }

    // Only fills in the structure; nothing is written until GRABAMOVBANCO gets it. With its number
    // left alone it is saved as a new movement. To change a stored one the caller also sets
    // number, oldDate, previousTotal and, where due dates were paid, dueDatesRead.
    MovementSave movement(double bank, runtime::Date date, std::vector<PaymentLine> payLines,
                          const std::string& text = "MOVIMIENTO") {
        MovementSave s;
        s.entity = treasuryEntity(bank);
        s.date = date;
        s.text = text;
        s.lines = std::move(payLines);
        return s;
    }

    // The arguments give the three kinds of line used below: with a due date the line settles it,
    // with an account it goes directly to that account, and with neither it waits on the
    // pending-application account. A positive amount is money collected, a negative one money
    // paid.
    static PaymentLine line(double amount, double dueDate = 0, const std::string& account = {}) {
        PaymentLine l;
        l.IMPORTE = amount;
        l.VTO = dueDate;
        l.DIRSUBCTA = account;
        return l;
    }

    // Answers the new movement's number, or 0 when the save was refused, so a caller that provokes
    // a refusal compares with 0. The single line goes directly to the given account and needs no
    // due date.
    double save(double bank, runtime::Date date, double amount,
                const std::string& account = "6290000") {
        return GRABAMOVBANCO(movement(bank, date, {line(amount, 0, account)}));
    }

    // {TOTAL, SALDONUE} of movement `number`.
    std::pair<double, double> stored(double number) {
        // Besides answering the two amounts, this leaves the movement table in order 1 on that
        // movement. Many callers use it just for that, and then read or change fields such as
        // TEXTO, ESTADO or CLAVE of the record it found.
        movements().SETORDER(1);
        EXPECT_TRUE(movements().SEEK(runtime::Value(number))) << number;
        return {movements().TOTAL(), movements().SALDONUE()};
    }
    // A true answer leaves the table on the movement, so its fields can be read straight
    // afterwards. Like stored(), it changes the table to order 1.
    bool exists(double number) {
        movements().SETORDER(1);
        return movements().SEEK(runtime::Value(number));
    }
    data::FPAGOS& paymentLines() { return *company.registry.N<data::FPAGOS>(data::kPagos); }
    double entityBalance(double bank) {
        banks().SETORDER(1);
        EXPECT_TRUE(banks().SEEK(runtime::Value(bank)));
        return banks().SALDOACT();
    }

    // The journal rows of bank movement `number` by account (head rows
    // left out).
    std::map<std::string, double> entry(double number) {
        return company.entryByAccount("B", number);
    }

    // Seven is the length that account numbers are filled up to: an account given as "629" is
    // posted as "6290000".
    test::AccountingCompany company{7};
};

TEST_F(BankMovements, PaymentLinesReadOneDeletedWrittenBackRecomputeTheirThreeDueDates) {
    addDueDate(1, 100);
    addDueDate(2, 200);
    addDueDate(3, 300);
    LISTAPAGOS written(1);
    written.NUEVO(100, 1, "");
    written.NUEVO(50, 2, "");
    written.NUEVO(300, 3, "");
    EXPECT_TRUE(written.GRABA(1, 7));
    EXPECT_EQ(pending(1), 0);
    EXPECT_EQ(pending(2), 150);
    EXPECT_EQ(pending(3), 0);

    // Given a movement number, the list is read from the table; with the entity alone it starts
    // empty. No movement 7 is stored here, since the list works on the payment lines and due dates
    // by themselves.
    LISTAPAGOS read(1, 7);
    ASSERT_EQ(read.NUMPAGOS(), 3);
    const std::uint32_t first = read.line(1).record, second = read.line(2).record;
    read.BORRA(2);
    EXPECT_TRUE(read.GRABA(1, 7));
    EXPECT_EQ(pending(1), 0);
    EXPECT_EQ(pending(2), 200) << "the deleted line's due date has its amount back";
    EXPECT_EQ(pending(3), 0);

    LISTAPAGOS again(1, 7);
    ASSERT_EQ(again.NUMPAGOS(), 2);
    EXPECT_EQ(again.line(1).record, first);
    EXPECT_EQ(again.line(2).record, second) << "the third line went into the second record";
    EXPECT_EQ(again.line(2).VTO, 3);
}

// The second GRABA writes over the records that the first one took. Were the lines appended again,
// reading movement 4 back would give four lines instead of two.
TEST_F(BankMovements, APaymentListWrittenTwiceIsStoredOnce) {
    LISTAPAGOS list(1);
    list.NUEVO(10, 0, "6290000");
    list.NUEVO(20, 0, "6290001");
    EXPECT_TRUE(list.GRABA(1, 4));
    EXPECT_TRUE(list.GRABA(1, 4));
    EXPECT_EQ(LISTAPAGOS(1, 4).NUMPAGOS(), 2);
}

TEST_F(BankMovements, EntryRowsOfTheLines) {
    EXPECT_TRUE(LISTAPAGOS(1).ASIENTO("5720001").empty());

    LISTAPAGOS cancelling(1);
    cancelling.NUEVO(100, 0, "6290000");
    cancelling.NUEVO(-100, 0, "");
    const auto rows = cancelling.ASIENTO("5720001");
    ASSERT_EQ(rows.size(), 2u) << "no entity row for a zero total";
    EXPECT_EQ(rows[0].cuenta, "6290000");
    EXPECT_EQ(rows[0].importe, -100);
    EXPECT_EQ(rows[1].cuenta, "5550000") << "pending application";
    EXPECT_EQ(rows[1].importe, 100);

    LISTAPAGOS one(1);
    one.NUEVO(-40, 0, "629");
    const auto paid = one.ASIENTO("5720001");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].cuenta, "5720001");
    EXPECT_EQ(paid[0].importe, -40);
    EXPECT_EQ(paid[1].cuenta, "6290000") << "padded to the account digits";
}

// The sign alone decides the column: 0.01 fills the collection text, -0.01 the payment text, and 0
// leaves both empty. The type reads "Directo" in all three cases because the line names an account
// instead of a due date.
TEST_F(BankMovements, LineAmountsShowUnderCollectionOrPayment) {
    struct Case {
        double amount;
        bool collection, payment;
    } cases[] = {{0.01, true, false}, {-0.01, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        LISTAPAGOS list(1);
        list.NUEVO(c.amount, 0, "6290000");
        const PaymentLineTexts t = list.IMPVARIABLES(1);
        EXPECT_EQ(!t.IMPCOBRO.empty(), c.collection) << c.amount;
        EXPECT_EQ(!t.IMPPAGO.empty(), c.payment) << c.amount;
        EXPECT_EQ(t.IMPTIPO, "Directo");
    }
    LISTAPAGOS three(1);
    three.NUEVO(1, 0, "");
    three.NUEVO(2, 0, "");
    three.NUEVO(3, 0, "");
    // A line number past the end takes away the last line. With three lines BORRA(5) removes the
    // one of 3, leaving the amounts 1 and 2 in their places.
    three.BORRA(5);
    ASSERT_EQ(three.NUMPAGOS(), 2);
    EXPECT_EQ(three.line(2).IMPORTE, 2);
    LISTAPAGOS empty(1);
    // With no line to carry the link to another movement, nothing is stored and no line is created
    // for it.
    empty.PONTRASVASE(2, 9);
    EXPECT_EQ(empty.NUMPAGOS(), 0);
}

// The supplier's due date is pending -300 and a line of -300 brings it to 0. The balances run 1000
// and then 1000 - 300 = 700. In the journal the entity's account gets -300 and the supplier's
// account 300, so the entry adds up to zero.
TEST_F(BankMovements, SavingAMovementPaysItsDueDatePostsAndKeepsTheBalance) {
    addDueDate(1, -300, "4000001", "R");
    const double first = save(1, day(2), 1000, "7000000");
    const double paying = GRABAMOVBANCO(movement(1, day(5), {line(-300, 1)}));
    EXPECT_EQ(pending(1), 0);
    EXPECT_EQ(stored(first), std::make_pair(1000.0, 1000.0));
    EXPECT_EQ(stored(paying), std::make_pair(-300.0, 700.0));
    EXPECT_EQ(entityBalance(1), 700);
    const auto rows = entry(paying);
    EXPECT_EQ(rows.at("5720001"), -300);
    EXPECT_EQ(rows.at("4000001"), 300);
    EXPECT_FALSE(data::saveMarkLeft());

    // Changed to 250: the due date gets 50 back and the entry follows.
    MovementSave change = movement(1, day(5), {line(-250, 1)});
    // A change has to say what was stored before it: the old date, the old total and the due dates
    // that the old lines paid. The due date goes from 0 back to -300 + 250 = -50, and the entity's
    // balance becomes 1000 - 250 = 750.
    change.number = paying;
    change.oldDate = day(5);
    change.previousTotal = -300;
    change.dueDatesRead = {1};
    GRABAMOVBANCO(change);
    EXPECT_EQ(pending(1), -50);
    EXPECT_EQ(entry(paying).at("5720001"), -250);
    EXPECT_EQ(entityBalance(1), 750);
}

// The right balances are 100, then 100 - 30 = 70, then 70 + 50 = 120, which is also the entity's
// balance. spoil() overwrites the three stored ones with 12345, so a balance that a run leaves out
// cannot pass for a right one.
TEST_F(BankMovements, BalancesFromADateEqualAFullRecomputation) {
    const double a = save(1, day(3), 100);
    const double b = save(1, day(7), -30);
    const double c = save(1, day(9), 50);
    const double other = save(2, day(2), 999);
    const auto spoil = [&] {
        for (double n : {a, b, c}) {
            movements().SETORDER(1);
            movements().SEEK(runtime::Value(n));
            movements().SALDONUE(12345);
            EXPECT_TRUE(movements().COMMIT());
        }
    };
    const auto expectRight = [&] {
        EXPECT_EQ(stored(a).second, 100);
        EXPECT_EQ(stored(b).second, 70);
        EXPECT_EQ(stored(c).second, 120);
        EXPECT_EQ(entityBalance(1), 120);
    };
    spoil();
    EXPECT_EQ(RECALCULASALDOBANCO(BalanceStart::FromFirst, 1), 3u);
    expectRight();
    EXPECT_EQ(entityBalance(2), 999) << "another entity is not touched";

    // From a date before every movement of entity 1 (the other entity's
    // movement stands there): the same as from the first.
    spoil();
    stored(other);
    EXPECT_EQ(RECALCULASALDOBANCO(BalanceStart::FromCurrentDate, 1), 3u);
    expectRight();

    // From the last movement's date only that one is read.
    stored(c);
    // The answer counts the movements worked out again. With a single one counted, the 70 stored
    // in front of it has to be right already, and the previous run has seen to that; hence no
    // spoil() comes before this call. The result is 70 + 50 = 120.
    EXPECT_EQ(RECALCULASALDOBANCO(BalanceStart::FromCurrentDate, 1), 1u);
    expectRight();

    // An entity without movements: 0.
    addBank(3, "CAJA", "5700000");
    banks().SETORDER(1);
    banks().SEEK(runtime::Value(3.0));
    // A balance of 55 with no movement behind it has to be cleared. The answer 0 means that no
    // movement was read while the balance was still stored, which is different from the empty
    // answer given when the balance cannot be stored.
    banks().SALDOACT(55);
    EXPECT_TRUE(banks().COMMIT());
    EXPECT_EQ(RECALCULASALDOBANCO(BalanceStart::FromFirst, 3), 0u);
    EXPECT_EQ(entityBalance(3), 0);
}

// Another user's lock on a movement of another entity does not stop the
// recomputation, and the locks it takes go with it: a movement this user
// held before stays held, the others are free for anybody to lock.
TEST_F(BankMovements, BalancesAreWrittenBesideOtherLocksAndLeaveThisUsersOwn) {
    const double a = save(1, day(3), 100);
    const double b = save(1, day(7), -30);
    const double other = save(2, day(2), 999);
    // Locks are taken on physical record numbers, not on movement numbers, so each movement is
    // found first and its RECNO noted while the table stands on it.
    const auto recordOf = [&](double number) {
        stored(number);
        return movements().RECNO();
    };
    const std::uint32_t aRecord = recordOf(a), bRecord = recordOf(b), otherRecord = recordOf(other);
    struct Case {
        const char* name;
        bool otherUserHoldsOtherEntity;
        bool thisUserHoldsFirst;
    };
    const Case cases[] = {
        {"nobody holds a movement", false, false},
        {"another user holds another entity's movement", true, false},
        {"this user holds the first movement", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from spoilt balances, written out, with this user's locks let go. A
        // lock left over from this preparation would look like one that the recomputation had
        // kept.
        for (double n : {a, b}) {
            stored(n);
            movements().SALDONUE(12345);
        }
        ASSERT_TRUE(movements().COMMIT());
        movements().UNLOCK();
        std::optional<test::HeldRecord> held;
        if (c.otherUserHoldsOtherEntity) {
            held.emplace(movements().FILESPEC(), otherRecord);
            ASSERT_TRUE(held->held());
        }
        if (c.thisUserHoldsFirst) {
            ASSERT_TRUE(movements().RLOCK(aRecord));
        }
        company.ui.clear();
        EXPECT_EQ(RECALCULASALDOBANCO(BalanceStart::FromFirst, 1), 2u);
        EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::Message).empty());
        EXPECT_EQ(stored(a).second, 100);
        EXPECT_EQ(stored(b).second, 70);
        // The other holder has to let go before the probing below, or the check on otherRecord
        // would fail because of the test's own lock. A second handle on the same file then shows
        // what is still locked: it gets every record except the first movement in the case where
        // this user had locked it beforehand.
        held.reset();
        data::JSERVER second(movements().FILESPEC(), true);
        EXPECT_EQ(second.RLOCK(aRecord), !c.thisUserHoldsFirst);
        EXPECT_TRUE(second.RLOCK(bRecord));
        EXPECT_TRUE(second.RLOCK(otherRecord));
        second.CLOSE();
        movements().UNLOCK();
    }
}

// An entity balance that cannot be stored (its record held by another user,
// the banks read-only) gives the recomputation no result, told, instead of
// a count of the movements as if the balance were stored.
TEST_F(BankMovements, ABalanceThatCannotBeStoredIsToldAndAnswersNothing) {
    // The balance is set to 55, which differs from the 100 that the movement gives. A run that
    // stored its result in spite of the obstacle would be seen at once.
    save(1, day(3), 100);
    banks().SETORDER(1);
    ASSERT_TRUE(banks().SEEK(runtime::Value(1.0)));
    const std::uint32_t record = banks().RECNO();
    banks().SALDOACT(55);
    ASSERT_TRUE(banks().COMMIT());
    // Writing the 55 may leave the record locked by this user. It is released so that the second
    // handle can take the lock in the first case.
    banks().UNLOCK();
    struct Case {
        const char* name;
        bool held;  // else read-only
        const char* told;
    };
    const Case cases[] = {
        {"held by another user", true, "en uso por otro usuario"},
        {"read-only", false, "sólo lectura"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<data::JSERVER> other;
        if (c.held) {
            other.emplace(banks().FILESPEC(), true);
            ASSERT_TRUE(other->RLOCK(record));
        } else {
            banks().SOLOLECTURA(true);
        }
        company.ui.clear();
        EXPECT_EQ(RECALCULASALDOBANCO(BalanceStart::FromFirst, 1), std::nullopt);
        // Both obstacles are removed before the balance is read and before the next case begins.
        // The messages were already recorded during the call, so they can be collected afterwards.
        banks().SOLOLECTURA(false);
        other.reset();
        const std::vector<std::string> told =
            company.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(told.size(), 1u);
        // The program's messages are in Windows code page 1252, while the text here is written in
        // the source file's encoding. It is converted first, as an accented letter such as the one
        // in "sólo" would otherwise not be found.
        EXPECT_NE(told[0].find(runtime::w1252(c.told)), std::string::npos) << told[0];
        EXPECT_EQ(entityBalance(1), 55);
    }
    EXPECT_EQ(RECALCULASALDOBANCO(BalanceStart::FromFirst, 1), 1u);
    EXPECT_EQ(entityBalance(1), 100);
}

// A save or a deletion whose balances reach a movement or the entity's
// record another user holds is refused, the user told which record of which
// table, and taken back whole: no balance is left half rewritten. Once the
// record is free the same save goes through.
TEST_F(BankMovements, BalancesAnotherUserHoldsRefuseTheSaveAndTakeItBack) {
    const double first = save(1, day(5), 100);
    const double last = save(1, day(9), 50);
    stored(last);
    const std::uint32_t lastRecord = movements().RECNO();
    banks().SETORDER(1);
    ASSERT_TRUE(banks().SEEK(runtime::Value(1.0)));
    const std::uint32_t bankRecord = banks().RECNO();
    // The two tables are compared as they stand in their files, not through the handles that made
    // the save. A half-finished write would show up in one of the two lists.
    const auto rows = [&] {
        return std::pair{test::dbfreadFields(movements().FILESPEC(), "NUMERO,TOTAL,SALDONUE"),
                         test::dbfreadFields(banks().FILESPEC(), "NUMERO,SALDOACT")};
    };
    const auto before = rows();
    ASSERT_EQ(before.first, (std::vector<std::string>{"1|100|100", "2|50|150"}));

    struct Case {
        const char* name;
        bool bank;      // else the last movement
        bool deletion;  // else a new movement before both
    };
    // The new movement is dated day 3, before both stored ones, so its save has to raise the later
    // balances too and reaches the held record at the end. Deleting the first movement reaches it
    // in the same way. The second case lets the movements through and stops at the entity's own
    // record.
    const Case cases[] = {
        {"a movement held, a new movement saved", false, false},
        {"the entity held, a new movement saved", true, false},
        {"a movement held, the first deleted", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This user's own locks let go, as between two saves.
        movements().UNLOCK();
        banks().UNLOCK();
        const test::HeldRecord other(c.bank ? banks().FILESPEC() : movements().FILESPEC(),
                                     c.bank ? bankRecord : lastRecord);
        ASSERT_TRUE(other.held());
        company.ui.clear();
        if (c.deletion)
            EXPECT_FALSE(BORRA1REGISTROMB(first, true, true));
        else
            EXPECT_EQ(save(1, day(3), 10), 0);
        const std::vector<std::string> told =
            company.ui.texts(test::ScriptedUserInterface::What::Message);
        ASSERT_EQ(told.size(), 1u);
        const std::string record = std::to_string(c.bank ? bankRecord : lastRecord);
        EXPECT_NE(told[0].find(runtime::w1252("El registro " + record + " del fichero ")),
                  std::string::npos)
            << told[0];
        EXPECT_NE(told[0].find(runtime::w1252("está en uso por otro usuario")), std::string::npos)
            << told[0];
        // A refused save must also clear its mark, or the next opening of the company would find a
        // save that looks unfinished.
        EXPECT_FALSE(data::saveMarkLeft());
        EXPECT_EQ(rows(), before);
    }

    // With the record free, the same movement goes in: 10 on day 3, then 10 + 100 = 110 and 110 +
    // 50 = 160. It is the last record in the file although it comes first by date, because records
    // stay in the order in which they were appended.
    const double early = save(1, day(3), 10);
    EXPECT_GT(early, 0);
    EXPECT_EQ(test::dbfreadFields(movements().FILESPEC(), "NUMERO,TOTAL,SALDONUE"),
              (std::vector<std::string>{"1|100|110", "2|50|160",
                                        std::to_string(static_cast<int>(early)) + "|10|10"}));
    EXPECT_EQ(test::dbfreadFields(banks().FILESPEC(), "NUMERO,SALDOACT"),
              (std::vector<std::string>{"1|160", "2|None"}));
}

// Both movements fall on day 3, and the one saved second gets a blank key, which sorts ahead of
// the other. The balances become 5 and then 5 + 10 = 15, the reverse of the order in which they
// were saved.
TEST_F(BankMovements, BalanceOrderFollowsTheKeyWithinADateAndKeepsTheListFilter) {
    const double late = save(1, day(3), 10);
    const double early = save(1, day(3), 5);
    movements().SETORDER(1);
    movements().SEEK(runtime::Value(early));
    movements().CLAVE("   ");
    EXPECT_TRUE(movements().COMMIT());
    // The filter hides the movement of 5. The recomputation still has to count it, or the other
    // would end at 10 instead of 15, and it has to leave the filter in place for the list that set
    // it.
    EXPECT_TRUE(movements().SETFILTER("TOTAL>7"));
    RECALCULASALDOBANCO(BalanceStart::FromFirst, 1);
    EXPECT_EQ(movements().filterState().text.empty(), false);
    movements().CLEARFILTER();
    EXPECT_EQ(stored(early).second, 5) << "a blank key goes first";
    EXPECT_EQ(stored(late).second, 15);
}

// The compensation's lines, 80 and -80, add up to 0, and still the due date is settled. The
// remittance gets a running balance of 40 although the banks table holds no record for its entity.
// That must not count as a balance that could not be stored.
TEST_F(BankMovements, PseudoEntitiesGetRunningBalancesAndOnlyCompensationsARecord) {
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "5550000");
    addDueDate(1, 80);
    const double compensation = GRABAMOVBANCO(
        movement(kCompensationEntity, day(2), {line(80, 1), line(-80, 0, "4100000")}));
    EXPECT_EQ(stored(compensation), std::make_pair(0.0, 0.0));
    EXPECT_EQ(pending(1), 0);
    const double remittance =
        GRABAMOVBANCO(movement(kRemittanceEntity, day(2), {line(40, 0, "4310000")}));
    EXPECT_EQ(stored(remittance).second, 40);
    EXPECT_EQ(entityBalance(-1), 0);
}

// Every entity above 0 recomputed in name order leaves the banks table in
// that order, filtered to those entities and on the last one; a balance of a
// pseudo-entity stored afterwards is not lost to that filter.
TEST_F(BankMovements, AllBalancesLeaveTheBanksInNameOrderOnTheLastEntity) {
    addBank(-1, "COMPENSACION DE VENCIMIENTOS", "5550000");
    save(1, day(2), 30);
    save(2, day(2), 70);
    banks().SETORDER(1);
    ASSERT_TRUE(banks().SEEK(runtime::Value(2.0)));
    // The wrong balance of 5 on entity 2 is what shows that the run reached it: its single
    // movement gives 70.
    banks().SALDOACT(5);
    ASSERT_TRUE(banks().COMMIT());

    RECSALDOTODOSBANCOS(false);
    EXPECT_EQ(banks().INDEXORD(), data::orders::bancos::kNombre);
    EXPECT_EQ(banks().FILTER(), "numero>0");
    EXPECT_EQ(banks().NUMERO(), 1) << "CAJA RURAL comes after BANCO NORTE";
    std::vector<double> shown;
    for (banks().GOTOP(); !banks().EOF_(); banks().SKIP(1)) shown.push_back(banks().NUMERO());
    EXPECT_EQ(shown, (std::vector<double>{2, 1}));

    // This movement is appended straight to the table, with no save that would work out its
    // balance. The recomputation then has to find entity -1 in the banks table although the filter
    // "numero>0" left there hides it.
    ASSERT_TRUE(movements().APPEND());
    movements().BANCO(kCompensationEntity);
    movements().NUMERO(90);
    movements().FECHA(day(3));
    movements().TOTAL(25);
    ASSERT_TRUE(movements().COMMIT());
    ASSERT_TRUE(RECALCULASALDOBANCO(BalanceStart::FromFirst, kCompensationEntity));
    banks().CLEARFILTER();
    EXPECT_EQ(entityBalance(2), 70);
    EXPECT_EQ(entityBalance(-1), 25);
}

// The immediate payment takes the due date and the entity it is paid from, so entity 2 goes to
// -120. The compensation takes an account instead of an entity, and the banks table has no entity
// -1 when it is asked for.
TEST_F(BankMovements, AnImmediatePaymentAndACompensationSettleTheirDueDates) {
    addDueDate(5, -120, "4000001", "R");
    EXPECT_TRUE(PIDIRECTO(5, 2));
    EXPECT_EQ(pending(5), 0);
    EXPECT_EQ(entityBalance(2), -120);
    addDueDate(6, 90);
    EXPECT_TRUE(PICOMPENSACION(6, "4100000"));
    EXPECT_EQ(pending(6), 0);
}

// A compensation makes sure the banks table holds entity -1 (added once,
// named, on the pending-application account; a table that refuses it is
// told and nothing is written) and writes its movement without a text;
// an immediate payment's movement carries its automatic description.
TEST_F(BankMovements, ACompensationMakesItsEntityAndLeavesItsTextEmpty) {
    // After a payment of -200 the due date still has -300 pending, and it is this remainder, not
    // the original -500, that the compensation settles.
    addDueDate(6, -500, "4000001", "R");
    ASSERT_NE(GRABAMOVBANCO(movement(2, day(1), {line(-200, 6)})), 0);
    const std::size_t movementsBefore = movements().RECCOUNT();
    // The compensation entity does not exist yet, so with the banks table read-only it cannot be
    // added. The call has to stop there, with one message, no further movement and the -300 still
    // pending.
    banks().SOLOLECTURA(true);
    company.ui.clear();
    EXPECT_FALSE(PICOMPENSACION(6, "4100000"));
    banks().SOLOLECTURA(false);
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    EXPECT_EQ(movements().RECCOUNT(), movementsBefore);
    EXPECT_EQ(pending(6), -300);

    EXPECT_TRUE(PICOMPENSACION(6, "4100000"));
    EXPECT_EQ(pending(6), 0);
    addDueDate(7, 90);
    EXPECT_TRUE(PICOMPENSACION(7, "4100000"));
    addDueDate(8, 40);
    EXPECT_TRUE(PIDIRECTO(8, 1));
    // The tables are written out first because the comparisons below read the files and not the
    // open handles.
    ASSERT_TRUE(banks().COMMIT());
    ASSERT_TRUE(movements().COMMIT());
    ASSERT_TRUE(lines().COMMIT());
    EXPECT_EQ(test::dbfreadFields(banks().FILESPEC(), "NUMERO,NOMBRE,CUENTA"),
              (std::vector<std::string>{"1|CAJA RURAL|5720001", "2|BANCO NORTE|5720002",
                                        "-1|COMPENSACION DE VENCIMIENTOS|5550000"}));
    const std::vector<std::string> written =
        test::dbfreadFields(movements().FILESPEC(), "BANCO,TOTAL,AUTOTEXT,TEXTO");
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[1], "-1|0|1|");
    EXPECT_EQ(written[2], "-1|0|1|");
    EXPECT_NE(written[3], "1|40|1|") << "the payment's text is its description";
    EXPECT_EQ(written[3].substr(0, 7), "1|40|1|");
    // A compensation has two lines: the due date's pending amount and its opposite on the chosen
    // account, here -300 with 300 and 90 with -90. That is why its movements have a total of 0.
    // The immediate payment has the single line of 40.
    EXPECT_EQ(test::dbfreadFields(lines().FILESPEC(), "BANCO,IMPORTE,VTO,DIRSUBCTA"),
              (std::vector<std::string>{"2|-200|6|", "-1|-300|6|", "-1|300|0|4100000", "-1|90|7|",
                                        "-1|-90|0|4100000", "1|40|8|"}));
}

TEST_F(BankMovements, ATransferOf500AndItsCancellation) {
    // The origin's line goes to the other entity's account and the transfer part describes the
    // twin. In these tests mode 2 goes with a transfer still to be made, and mode 1 with one whose
    // twin is already stored.
    MovementSave origin = movement(1, day(10), {line(-500, 0, "5720002")}, "A BANCO NORTE");
    origin.transfer.mode = 2;
    origin.transfer.otherEntity = 2;
    origin.transfer.otherAccount = "5720002";
    origin.transfer.text = "DESDE CAJA RURAL";
    const double number = GRABAMOVBANCO(origin);

    // Saving links the two movements: the origin's line holds the twin's entity and number, and
    // the twin's line holds the origin's. The one journal entry, posted by the origin, already
    // moves 500 between the two accounts. An entry for the twin would count the transfer twice.
    const LISTAPAGOS originLines(1, number);
    ASSERT_EQ(originLines.NUMPAGOS(), 1);
    const double twin = originLines.line(1).NUMEROT;
    EXPECT_EQ(originLines.line(1).BANCOT, 2);
    const LISTAPAGOS twinLines(2, twin);
    ASSERT_EQ(twinLines.NUMPAGOS(), 1);
    EXPECT_EQ(twinLines.line(1).IMPORTE, 500);
    EXPECT_EQ(twinLines.line(1).DIRSUBCTA, "5720002");
    EXPECT_EQ(twinLines.line(1).BANCOT, 1);
    EXPECT_EQ(twinLines.line(1).NUMEROT, number);
    EXPECT_EQ(stored(twin), std::make_pair(500.0, 500.0));
    EXPECT_EQ(entityBalance(1), -500);
    EXPECT_EQ(entityBalance(2), 500);
    EXPECT_EQ(entry(number), (std::map<std::string, double>{{"5720001", -500}, {"5720002", 500}}));
    EXPECT_TRUE(entry(twin).empty()) << "the twin posts nothing";

    // 450 now: the twin follows; its date stays.
    MovementSave change = movement(1, day(12), {originLines.line(1)}, "A BANCO NORTE");
    // The line is taken from the stored list, so it keeps its link to the twin while the amount
    // changes. The twin's total becomes 450, with the opposite sign.
    change.lines[0].IMPORTE = -450;
    change.number = number;
    change.oldDate = day(10);
    change.previousTotal = -500;
    change.transfer.mode = 1;
    change.transfer.otherEntity = 2;
    change.transfer.twinNumber = twin;
    change.transfer.text = "DESDE CAJA RURAL";
    GRABAMOVBANCO(change);
    EXPECT_EQ(stored(twin), std::make_pair(450.0, 450.0));
    // stored(twin) has just left the table on the twin, so this is the twin's date. The origin
    // moved to day 12 and the twin is still on day 10.
    EXPECT_EQ(movements().FECHA(), day(10));

    // The line deleted and the transfer cancelled: the twin goes, the
    // origin stays with what is left.
    MovementSave cancel = movement(1, day(12), {}, "A BANCO NORTE");
    // The stored state is now the one from the change before, so the old date is day 12 and the
    // old total -450. cancelTwin names the movement to delete; an empty list of lines is not what
    // asks for it.
    cancel.number = number;
    cancel.oldDate = day(12);
    cancel.previousTotal = -450;
    cancel.transfer.cancelTwin = twin;
    GRABAMOVBANCO(cancel);
    EXPECT_FALSE(exists(twin));
    EXPECT_EQ(LISTAPAGOS(2, twin).NUMPAGOS(), 0);
    EXPECT_EQ(entityBalance(2), 0);
    EXPECT_TRUE(exists(number));
    EXPECT_EQ(entityBalance(1), 0);
}

// A new transfer's own record is appended before its twin's.
TEST_F(BankMovements, ANewTransfersOwnRecordComesBeforeItsTwin) {
    // A movement is saved first so that the numbers do not start with the transfer. The origin
    // then gets number 2 and its twin 3, and the dump shows them in that order in the file.
    save(1, day(1), 10);
    MovementSave out = movement(1, day(10), {line(-500, 0, "5720002")}, "A BANCO NORTE");
    out.transfer = {2, 2, "5720002", 0, "T", "", {}, 0};
    const double number = GRABAMOVBANCO(out);
    ASSERT_GT(number, 0);
    const double twin = LISTAPAGOS(1, number).line(1).NUMEROT;
    EXPECT_EQ(twin, number + 1);
    ASSERT_TRUE(movements().COMMIT());
    const auto text = [](double n) { return std::to_string(static_cast<long>(n)); };
    const std::vector<std::string> order = {"1|1|10", "1|" + text(number) + "|-500",
                                            "2|" + text(twin) + "|500"};
    EXPECT_EQ(test::dbfreadFields(movements().FILESPEC(), "BANCO,NUMERO,TOTAL"), order);
}

// What reads the current entity next finds this movement's own: after a new
// movement starts, a twin is written and a twin is cancelled.
TEST_F(BankMovements, ANewMovementAndEachTwinStepLeaveTheBanksOnTheOwnEntity) {
    // Puts the banks table on entity 2 in name order. Finding it later on entity 1 in number order
    // proves that the step itself moved it there, and that it was not simply left alone.
    const auto awayOnTheOther = [this] {
        banks().SETORDER(data::orders::bancos::kNombre);
        ASSERT_TRUE(banks().SEEK(runtime::Value(std::string("BANCO NORTE"))));
    };
    const auto onTheOwn = [this](const char* step) {
        EXPECT_EQ(banks().INDEXORD(), data::orders::bancos::kNumero) << step;
        EXPECT_EQ(banks().NUMERO(), 1) << step;
    };
    awayOnTheOther();
    MovementEditing editing(treasuryEntity(1), 0);
    onTheOwn("a new movement");

    MovementSave out = movement(1, day(10), {line(-500, 0, "5720002")}, "A BANCO NORTE");
    out.transfer = {2, 2, "5720002", 0, "T", "", {}, 0};
    awayOnTheOther();
    const double number = GRABAMOVBANCO(out);
    ASSERT_GT(number, 0);
    onTheOwn("the twin written");

    MovementSave cancel = movement(1, day(10), {}, "A BANCO NORTE");
    cancel.number = number;
    cancel.oldDate = day(10);
    cancel.previousTotal = -500;
    cancel.transfer.cancelTwin = LISTAPAGOS(1, number).line(1).NUMEROT;
    awayOnTheOther();
    ASSERT_EQ(GRABAMOVBANCO(cancel), number);
    onTheOwn("the twin cancelled");
}

TEST_F(BankMovements, ATwinThatIsGoneIsNotWrittenAgain) {
    // The line and the transfer both name twin 77, which is not stored. The save goes ahead for
    // the movement itself, and neither a movement 77 nor payment lines for it may appear in entity
    // 2.
    MovementSave change = movement(1, day(3), {line(-20, 0, "5720002")});
    change.lines[0].BANCOT = 2;
    change.lines[0].NUMEROT = 77;
    change.transfer.mode = 1;
    change.transfer.otherEntity = 2;
    change.transfer.twinNumber = 77;
    GRABAMOVBANCO(change);
    EXPECT_FALSE(exists(77));
    EXPECT_EQ(LISTAPAGOS(2, 77).NUMPAGOS(), 0);
}

TEST_F(BankMovements, DeletingTheThirdOfFiveMovements) {
    // One due date of 300 is paid by two lines of one movement, 100 and 200. Deleting that
    // movement has to give both amounts back to the same record, so the second must add to the
    // first and not replace it.
    addDueDate(1, 300);
    std::vector<double> n;
    for (int i = 0; i < 5; ++i) n.push_back(save(1, day(1 + i), 10.0 * (i + 1)));
    const double paying = GRABAMOVBANCO(movement(1, day(3), {line(100, 1), line(200, 1)}));
    EXPECT_EQ(pending(1), 0);
    EXPECT_TRUE(BORRA1REGISTROMB(n[2], true, true));
    EXPECT_TRUE(BORRA1REGISTROMB(paying, true, true));
    EXPECT_FALSE(exists(n[2]));
    EXPECT_EQ(pending(1), 300) << "both lines gave their amounts back";
    // Without the 30 of day 3 and the payment of 300, the balances run 10, 30, 30 + 40 = 70 and 70
    // + 50 = 120. The entry of the deleted movement is gone and that of its neighbour is
    // untouched.
    EXPECT_EQ(stored(n[1]).second, 30);
    EXPECT_EQ(stored(n[3]).second, 70);
    EXPECT_EQ(stored(n[4]).second, 120);
    EXPECT_EQ(entityBalance(1), 120);
    EXPECT_TRUE(entry(n[2]).empty());
    EXPECT_FALSE(entry(n[3]).empty());

    // No earlier movement is left to take a balance from once the first is deleted, so the second
    // starts at its own amount, 20.
    EXPECT_TRUE(BORRA1REGISTROMB(n[0], true, true));
    EXPECT_EQ(stored(n[1]).second, 20) << "recomputed from the start";
}

// The deletion is given the origin's number alone. The twin is found through the link in the
// origin's line, and both entities end at 0.
TEST_F(BankMovements, DeletingATransferOriginDeletesItsTwin) {
    MovementSave origin = movement(1, day(10), {line(-500, 0, "5720002")});
    origin.transfer = {2, 2, "5720002", 0, "TWIN", "", {}, 0};
    const double number = GRABAMOVBANCO(origin);
    const double twin = LISTAPAGOS(1, number).line(1).NUMEROT;
    ASSERT_TRUE(exists(twin));
    EXPECT_TRUE(BORRA1REGISTROMB(number, true, true));
    EXPECT_FALSE(exists(number));
    EXPECT_FALSE(exists(twin));
    EXPECT_EQ(entityBalance(1), 0);
    EXPECT_EQ(entityBalance(2), 0);
}

// The twin is taken from the movement's lines in their order: each linked
// line names it in turn, and an unlinked line ends the search.
TEST_F(BankMovements, TheTwinDeletedIsTheLastLinkBeforeAnUnlinkedLine) {
    // In the case {0, -1, 1} the first line names candidate 0, the unlinked second line ends the
    // search and candidate 1 is never reached. With {0, 1} the second link replaces the first.
    struct Case {
        const char* name;
        std::vector<int> links;  // per line: the index of its twin candidate, -1 unlinked
        int deleted;             // the candidate that goes with the movement, -1 none
    };
    const std::vector<Case> cases{
        {"two links: the second", {0, 1}, 1},
        {"unlinked first line: none", {-1, 0}, -1},
        {"an unlinked line stops the search", {0, -1, 1}, 0},
        {"one link", {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> candidates{save(2, day(4), 10), save(2, day(5), 20)};
        std::vector<PaymentLine> payLines;
        for (int link : c.links) {
            PaymentLine l = line(-5, 0, "5720002");
            if (link >= 0) {
                l.BANCOT = 2;
                l.NUMEROT = candidates[link];
            }
            payLines.push_back(l);
        }
        const double number = GRABAMOVBANCO(movement(1, day(6), payLines));
        ASSERT_GT(number, 0);
        EXPECT_TRUE(BORRA1REGISTROMB(number, true, true));
        EXPECT_FALSE(exists(number));
        for (int i = 0; i < 2; ++i) EXPECT_EQ(exists(candidates[i]), i != c.deleted) << i;
        // The candidates are 10 and 20, so entity 2 holds 30 when none is deleted, 20 without the
        // first and 10 without the second.
        EXPECT_EQ(entityBalance(2), c.deleted == 0 ? 20 : c.deleted == 1 ? 10 : 30);
        // What is left of the two candidates is deleted so that the next case finds entity 2 at 0
        // again; its expected balances count just the two movements that it saves itself.
        for (int i = 0; i < 2; ++i) {
            if (exists(candidates[i])) {
                EXPECT_TRUE(BORRA1REGISTROMB(candidates[i], true, false));
            }
        }
    }
}

// A record another user holds stops the deletion or the save with false (0)
// and takes it back whole: the movement, its payment line and its entry stay
// as they were, instead of a movement half deleted or saved.
TEST_F(BankMovements, ARecordAnotherUserHoldsTakesTheSaveOrDeletionBack) {
    const double n = save(1, day(2), 50);
    // The movement is saved again under its own number with references 1 and 2, so that it has
    // rows in the references table as well as in the journal. The copy is kept because the second
    // case starts from it.
    MovementSave referenced = movement(1, day(2), {line(50, 0, "6290000")});
    referenced.number = n;
    referenced.oldDate = day(2);
    referenced.previousTotal = 50;
    referenced.references = std::vector<int>{1, 2};
    ASSERT_EQ(GRABAMOVBANCO(referenced), n);
    auto& references = *company.registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    struct Case {
        const char* name;
        data::JSERVER& table;
        std::function<std::uint32_t()> held;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"deleting it with its entry row held", company.journal(),
         [&] {
             // Looks for a record number to lock by going through the file record by record.
             // Deleted records are still there and are skipped, and so are the journal rows
             // without an account. The answer 0 means that none was found, which the loop below
             // turns into a failure.
             data::FDIARIO& journal = company.journal();
             for (std::uint32_t r = 1; r <= journal.RECCOUNT(); ++r) {
                 journal.GOTO(r);
                 if (!journal.DELETED() && journal.NUMERO() == n && !journal.CUENTA().empty())
                     return r;
             }
             return 0u;
         },
         [&] { return BORRA1REGISTROMB(n, true, true); }},
        {"saving it without a reference whose row is held", references,
         [&] {
             for (std::uint32_t r = 1; r <= references.RECCOUNT(); ++r) {
                 references.GOTO(r);
                 if (!references.DELETED() && references.NUMERO() == 2) return r;
             }
             return 0u;
         },
         [&] {
             MovementSave changed = referenced;
             changed.text = "CAMBIADO";
             changed.references = std::vector<int>{1};
             return GRABAMOVBANCO(changed) > 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint32_t record = c.held();
        ASSERT_GT(record, 0u);
        // What this user wrote is stored and its locks are dropped, since otherwise the second
        // handle could not lock the record.
        ASSERT_TRUE(c.table.COMMIT());
        c.table.UNLOCK();
        data::JSERVER other(c.table.FILESPEC(), true);
        ASSERT_TRUE(other.RLOCK(record));
        EXPECT_FALSE(c.run());
        other.UNLOCK();
        // The same four checks serve both cases: movement text, payment line, journal entry and
        // references must be as they were before. The second case needs the other lock gone first,
        // but the unlock above has already seen to that.
        ASSERT_TRUE(exists(n));
        EXPECT_EQ(runtime::rtrim(movements().TEXTO()), "MOVIMIENTO");
        EXPECT_EQ(LISTAPAGOS(1, n).NUMPAGOS(), 1);
        EXPECT_EQ(entry(n), (std::map<std::string, double>{{"5720001", 50}, {"6290000", -50}}));
        EXPECT_EQ(accounting::ACTREF(nullptr, "B", n).ANUEVAS(), (std::vector<int>{1, 2}));
    }
}

// A save or a deletion killed before each of its disk writes in turn, then
// the company opened again: the movement whole (record, payment line, due
// date, balances, entry) or none of it, every entry balanced, no blank
// record.
TEST_F(BankMovements, ASaveOrDeletionKilledAtAnyWriteIsWholeOrNone) {
    // The due date and the first movement are stored beforehand, so the state to which an
    // interrupted save goes back is not an empty company. Entity 1 already has a balance, and the
    // new movement has to build on it.
    addDueDate(1, 300);
    save(1, day(1), 10);
    struct Case {
        const char* name;
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"a new movement paying a due date",
         [&] { return GRABAMOVBANCO(movement(1, day(4), {line(300, 1)})) > 0; }},
        {"a movement deleted with its twin",
         [&] {
             EXPECT_TRUE(BORRA1REGISTROMB(1, true, true));
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The helper gets the company's folder, a way to close its tables, the operation to
        // interrupt and RECUPERAGRABACIONES as the recovery to run on reopening. No save mark may
        // be left once that has run.
        test::expectWholeOrNone(
            company.folder(), [&] { company.registry.CERRAR(); }, c.run,
            [] { data::RECUPERAGRABACIONES(); }, 6);
        EXPECT_FALSE(data::saveMarkLeft());
    }
}

// A save that fails midway takes back what it wrote at once.
TEST_F(BankMovements, ASaveThatFailsMidwayIsTakenBack) {
    addDueDate(1, 300);
    save(1, day(1), 10);
    for (const char* step : {"lines", "balances", "journal", "references"}) {
        SCOPED_TRACE(step);
        // The probe is called with the name of each stage that a save reaches, and here it throws
        // at one chosen stage. The four names cover a failure after progressively more has been
        // written, from the payment lines to the references.
        movementWriteProbe() = [step](std::string_view at) {
            if (at == step) throw std::runtime_error("failed");
        };
        EXPECT_THROW(GRABAMOVBANCO(movement(1, day(4), {line(300, 1)})), std::runtime_error);
        // The probe is removed before anything is checked. Each round expects the same figures,
        // 300 pending, a balance of 10 and movement 1 as the highest number, because the round
        // before it must have left no trace.
        movementWriteProbe() = nullptr;
        EXPECT_FALSE(data::saveMarkLeft());
        EXPECT_EQ(pending(1), 300);
        EXPECT_EQ(entityBalance(1), 10);
        movements().SETORDER(1);
        movements().GOBOTTOM();
        EXPECT_EQ(movements().NUMERO(), 1);
    }
}

// The two due dates of document 9 add up to 1000. The payments add up to 500 + 300 = 800, but the
// second one falls outside the days asked for, so the period gets 500.
TEST_F(BankMovements, PaymentsOfAnInvoiceInAPeriod) {
    addDueDate(1, 500, "4300001", "E", 9);
    addDueDate(2, 500, "4300001", "E", 9);
    GRABAMOVBANCO(movement(1, day(10), {line(500, 1)}));
    GRABAMOVBANCO(movement(1, day(10, 5), {line(300, 2)}));
    const PeriodPaymentSums p = PAGOSENUNPERIODO("E", 9, day(1), day(31));
    EXPECT_EQ(p.dueTotal, 1000);
    EXPECT_EQ(p.paidTotal, 800);
    EXPECT_EQ(p.paidInPeriod, 500);
}

// The dialog shows an amount without its sign and keeps the direction apart: -80 is shown as 80,
// marked as a payment. An amount of 0 has no sign to go by, so the second argument decides.
TEST_F(BankMovements, TheAmountDialogShowsPaymentsAsPositive) {
    EXPECT_EQ(amountPreset(-80, false).shown, 80);
    EXPECT_TRUE(amountPreset(-80, false).payment);
    EXPECT_FALSE(amountPreset(0, false).payment);
    EXPECT_TRUE(amountPreset(0, true).payment);
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

class MovementEditor : public BankMovements {};

TEST_F(MovementEditor, ChecksBeforeASave) {
    using Focus = MovementEditing::Focus;
    struct Case {
        const char* what;
        double bank;
        bool dated;
        std::string text;
        double total;
        Focus focus;
        std::string message;
    } cases[] = {
        {"no date", 1, false, "X", 0, Focus::Date, "Falta la fecha"},
        {"no text", 1, true, "  ", 0, Focus::Concept,
         runtime::w1252("Falta la descripción del movimiento")},
        {"unbalanced compensation", -1, true, "X", 0.01, Focus::None,
         "El movimiento ha de estar saldado, el importe total ha de ser 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        company.ui.clear();
        // Going past the last record leaves the table on no movement. A new movement takes its
        // date from the one that the table stands on, so without this the missing date would
        // depend on where the table was before.
        movements().GOTO(movements().RECCOUNT() + 1);
        MovementEditing editing(treasuryEntity(c.bank), 0);
        EXPECT_TRUE(editing.date.empty()) << "the list stood on no movement";
        if (c.dated) editing.date = day(4);
        editing.text = c.text;
        editing.total = c.total;
        Focus focus = Focus::None;
        EXPECT_FALSE(editing.check(focus));
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
                  std::vector<std::string>{c.message});
    }
}

// The lines add up to 120.50 against a typed total of 100. Answering no refuses the check;
// answering yes replaces the total with the sum of the lines, and the balance becomes 1000 +
// 120.50 = 1120.50.
TEST_F(MovementEditor, ATotalOtherThanTheLinesIsPutRightWhenTheUserAgrees) {
    save(1, day(1), 1000);
    MovementEditing editing(treasuryEntity(1), 0);
    EXPECT_EQ(editing.date, day(1)) << "dated as the movement the list stands on";
    editing.text = "COBRO";
    editing.lines().NUEVO(120.50, 0, "7000000");
    editing.total = 100;
    MovementEditing::Focus focus;
    company.ui.answerNo();
    EXPECT_FALSE(editing.check(focus));
    company.ui.answerYes();
    ASSERT_TRUE(editing.check(focus));
    EXPECT_EQ(editing.total, 120.50);
    EXPECT_TRUE(editing.save());
    EXPECT_EQ(stored(editing.number()), std::make_pair(120.50, 1120.50));

    // 0.001 apart: no question, the lines' sum is stored.
    editing.startNew();
    editing.text = "OTRO";
    editing.lines().NUEVO(10, 0, "7000000");
    editing.total = 10.001;
    company.ui.clear();
    ASSERT_TRUE(editing.check(focus));
    EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
    EXPECT_TRUE(editing.save());
    EXPECT_EQ(stored(editing.number()).first, 10);
}

// A save refused (a reference row another user holds) answers false and
// leaves the editing on the movement with what the user typed, so that the
// window stays open instead of closing as saved.
TEST_F(MovementEditor, ARefusedSaveKeepsWhatWasTyped) {
    MovementEditing editing(treasuryEntity(1), 0);
    editing.text = "COBRO";
    editing.lines().NUEVO(50, 0, "7000000");
    editing.total = 50;
    // Two references are stored first, so that the later save with reference 1 alone has to delete
    // the row of reference 2. That is the row which the other handle holds.
    editing.references = std::vector<int>{1, 2};
    ASSERT_TRUE(editing.save());
    const double number = editing.number();
    auto& references = *company.registry.N<data::FREFAPUNTES>(data::kReferenciasAsignadas);
    std::uint32_t held = 0;
    for (std::uint32_t r = 1; r <= references.RECCOUNT(); ++r) {
        references.GOTO(r);
        if (!references.DELETED() && references.NUMERO() == 2) held = r;
    }
    ASSERT_GT(held, 0u);
    ASSERT_TRUE(references.COMMIT());
    references.UNLOCK();
    data::JSERVER other(references.FILESPEC(), true);
    ASSERT_TRUE(other.RLOCK(held));
    editing.text = "CAMBIADO";
    editing.references = std::vector<int>{1};
    // After the refusal the two sides differ on purpose: the editing still has "CAMBIADO", while
    // the stored movement has "COBRO". The number must stay too, or a second attempt would be
    // saved as a new movement.
    EXPECT_FALSE(editing.save());
    other.UNLOCK();
    EXPECT_EQ(editing.number(), number);
    EXPECT_EQ(editing.text, "CAMBIADO");
    ASSERT_TRUE(exists(number));
    EXPECT_EQ(runtime::rtrim(movements().TEXTO()), "COBRO");
}

// Both objects are made before either is saved, and making the second one moves the shared banks
// table to entity 2. The first save must therefore go by the entity that its own editing holds, or
// it would post to 5720002.
TEST_F(MovementEditor, EachEditorSavesToItsOwnEntity) {
    MovementEditing first(treasuryEntity(1), 0);
    MovementEditing second(treasuryEntity(2), 0);
    first.date = day(3);
    first.text = "UNO";
    first.lines().NUEVO(5, 0, "7000000");
    first.total = 5;
    EXPECT_TRUE(first.save());
    movements().SETORDER(1);
    movements().SEEK(runtime::Value(first.number()));
    EXPECT_EQ(movements().BANCO(), 1);
    EXPECT_EQ(entry(first.number()).at("5720001"), 5);
    second.date = day(3);
    second.text = "DOS";
    second.lines().NUEVO(7, 0, "7000000");
    second.total = 7;
    EXPECT_TRUE(second.save());
    EXPECT_EQ(entry(second.number()).at("5720002"), 7);
    EXPECT_EQ(entityBalance(1), 5);
    EXPECT_EQ(entityBalance(2), 7);
}

// A transfer needs a movement without lines, so the first attempt is refused with a message and
// works once the line is deleted. The concept is then built from the names of both entities.
TEST_F(MovementEditor, ATransferStartedCancelledAndReadBack) {
    MovementEditing editing(treasuryEntity(1), 0);
    editing.date = day(6);
    editing.lines().NUEVO(1, 0, "7000000");
    EXPECT_FALSE(editing.startTransfer(*readBank(2), -500));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    editing.deleteLine(1);
    ASSERT_TRUE(editing.startTransfer(*readBank(2), -500));
    EXPECT_EQ(editing.text, "TRANSFERENCIA DESDE CAJA RURAL A BANCO NORTE");
    EXPECT_TRUE(editing.save());
    const double twin = editing.lines().line(1).NUMEROT;
    EXPECT_EQ(stored(twin).first, 500);

    // Given a record number instead of 0, the editing opens the stored movement. It recognises the
    // transfer from the link in the line and reports mode 1 with the twin's number.
    MovementEditing again(treasuryEntity(1), editing.record());
    EXPECT_EQ(again.transfer().mode, 1);
    EXPECT_EQ(again.transfer().twinNumber, twin);
    // Deleting the linked line would leave the twin without its origin, so the user is asked. A no
    // keeps the line. A yes removes it and notes the twin in cancelTwin, and the twin itself is
    // not deleted until the save.
    company.ui.answerNo();
    EXPECT_FALSE(again.deleteLine(1));
    company.ui.answerYes();
    ASSERT_TRUE(again.deleteLine(1));
    EXPECT_EQ(again.transfer().cancelTwin, twin);
    // The line of -500 is gone, so the total is set to 0 to match the lines that are left.
    again.total = 0;
    EXPECT_TRUE(again.save());
    EXPECT_FALSE(exists(twin));
}

// The line of a transfer names the account of the entity that receives the money, and its twin
// carries the same account. When entity 2 changes to 5720003, the transfer into it changes on both
// sides, while the transfer into entity 1 keeps 5720001.
TEST_F(BankMovements, TransferAccountsFollowTheOriginsEntity) {
    MovementSave one = movement(1, day(10), {line(-500, 0, "5720002")});
    one.transfer = {2, 2, "5720002", 0, "T", "", {}, 0};
    const double fromOne = GRABAMOVBANCO(one);
    MovementSave two = movement(2, day(11), {line(-70, 0, "5720001")});
    two.transfer = {2, 1, "5720001", 0, "T", "", {}, 0};
    const double fromTwo = GRABAMOVBANCO(two);
    banks().SETORDER(1);
    banks().SEEK(runtime::Value(2.0));
    banks().CUENTA("5720003");
    EXPECT_TRUE(banks().COMMIT());
    EXPECT_TRUE(REHACERTRASFERENCIAS());
    const LISTAPAGOS origin(1, fromOne);
    EXPECT_EQ(origin.line(1).DIRSUBCTA, "5720003");
    EXPECT_EQ(LISTAPAGOS(2, origin.line(1).NUMEROT).line(1).DIRSUBCTA, "5720003");
    const LISTAPAGOS other(2, fromTwo);
    EXPECT_EQ(other.line(1).DIRSUBCTA, "5720001");
    EXPECT_EQ(LISTAPAGOS(1, other.line(1).NUMEROT).line(1).DIRSUBCTA, "5720001");
    // The answer says whether something was changed. With the accounts already right, a second run
    // has nothing to write and answers false.
    EXPECT_FALSE(REHACERTRASFERENCIAS()) << "nothing left to change";
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The operations of a movement list, run by an administrator (the
// dangerous-operation check asks for the permission).
class ListedMovements : public BankMovements {
protected:
    // The permission sits in the network settings, which are global. They are set up for each test
    // and closed again in the destructor, so that other fixtures do not run as an administrator.
    ListedMovements() { core::INIRED(core::NetworkSettings{}).USUARIO.LADMINISTRADOR = true; }
    ~ListedMovements() override { core::endNetwork(); }

    // Gives the shared movement table the shape that a window's list has: date order, both scope
    // ends on one entity's key, and the first movement selected. It answers that same table, not a
    // copy, so stored() or exists() called later also moves this list.
    data::FMOVBANCOS& listOf(double bank) {
        data::FMOVBANCOS& table = movements();
        table.SETORDER(data::orders::mov_bancos::kFecha);
        table.ORDERSCOPE(0, runtime::Value(entityKey(bank)));
        table.ORDERSCOPE(1, runtime::Value(entityKey(bank)));
        table.GOTOP();
        return table;
    }
};

// Three conditions are told apart: the movement of 10 is in the list but hidden by the filter, the
// one of 20 is shown, and the one of 30 belongs to another entity and lies outside the scope. The
// filter is cleared before the ticks are read, so that the hidden movement can be found.
TEST_F(ListedMovements, TickingAllTicksOnlyWhatTheListShows) {
    const double a = save(1, day(1), 10);
    const double b = save(1, day(2), 20);
    const double other = save(2, day(2), 30);
    data::FMOVBANCOS& list = listOf(1);
    EXPECT_TRUE(list.SETFILTER("TOTAL>15"));
    company.ui.answerYes();
    ASSERT_TRUE(PUNTEARTODOS(list, true));
    list.CLEARFILTER();
    const auto ticked = [&](double n) {
        stored(n);
        return runtime::rtrim(movements().ESTADO()) == "P";
    };
    EXPECT_FALSE(ticked(a));
    EXPECT_TRUE(ticked(b));
    EXPECT_FALSE(ticked(other));
}

// A read-only movement table refuses ticking all and rebuilding the
// concepts before anything is written, and says so; nothing is left open.
TEST_F(ListedMovements, AReadOnlyTableRefusesTheInPlaceOperations) {
    // A yes is queued for each operation, so a refusal cannot be mistaken for a question answered
    // with no. The windows opened and closed are counted against each other, to catch a wait box
    // left on the screen.
    const double a = save(1, day(1), 10);
    data::FMOVBANCOS& list = listOf(1);
    list.SOLOLECTURA(true);
    using What = test::ScriptedUserInterface::What;
    company.ui.clear();
    company.ui.answerYes();
    EXPECT_FALSE(PUNTEARTODOS(list, true));
    company.ui.answerYes();
    EXPECT_FALSE(REHACERDESCFACTURAS(list));
    list.SOLOLECTURA(false);
    EXPECT_EQ(company.ui.texts(What::Message).size(), 2u) << "each refusal told";
    EXPECT_EQ(company.ui.texts(What::WaitOpen).size(), company.ui.texts(What::WaitClose).size());
    stored(a);
    EXPECT_EQ(runtime::rtrim(movements().ESTADO()), "");
}

TEST_F(ListedMovements, MovingAllToAnotherBankKeepsTransfersAndEntriesRight) {
    addBank(3, "CAJA", "5700000");
    const double plain = save(1, day(1), 100, "7000000");
    // Two transfers are needed to cover both directions. In the first the origin is moved, so its
    // twin has to point at the new entity. In the second the twin is moved, so its origin has to
    // name the new entity's account.
    MovementSave out = movement(1, day(2), {line(-40, 0, "5720002")});
    out.transfer = {2, 2, "5720002", 0, "TWIN", "", {}, 0};
    const double transfer = GRABAMOVBANCO(out);
    const double twin = LISTAPAGOS(1, transfer).line(1).NUMEROT;
    MovementSave in = movement(2, day(3), {line(-25, 0, "5720001")});
    in.transfer = {2, 1, "5720001", 0, "TWIN", "", {}, 0};
    const double incoming = GRABAMOVBANCO(in);
    const double incomingTwin = LISTAPAGOS(2, incoming).line(1).NUMEROT;

    company.ui.answerPopup(2);  // CAJA after BANCO NORTE, by name
    ASSERT_TRUE(CAMBIATODOS(nullptr, listOf(1), 1));
    // Everything of entity 1 goes: its collection of 100, the 40 it sent and the 25 it received,
    // which makes 85 in entity 3 and leaves 0 behind.
    EXPECT_EQ(entityBalance(1), 0);
    EXPECT_EQ(entityBalance(3), 100 - 40 + 25);
    EXPECT_EQ(entry(plain).at("5700000"), 100) << "posted with the new entity's account";
    EXPECT_EQ(LISTAPAGOS(2, twin).line(1).BANCOT, 3) << "the twin points at the new entity";
    EXPECT_EQ(entry(transfer).at("5700000"), -40);
    // The twin that came into entity 1 now books to entity 3's own account,
    // and its origin in entity 2 posts against it.
    EXPECT_EQ(LISTAPAGOS(3, incomingTwin).line(1).DIRSUBCTA, "5700000");
    EXPECT_EQ(LISTAPAGOS(2, incoming).line(1).DIRSUBCTA, "5700000");
    EXPECT_EQ(entry(incoming).at("5700000"), 25);
    EXPECT_TRUE(entry(incomingTwin).empty());
}

// The three movements cover a plain one, one that paid a due date and the origin of a transfer.
// Emptying the list has to give the 50 back to the due date and also delete a twin that belongs to
// a different entity and is not in the list.
TEST_F(ListedMovements, DeletingAllTakesTransferTwinsWithThem) {
    addDueDate(1, 50);
    save(1, day(1), 10);
    GRABAMOVBANCO(movement(1, day(2), {line(50, 1)}));
    MovementSave out = movement(1, day(3), {line(-40, 0, "5720002")});
    out.transfer = {2, 2, "5720002", 0, "TWIN", "", {}, 0};
    const double transfer = GRABAMOVBANCO(out);
    const double twin = LISTAPAGOS(1, transfer).line(1).NUMEROT;
    ASSERT_TRUE(BORRATODOS(listOf(1), 1));
    // The list is scoped and put at its top again; being at the end of the file straight away
    // means that entity 1 has no movement left.
    listOf(1);
    EXPECT_TRUE(movements().EOF_());
    EXPECT_FALSE(exists(twin));
    EXPECT_EQ(entityBalance(1), 0);
    EXPECT_EQ(entityBalance(2), 0);
    EXPECT_EQ(pending(1), 50);
}

// A movement that cannot be deleted or moved stops the run part way: what
// was done before it stays done, both entities' balances are worked out
// again, the wait window closes and the list is told to refresh.
TEST_F(ListedMovements, ARunStoppedPartWayKeepsBalancesRightAndClosesItsWindow) {
    using What = test::ScriptedUserInterface::What;
    struct Case {
        const char* name;
        std::function<std::optional<test::HeldRecord>(double)> hold;
        std::function<bool()> run;
        double left;   // entity 1's balance afterwards
        double moved;  // entity 2's
    };
    const Case cases[] = {
        {"deleting all, an entry row of the second held by another user",
         [&](double second) {
             // Finds a journal row of the second movement that has an account and locks it through
             // another holder. The first movement is deleted before the run meets this row, and
             // the second cannot be.
             data::FDIARIO& journal = company.journal();
             std::uint32_t held = 0;
             for (std::uint32_t r = 1; r <= journal.RECCOUNT() && held == 0; ++r) {
                 journal.GOTO(r);
                 if (!journal.DELETED() && journal.NUMERO() == second && !journal.CUENTA().empty())
                     held = r;
             }
             EXPECT_GT(held, 0u);
             return std::optional<test::HeldRecord>(std::in_place, journal.FILESPEC(), held);
         },
         [&] { return BORRATODOS(listOf(1), 1); }, 20 + 30, 0},
        {"moving all, the payment lines turning read-only at the second",
         [&](double) {
             // The progress of three movements: 33 % at the first, 66 % at
             // the second.
             company.ui.onWaitProgress([&](int bar, long long percent) {
                 if (bar == 1 && percent > 50) paymentLines().SOLOLECTURA(true);
             });
             return std::optional<test::HeldRecord>();
         },
         [&] { return CAMBIATODOS(nullptr, listOf(1), 1); }, 20 + 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double first = save(1, day(1), 10);
        const double second = save(1, day(2), 20);
        const double third = save(1, day(3), 30);
        // Stale balances show whether they were worked out again.
        for (double n : {second, third}) {
            stored(n);
            movements().SALDONUE(-1);
            ASSERT_TRUE(movements().COMMIT());
        }
        company.ui.clear();
        {
            // The holder lives just for this block, so the record is free again for the clearing
            // up at the end of the loop.
            const std::optional<test::HeldRecord> held = c.hold(second);
            if (held) {
                ASSERT_TRUE(held->held());
            }
            // The answer is true although the run was cut short. It tells the list whether to
            // refresh, and with the first movement gone it has to.
            EXPECT_TRUE(c.run()) << "the list refreshes: part of it changed";
        }
        // Everything the case left on shared objects is undone: the progress hook, the read-only
        // payment lines and the scope that the list put on the movements. With the scope cleared,
        // a movement can be sought in either entity.
        company.ui.onWaitProgress(nullptr);
        paymentLines().SOLOLECTURA(false);
        movements().ORDERSCOPE(0, runtime::Value());
        movements().ORDERSCOPE(1, runtime::Value());
        EXPECT_EQ(company.ui.texts(What::WaitOpen).size(),
                  company.ui.texts(What::WaitClose).size());
        EXPECT_FALSE(company.ui.texts(What::Message).empty()) << "the refusal told";
        EXPECT_EQ(entityBalance(1), c.left);
        EXPECT_EQ(entityBalance(2), c.moved);
        // The stale -1 must be replaced on both movements that stayed: the second now comes first
        // with 20, and the third has 20 + 30 = 50.
        EXPECT_EQ(stored(second).second, 20);
        EXPECT_EQ(stored(third).second, 50);
        // Clear the movements for the next case.
        for (double n : {first, second, third})
            if (exists(n)) {
                EXPECT_TRUE(BORRA1REGISTROMB(n, true, true));
            }
    }
}

TEST_F(ListedMovements, ReorderingADayRewritesKeysEntriesAndBalances) {
    const double first = save(1, day(4), 10);
    const double second = save(1, day(4), 20);
    const double third = save(1, day(4), 30);
    data::FMOVBANCOS& list = listOf(1);
    // movementDay takes the day of the movement on which the table stands, so the list is placed
    // on one of the three first.
    stored(first);
    const std::optional<MovementDay> dayOf = movementDay(list, 1);
    ASSERT_TRUE(dayOf);
    ASSERT_EQ(dayOf->records.size(), 3u);
    // The new order has to name every place of the day exactly once. {1, 1, 2} repeats the first
    // and leaves out the third, so it is refused and nothing is rewritten. {3, 1, 2} puts the
    // third movement in front.
    EXPECT_FALSE(reorderMovementDay(list, 1, *dayOf, {1, 1, 2}));
    ASSERT_TRUE(reorderMovementDay(list, 1, *dayOf, {3, 1, 2}));
    const auto key = [&](double n) {
        stored(n);
        return movements().CLAVE();
    };
    // The keys are three characters wide and filled from the left with blanks. The first place
    // gets a blank key, which sorts ahead of "  0" and "  1". Following them, the balances run 30,
    // 30 + 10 = 40 and 40 + 20 = 60.
    EXPECT_EQ(key(third), "   ");
    EXPECT_EQ(key(first), "  0");
    EXPECT_EQ(key(second), "  1");
    EXPECT_EQ(stored(third).second, 30);
    EXPECT_EQ(stored(first).second, 40);
    EXPECT_EQ(stored(second).second, 60);
    data::FDIARIO& journal = company.journal();
    int rows = 0;
    // The rows of the journal carry the movement's key in CLAVE_ORI, so a new order has to be
    // written there too. The count afterwards makes sure that the loop has compared at least one
    // row.
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP(1)) {
        if (journal.NUMERO() != first) continue;
        ++rows;
        EXPECT_EQ(runtime::rtrim(journal.CLAVE_ORI()), "  0")
            << "the journal keeps the day's order";
    }
    EXPECT_GT(rows, 0);
}

// Both movements pay the same due date, so what tells them apart is their text. The one that
// starts with "PAGO REC" is taken for an invoice description and written anew, while "ALQUILER" is
// left as the user's own words.
TEST_F(ListedMovements, InvoiceDescriptionsAreRebuiltFromTheirDueDates) {
    addDueDate(1, -80, "4000001", "R", 4);
    const double paid = GRABAMOVBANCO(movement(1, day(2), {line(-80, 1)}, "PAGO REC VIEJO"));
    const double other = GRABAMOVBANCO(movement(1, day(3), {line(-80, 1)}, "ALQUILER"));
    company.ui.answerYes();
    data::FMOVBANCOS& list = listOf(1);
    ASSERT_TRUE(REHACERDESCFACTURAS(list));
    EXPECT_TRUE(list.EOF_()) << "past the last listed movement";
    stored(paid);
    EXPECT_EQ(std::string(runtime::rtrim(movements().TEXTO())).substr(0, 9), "PAGO REC ");
    EXPECT_NE(std::string(runtime::rtrim(movements().TEXTO())), "PAGO REC VIEJO");
    stored(other);
    EXPECT_EQ(runtime::rtrim(movements().TEXTO()), "ALQUILER");
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

class Descriptions : public BankMovements {
protected:
    // Issued invoice 4 (number 17 of 2025) to customer 3, named as given.
    void addIssuedInvoice(const std::string& name, const std::string& trade) {
        // The invoice has two numbers: NUMERO 4, by which a due date refers to it, and CNUMERO 17.
        // A test that wants its due date to find this invoice passes 4 as the document.
        auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(3);
        customers.NOMBRE(name);
        customers.COMERCIAL(trade);
        EXPECT_TRUE(customers.COMMIT());
        auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
        EXPECT_TRUE(invoices.APPEND());
        invoices.NUMERO(4);
        invoices.CNUMERO(17);
        invoices.FECHA(day(1));
        invoices.CLIENTE(3);
        EXPECT_TRUE(invoices.COMMIT());
    }
};

// Four cases are covered: an issued invoice, described with its customer's name; no due date and
// an amount of 0, which counts as a collection; a due date of a kind without a template, which
// falls back on the pending-application text; and a line number past the end, which gives an empty
// text.
TEST_F(Descriptions, LinesAreDescribedByTheTemplateOfTheirKind) {
    addIssuedInvoice("TALLERES PEREZ SL", "");
    addDueDate(1, 150, "4300001", "E", 4);
    addDueDate(2, 20, "4300001", "Z", 4);
    LISTAPAGOS lines(1);
    lines.NUEVO(150, 1, "");
    lines.NUEVO(0, 0, "");
    lines.NUEVO(-20, 2, "");
    const std::string issued = lines.MIRADESCRIPCION(1);
    EXPECT_EQ(issued.substr(0, 10), "COBRO EMI ");
    EXPECT_EQ(issued.substr(issued.size() - 18), " TALLERES PEREZ SL") << issued;
    EXPECT_EQ(lines.MIRADESCRIPCION(2), "COBRO PENDIENTE DE APLICACION") << "an amount of 0";
    EXPECT_EQ(lines.MIRADESCRIPCION(3), "PAGO PENDIENTE DE APLICACION") << "another kind";
    EXPECT_EQ(lines.MIRADESCRIPCION(4), "");

    // A placeholder that the transfer template does not know, here {NOMBRE}, is left in the text
    // as it was written, while {OTROBANCO} becomes the other entity's name. With the template
    // empty the standard wording is used, and the twin has its own version that starts from the
    // receiving side.
    settings::companySettings().PLTRABAN = "TRASPASO {NOMBRE} {OTROBANCO}";
    MovementSave out = movement(1, day(2), {line(-500, 0, "5720002")});
    out.transfer = {2, 2, "5720002", 0, "T", "", {}, 0};
    const double origin = GRABAMOVBANCO(out);
    const LISTAPAGOS mine(1, origin);
    EXPECT_EQ(mine.MIRADESCRIPCION(1), "TRASPASO {NOMBRE} BANCO NORTE");
    settings::companySettings().PLTRABAN.clear();
    EXPECT_EQ(LISTAPAGOS(1, origin).MIRADESCRIPCION(1),
              "TRANSFERENCIA DESDE CAJA RURAL A BANCO NORTE");
    EXPECT_EQ(LISTAPAGOS(2, mine.line(1).NUMEROT).MIRADESCRIPCION(1),
              "TRANSFERENCIA A BANCO NORTE DESDE CAJA RURAL");
}

TEST_F(Descriptions, AnInvoicesDueDateSettlesThePartyEvenWhenTheInvoiceIsGone) {
    addIssuedInvoice("TALLERES PEREZ SL", "");
    auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
    customers.SETORDER(1);
    ASSERT_TRUE(customers.SEEK(runtime::Value(3)));
    customers.CUENTA("4300003");
    ASSERT_TRUE(customers.COMMIT());
    addDueDate(1, 150, "4300001", "E", 4);
    addDueDate(2, 80, "4300001", "E", 99);  // its invoice no longer exists
    const struct {
        double firstDueDate;
        double customer;
    } cases[] = {{1, 3}, {2, 0}};
    // The second line is direct to the account of customer 3, so it could name a customer by
    // itself. The second case shows that it is not asked: the first due date belongs to an invoice
    // that is gone, and the answer is customer 0 instead of the one that the second line points
    // to.
    for (const auto& c : cases) {
        LISTAPAGOS lines(1);
        lines.NUEVO(50, c.firstDueDate, "");
        lines.NUEVO(20, 0, "4300003");
        const runtime::Array party = lines.DAMECLIENTE();
        ASSERT_GT(party.size(), 1U);
        EXPECT_EQ(party[1].asNumber(), c.customer) << "first due date " << c.firstDueDate;
        EXPECT_TRUE(lines.DAMEPROVEEDOR().empty()) << "a customer's due date is passed over";
    }
}

TEST_F(Descriptions, AutomaticTextsAreMatchedOnSaveAndByTheCompanyPass) {
    LISTAPAGOS lines(1);
    lines.NUEVO(5, 0, "");
    lines.NUEVO(10, 0, "");
    lines.NUEVO(10, 0, "");
    // Two comparisons are at work. AUTOTEXTO wants the exact text, capitals included, and gives
    // the first matching line. automaticTextOf also accepts a text that was cut short or has other
    // punctuation, and gives the last line that matches.
    EXPECT_EQ(lines.AUTOTEXTO("COBRO PENDIENTE DE APLICACION"), 1);
    EXPECT_EQ(lines.AUTOTEXTO("cobro pendiente de aplicacion"), 0);
    EXPECT_EQ(lines.AUTOTEXTO("  "), 0);
    EXPECT_EQ(automaticTextOf(lines, "COBRO PENDIENTE DE APLICACION"), 3) << "the last wins";
    EXPECT_EQ(automaticTextOf(lines, "COBRO PENDIENTE, DE APLIC"), 3) << "cut and punctuated";
    EXPECT_EQ(automaticTextOf(lines, ""), 3) << "an empty concept matches every line";
    EXPECT_EQ(automaticTextOf(LISTAPAGOS(1), ""), 0) << "no line, nothing to match";

    // Of 120 lines only the first 99 can be the automatic text.
    const struct {
        std::vector<int> matching;
        int found;
    } many[] = {{{5, 105}, 5}, {{105}, 0}, {{99, 100}, 99}};
    for (const auto& c : many) {
        LISTAPAGOS long_(1);
        for (int n = 1; n <= 120; ++n) {
            const bool pending =
                std::find(c.matching.begin(), c.matching.end(), n) != c.matching.end();
            // A line of 5 without an account is described as a collection pending application; the
            // others are payments to 6290000 and cannot match. The expected number therefore
            // depends on the positions alone: 105 is past the limit, and of 99 and 100 the first
            // still counts.
            long_.NUEVO(pending ? 5 : -1, 0, pending ? "" : "6290000");
        }
        EXPECT_EQ(automaticTextOf(long_, "COBRO PENDIENTE DE APLICACION"), c.found)
            << "lines " << c.matching.front() << "...";
    }

    // Saved through the editor the concept follows the line it describes.
    MovementEditing editing(treasuryEntity(1), 0);
    editing.date = day(3);
    LineChoosers account;
    account.account = [] { return std::optional<std::string>("6290000"); };
    // The amount is typed without a sign and the choice gives the direction: 0 is a collection and
    // 1 a payment, so 40 becomes -40. The text ends in a dash because no name was entered for the
    // account.
    company.ui.answerNumber(40).answerChoice(1);
    ASSERT_TRUE(editing.addLine(9, nullptr, account));
    EXPECT_EQ(editing.text, "PAGO 6290000-");
    editing.total = -40;
    EXPECT_TRUE(editing.save());
    stored(editing.number());
    EXPECT_EQ(movements().AUTOTEXT(), 1);
    // The link to the line and the text are wiped to look like a movement that the pass has still
    // to examine. AUTOTEXT holds the number of the line that describes the movement, and 0 stands
    // for a concept typed by the user.
    movements().AUTOTEXT(0);
    movements().TEXTO("");
    EXPECT_TRUE(movements().COMMIT());
    EXPECT_EQ(MIRAAUTOTEXTOBANCOS(false), 0u);
    stored(editing.number());
    EXPECT_EQ(movements().AUTOTEXT(), 1) << "an empty stored concept takes its line's";
    movements().TEXTO("MI CONCEPTO");
    EXPECT_TRUE(movements().COMMIT());
    EXPECT_EQ(MIRAAUTOTEXTOBANCOS(false), 0u);
    stored(editing.number());
    EXPECT_EQ(movements().AUTOTEXT(), 0) << "a concept of its own stays its own";
    movements().TEXTO("PAGO 6290000");
    EXPECT_TRUE(movements().COMMIT());
    MIRAAUTOTEXTOBANCOS(true);
    stored(editing.number());
    EXPECT_EQ(movements().AUTOTEXT(), 1);
    EXPECT_EQ(TEXTOREAL(movements()), "PAGO 6290000-");
}

// The company-open pass stopped by an error half way closes its wait box.
TEST_F(Descriptions, TheCompanyPassClosesItsWaitBoxOnAnError) {
    const double number = save(1, day(3), -40);
    stored(number);
    movements().AUTOTEXT(0);
    movements().TEXTO("");
    ASSERT_TRUE(movements().COMMIT());
    const dbf::DBSERVER::ChangeObserver previous = dbf::DBSERVER::changeObserver();
    // The observer throws when a movement record is changed, which is in the middle of the pass.
    // Changes to other tables go through, so the error comes while the wait box is open and the
    // movement is in use.
    dbf::DBSERVER::changeObserver() = [this](dbf::DBSERVER& table, dbf::DBSERVER::Change change) {
        if (&table == &movements() && change == dbf::DBSERVER::Change::Record)
            throw std::runtime_error("disco lleno");
    };
    EXPECT_THROW(MIRAAUTOTEXTOBANCOS(false), std::runtime_error);
    // The observer is global and captures this fixture, so the earlier one has to be back before
    // the test ends, and before any other movement is written.
    dbf::DBSERVER::changeObserver() = previous;
    EXPECT_EQ(core::MENSESPERA_ACTUAL(), nullptr);
    // Nor is the movement left locked for the other users.
    EXPECT_TRUE(movements().lockList().empty());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

class DirectEntries : public BankMovements {
protected:
    void addEntry(const std::string& account, const std::string& text) {
        // GRABADIRECTOS replaces the whole list, so adding one entry means reading the others
        // first and writing them back together with it.
        std::vector<DirectEntry> entries = LEEDIRECTOS();
        entries.push_back({account, text});
        ASSERT_TRUE(GRABADIRECTOS(entries));
    }
};

TEST_F(DirectEntries, TheListIsKeptAndAppliedToAMovement) {
    company.addAccount("6290000", "OTROS SERVICIOS");
    company.addAccount("6260000", "SERVICIOS BANCARIOS");
    EXPECT_FALSE(deleteDirectEntry());
    EXPECT_FALSE(editDirectEntry());
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              (std::vector<std::string>{runtime::w1252("No hay relación de predefinidos"),
                                        runtime::w1252("No hay relación de predefinidos")}));

    // The proposed text unchanged stores none; another one is stored.
    company.ui.answerText("OTROS SERVICIOS");
    ASSERT_TRUE(addDirectEntry([] { return std::optional<std::string>("6290000"); }));
    company.ui.answerText("COMISIONES");
    ASSERT_TRUE(addDirectEntry([] { return std::optional<std::string>("6260000"); }));
    addEntry("5550000", "");
    std::vector<DirectEntry> entries = LEEDIRECTOS();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].TEXTO, "");
    EXPECT_EQ(entries[0].shown(), "OTROS SERVICIOS");
    EXPECT_EQ(entries[1].TEXTO, "COMISIONES");

    // Choices count from 0, so this deletes the second entry, the one with "COMISIONES". The other
    // two close up and keep their order.
    company.ui.answerChoice(1);
    ASSERT_TRUE(deleteDirectEntry());
    entries = LEEDIRECTOS();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].CUENTA, "6290000");
    EXPECT_EQ(entries[1].CUENTA, "5550000");

    // Applied to a squared movement of total 0: the total follows.
    MovementEditing editing(treasuryEntity(1), 0);
    // Choices 0 and 1 of the direction dialog mean collection and payment, so 80 stays positive.
    // applyDirectEntry counts its entries from 1 and takes "6290000" here.
    company.ui.answerNumber(80).answerChoice(0);
    ASSERT_TRUE(editing.applyDirectEntry(nullptr, 1));
    EXPECT_EQ(editing.total, 80);
    EXPECT_EQ(editing.lines().line(1).DIRSUBCTA, "6290000");
    EXPECT_EQ(editing.text, "COBRO 6290000-OTROS SERVICIOS");
}

// The pick list "Elija un predefinido" as it is asked: its rows and columns.
class PickListRecorder : public test::ScriptedUserInterface {
public:
    std::vector<std::vector<std::string>> rows;
    std::vector<PickColumn> columns;
    // Notes the rows and columns it is given and then lets the scripted interface answer, so the
    // answers queued with answerChoice still work.
    std::optional<int> askRow(const std::string& title,
                              const std::vector<std::vector<std::string>>& r,
                              const std::vector<PickColumn>& c) override {
        rows = r;
        columns = c;
        return ScriptedUserInterface::askRow(title, r, c);
    }
};

// An entry's account is one chosen in the chart of accounts: leaving the
// chart adds nothing and asks nothing. Its text is asked in a field of 35
// characters, an existing entry's in one of 30; both choose in a pick list
// of the shown text and the account.
TEST_F(DirectEntries, AnEntryTakesAnAccountChosenInTheChart) {
    company.addAccount("6290000", "OTROS SERVICIOS");
    company.addAccount("6260000", "SERVICIOS BANCARIOS");
    int opened = 0;
    EXPECT_FALSE(addDirectEntry([&opened] {
        ++opened;
        return std::optional<std::string>();
    }));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(company.ui.events().empty()) << "nothing asked without an account";
    EXPECT_TRUE(LEEDIRECTOS().empty());

    // From here on the dialogs are answered and recorded by this interface and no longer by
    // company.ui, so both the queued answers and the events are looked up on it.
    PickListRecorder ui;
    ui.answerText("GASTOS VARIOS");
    // The account comes back from the chart with a trailing blank, and the entry must be stored
    // without it.
    ASSERT_TRUE(addDirectEntry([] { return std::optional<std::string>("6290000 "); }));
    ui.answerText(std::nullopt);  // cancelled: stored with no text
    ASSERT_TRUE(addDirectEntry([] { return std::optional<std::string>("6260000"); }));
    ASSERT_EQ(ui.events().size(), 2u);
    EXPECT_EQ(ui.events()[0].text, "Cta 6290000:");
    EXPECT_EQ(ui.events()[0].title, "OTROS SERVICIOS");
    const std::vector<DirectEntry> entries = LEEDIRECTOS();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].CUENTA, "6290000");
    EXPECT_EQ(entries[0].TEXTO, "GASTOS VARIOS");
    EXPECT_EQ(entries[1].CUENTA, "6260000");
    EXPECT_EQ(entries[1].TEXTO, "");

    // The choice picks the second row and the text then replaces its own. That row shows the
    // account's name because its entry was stored without a text when the question was cancelled.
    ui.answerChoice(1).answerText("COMISIONES");
    ASSERT_TRUE(editDirectEntry());
    EXPECT_EQ(ui.rows, (std::vector<std::vector<std::string>>{{"GASTOS VARIOS", "6290000"},
                                                              {"SERVICIOS BANCARIOS", "6260000"}}));
    ASSERT_EQ(ui.columns.size(), 2u);
    EXPECT_EQ(ui.columns[0].width, 50);
    EXPECT_EQ(ui.columns[0].code, 2);
    EXPECT_EQ(ui.columns[1].width, 12);
    EXPECT_EQ(ui.columns[1].code, 1);
    EXPECT_EQ(ui.textWidths(), (std::vector<unsigned>{35, 35, 30}));
    EXPECT_EQ(LEEDIRECTOS()[1].TEXTO, "COMISIONES");
}

// No record is locked here: having the table open elsewhere is enough to stop a rewrite of the
// whole list. The attempt is told once, and after the other copy closes, the old entry is still
// there in full.
TEST_F(DirectEntries, ATableAnotherUserHasOpenIsNotRewritten) {
    addEntry("6290000", "UNO");
    data::JSERVER other(company.folder() / "Directos.dbf", true);
    company.ui.clear();
    EXPECT_FALSE(GRABADIRECTOS({{"6260000", "DOS"}}));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
    other.CLOSE();
    ASSERT_EQ(LEEDIRECTOS().size(), 1u);
    EXPECT_EQ(LEEDIRECTOS()[0].TEXTO, "UNO");
}

TEST_F(BankMovements, PrintingShowsTheMovementAndItsLinesSideBySide) {
    MovementEditing editing(treasuryEntity(1), 0);
    editing.date = day(9);
    editing.text = "VARIOS";
    editing.notes = "PRIMERA";
    for (double amount : {10.0, -20.0, 30.0}) editing.lines().NUEVO(amount, 0, "6290000");
    MovementPrintProtocol protocol(editing, nullptr);
    protocol.FMINITRABAJO(1);
    EXPECT_EQ(protocol.FMNUMAPUNTES(), 3);
    EXPECT_EQ(protocol.FMVARIABLE("banco"), "CAJA RURAL");
    EXPECT_EQ(protocol.FMVARIABLE("NOTA_0"), "PRIMERA");
    EXPECT_EQ(protocol.FMVARIABLE("NOTA_2"), "");
    EXPECT_EQ(protocol.FMVARIABLE("IMPORTE"), std::string(18, '+'));
    const std::vector<printing::SheetColumn> row = {{runtime::Symbol("TIPO"), ""},
                                                    {runtime::Symbol("PAGO"), ""},
                                                    {runtime::Symbol("TIPO"), "S"},
                                                    {runtime::Symbol("PAGO"), ""}};
    EXPECT_EQ(protocol.FMAPUNTE(row, 1),
              (std::vector<std::string>{"Directo", "", "Directo", "20,00"}));
    EXPECT_EQ(protocol.FMAPUNTE(row, 2), (std::vector<std::string>{"Directo", "", "", ""}));
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The references are rows of their own, tied to the movement by origin "B" and number. Deleting
// the movement has to delete them as well, or carriersOf would go on naming a movement that is
// gone.
TEST_F(MovementEditor, ReferencesAreSavedAndGoWithTheMovement) {
    MovementEditing editing(treasuryEntity(1), 0);
    editing.date = day(3);
    editing.text = "CON REFERENCIA";
    editing.lines().NUEVO(5, 0, "7000000");
    editing.total = 5;
    editing.references = std::vector<int>{3};
    EXPECT_TRUE(editing.save());
    const double number = editing.number();
    EXPECT_EQ(accounting::carriersOf("B", {3}), std::set<double>{number});
    EXPECT_TRUE(BORRA1REGISTROMB(number, true, true));
    EXPECT_TRUE(accounting::carriersOf("B", {3}).empty());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(ListedMovements, ThePrintoutHasAMovementLineItsPaymentLinesAndNotes) {
    save(1, day(2), 10);
    MovementSave two = movement(1, day(3), {line(5, 0, "6290000"), line(-2, 0, "")}, "DOS");
    two.notes = "PRIMERA NOTA\r\nSEGUNDA";
    two.ticked = true;
    GRABAMOVBANCO(two);
    int calls = 0;
    const std::vector<printing::FormLine> lines =
        movementListLines(listOf(1), treasuryEntity(1), true, [&calls] { ++calls; });
    EXPECT_EQ(calls, 2);
    std::vector<int> forms;
    for (const printing::FormLine& l : lines) forms.push_back(l.NUMFORM);
    // Form 1 is the movement's own line, 2 a payment line and 3 a line of notes. The first
    // movement gives 1, 2. The second gives 1, 2, 2, 3, 3, since its notes are split at the line
    // break. One empty line of form 1 closes the list.
    EXPECT_EQ(forms, (std::vector<int>{1, 2, 1, 2, 2, 3, 3, 1}));
    EXPECT_EQ(lines[2].TEXTO.substr(0, 2), "P ");
    EXPECT_NE(lines[2].TEXTO.find("DOS"), std::string::npos);
    // The balance ends the line, right-aligned in 14 characters: 10 + 5 - 2 = 13,00, with nine
    // blanks before its five characters.
    EXPECT_EQ(lines[2].TEXTO.substr(lines[2].TEXTO.size() - 14), std::string(9, ' ') + "13,00");
    EXPECT_EQ(lines[5].TEXTO, "*" + std::string(10, ' ') + "PRIMERA NOTA");
    EXPECT_TRUE(lines.back().TEXTO.empty());
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// The lists the editor's window would open, answering as a user would:
// an account, a customer's and a supplier's account, and the due dates
// chosen in the enquiry of the account it is given.
struct FakeChoosers {
    LineChoosers choosers;
    std::vector<std::string> enquiries;
    std::vector<ChosenDueDate> toChoose;

    FakeChoosers(std::optional<std::string> account, std::optional<std::string> customer,
                 std::optional<std::string> supplier) {
        choosers.account = [account] { return account; };
        choosers.customer = [customer] { return customer; };
        choosers.supplier = [supplier] { return supplier; };
        // This function captures the object's address and the other three hold copies of their
        // answers. The object must therefore outlive the calls that use it. A temporary passed
        // straight to addLine is enough, because it lasts until the whole expression has ended.
        choosers.pending = [this](const std::string& whose) {
            enquiries.push_back(whose);
            return toChoose;
        };
    }
};

TEST_F(MovementEditor, PendingDueDatesOfAChosenPartyOrAccount) {
    FakeChoosers lists("4300009", "4300007 ", "4000003");
    lists.toChoose = {{100, 1, "4300009"}, {-40, 2, "4000003"}, {250, 3, "4300009"}};
    MovementEditing editing(treasuryEntity(1), 0);
    // The options differ in whose due dates are asked for: 5 a supplier's, 6 a customer's, 7 those
    // of an account, and 1 everything, with an empty account. Each adds the same three lines of
    // 100 - 40 + 250 = 310, hence 12 lines and a total of 4 * 310.
    ASSERT_TRUE(editing.addLine(5, nullptr, lists.choosers));
    ASSERT_TRUE(editing.addLine(6, nullptr, lists.choosers));
    ASSERT_TRUE(editing.addLine(7, nullptr, lists.choosers));
    ASSERT_TRUE(editing.addLine(1, nullptr, lists.choosers));
    EXPECT_EQ(lists.enquiries, (std::vector<std::string>{"4000003", "4300007", "4300009", ""}))
        << "the supplier's, the customer's (trimmed), the account, everything";
    // An empty movement is squared: it stays so, and takes the first line's
    // description.
    ASSERT_EQ(editing.lines().NUMPAGOS(), 12);
    EXPECT_EQ(editing.lines().line(3).VTO, 3);
    EXPECT_EQ(editing.lines().line(3).IMPORTE, 250);
    EXPECT_EQ(editing.total, 4 * 310);
    EXPECT_EQ(editing.text, editing.lines().MIRADESCRIPCION(1));

    // A list closed without a choice, or an enquiry that chose nothing,
    // adds nothing.
    FakeChoosers closed(std::nullopt, std::nullopt, std::nullopt);
    for (int option : {5, 6, 7, 1})
        EXPECT_FALSE(editing.addLine(option, nullptr, closed.choosers)) << option;
    EXPECT_EQ(closed.enquiries, std::vector<std::string>{""}) << "option 1 asks no list";
    EXPECT_EQ(editing.lines().NUMPAGOS(), 12);
}

TEST_F(MovementEditor, DirectLinesToAChosenAccountCustomerOrSupplier) {
    FakeChoosers lists("6290000", "4300007", "4000003");
    MovementEditing editing(treasuryEntity(1), 0);
    // Total 0 and no lines: a supplier's line is offered as a payment
    // (amountPreset), and the squared movement takes its amount.
    company.ui.answerNumber(50).answerChoice(1);
    ASSERT_TRUE(editing.addLine(11, nullptr, lists.choosers));
    EXPECT_EQ(editing.lines().line(1).IMPORTE, -50);
    EXPECT_EQ(editing.lines().line(1).DIRSUBCTA, "4000003");
    EXPECT_EQ(editing.total, -50);
    company.ui.answerNumber(20).answerChoice(0);
    ASSERT_TRUE(editing.addLine(10, nullptr, lists.choosers));
    EXPECT_EQ(editing.lines().line(2).IMPORTE, 20);
    EXPECT_EQ(editing.lines().line(2).DIRSUBCTA, "4300007");
    EXPECT_EQ(editing.total, -30);

    // Not squared any more: the amount proposed is what the lines lack.
    editing.total = -10;
    company.ui.answerNumber(std::nullopt);
    EXPECT_FALSE(editing.addLine(9, nullptr, lists.choosers));
    ASSERT_EQ(company.ui.events().back().what, test::ScriptedUserInterface::What::AskNumber);
    EXPECT_EQ(company.ui.events().back().initial, 20);

    // An entity's own account is refused.
    FakeChoosers bank("5720002", std::nullopt, std::nullopt);
    company.ui.clear();
    company.ui.answerNumber(5).answerChoice(0);
    EXPECT_FALSE(editing.addLine(9, nullptr, bank.choosers));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{runtime::w1252(
                  "5720002 : no se puede elegir ya que está asignada a una entidad de Tesorería "
                  "(Menú Tesorería-Opción Bancos y Caja)")});
    company.ui.answerNumber(5).answerChoice(0);
    EXPECT_FALSE(editing.addLine(10, nullptr, FakeChoosers("", std::nullopt, "").choosers))
        << "no customer chosen";
    EXPECT_EQ(editing.lines().NUMPAGOS(), 2);
}

// SUBCTA is the line direct to an account of option 9 (an entity's own
// account refused); PENDIENTEAPLIC the pending-application line of option
// 8, except that an amount within 0.001 of zero adds nothing.
TEST_F(MovementEditor, TheDirectAccountAndPendingApplicationEntryPoints) {
    MovementEditing editing(treasuryEntity(1), 0);
    FakeChoosers lists("6290000", std::nullopt, std::nullopt);
    company.ui.answerNumber(40).answerChoice(1);
    ASSERT_TRUE(editing.SUBCTA(nullptr, lists.choosers));
    ASSERT_EQ(editing.lines().NUMPAGOS(), 1);
    EXPECT_EQ(editing.lines().line(1).IMPORTE, -40);
    EXPECT_EQ(editing.lines().line(1).DIRSUBCTA, "6290000");
    EXPECT_EQ(editing.total, -40) << "a squared movement stays squared";
    company.ui.answerNumber(5).answerChoice(0);
    EXPECT_FALSE(
        editing.SUBCTA(nullptr, FakeChoosers("5720002", std::nullopt, std::nullopt).choosers));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);

    // The dialog is a global function that will refer to local variables of this test. The
    // destructor puts the old one back even when a failed ASSERT leaves the test early.
    struct Restore {
        AmountDialog old = amountDialog();
        ~Restore() { amountDialog() = old; }
    } restore;
    std::vector<std::string> captions;
    double typed = 0;
    amountDialog() = [&](platform::WindowHandle, const std::string& caption, AmountPreset) {
        captions.push_back(caption);
        return typed;
    };
    const struct {
        double amount;
        bool added;
    } cases[] = {{0.0005, false}, {-0.0005, false}, {0, false}, {25, true}};
    // Amounts of 0.0005 on either side of zero count as nothing typed, and just the 25 adds a
    // line. The dialog is still opened all four times, as the captions show. The total goes from
    // -40 to -15.
    for (const auto& c : cases) {
        typed = c.amount;
        const int before = editing.lines().NUMPAGOS();
        EXPECT_EQ(editing.PENDIENTEAPLIC(nullptr), c.added) << c.amount;
        EXPECT_EQ(editing.lines().NUMPAGOS(), before + (c.added ? 1 : 0)) << c.amount;
    }
    EXPECT_EQ(captions, std::vector<std::string>(4, "Importe del cobro/pago"));
    const PaymentLine& added = editing.lines().line(2);
    EXPECT_EQ(added.IMPORTE, 25);
    EXPECT_EQ(added.VTO, 0);
    EXPECT_EQ(editing.total, -15);
    // Option 8 stops only at exactly 0.
    typed = 0.0005;
    EXPECT_TRUE(editing.addLine(8, nullptr, lists.choosers));
}

TEST_F(MovementEditor, ASettledDueDateOffersItsCancellation) {
    const double settled = addDueDate(1, 200, "4300001", "E", 12);
    dueDates().SETORDER(1);
    dueDates().SEEK(runtime::Value(settled));
    // With nothing left pending, there is nothing to collect on this due date. What is offered
    // instead is to undo the collection: the whole amount of 200 with its sign turned.
    dueDates().PENDIENTE(0);
    EXPECT_TRUE(dueDates().COMMIT());
    MovementEditing editing(treasuryEntity(1), 0);
    LineChoosers invoice;
    std::vector<char> listed;
    invoice.document = [&listed](char kind) {
        listed.push_back(kind);
        return std::optional<double>(12);
    };
    company.ui.answerNumber(200).answerChoice(1);
    ASSERT_TRUE(editing.addLine(3, nullptr, invoice));
    EXPECT_EQ(listed, std::vector<char>{'E'}) << "option 3 lists the issued invoices";
    const auto& asked = company.ui.events();
    const auto cancel = std::find_if(asked.begin(), asked.end(), [](const auto& e) {
        return e.what == test::ScriptedUserInterface::What::AskNumber &&
               e.title == runtime::w1252("Cancelación vencimiento");
    });
    ASSERT_NE(cancel, asked.end());
    EXPECT_EQ(cancel->initial, 200) << "-200 shown as a payment of 200";
    EXPECT_EQ(editing.lines().line(1).IMPORTE, -200);
    EXPECT_EQ(editing.lines().line(1).VTO, settled);

    company.ui.answerNumber(std::nullopt);
    EXPECT_FALSE(editing.addLine(3, nullptr, invoice)) << "the cancellation dialog cancelled";
    EXPECT_EQ(editing.lines().NUMPAGOS(), 1);

    // An invoice without due dates: the amount typed in the cancellation
    // becomes a line pending application.
    invoice.document = [](char) { return std::optional<double>(13); };
    company.ui.clear();
    company.ui.answerNumber(35).answerChoice(0);
    ASSERT_TRUE(editing.addLine(3, nullptr, invoice));
    std::vector<std::string> titles;
    for (const auto& e : company.ui.events())
        if (e.what == test::ScriptedUserInterface::What::AskNumber) titles.push_back(e.title);
    EXPECT_EQ(titles, std::vector<std::string>{runtime::w1252("Cancelación vencimiento")});
    ASSERT_EQ(editing.lines().NUMPAGOS(), 2);
    EXPECT_EQ(editing.lines().line(2).IMPORTE, 35);
    EXPECT_EQ(editing.lines().line(2).VTO, 0);
    EXPECT_EQ(editing.lines().line(2).DIRSUBCTA, "");
}

// A document's due dates listed and none taken add no line, but the lines
// are drawn afresh; a document not chosen, or a cancellation left at
// nothing, stops without drawing.
TEST_F(MovementEditor, ADueDateListClosedWithoutAChoiceRedrawsTheLines) {
    addDueDate(5, 100, "4300001", "E", 20);
    addDueDate(6, 50, "4300001", "E", 20);
    const double settled = addDueDate(7, 80, "4300001", "E", 21);
    dueDates().SETORDER(1);
    dueDates().SEEK(runtime::Value(settled));
    dueDates().PENDIENTE(0);
    EXPECT_TRUE(dueDates().COMMIT());
    const struct {
        const char* what;
        std::optional<double> document;
        std::optional<int> listChoice;
        bool added;
        bool redraw;
    } cases[] = {
        {"no invoice chosen", std::nullopt, std::nullopt, false, false},
        {"its due dates closed", 20, std::nullopt, false, true},
        {"its second due date", 20, 1, true, false},
        {"a cancellation of nothing", 21, std::nullopt, false, false},
    };
    // Invoice 20 has two due dates and so opens the list, in which choice 1 takes the second,
    // number 6. Invoice 21 has one that is settled and so opens the cancellation dialog. An answer
    // is queued for just the dialog that each case reaches.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MovementEditing editing(treasuryEntity(1), 0);
        LineChoosers invoice;
        invoice.document = [&c](char) { return c.document; };
        company.ui.clear();
        if (c.document == 20) {
            company.ui.answerChoice(c.listChoice);
        } else if (c.document == 21) {
            company.ui.answerNumber(std::nullopt);
        }
        // The result carries two answers. Tests that only ask whether a line was added use it as a
        // truth value; here the redraw flag is read too, since it is set exactly when nothing was
        // added but the list had been opened.
        const MovementEditing::LineAdded result = editing.addLine(3, nullptr, invoice);
        EXPECT_EQ(result.added, c.added);
        EXPECT_EQ(result.redraw, c.redraw);
        EXPECT_EQ(editing.lines().NUMPAGOS(), c.added ? 1 : 0);
        if (c.added) {
            EXPECT_EQ(editing.lines().line(1).VTO, 6);
        }
    }
}

// Option 4: the lines of the chosen extra movement that have due dates are
// listed; the chosen line's due date is settled.
TEST_F(MovementEditor, AnExtraMovementsLineIsChosenAmongThoseWithDueDates) {
    data::FEXAPUNTES& extraLines = *company.registry.N<data::FEXAPUNTES>(data::kExapun);
    const auto addLine = [&](double number, double extra, const char* help, const char* side,
                             double amount) {
        EXPECT_TRUE(extraLines.APPEND());
        extraLines.NUMERO(number);
        extraLines.EXTRA(extra);
        extraLines.AYUDA(help);
        extraLines.DH(side);
        extraLines.IMPORTE(amount);
        EXPECT_TRUE(extraLines.COMMIT());
    };
    addLine(1, 5, "ALQUILER LOCAL", "D", 300);
    addLine(2, 5, "SIN VENCIMIENTO", "D", 40);
    addLine(3, 5, "FIANZA", "H", 120);
    addLine(4, 6, "OTRO EXTRA", "D", 10);
    addDueDate(1, 300, "6210000", "X", 1);
    addDueDate(2, -120, "1800000", "X", 3);
    dueDates().SETORDER(1);
    dueDates().SEEK(runtime::Value(2.0));
    dueDates().PENDIENTE(0);
    EXPECT_TRUE(dueDates().COMMIT());

    const auto rows = extraLinesWithDueDates(5);
    ASSERT_EQ(rows.size(), 2u) << "the line without due dates and the other extra's are left out";
    // The side gives the sign of the amount shown: "D" leaves 300 positive and "H" makes the 120
    // negative. A due date with nothing pending reads as paid instead of showing an amount.
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].cells,
              (std::vector<std::string>{"ALQUILER LOCAL", "300,00", "Pte. : 300,00"}));
    EXPECT_EQ(rows[1].number, 3);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"FIANZA", "-120,00", "** Pagado **"}));

    LineChoosers extra;
    double chosenExtra = 5;
    extra.document = [&chosenExtra](char kind) {
        return kind == 'X' ? std::optional<double>(chosenExtra) : std::nullopt;
    };
    MovementEditing editing(treasuryEntity(1), 0);
    company.ui.answerChoice(0);
    ASSERT_TRUE(editing.addLine(4, nullptr, extra));
    EXPECT_EQ(editing.lines().line(1).IMPORTE, 300);
    EXPECT_EQ(editing.lines().line(1).VTO, 1);

    company.ui.answerChoice(std::nullopt);
    EXPECT_FALSE(editing.addLine(4, nullptr, extra)) << "the pick list left without a choice";

    // Extra 6 has a line, but no due date refers to it. The user is told so, and no pick list is
    // opened.
    chosenExtra = 6;
    EXPECT_FALSE(editing.addLine(4, nullptr, extra));
    EXPECT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "Este extra no tiene vencimientos");
    EXPECT_EQ(editing.lines().NUMPAGOS(), 1);

    EXPECT_FALSE(editing.addLine(2, nullptr, LineChoosers{})) << "no invoice list: no line";
}

// A treasury template becomes lines direct to its accounts (those with an
// amount; a debit one paid out) and gives the movement its concept.
TEST_F(MovementEditor, ATemplateBecomesDirectLinesAndTheConcept) {
    // Each PONCUENTANUEVA starts a row, and the calls that follow set the amount or the side of
    // that last row. A row is on the debit side unless it is marked as credit.
    accounting::CTAPLANTILLAS entry("RECIBO LUZ", false);
    entry.PONCUENTANUEVA("6280000");
    entry.PONIMPORTEULTIMO(100);
    entry.PONCUENTANUEVA("4720000");
    entry.PONIMPORTEULTIMO(21);
    entry.PONCUENTANUEVA("7690000");
    entry.PONIMPORTEULTIMO(5);
    entry.PONSIHABERULTIMO(true);
    entry.PONCUENTANUEVA("6260000");  // no amount: no line

    MovementEditing editing(treasuryEntity(1), 0);
    editing.text = "ESCRITO ANTES";
    ASSERT_TRUE(editing.PONPLANTILLA(entry));
    ASSERT_EQ(editing.lines().NUMPAGOS(), 3);
    // Debit rows are money going out: -100 and -21. The credit row comes in as 5, so the total is
    // -116. The template's name replaces the concept written before.
    EXPECT_EQ(editing.lines().line(1).IMPORTE, -100);
    EXPECT_EQ(editing.lines().line(2).IMPORTE, -21);
    EXPECT_EQ(editing.lines().line(3).IMPORTE, 5);
    EXPECT_EQ(editing.lines().line(3).DIRSUBCTA, "7690000");
    EXPECT_EQ(editing.total, -116) << "a squared movement stays squared";
    EXPECT_EQ(editing.text, "RECIBO LUZ");

    editing.total = 50;  // no longer squared: the total stays
    ASSERT_TRUE(editing.PONPLANTILLA(entry));
    EXPECT_EQ(editing.total, 50);

    // A template in which no row has an amount gives no line. The answer is then false, and the
    // concept has to stay as it was, since nothing came of the template.
    accounting::CTAPLANTILLAS empty("SIN IMPORTES", false);
    empty.PONCUENTANUEVA("6280000");
    editing.text = "SIGUE";
    EXPECT_FALSE(editing.PONPLANTILLA(empty));
    EXPECT_EQ(editing.text, "SIGUE");
    EXPECT_EQ(editing.lines().NUMPAGOS(), 6);
}

// The balance label, and the commands that keep a squared movement squared:
// a changed amount, a deleted line (but the first when it pays no due date),
// and the concept rebuilt from a line.
TEST_F(MovementEditor, LinesChangedKeepASquaredMovementSquared) {
    MovementEditing editing(treasuryEntity(1), 0);
    // This call takes the amount first and then the account, with no due date between them as in
    // NUEVO.
    editing.lines().NUEVODIRSUBCTA(-100, "6280000");
    editing.lines().NUEVODIRSUBCTA(-21, "4720000");
    editing.total = -121;
    EXPECT_TRUE(editing.SICUADRADO());
    EXPECT_EQ(editing.CUADRE().text, "Cuadrado");
    EXPECT_TRUE(editing.CUADRE().squared);
    const struct {
        double total;
        // The label tells what is missing between total and lines. With lines of -121, a total of
        // -1 lacks 120 to be collected, and a total of -300 lacks 179 to be paid.
        std::string label;
    } labels[] = {{-1, "Pendiente cobro de 120,00"}, {-300, "Pendiente pago de 179,00"}};
    for (const auto& c : labels) {
        editing.total = c.total;
        EXPECT_EQ(editing.CUADRE().text, c.label) << c.total;
        EXPECT_FALSE(editing.CUADRE().squared);
    }

    editing.total = -121;
    EXPECT_FALSE(editing.changeAmount(2, 0)) << "a cancelled amount changes nothing";
    // The total follows a changed amount just when it matched the lines before: -100 - 42 = -142.
    // A total of -200 did not match, so it is taken as the user's own figure and left alone.
    ASSERT_TRUE(editing.changeAmount(2, -42));
    EXPECT_EQ(editing.total, -142) << "squared, it stays squared";
    editing.total = -200;
    ASSERT_TRUE(editing.changeAmount(2, -21));
    EXPECT_EQ(editing.total, -200) << "a total typed apart stays as typed";

    editing.total = -121;
    ASSERT_TRUE(editing.deleteLine(2));
    EXPECT_EQ(editing.total, -100);
    ASSERT_TRUE(editing.deleteLine(1));
    EXPECT_EQ(editing.total, -100) << "the first line without a due date leaves the total";

    editing.lines().NUEVODIRSUBCTA(-15, "6290000");
    editing.text = "ESCRITO";
    editing.DESCRIPCION(1);
    EXPECT_EQ(editing.text, editing.lines().MIRADESCRIPCION(1));
    EXPECT_EQ(editing.amountTitle(1), editing.lines().MIRADESCRIPCION(1));
    editing.changeAccount(1, "6230000");
    EXPECT_EQ(editing.lines().line(1).DIRSUBCTA, "6230000");
    EXPECT_EQ(editing.total, -100) << "a new account leaves the total";
}

TEST_F(MovementEditor, ATotalLeftOffersTheDueDatePendingTheDifference) {
    addDueDate(1, 75, "4300001", "E", 7);
    addDueDate(2, 60, "4300002", "E", 8);
    MovementEditing editing(treasuryEntity(1), 0);
    // The search looks for the difference between total and lines, 75 - 0 here, among the pending
    // amounts. A single match is proposed with a question, and a no adds no line.
    editing.total = 75;
    company.ui.answerNo();
    EXPECT_FALSE(editing.TOTALCAMBIADO(nullptr));
    const std::vector<std::string> asked = company.ui.texts(test::ScriptedUserInterface::What::Ask);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Importe : 75,00"), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find(runtime::w1252("¿ Es correcto ?")), std::string::npos);
    EXPECT_EQ(editing.lines().NUMPAGOS(), 0);

    company.ui.answerYes();
    ASSERT_TRUE(editing.TOTALCAMBIADO(nullptr));
    EXPECT_EQ(editing.lines().line(1).VTO, 1);
    EXPECT_EQ(editing.lines().line(1).IMPORTE, 75);
    EXPECT_FALSE(editing.TOTALCAMBIADO(nullptr)) << "squared now: nothing asked";

    // Two due dates pending the difference: the user chooses one.
    addDueDate(3, 60, "4300003", "E", 9);
    // The lines hold 75, so the difference is 60, and two due dates have that amount pending. The
    // pick list takes the place of the yes or no question, and its choice 1 is due date 3.
    editing.total = 135;
    company.ui.clear();
    company.ui.answerChoice(1);
    ASSERT_TRUE(editing.TOTALCAMBIADO(nullptr));
    EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
    EXPECT_EQ(editing.lines().line(2).VTO, 3);
    EXPECT_EQ(editing.total, 135);

    editing.total = 140;
    EXPECT_FALSE(editing.TOTALCAMBIADO(nullptr)) << "no due date pending 5";
}

// The search by amount leaves the due-date table in its order by pending
// amount, on the due date it asked about whatever the answer, on the second
// of two pending the amount, or where the seek stopped.
TEST_F(MovementEditor, TheSearchByAmountLeavesTheDueDatesWhereItStopped) {
    addDueDate(1, 75, "4300001", "E", 7);
    addDueDate(2, 60, "4300002", "E", 8);
    addDueDate(3, 60, "4300003", "E", 9);
    addDueDate(4, 90, "4300003", "E", 10);
    const struct {
        double amount;
        bool yes;
        // For 80 there is no match, and the table stops at the next larger pending amount, the 90
        // of due date 4. For 60 it stops on the second of the two, which it had to reach to know
        // that there was more than one.
        double standing;
    } cases[] = {{75, true, 1}, {75, false, 1}, {60, false, 3}, {80, false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + (c.yes ? " yes" : " no"));
        // The table is put back to another order and to its start before each case, so the order
        // and the record found afterwards are the work of the search and not left over from the
        // case before.
        dueDates().SETORDER(1);
        dueDates().GOTOP();
        company.ui.clear();
        if (c.amount == 75) {
            c.yes ? company.ui.answerYes() : company.ui.answerNo();
        } else if (c.amount == 60) {
            company.ui.answerChoice(std::nullopt);
        }
        EXPECT_EQ(BUSCARPAGONUEVO(nullptr, c.amount).has_value(), c.yes);
        EXPECT_EQ(dueDates().INDEXORD(), data::orders::vencimientos::kPendiente);
        EXPECT_EQ(dueDates().NUMERO(), c.standing);
    }
}

// A payment owed to a supplier is pending as a negative amount: the total
// typed as the payment (negative) finds it and the line takes it; the same
// figure typed as a collection finds no due date and asks nothing.
TEST_F(MovementEditor, ATotalFindsOnlyTheDueDatePendingItsSignedAmount) {
    addDueDate(1, -605, "4000001", "R", 4);
    {
        MovementEditing editing(treasuryEntity(1), 0);
        editing.total = -605;
        company.ui.clear();
        company.ui.answerYes();
        ASSERT_TRUE(editing.TOTALCAMBIADO(nullptr));
        const std::vector<std::string> asked =
            company.ui.texts(test::ScriptedUserInterface::What::Ask);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("Importe : -605,00"), std::string::npos) << asked[0];
        EXPECT_EQ(editing.lines().line(1).VTO, 1);
        EXPECT_EQ(editing.lines().line(1).IMPORTE, -605);
        EXPECT_EQ(editing.total, -605);
    }
    // The first editing was not saved, so due date 1 is still pending -605 when this one asks.
    // That no question comes up for 605 is therefore due to the sign alone.
    MovementEditing editing(treasuryEntity(1), 0);
    editing.total = 605;
    company.ui.clear();
    EXPECT_FALSE(editing.TOTALCAMBIADO(nullptr));
    EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
    EXPECT_EQ(editing.lines().NUMPAGOS(), 0);
    EXPECT_EQ(editing.total, 605) << "the typed total stays";
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(MovementEditor, NumberedEntitiesNumberTheirMovementsPerEntity) {
    // This is a global program setting, so it is turned off again at the end; movements in the
    // other tests are not meant to be numbered.
    settings::programSettings().SINUMMOVBAN = true;
    const auto newMovement = [&](double bank) {
        MovementEditing editing(treasuryEntity(bank), 0);
        editing.date = day(5);
        editing.text = "NUMERADO";
        editing.lines().NUEVO(1, 0, "7000000");
        editing.total = 1;
        MovementEditing::Focus focus;
        // The number is kept in CNUMERO, apart from NUMERO, which identifies the movement in the
        // whole table. The first two movements of entity 1 get 1 and 2, and the first of entity 2
        // starts again at 1.
        EXPECT_TRUE(editing.check(focus));
        EXPECT_TRUE(editing.save());
        stored(editing.number());
        return movements().CNUMERO();
    };
    EXPECT_EQ(newMovement(1), 1);
    EXPECT_EQ(newMovement(1), 2);
    EXPECT_EQ(newMovement(2), 1) << "each entity has its own series";
    // A compensation is never numbered.
    MovementEditing compensation(treasuryEntity(kCompensationEntity), 0);
    EXPECT_EQ(compensation.numbering(), nullptr);
    settings::programSettings().SINUMMOVBAN = false;
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// A line applied to no due date goes to the pending-application account:
// with that setting empty the save is refused before anything is written,
// naming the setting and where it is set.
TEST_F(BankMovements, APendingLineWithoutThePendingAccountIsRefused) {
    settings::companySettings().PTEAPLIC.clear();
    EXPECT_EQ(GRABAMOVBANCO(movement(1, day(1), {line(200)})), 0);
    const auto told = company.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Par\xE1metros > Cuentas > Cta. Ptes. Aplicaci\xF3n en Bancos"),
              std::string::npos)
        << told[0];
    // RECCOUNT also counts deleted records, so zeros here mean that no record was ever appended,
    // not that some were written and taken back.
    EXPECT_EQ(movements().RECCOUNT(), 0u);
    EXPECT_EQ(lines().RECCOUNT(), 0u);
    EXPECT_EQ(company.registry.N<data::FDIARIO>(data::kDiario)->RECCOUNT(), 0u);
    // A line on a due date or a direct account needs no such setting.
    addDueDate(1, 100);
    EXPECT_NE(GRABAMOVBANCO(movement(1, day(1), {line(100, 1), line(50, 0, "5550001")})), 0);
}

TEST_F(BankMovements, PaymentReportsListEachPaymentByDate) {
    addDueDate(1, 500, "4300001", "E", 9);
    // This due date has no account of its own, only the default one set next. Its row in the
    // report has to show that default, "4300002". The field can be set directly because addDueDate
    // leaves the table on the record.
    addDueDate(2, 500, "", "E", 9);
    dueDates().CUENTADEF("4300002");
    EXPECT_TRUE(dueDates().COMMIT());
    GRABAMOVBANCO(movement(1, day(1), {line(200, 1)}));
    GRABAMOVBANCO(movement(2, day(15, 2), {line(300, 1), line(100, 2)}));
    const double gone = GRABAMOVBANCO(movement(1, day(20), {line(50, 2)}));
    EXPECT_TRUE(BORRA1REGISTROMB(gone, true, true));

    // LEE adds the payments of one document to those already read, and ORDENA sorts them
    // afterwards. The deleted payment of 50 leaves no row, so there are three: 200, 300 and 100.
    RELACIONPAGOS collections(true);
    collections.LEE("E", 9);
    collections.LEE("E", 10);  // no due dates: no rows
    collections.ORDENA();
    ASSERT_EQ(collections.rows().size(), 3u);
    const struct {
        runtime::Date date;
        double amount;
        const char* account;
        const char* bank;
    } expected[] = {{day(15, 2), 300, "4300001", "BANCO NORTE"},
                    {day(15, 2), 100, "4300002", "BANCO NORTE"},
                    {day(1), 200, "4300001", "CAJA RURAL"}};
    // With true the report goes to its first row and with false to the next; the answer tells
    // whether there is one. IMPFUNCION gives the values of the row on which it stands.
    ASSERT_TRUE(collections.IMPNUEVOREGISTRO(true).asLogical());
    for (const auto& row : expected) {
        EXPECT_EQ(collections.IMPFUNCION(runtime::Symbol("FECHA")).asDate(), row.date);
        EXPECT_EQ(collections.IMPFUNCION(runtime::Symbol("IMPORTE")).asNumber(), row.amount);
        EXPECT_EQ(collections.IMPFUNCION(runtime::Symbol("CUENTA")).asString(), row.account);
        EXPECT_EQ(collections.IMPFUNCION(runtime::Symbol("BANCO")).asString(), row.bank);
        collections.IMPNUEVOREGISTRO(false);
    }
    EXPECT_FALSE(collections.IMPNUEVOREGISTRO(false).asLogical());

    // A received invoice's payment is shown as a positive amount.
    addDueDate(3, -200, "4000001", "R", 4);
    GRABAMOVBANCO(movement(1, day(3), {line(-200, 3)}));
    RELACIONPAGOS payments(false);
    payments.LEE("R", 4);
    ASSERT_TRUE(payments.IMPNUEVOREGISTRO(true).asLogical());
    EXPECT_EQ(payments.IMPFUNCION(runtime::Symbol("IMPORTE")).asNumber(), 200);
    const std::vector<printing::CLCOLREPORT> columns = payments.FR_();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_TRUE(columns[1].totalled());
    EXPECT_EQ(columns[2].NANCHODBF, 7);
    EXPECT_EQ(columns[2].DANCHO, 12.3);
}

// The related-entity columns the invoicing subsystem provides: the customer
// and issued-invoice groups for collections, the supplier and
// received-invoice ones for payments, each row's value for its document.
class NamedDocument : public accounting::RelatedEntityColumns {
public:
    // Accepts keys that begin with Z and works out the value that VALOR then hands over. The
    // number is padded to two characters, so 9 gives "ZC_NOMBRE E 9" with a single blank before
    // it. Any other key is turned down, and the report answers nil for it.
    bool SICLAVE(runtime::Symbol key, std::string_view kind, double number) override {
        if (key.name().rfind("Z", 0) != 0) return false;
        value_ = runtime::Value(key.name() + " " + std::string(kind) + runtime::str(number, 2, 0));
        return true;
    }
    const runtime::Value& VALOR() const override { return value_; }

private:
    runtime::Value value_;
};

TEST_F(BankMovements, PaymentReportsOfferTheDocumentsRelatedColumns) {
    std::vector<std::vector<bool>> groups;
    // The maker is global and the report calls it while building its columns. It adds its own
    // column after the four standard ones and gives back the object that will answer for it. The
    // flags it receives are noted, to be compared at the end.
    accounting::relatedEntityColumnsMaker() = [&groups](std::vector<printing::CLCOLREPORT>& columns,
                                                        bool customer, bool issued, bool supplier,
                                                        bool received) {
        groups.push_back({customer, issued, supplier, received});
        columns.push_back(printing::reportColumn(customer ? "ZC_NOMBRE" : "ZP_NOMBRE", "Nombre",
                                                 "Nombre", "C", false, 30, 40, 2));
        return std::make_unique<NamedDocument>();
    };
    addDueDate(1, 500, "4300001", "E", 9);
    addDueDate(2, -80, "4000001", "R", 4);
    GRABAMOVBANCO(movement(1, day(1), {line(500, 1), line(-80, 2)}));

    RELACIONPAGOS collections(true);
    collections.LEE("E", 9);
    const std::vector<printing::CLCOLREPORT> issuedColumns = collections.FR_();
    ASSERT_EQ(issuedColumns.size(), 5u);
    EXPECT_EQ(issuedColumns[4].SCLAVE.name(), "ZC_NOMBRE");
    ASSERT_TRUE(collections.IMPNUEVOREGISTRO(true).asLogical());
    EXPECT_EQ(collections.IMPFUNCION(runtime::Symbol("ZC_NOMBRE")).asString(), "ZC_NOMBRE E 9");
    EXPECT_TRUE(collections.IMPFUNCION(runtime::Symbol("OTRA")).isNil()) << "an unknown key";

    RELACIONPAGOS payments(false);
    payments.LEE("R", 4);
    // The columns themselves are not looked at, but the call is needed: it is what creates the
    // object that answers for ZP_NOMBRE.
    payments.FR_();
    ASSERT_TRUE(payments.IMPNUEVOREGISTRO(true).asLogical());
    EXPECT_EQ(payments.IMPFUNCION(runtime::Symbol("ZP_NOMBRE")).asString(), "ZP_NOMBRE R 4");
    EXPECT_EQ(groups, (std::vector<std::vector<bool>>{{true, true, false, false},
                                                      {false, false, true, true}}));
    // The maker refers to a local variable of this test and must not be called after it.
    accounting::relatedEntityColumnsMaker() = nullptr;
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(DirectEntries, AReorderRewritesEveryEntryWithTheTextItShowed) {
    company.addAccount("6290000", "OTROS SERVICIOS");
    EXPECT_FALSE(reorderDirectEntries({})) << "no entries: nothing to reorder";
    addEntry("6290000", "");
    addEntry("6260000", "COMISIONES");
    addEntry("5550000", "PENDIENTE");
    // Each wrong order breaks the list in its own way: one leaves an entry out, one names an entry
    // twice and one uses 0, while places count from 1. All are refused before the entries are
    // rewritten.
    for (const std::vector<int>& wrong :
         {std::vector<int>{1, 2}, std::vector<int>{1, 1, 2}, std::vector<int>{0, 1, 2}})
        EXPECT_FALSE(reorderDirectEntries(wrong));
    ASSERT_TRUE(reorderDirectEntries({3, 1, 2}));
    const std::vector<DirectEntry> entries = LEEDIRECTOS();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].CUENTA, "5550000");
    EXPECT_EQ(entries[1].CUENTA, "6290000");
    // This entry was stored without a text and showed its account's name. The reorder writes back
    // what was shown, so the name is now a stored text that no longer follows the account.
    EXPECT_EQ(entries[1].TEXTO, "OTROS SERVICIOS") << "the account's name it showed";
    EXPECT_EQ(entries[2].TEXTO, "COMISIONES");
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

TEST_F(BankMovements, DueDatesFoundByTheirPendingAmount) {
    addDueDate(1, 75.5, "4300001", "E", 7);
    addDueDate(2, 120, "4300002", "E", 8);
    // Kind "I" wants the exact pending amount: 75.4 finds nothing next to a due date of 75.5. With
    // one match there is no list, and with two the user picks, choice 1 being due date 3.
    EXPECT_FALSE(BUSQUEDAPAGO(nullptr, "I", 75.4).has_value());
    const std::optional<DueDateFound> one = BUSQUEDAPAGO(nullptr, "I", 75.5);
    ASSERT_TRUE(one.has_value()) << "one: at once, nothing asked";
    EXPECT_EQ(one->number, 1);
    EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::AskChoice).empty());

    addDueDate(3, 75.5, "4300003", "E", 9);
    company.ui.answerChoice(1);
    const std::optional<DueDateFound> chosen = BUSQUEDAPAGO(nullptr, "I", 75.5);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->number, 3);
    // The table is given another order and record before the search, so that finding both
    // unchanged afterwards means something.
    dueDates().SETORDER(4);
    dueDates().GOTOP();
    const std::uint32_t before = dueDates().RECNO();
    company.ui.answerChoice(std::nullopt);
    EXPECT_FALSE(BUSQUEDAPAGO(nullptr, "I", 75.5).has_value())
        << "the list closed without a choice";
    EXPECT_EQ(dueDates().INDEXORD(), 4) << "the table's order and record are kept";
    EXPECT_EQ(dueDates().RECNO(), before);
}

// The list of the searches, as the window over the due-date table sees it:
// the due dates it lists (their NUMERO, in its order), the one it stands on,
// whether it chooses and in which order; it answers with the record of due
// date `pick` (none for a number not listed).
struct DueDateListSeen {
    std::vector<double> listed;
    double standing = -1;
    bool choosing = false;
    int order = 0;
};
class SeenDueDateList {
public:
    SeenDueDateList() {
        // Takes the place of the window that lists due dates. Where the table stands is noted
        // before the walk, because going through the list leaves it at the end. A pick of 0
        // matches no due date and so acts as closing the window.
        dueDateListWindow() = [this](platform::WindowHandle, data::FVENCIMIENTOS& t,
                                     bool choosing) -> std::optional<std::uint32_t> {
            seen = {{}, t.EOF_() ? -1 : t.NUMERO(), choosing, t.INDEXORD()};
            std::optional<std::uint32_t> chosen;
            for (t.GOTOP(); !t.EOF_(); t.SKIP(1)) {
                seen.listed.push_back(t.NUMERO());
                if (t.NUMERO() == pick) chosen = t.RECNO();
            }
            if (beforeChoice) beforeChoice();
            return chosen;
        };
    }
    ~SeenDueDateList() { dueDateListWindow() = nullptr; }
    // The installed function holds this object's address, so a copy would leave it reporting to
    // the wrong object, and the copy's destructor would remove it too early.
    SeenDueDateList(const SeenDueDateList&) = delete;
    SeenDueDateList& operator=(const SeenDueDateList&) = delete;

    DueDateListSeen seen;
    double pick = 0;
    // Runs after the list has been read and before the choice is given back, which is the moment
    // when another user's change can fall between the two.
    std::function<void()> beforeChoice;
};

// Kind "F" lists every due date by date, standing on the first due on or
// after the date; kind "T" shows the pending ones only, with nothing chosen.
TEST_F(BankMovements, DueDatesListedByDateAndPending) {
    const auto dated = [this](double number, double amount, double pending, int d) {
        addDueDate(number, amount, "4300001", "E", number);
        dueDates().SETORDER(1);
        dueDates().SEEK(runtime::Value(number));
        dueDates().FECHA(day(d));
        dueDates().PENDIENTE(pending);
        EXPECT_TRUE(dueDates().COMMIT());
    };
    // The amounts are a hundred times the number, so the chosen amount can be checked as standing
    // * 100. By date the order is 2 on day 5, 3 on day 10 and 1 on day 20.
    dated(1, 100, 100, 20);
    dated(2, 200, 0, 5);
    dated(3, 300, 300, 10);
    SeenDueDateList list;
    dueDates().SETORDER(2);
    dueDates().GOTOP();
    const std::uint32_t before = dueDates().RECNO();

    struct Case {
        runtime::Date from;
        double standing;  // the due date first selected
    };
    // Day 10 stands on the due date of that very day, and day 11 on the following one, due on day
    // 20. From day 25 on nothing is due, and the list stands on its last due date instead of on
    // none.
    for (const Case& c : {Case{day(1), 2}, Case{day(10), 3}, Case{day(11), 1}, Case{day(25), 1}}) {
        list.pick = c.standing;
        const std::optional<DueDateFound> chosen = BUSQUEDAPAGO(nullptr, "F", c.from);
        EXPECT_EQ(list.seen.listed, (std::vector<double>{2, 3, 1})) << "paid ones listed too";
        EXPECT_EQ(list.seen.standing, c.standing) << c.from.text(4);
        EXPECT_TRUE(list.seen.choosing);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->number, c.standing);
        EXPECT_EQ(chosen->amount, c.standing * 100);
    }

    list.pick = 3;
    // A due date is picked, but this list is not for choosing, so even a record handed back by the
    // window gives no result.
    EXPECT_FALSE(BUSQUEDAPAGO(nullptr, "T").has_value()) << "nothing chosen from it";
    EXPECT_EQ(list.seen.listed, (std::vector<double>{3, 1})) << "the paid due date left out";
    EXPECT_EQ(list.seen.standing, 3);
    EXPECT_FALSE(list.seen.choosing);
    EXPECT_EQ(dueDates().INDEXORD(), 2) << "the table's order and record are kept";
    EXPECT_EQ(dueDates().RECNO(), before);
    EXPECT_TRUE(dueDates().FILTER().empty());
}

// A document's due dates: one is taken at once, several are listed (paid
// ones too) within the document's scope, which goes with the search; a due
// date changed by another user while the list is open gives its values as
// they are when it is chosen.
TEST_F(BankMovements, ADocumentsDueDatesAreListedWhenSeveral) {
    addDueDate(1, 150, "4300001", "E", 7);
    addDueDate(2, 80, "4300001", "E", 8);
    addDueDate(3, 20, "4300001", "E", 8);
    addDueDate(4, 60, "4300001", "R", 8);
    dueDates().SETORDER(1);
    ASSERT_TRUE(dueDates().SEEK(runtime::Value(1.0)));
    dueDates().PENDIENTE(120);
    ASSERT_TRUE(dueDates().COMMIT());
    ASSERT_TRUE(dueDates().SEEK(runtime::Value(3.0)));
    dueDates().PENDIENTE(0);
    ASSERT_TRUE(dueDates().COMMIT());

    SeenDueDateList list;
    // The answer carries the pending 120 and the full 150 apart. No window opens for a single due
    // date.
    const std::optional<DueDateFound> one = BUSQUEDAPAGO(nullptr, "E", 7);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->pending, 120);
    EXPECT_EQ(one->number, 1);
    EXPECT_EQ(one->amount, 150);
    EXPECT_TRUE(list.seen.listed.empty()) << "one due date: no list";
    const std::optional<DueDateFound> none = BUSQUEDAPAGO(nullptr, "X", 7);
    // A document without due dates still gets an answer, with number 0. The caller can tell this
    // from an empty one, which means that the user chose nothing.
    ASSERT_TRUE(none.has_value()) << "no due date: nothing pending on none";
    EXPECT_EQ(none->number, 0);

    list.pick = 3;
    dueDates().UNLOCK(0);  // what this copy wrote is let go
    list.beforeChoice = [this] {
        dbf::DBSERVER other(dueDates().FILESPEC(), true);
        other.SETORDER(1);
        ASSERT_TRUE(other.SEEK(runtime::Value(3.0)));
        ASSERT_TRUE(other.RLOCK(0));
        other.FIELDPUT("PENDIENTE", runtime::Value(-5.0));
        other.FIELDPUT("IMPORTE", runtime::Value(25.0));
        ASSERT_TRUE(other.COMMIT());
        other.UNLOCK(0);
    };
    // The list shows the two due dates of document 8 that are of kind "E"; number 4 has the same
    // document number but another kind. The window hands back a record, and its fields are read
    // after that, so the -5 and 25 written meanwhile are the ones answered.
    const std::optional<DueDateFound> chosen = BUSQUEDAPAGO(nullptr, "E", 8);
    EXPECT_EQ(list.seen.listed, (std::vector<double>{2, 3})) << "the paid one too";
    EXPECT_EQ(list.seen.standing, 2);
    EXPECT_EQ(list.seen.order, 2);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->number, 3);
    EXPECT_EQ(chosen->pending, -5);
    EXPECT_EQ(chosen->amount, 25);
    dueDates().SETORDER(2);
    EXPECT_TRUE(dueDates().GOTOP());
    EXPECT_EQ(dueDates().NUMERO(), 1) << "the document's scope went with the search";
}

// Any other kind lists the table as it stands: its order, filter and
// record, which the search leaves as they were.
TEST_F(BankMovements, AnyOtherKindListsTheTableAsItStands) {
    for (const double number : {1, 2, 3, 4}) addDueDate(number, number * 10);
    SeenDueDateList list;
    dueDates().SETORDER(1);
    ASSERT_TRUE(dueDates().SEEK(runtime::Value(3.0)));
    dueDates().SETORDER(3);
    // The filter's text is what FILTER() gives back later, while the function decides which
    // records are seen. The search has to keep both, together with order 3 and the record it stood
    // on.
    dueDates().SETFILTER([](dbf::DBSERVER& t) { return t.FIELDGET("NUMERO").asNumber() != 2; },
                         "numero#2");
    const std::uint32_t standing = dueDates().RECNO();
    list.pick = 4;
    const std::optional<DueDateFound> chosen = BUSQUEDAPAGO(nullptr, "Q");
    EXPECT_EQ(list.seen.listed, (std::vector<double>{1, 3, 4}));
    EXPECT_EQ(list.seen.standing, 3);
    EXPECT_EQ(list.seen.order, 3);
    EXPECT_TRUE(list.seen.choosing);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->number, 4);
    EXPECT_EQ(chosen->pending, 40);
    EXPECT_EQ(dueDates().INDEXORD(), 3);
    EXPECT_EQ(dueDates().RECNO(), standing);
    EXPECT_EQ(dueDates().FILTER(), "numero#2");

    list.pick = 0;
    EXPECT_FALSE(BUSQUEDAPAGO(nullptr, "").has_value()) << "closed without a choice";
    dueDates().CLEARFILTER();
}

}  // namespace
}  // namespace vyr::treasury

namespace vyr::treasury {
namespace {

// Due dates chosen from the pending list give an empty concept the first
// one's description only on a movement that had no lines.
TEST_F(MovementEditor, PendingDueDatesNameOnlyAMovementWithoutLines) {
    addDueDate(1, 75, "4300001", "E", 3);
    addDueDate(2, 40, "4300002", "E", 5);
    MovementEditing editing(treasuryEntity(1), 0);
    ASSERT_TRUE(editing.addDueDates({{75, 1, "4300001"}}));
    EXPECT_FALSE(runtime::alltrim(editing.text).empty()) << "the first line names it";
    EXPECT_EQ(editing.total, 75);
    // Clearing the concept by hand separates the two conditions: it is empty again, but the
    // movement now has a line, so the second due date must not name it. The total still follows,
    // 75 + 40 = 115.
    editing.text.clear();
    ASSERT_TRUE(editing.addDueDates({{40, 2, "4300002"}}));
    EXPECT_EQ(editing.text, "") << "a movement that had lines keeps its concept";
    EXPECT_EQ(editing.total, 115);
}

}  // namespace
}  // namespace vyr::treasury
