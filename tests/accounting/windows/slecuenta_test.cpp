#include "accounting/windows/slecuenta.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "accounting/account_code.h"
#include "accounting/windows/account_choosers.h"
#include "accounting/windows/vecuentas.h"
#include "accounting_company.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jgride.h"
#include "ui/windows/keldorsle.h"

namespace vyr::accounting {
namespace {

// A dialog that declares the hook and records what it was told.
class AccountDialog : public QDialog, public AccountFieldOwner {
public:
    AccountDialog() {
        field = new SLECUENTA(this);
        field->setObjectName(QStringLiteral("CUENTA"));
        next = new QLineEdit(this);
        next->setObjectName(QStringLiteral("SIGUIENTE"));
    }
    void CUENTACAMBIADA(const std::string& name, const std::string& text) override {
        told.emplace_back(name, text);
    }
    SLECUENTA* field;
    QLineEdit* next;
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
    dialog.field->existingOnly = false;  // the codes typed are no accounts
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

// A full-length code the chart lacks asks whether to make the account: made
// in the account editor, the code stands and the key goes on; not made (a no,
// or the editor cancelled), the field keeps the focus with its code selected
// and the chart stays as it was. The owner is told in every case.
TEST_F(AccountField, ACodeTheChartLacksIsRefusedUnlessTheAccountIsMade) {
    ASSERT_TRUE(test::showActive(dialog));
    struct Case {
        const char* name;
        bool yes;
        bool saved;  // in the account editor
        bool made;
    };
    // The last case makes the account the others go without.
    for (const Case& c :
         {Case{"no", false, false, false}, Case{"yes, cancelled", true, false, false},
          Case{"yes, saved", true, true, true}}) {
        SCOPED_TRACE(c.name);
        company.ui.clear();
        dialog.told.clear();
        if (c.yes)
            company.ui.answerYes();
        else
            company.ui.answerNo();
        std::string editorCode;
        if (c.yes) {
            test::whenModalOf<VECUENTAS>([&](VECUENTAS& editor) {
                editorCode =
                    std::string(runtime::rtrim(editor.general().ODCCUENTA->KELDORSLE::TEXTVALUE()));
                EXPECT_EQ(editor.focusWidget(), editor.general().ODCTEXTO) << "the title first";
                if (!c.saved) {
                    editor.close();
                    return;
                }
                QTest::keyClicks(editor.focusWidget(), "cliente nueve");
                editor.COMANDO(ui::Cmd::Accept);
            });
        }
        dialog.field->setFocus();
        EXPECT_EQ(typeAndLeave("43.9"), "43009");
        EXPECT_EQ(
            company.ui.texts(test::ScriptedUserInterface::What::Ask),
            (std::vector<std::string>{"La cuenta 43009 no existe.\r\n\xBF La creamos ahora ?"}));
        if (c.yes) {
            EXPECT_EQ(editorCode, "43009");
        }
        EXPECT_EQ(runtime::rtrim(LEECUENTA("43009", 3).asString()), c.made ? "CLIENTE NUEVE" : "");
        EXPECT_EQ(dialog.field->refused(), !c.made);
        EXPECT_EQ(dialog.focusWidget(), c.made ? static_cast<QWidget*>(dialog.next)
                                               : static_cast<QWidget*>(dialog.field));
        if (!c.made) {
            EXPECT_EQ(dialog.field->selectedText().trimmed(), QStringLiteral("43009"));
        }
        ASSERT_EQ(dialog.told.size(), 1u);
        EXPECT_EQ(dialog.told[0].second, "43009");
    }
    // An account of the chart, and a partial code left as typed, ask nothing.
    company.ui.clear();
    EXPECT_EQ(typeAndLeave("57200"), "57200");
    EXPECT_FALSE(dialog.field->refused());
    int shown = 0;
    pressWhenShown({Qt::Key_Escape}, &shown);
    EXPECT_EQ(typeAndLeave("4"), "4");
    EXPECT_FALSE(dialog.field->refused());
    EXPECT_TRUE(company.ui.texts(test::ScriptedUserInterface::What::Ask).empty());
}

}  // namespace
}  // namespace vyr::accounting
