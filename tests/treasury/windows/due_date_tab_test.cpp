#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

#include "accounting/due_date_services.h"
#include "accounting/due_date_set.h"
#include "accounting_company.h"
#include "common/amount_texts.h"
#include "platform/system_text.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "treasury/windows/vervtos.h"
#include "ui/windows/jlistview.h"

namespace vyr::treasury {
namespace {

// The "Vencimientos" page over a received invoice of 100.00 whose due dates
// the editor of one due date fills as the test says.
class DueDateTabTest : public ::testing::Test {
protected:
    DueDateTabTest() {
        set.PONCUENTADEVENGODEFECTO("40000001");
        accounting::dueDateServices().EDITAVENCIMIENTO =
            [this](platform::WindowHandle, accounting::DueDate& d, bool debit,
                   runtime::Date documentDate, const std::string& defaultAccount,
                   const std::string& kind) {
                proposed.push_back(d.IMPORTE);
                EXPECT_TRUE(debit) << "the page proposes as a collection";
                EXPECT_EQ(documentDate, invoiceDate) << "the terms count from the invoice";
                EXPECT_EQ(defaultAccount, "40000001");
                EXPECT_EQ(kind, "R");
                d.FECHA = runtime::Date::fromYmd(2025, 1, 31);
                return accept;
            };
    }
    ~DueDateTabTest() override { accounting::dueDateServices() = {}; }

    DueDateHost host() {
        return {[this]() -> accounting::CLVTOS& { return set; },
                [this] { return std::fabs(set.SUMA() - target) < 0.001; },
                [this] { return target; }, [this] { return invoiceDate; }};
    }
    void click(VERVTOS& page, const char* name) {
        QTest::mouseClick(page.control<QPushButton>(name), Qt::LeftButton);
    }
    bool warned(VERVTOS& page) { return !page.control<QLabel>("NOCOINCIDENVTOS")->isHidden(); }
    std::string cell(VERVTOS& page, int row, int column) {
        return platform::fromQString(
            page.control<QTreeWidget>("LVVTOS")->topLevelItem(row)->text(column));
    }

    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{8};
    accounting::CLVTOS set{"R", 0};
    double target = -100;
    runtime::Date invoiceDate = runtime::Date::fromYmd(2025, 1, 15);
    bool accept = true;
    std::vector<double> proposed;
};

TEST_F(DueDateTabTest, ButtonsEditTheHostsSetAndTheWarningFollowsTheSums) {
    VERVTOS page(nullptr, host());
    page.resize(page.sizeHint());
    page.show();
    page.SETUP();
    EXPECT_TRUE(warned(page));
    EXPECT_EQ(page.control<QTreeWidget>("LVVTOS")->columnCount(), 8);

    accept = false;
    click(page, "VTOMAS");
    EXPECT_EQ(set.NUMVENCIMIENTOS(), 0) << "a cancelled editor adds nothing";
    accept = true;
    click(page, "VTOMAS");
    ASSERT_EQ(set.NUMVENCIMIENTOS(), 1);
    EXPECT_EQ(proposed, (std::vector<double>{-100, -100}));
    EXPECT_EQ(cell(page, 0, 2), common::PNUMERO(100));
    EXPECT_EQ(cell(page, 0, 4), "<proveedor>");
    EXPECT_FALSE(warned(page));

    // Covered already: the next proposal is zero.
    click(page, "VTOMAS");
    EXPECT_DOUBLE_EQ(proposed.back(), 0);
    ASSERT_EQ(set.NUMVENCIMIENTOS(), 2);
    page.list().SELECCIONA(2);
    click(page, "VTOMENOS");
    EXPECT_EQ(set.NUMVENCIMIENTOS(), 1);
    EXPECT_EQ(page.control<QTreeWidget>("LVVTOS")->topLevelItemCount(), 1);

    // The invoice grows: the warning shows until the button brings the due
    // dates to the new amount.
    target = -150;
    page.SETUP();
    EXPECT_TRUE(warned(page));
    click(page, "VTOPONSEGUNTOTAL");
    EXPECT_DOUBLE_EQ(set.UNVTO(1).IMPORTE, -150);
    EXPECT_FALSE(warned(page));

    EXPECT_TRUE(test::grabToArtifact(&page, QStringLiteral("vervtos")));
}

// A due date added for immediate payment: paid at once through no entity,
// with no payment type, on the account given (or the invoice's); the list
// is drawn again with its first row selected, whichever row was before.
TEST_F(DueDateTabTest, ADueDateAddedForImmediatePaymentIsListedWithTheFirstRowSelected) {
    VERVTOS page(nullptr, host());
    page.show();
    page.SETUP();
    click(page, "VTOMAS");
    struct Case {
        const char* account;
        double amount;
        const char* shown;
    };
    const Case cases[] = {{"41000009", -30, "41000009"}, {"", -20, "<proveedor>"}};
    const runtime::Date due = runtime::Date::fromYmd(2025, 2, 28);
    int rows = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        page.list().SELECCIONA(rows);
        page.EDICIONAGREGAR(c.amount, due, c.account);
        ++rows;
        ASSERT_EQ(set.NUMVENCIMIENTOS(), rows);
        const accounting::DueDate& added = set.UNVTO(rows);
        EXPECT_DOUBLE_EQ(added.IMPORTE, c.amount);
        EXPECT_EQ(added.FECHA, due);
        EXPECT_EQ(added.CUENTA, c.account);
        EXPECT_TRUE(added.SIPAGODIRECTO);
        EXPECT_EQ(added.PENTIDAD, 0);
        EXPECT_EQ(added.PTIPO, 0);
        EXPECT_EQ(page.control<QTreeWidget>("LVVTOS")->topLevelItemCount(), rows);
        EXPECT_EQ(cell(page, rows - 1, 2), common::PNUMERO(-c.amount));
        EXPECT_EQ(cell(page, rows - 1, 4), c.shown);
        EXPECT_EQ(cell(page, rows - 1, 6), "SI");
        EXPECT_EQ(page.list().UNSELECCIONADO(), 1);
    }
    // The first due date covered the invoice; the one added on the
    // invoice's own account puts the sum out, and the warning shows.
    EXPECT_TRUE(warned(page));
}

}  // namespace
}  // namespace vyr::treasury
