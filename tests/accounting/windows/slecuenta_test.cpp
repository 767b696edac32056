#include "accounting/windows/slecuenta.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "accounting/windows/account_choosers.h"
#include "accounting_company.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jgride.h"

namespace vyr::accounting {
namespace {

// A dialog that declares the hook and records what it was told.
class AccountDialog : public QDialog, public AccountFieldOwner {
public:
    AccountDialog() {
        field = new SLECUENTA(this);
        field->setObjectName(QStringLiteral("CUENTA"));
    }
    void CUENTACAMBIADA(const std::string& name, const std::string& text) override {
        told.emplace_back(name, text);
    }
    SLECUENTA* field;
    std::vector<std::pair<std::string, std::string>> told;
};

// Presses the keys on the pick list's grid once it shows; counts the lists.
void pressWhenShown(std::vector<Qt::Key> keys, int* shown, const char* artifact = nullptr) {
    test::whenModalShows([keys, shown, artifact](QWidget* dialog) {
        ++*shown;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Elija una cuenta"));
        if (artifact) test::grabToArtifact(dialog, QString::fromLatin1(artifact));
        auto* grid = dialog->findChild<ui::JGRIDE*>(QStringLiteral("DLV"));
        ASSERT_NE(grid, nullptr);
        for (Qt::Key key : keys) QTest::keyClick(grid, key);
    });
}

class AccountField : public ::testing::Test {
protected:
    void SetUp() override {
        company.addAccount("43", "CLIENTES");
        company.addAccount("43001", "CLIENTE UNO");
        company.addAccount("43002", "CLIENTE DOS");
        company.addAccount("57200", "BANCO");
    }
    void clear() {
        dialog.field->KELDORSLE::TEXTVALUE(std::string());
        dialog.field->setCursorPosition(0);
    }
    std::string typeAndLeave(const char* typed, Qt::Key key = Qt::Key_Tab) {
        clear();
        QTest::keyClicks(dialog.field, QString::fromLatin1(typed));
        QTest::keyClick(dialog.field, key);
        return std::string(runtime::rtrim(dialog.field->KELDORSLE::TEXTVALUE()));
    }

    // The application exists before the dialog is made.
    const bool application_ = (test::ensureQtApplication(), true);
    test::AccountingCompany company{5};
    AccountDialog dialog;
};

TEST_F(AccountField, DotsExpandAndAFullCodeOpensNothing) {
    EXPECT_EQ(typeAndLeave("43.1"), "43001");
    EXPECT_EQ(typeAndLeave(".5", Qt::Key_Return), "00005");
    EXPECT_EQ(typeAndLeave("5.", Qt::Key_Down), "50000");
    ASSERT_EQ(dialog.told.size(), 3u);
    EXPECT_EQ(dialog.told[0], std::make_pair(std::string("CUENTA"), std::string("43001")));
}

TEST_F(AccountField, OnlyDigitsAndDotsAreTaken) {
    EXPECT_EQ(typeAndLeave("a4 3-b.1x"), "43001");
    clear();
    QApplication::clipboard()->setText(QStringLiteral("5 7x2."));
    QTest::keyClick(dialog.field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog.field->TEXTVALUE(), "57200");
}

TEST_F(AccountField, APartialCodeOffersTheAccountsThatBeginWithIt) {
    int shown = 0;
    // The heading 43 and both accounts are offered; the third row is 43002.
    pressWhenShown({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, &shown, "account-pick-list");
    EXPECT_EQ(typeAndLeave("43", Qt::Key_Return), "43002");
    EXPECT_EQ(shown, 1);
    // A group heading chosen changes nothing.
    pressWhenShown({Qt::Key_Return}, &shown);
    EXPECT_EQ(typeAndLeave("43"), "43");
    // Closing the list without a choice leaves the text.
    pressWhenShown({Qt::Key_Escape}, &shown);
    EXPECT_EQ(typeAndLeave("4"), "4");
    EXPECT_EQ(shown, 3);
}

TEST_F(AccountField, ASingleMatchIsTakenWithoutAList) {
    // No code begins with 579; the only one beginning with 57 is 57200.
    EXPECT_EQ(typeAndLeave("579"), "57200");
    // Nothing begins with 9: the text stays and nothing opens.
    EXPECT_EQ(typeAndLeave("9"), "9");
}

TEST_F(AccountField, WithoutSearchAPartialCodeStays) {
    dialog.field->SIBUSCAR = false;
    EXPECT_EQ(typeAndLeave("43"), "43");
    ASSERT_EQ(dialog.told.size(), 1u);
    EXPECT_EQ(dialog.told[0].second, "43");
}

TEST_F(AccountField, ChooserForWindowsAnswersTheWholeRecord) {
    int shown = 0;
    pressWhenShown({Qt::Key_Return}, &shown);
    const runtime::Value record = ELIGECUENTA(&dialog, "430", 0);
    ASSERT_TRUE(record.isArray());
    EXPECT_EQ((*record.asArray())[1].asString(), "43001       ");
    EXPECT_TRUE(ELIGECUENTA(&dialog, "9", 2).isNil());
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace vyr::accounting
