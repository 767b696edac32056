/*
 * Exercises the journal repairs on small journals built in memory of the test company: fixing an
 * entry's number, renumbering to the end, finding the entry before, and deleting entries by date
 * range or by current row. Each entry takes three rows, so the record numbers written in the tests
 * follow from the order of the entry calls. The tests share one journal object with the code under
 * test, and therefore its order and position, which they set before a call. Deletions go through
 * callbacks in sourceDocumentServices().
 */
#include "accounting/journal_maintenance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/journal_row.h"
#include "accounting/source_documents.h"
#include "accounting_company.h"
#include "common/company_settings.h"
#include "core/clred.h"
#include "data/fextras.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "read_only_company.h"
#include "runtime/text.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using Ui = test::ScriptedUserInterface;

Date day(int d, int m = 3) { return Date::fromYmd(2024, m, d); }

// A journal of a few entries in date order and the texts table.
class JournalRepairs : public ::testing::Test {
protected:
    void SetUp() override { core::INIRED({}); }
    // The services are global and hold lambdas that capture the fixture or locals of a test, so
    // they are emptied before those objects can be called after their end.
    void TearDown() override {
        sourceDocumentServices() = {};
        core::endNetwork();
    }

    // One entry: head row and two lines.
    void entry(char kind, double number, Date date, double asiento, char type = 'M',
               const std::string& multi = " ") {
        // The empty account makes this the head row. In an empty journal the n-th call fills
        // records 3n-2 to 3n, so the second entry has its head at record 4.
        company.addRow(kind, number, "", 0, date, asiento, multi, type);
        company.addRow(kind, number, "43000", 100, date, asiento, multi, type);
        company.addRow(kind, number, "70000", -100, date, asiento, multi, type);
    }
    // Gives one number per row, not per entry: a single entry numbered 5 yields 5, 5, 5. The
    // journal is left in order 1 and past its last row.
    std::vector<double> numbersInDateOrder() {
        data::FDIARIO& j = company.journal();
        j.SETORDER(1);
        std::vector<double> out;
        for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) out.push_back(j.ASIENTO());
        return out;
    }
    // Counts by walking in record order, so rows deleted earlier must no longer be met for the
    // totals below to hold.
    std::size_t rows() {
        data::FDIARIO& j = company.journal();
        j.SETORDER(0);
        std::size_t n = 0;
        for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) ++n;
        return n;
    }

    test::AccountingCompany company;
};

TEST_F(JournalRepairs, FixedNumberReachesEveryRowOfTheEntryAndItsTextRow) {
    entry('E', 1, day(1), 5);
    // A second entry of the same day and number whose rows sit between those
    // of the first in record order; and the invoice's adjustment entry.
    entry('X', 9, day(1), 5);
    // This is record 7, behind the other entry's records 4 to 6, so stopping at the first foreign
    // row in record order would miss it.
    const std::uint32_t late = company.addRow('E', 1, "47700", -21, day(1), 5);
    entry('E', 1, day(1), 5, 'M', "1");
    data::FDIARIO& j = company.journal();
    j.SETORDER(1);
    j.GOTOP();
    ASSERT_TRUE(PONASIENTOFIJO(j, company.texts(), 1, 12));

    for (std::uint32_t r : {1u, 2u, 3u, late}) {
        j.GOTO(r);
        EXPECT_EQ(j.ASIENTO(), 12) << "row " << r;
    }
    // Records 4 to 6 differ in kind and number, and 8 is the head of the entry with multi "1".
    // Sharing the date and the entry number 5 is not enough to be renumbered together.
    for (std::uint32_t r : {4u, 5u, 6u, late + 1}) {
        j.GOTO(r);
        EXPECT_EQ(j.ASIENTO(), 5) << "row " << r;
    }
    EXPECT_EQ(j.INDEXORD(), 1);
    j.GOTO(1);
    EXPECT_EQ(LEEASIENTOFIJO(j, company.texts()), 12);
    // Reading the fixed number leaves the texts table on the row found, which carries the entry's
    // date.
    EXPECT_EQ(company.texts().FECHA(), day(1));
}

