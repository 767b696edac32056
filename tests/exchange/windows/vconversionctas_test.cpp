/*
 * Checks how an account template gets from the dialog into CONVERSION_ACTUAL, and what
 * CONVIERTECTA then makes of an account. A template is as long as the destination account: a
 * letter stands for the digit at that place in the origin account, and a digit stands for itself.
 * The digit counts are globals, so each test sets DIGITOSCONTAPLUS_ACTUAL before it calls SETUP or
 * PIDECONVERSION.
 */
#include "exchange/windows/vconversionctas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cstring>

#include "core/globals.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::exchange {
namespace {

using Ui = test::ScriptedUserInterface;

// The company's and ContaPlus's digit counts of one test, put back after it.
class ConversionDialog : public ::testing::Test {
protected:
    // The application must exist before a test builds a widget. Seven company digits are what the
    // letters ABCDEFG and the expected accounts rest on.
    void SetUp() override {
        test::ensureQtApplication();
        savedDigits_ = core::NDIGITOSCUENTA;
        core::NDIGITOSCUENTA = 7;
        CONVERSION_ACTUAL = AccountConversion();
    }
    // Only the company's count returns to its earlier value; the ContaPlus count and the
    // conversion are left at zero and empty.
    void TearDown() override {
        core::NDIGITOSCUENTA = savedDigits_;
        DIGITOSCONTAPLUS_ACTUAL = 0;
        CONVERSION_ACTUAL = AccountConversion();
    }
    static QString text(VCONVERSIONCTAS& d, const char* name) {
        if (auto* edit = d.control<QLineEdit>(name)) return edit->text();
        return d.control<QLabel>(name)->text();
    }

private:
    std::int16_t savedDigits_ = 7;
};

TEST_F(ConversionDialog, SetupShowsTheDirectionAndItsDefault) {
    struct Case {
        bool isImport;
        int contaPlus;
        const char* origin;
        const char* destination;
        const char* tpl;
    };
    // Going from 7 digits to 10 puts three zeros after the third letter; going from 8 to 7 drops
    // the fourth letter, D.
    const Case cases[] = {
        {false, 10, "Origen VYR : ABCDEFG", "Destino Contaplus :", "ABC000DEFG"},
        {true, 8, "Origen Contaplus : ABCDEFGH", "Destino VYR :", "ABCEFGH"},
    };
    for (const Case& c : cases) {
        DIGITOSCONTAPLUS_ACTUAL = c.contaPlus;
        // A conversion is put in place first, so that the check after SETUP shows it being
        // cleared.
        CONVERSION_ACTUAL =
            *checkTemplate(conversionSetup(Direction::Export, 7, 7), "ABCDEFG").conversion;
        VCONVERSIONCTAS dialog(nullptr);
        dialog.SETUP(c.isImport);
        EXPECT_TRUE(CONVERSION_ACTUAL.empty());
        EXPECT_EQ(text(dialog, "ORIGEN"), QString::fromLatin1(c.origin));
        EXPECT_EQ(text(dialog, "DESTINO"), QString::fromLatin1(c.destination));
        EXPECT_EQ(text(dialog, "CONVERSION"), QString::fromLatin1(c.tpl));
        EXPECT_EQ(dialog.control<QLineEdit>("CONVERSION")->maxLength(),
                  static_cast<int>(std::strlen(c.tpl)));
    }
}

TEST_F(ConversionDialog, RefusedTemplatesKeepTheDialogOpen) {
    DIGITOSCONTAPLUS_ACTUAL = 8;
    Ui ui;
    VCONVERSIONCTAS dialog(nullptr);
    dialog.SETUP(true);
    dialog.show();
    auto* edit = dialog.control<QLineEdit>("CONVERSION");
    edit->setText("ABCEFG");
    dialog.ACEPTAR();
    edit->setText("ABCEFGI");
    dialog.ACEPTAR();
    EXPECT_EQ(
        ui.texts(Ui::What::Message),
        (std::vector<std::string>{
            runtime::w1252("El tamaño de la plantilla de conversión ha de ser de 7 dígitos"),
            runtime::w1252("Sólamente se pueden incluir en la plantilla : ABCDEFGH0123456789")}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(CONVERSION_ACTUAL.empty());
}

TEST_F(ConversionDialog, TypedLettersBecomeCapitalsAndAcceptingStoresTheTemplate) {
    DIGITOSCONTAPLUS_ACTUAL = 8;
    VCONVERSIONCTAS dialog(nullptr);
    dialog.SETUP(false);
    dialog.show();
    auto* edit = dialog.control<QLineEdit>("CONVERSION");
    edit->clear();
    QTest::keyClicks(edit, "abc0defgh");  // one past the length: not taken
    EXPECT_EQ(edit->text(), QStringLiteral("ABC0DEFG"));
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("conversion_dialog")));
    test::clickButton(&dialog, QStringLiteral("ACEPTAR"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // With 4300012 as A to G, ABC0DEFG gives 430, the fixed 0, then 0012.
    EXPECT_EQ(CONVIERTECTA("4300012"), "43000012");
}

TEST_F(ConversionDialog, AskingAnswersWhetherATemplateWasAccepted) {
    DIGITOSCONTAPLUS_ACTUAL = 8;
    // The click is arranged before the call because PIDECONVERSION does not return until the
    // dialog closes.
    test::whenModalShows([](QWidget* w) { test::clickButton(w, QStringLiteral("CANCELAR")); });
    EXPECT_FALSE(PIDECONVERSION(nullptr, false));
    EXPECT_TRUE(CONVERSION_ACTUAL.empty());

    test::whenModalShows([](QWidget* w) { test::clickButton(w, QStringLiteral("ACEPTAR")); });
    EXPECT_TRUE(PIDECONVERSION(nullptr, true));
    EXPECT_EQ(CONVIERTECTA("43000012"), "4300012");
}

// The user types the template as soon as the dialog opens, over the
// proposed one, and accepts with Enter.
TEST_F(ConversionDialog, TheTemplateFieldTakesTheKeysAtOnce) {
    DIGITOSCONTAPLUS_ACTUAL = 8;
    bool focused = false;
    test::whenModalShows([&](QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        auto* edit = static_cast<VCONVERSIONCTAS*>(w)->control<QLineEdit>("CONVERSION");
        focused = QApplication::focusWidget() == edit;
        // QTest sends keys to the widget it is given, focused or not, so typing alone would not
        // prove the focus. Rejecting here lets the modal call return.
        if (!focused) {
            static_cast<QDialog*>(w)->reject();
            return;
        }
        QTest::keyClicks(edit, "abcdfgh");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(PIDECONVERSION(nullptr, true));
    EXPECT_TRUE(focused);
    EXPECT_EQ(CONVIERTECTA("43000012"), "4300012");
    // The typed ABCDFGH drops the fifth digit; the proposed ABCEFGH would drop the fourth and give
    // 1235678. The account checked before this one gives 4300012 with either template.
    EXPECT_EQ(CONVIERTECTA("12345678"), "1234678");
}

}  // namespace
}  // namespace vyr::exchange
