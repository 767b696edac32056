/*
 * Checks the page of dates and kinds that the print dialogs embed. A period number is turned into
 * a pair of dates written in the two date fields, and DESDE and HASTA read them back from there.
 * The ticked boxes become a journal filter. The last test checks the Enter key inside a real,
 * active dialog.
 */
#include "ledger/windows/vimprimirdmdatos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTest>

#include "support/dates.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ledger {
namespace {

using test::ymd;

class PeriodPage : public ::testing::Test {
protected:
    PeriodPage() {
        page.APERIODOS = {{ymd(2024, 1, 1), ymd(2024, 12, 31)},
                          {ymd(2025, 1, 1), ymd(2025, 6, 30)}};
    }
    std::pair<runtime::Date, runtime::Date> dates() const { return {page.DESDE(), page.HASTA()}; }

    // Creates the application on the way to a null owner. The page is a member, built before the
    // constructor's body runs, so a call in the body would come too late for a widget.
    static QWidget* noOwner() {
        test::ensureQtApplication();
        return nullptr;
    }

    VIMPRIMIRDMDATOS page{noOwner()};
};

TEST_F(PeriodPage, PeriodNumbersWriteTheirDates) {
    using Range = std::pair<runtime::Date, runtime::Date>;
    // Numbers 1 and 2 are the periods, 3 to 6 the quarters of 2025 and 7 to 10 those of 2024.
    // Number 6 gives October to December although the 2025 period ends in June: quarters are whole
    // whatever the period covers.
    const struct {
        int n;
        Range range;
    } cases[] = {
        {1, {ymd(2024, 1, 1), ymd(2024, 12, 31)}},
        {2, {ymd(2025, 1, 1), ymd(2025, 6, 30)}},
        // The owner's first choice: the count plus 1004, the last period.
        {2 + 1004, {ymd(2025, 1, 1), ymd(2025, 6, 30)}},
        {1 + 1004, {ymd(2024, 1, 1), ymd(2024, 12, 31)}},
        // After the periods, the quarters, newest year first.
        {3, {ymd(2025, 1, 1), ymd(2025, 3, 31)}},
        {6, {ymd(2025, 10, 1), ymd(2025, 12, 31)}},
        {7, {ymd(2024, 1, 1), ymd(2024, 3, 31)}},
    };
    for (const auto& c : cases) {
        page.PERIODO(c.n);
        EXPECT_EQ(dates(), c.range) << c.n;
    }
}

TEST_F(PeriodPage, NumberOfNoItemWritesNothing) {
    page.PERIODO(1);
    // Two periods and eight quarters make ten items, so 11 is the first number past the end and
    // the dates of period 1 stay.
    page.PERIODO(11);
    EXPECT_EQ(dates(), std::make_pair(ymd(2024, 1, 1), ymd(2024, 12, 31)));
    // With no periods, 1 names nothing either, and the fields keep their dates.
    page.APERIODOS.clear();
    page.PERIODO(1);
    EXPECT_EQ(page.DESDE(), ymd(2024, 1, 1));
}

TEST_F(PeriodPage, TypedDatesAndTickedBoxes) {
    page.ODCDESDE->TEXTVALUE("01/03/2025");
    // There is no month 13, so HASTA answers an empty date.
    page.ODCHASTA->TEXTVALUE("31/13/2025");
    EXPECT_EQ(page.DESDE(), ymd(2025, 3, 1));
    EXPECT_TRUE(page.HASTA().empty()) << "a text that names no date";
    EXPECT_FALSE(page.KINDS().anyEntryKind()) << "boxes start clear";
    page.checkAll();
    EXPECT_EQ(journalKindFilter(page.KINDS()), "");
    page.ODCCIERRE->setChecked(false);
    page.ODCEMITIDAS->setChecked(false);
    // Clearing the closing box removes Z, and clearing the issued documents box removes E.
    EXPECT_EQ(journalKindFilter(page.KINDS()), "tpAsiento$'ARMPQ'.and.tipo$'RBX'");
    EXPECT_EQ(page.ODCMOVBANCOS->objectName(), "MOVBANCOS");
    EXPECT_EQ(page.objectName(), "VIMPRIMIRDMDATOS");
}

TEST(PeriodPageKeys, EnterGoesOnToTheNextField) {
    test::ensureQtApplication();
    QDialog owner;
    // The dialog is the page's parent and deletes it, so the test does not.
    auto* page = new VIMPRIMIRDMDATOS(&owner);
    owner.show();
    owner.activateWindow();
    // Qt reports a focus widget only while a window of the application is active, so the checks
    // below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    page->ODCDESDE->setFocus();
    QTest::keyClick(page->ODCDESDE, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), page->ODCHASTA);
    QTest::keyClick(page->ODCHASTA, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), page->ODCAPERTURA);
    EXPECT_TRUE(owner.isVisible()) << "Enter does not end the owner";
}

}  // namespace
}  // namespace vyr::ledger