TEST_F(JournalRepairs, FixedNumberOutOfRangeOrInAReadOnlyCompanyChangesNothing) {
    entry('E', 1, day(1), 5);
    data::FDIARIO& j = company.journal();
    EXPECT_FALSE(PONASIENTOFIJO(j, company.texts(), 1, 10000000));
    EXPECT_FALSE(PONASIENTOFIJO(j, company.texts(), 1, -1));
    test::ReadOnlyCompany readOnly;
    // The installed settings are a local object, so the previous pointer must be put back before
    // the test ends.
    const common::CompanySettings* previous = common::installCompanySettings(&readOnly);
    EXPECT_FALSE(PONASIENTOFIJO(j, company.texts(), 1, 3));
    common::installCompanySettings(previous);
    // Three calls are refused but just one of them shows a message.
    EXPECT_EQ(company.ui.texts(Ui::What::Message).size(), 1u);
    EXPECT_EQ(numbersInDateOrder(), (std::vector<double>{5, 5, 5}));
}

TEST_F(JournalRepairs, RenumberingToTheEndRestartsAtAnOpeningEntry) {
    entry('X', 1, day(1), 7);
    entry('E', 2, day(2), 3);
    entry('E', 2, day(2), 3, 'M', "1");
    entry('X', 3, day(3), 1, 'A');
    entry('R', 4, day(4), 9);
    data::FDIARIO& j = company.journal();
    j.SETORDER(1);
    j.GOTOP();
    // Numbering continues from the current entry's 7, giving 8 and 9 whatever the old numbers
    // were. The type 'A' entry restarts at 1 and the one after it gets 2.
    ASSERT_TRUE(RENUMERAHASTAFINAL(j, company.texts()));
    EXPECT_EQ(j.RECNO(), 1u);
    EXPECT_EQ(numbersInDateOrder(),
              (std::vector<double>{7, 7, 7, 8, 8, 8, 9, 9, 9, 1, 1, 1, 2, 2, 2}));
    // The number of each renumbered entry is kept as its fixed number.
    j.GOTO(13);
    // Record 13 is the head of the fifth entry, since four entries of three rows come before it.
    EXPECT_EQ(LEEASIENTOFIJO(j, company.texts()), 2);
}

TEST_F(JournalRepairs, RenumberingFromTheLastRowDoesNothing) {
    entry('X', 1, day(1), 7);
    data::FDIARIO& j = company.journal();
    j.SETORDER(1);
    j.GOBOTTOM();
    EXPECT_FALSE(RENUMERAHASTAFINAL(j, company.texts()));
    // The write lock was given back: another writer gets it at once.
    EXPECT_TRUE(core::clred()->BLOQUEAR());
    // The lock taken by the check above belongs to this test and is released before the network is
    // shut down.
    core::clred()->DESBLOQUEAR();
}

TEST_F(JournalRepairs, TheEntryBeforeIsTheTargetOfADeletion) {
    entry('X', 1, day(1), 1);
    entry('X', 2, day(2), 2);
    data::FDIARIO& j = company.journal();
    j.SETORDER(1);
    j.GOTO(6);
    // Record 6 is the last line of the second entry, yet the answer is the head of the first, and
    // the journal stays where it was.
    EXPECT_EQ(headOfPreviousEntry(j), 1u);
    EXPECT_EQ(j.RECNO(), 6u);
    j.GOTO(2);
    // Record 2 lies in the first entry. Zero means there is no entry before, which cannot be
    // confused with a record, as those start at 1.
    EXPECT_EQ(headOfPreviousEntry(j), 0u);
}

// Extra movements deleted by the installed service: the movement and its
// entry go, unless the user declines.
class ExtraDeletions : public JournalRepairs {
protected:
    void SetUp() override {
        JournalRepairs::SetUp();
        sourceDocumentServices().BORRA1EXTRA = [this](platform::WindowHandle, bool) {
            // The service takes no document number: it acts on the movement the extras table
            // stands on, so the caller must position that table first.
            data::FEXTRAS& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
            const double number = extras.NUMERO();
            asked.push_back(number);
            if (number == declined) return false;
            data::FDIARIO& j = company.journal();
            // This changes the journal's order and moves it, so the range deletion cannot rely on
            // its own position surviving a call to the service.
            j.SETORDER(0);
            for (j.GOTOP(); !j.EOF_(); j.SKIP(1))
                if (j.TIPO() == "X" && j.NUMERO() == number) {
                    EXPECT_TRUE(j.BORRAREGISTRO());
                }
            EXPECT_TRUE(extras.BORRAREGISTRO());
            return true;
        };
    }
    // The movement number doubles as the entry number. A failed ASSERT here ends only this helper,
    // not the test calling it.
    void extra(double number, Date date) {
        data::FEXTRAS& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
        ASSERT_TRUE(extras.APPEND());
        extras.NUMERO(number);
        extras.FECHA(date);
        entry('X', number, date, number);
    }
    std::vector<double> asked;
    // No test uses a negative number, so by default nothing is declined.
    double declined = -1;
};

TEST_F(ExtraDeletions, EveryDocumentOfTheRangeIsOfferedOnceAndThoseKeptAreSteppedPast) {
    extra(1, day(1));
    extra(2, day(2));
    extra(3, day(2));
    extra(4, day(3));
    extra(5, day(9));
    company.addRow('Z', 6, "", 0, day(2), 6);  // a kind no subsystem deletes
    declined = 2;
    ASSERT_TRUE(BORRAASIENTOSENTRE(nullptr, company.journal(), day(2), day(3)));
    // Document 2 keeps its three rows after being declined, yet it appears once: the run must move
    // on rather than find the same entry again.
    EXPECT_EQ(asked, (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(rows(), 3u + 3u + 3u + 1u);  // documents 1 and 5, the one declined, the odd row
    EXPECT_EQ(company.ui.texts(Ui::What::WaitOpen).size(), 4u);
    EXPECT_FALSE(company.ui.waitIsOpen());
}

TEST_F(ExtraDeletions, ARangeWithoutEntriesProcessesNothing) {
    extra(1, day(1));
    EXPECT_FALSE(BORRAASIENTOSENTRE(nullptr, company.journal(), day(5), day(6)));
    EXPECT_TRUE(asked.empty());
}

TEST_F(JournalRepairs, DocumentsOfKindsNotInThisBuildAreReportedAndKept) {
    data::FEXTRAS& extras = *company.registry.N<data::FEXTRAS>(data::kExtras);
    ASSERT_TRUE(extras.APPEND());
    extras.NUMERO(1);
    entry('X', 1, day(1), 1);
    entry('E', 7, day(1), 2);  // its invoice is not in table 4
    // No service is installed here, so both documents stay. The result is still true, because the
    // range did contain entries.
    ASSERT_TRUE(BORRAASIENTOSENTRE(nullptr, company.journal(), day(1), day(1)));
    EXPECT_EQ(rows(), 6u);
    ASSERT_EQ(company.ui.texts(Ui::What::Message).size(), 1u);
    EXPECT_NE(company.ui.texts(Ui::What::Message)[0].find("no disponible"), std::string::npos);
}

TEST_F(JournalRepairs, ABankMovementIsDeletedUnderTheLockAndItsBankRecomputed) {
    data::FMOVBANCOS& movements = *company.registry.N<data::FMOVBANCOS>(data::kMovBancos);
    ASSERT_TRUE(movements.APPEND());
    movements.NUMERO(4);
    movements.BANCO(2);
    entry('B', 4, day(1), 1);
    std::vector<double> recomputed;
    // The stub reports success without deleting anything, which leaves record 2 in place for the
    // second half of the test.
    sourceDocumentServices().BORRA1REGISTROMB = [](platform::WindowHandle) { return true; };
    sourceDocumentServices().RECALCULASALDOBANCO = [&](double bank) { recomputed.push_back(bank); };
    data::FDIARIO& j = company.journal();
    // Record 2 is a line of the entry, not its head, so the deletion has to work from any such
    // row.
    j.GOTO(2);
    EXPECT_TRUE(BORRAASIENTOACTUAL(nullptr, j));
    // The value is the movement's bank, 2, and not its number, 4.
    EXPECT_EQ(recomputed, (std::vector<double>{2}));
    j.GOTO(2);
    j.NUMERO(5);  // no such movement
    // With no movement numbered 5 the call fails, and no bank balance is recomputed.
    EXPECT_FALSE(BORRAASIENTOACTUAL(nullptr, j));
    EXPECT_EQ(recomputed.size(), 1u);
}

}  // namespace
}  // namespace vyr::accounting
