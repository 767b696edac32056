/*
 * Drives the user-and-password dialog and the change-password dialog with real key events, then
 * reads the result from three places: the controls, the dialog's answer() and the globals
 * GR_CONDATOS, GR_DATOS and GR_RESPUESTA. Each test builds a form, gives it to a dialog and opens
 * that through the fixture. Messages and yes/no questions go to a scripted user interface, which
 * supplies replies and keeps the texts. The last test goes through the core functions instead, so
 * the dialogs open modally and a callback has to work them.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/password.h"
#include "core/password_forms.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/vcambiapassword.h"
#include "ui/windows/vpasswordusuario.h"

namespace ui = vyr::ui;
namespace core = vyr::core;
using vyr::test::ScriptedUserInterface;

namespace {

// The scripted interface is a member, so each test starts with a new one and with no replies or
// texts left from the test before.
class PasswordDialogs : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }

    // Sets up and shows the dialog without a modal loop, so the test keeps control between keys.
    // The wait matters because focusWidget() checks and key events depend on an active window. A
    // failed ASSERT here leaves this helper, not the calling test.
    template <class D>
    void open(D& d) {
        d.SETUP(201);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    ScriptedUserInterface scripted;
};

TEST_F(PasswordDialogs, UserDialogTakesTheChosenUserAndThePasswordInCapitals) {
    core::PasswordUserForm form({"ADMINISTRADOR", "ANA", "LUIS"}, true, true, false);
    ui::VPASSWORDUSUARIO d(nullptr, form);
    open(d);
    auto* list = d.control<QComboBox>("USUARIO");
    auto* box = d.control<QCheckBox>("EXCLUSIVO");
    auto* password = d.control<QLineEdit>("PASSWORD");
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(d.control<QLineEdit>("USUARIOTXT")->isVisible());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.focusWidget(), password);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isChecked());

    // Any name but the first hides the box and clears it; back to the first
    // shows it cleared.
    d.LISTBOXSELECT(2);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    d.LISTBOXSELECT(0);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    d.LISTBOXSELECT(1);

    QTest::keyClicks(password, "se");
    // The ñ is sent as a hand-made key event: key code 0, with the character in the event's text
    // (UTF-8 bytes C3 B1). The dialog must turn it into Ñ like the ASCII letters.
    QKeyEvent enye(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xc3\xb1"));
    QApplication::sendEvent(password, &enye);
    QTest::keyClicks(password, "or 1");
    EXPECT_EQ(password->text(), QString::fromUtf8("SE\xc3\x91OR 1"));
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(d.answer());
    // LISTBOXSELECT counts from 0 and the answer from 1: index 1 is ANA, item 2. GR_DATOS holds
    // the same number in its first element.
    EXPECT_EQ(d.answer()->item, 2);
    // The answer is in a single-byte character set: Ñ is the one byte D1 here, while the field's
    // text has it as C3 91 in UTF-8.
    EXPECT_EQ(d.answer()->password, "SE\xD1OR 1");
    EXPECT_FALSE(d.answer()->exclusive);
    ASSERT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ(core::GR_DATOS.asArray()->at(0).asNumber(), 2);
}

TEST_F(PasswordDialogs, UserDialogWithATypedNameStartsThereAndEscLeavesNoAnswer) {
    // With these flags the name is typed instead of picked: the list and the box stay hidden and
    // the focus starts on the name, not on the password.
    core::PasswordUserForm form({"ADMINISTRADOR"}, false, false, true);
    ui::VPASSWORDUSUARIO d(nullptr, form);
    open(d);
    auto* typed = d.control<QLineEdit>("USUARIOTXT");
    EXPECT_FALSE(d.control<QComboBox>("USUARIO")->isVisible());
    EXPECT_FALSE(d.control<QCheckBox>("EXCLUSIVO")->isVisible());
    EXPECT_EQ(d.focusWidget(), typed);
    QTest::keyClicks(typed, "pepe");
    QTest::keyClick(typed, Qt::Key_Tab);
    EXPECT_EQ(d.focusWidget(), d.control<QLineEdit>("PASSWORD"));
    QTest::keyClick(d.control<QLineEdit>("PASSWORD"), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.answer());
    // GR_CONDATOS is global and tells the caller whether there is data to read, so after Esc it
    // must be false along with the empty answer.
    EXPECT_FALSE(core::GR_CONDATOS());
}

TEST_F(PasswordDialogs, ChangeDialogRefusesUntilTheFieldsAgree) {
    const std::string stored = core::storePassword("VIEJA");
    core::PasswordChangeForm form(stored);
    ui::VCAMBIAPASSWORD d(nullptr, form);
    open(d);
    auto* oldField = d.control<QLineEdit>("ANTIGUA");
    auto* fresh = d.control<QLineEdit>("NUEVA");
    auto* again = d.control<QLineEdit>("REPITE");
    EXPECT_EQ(d.focusWidget(), oldField);
    for (QLineEdit* e : {oldField, fresh, again}) EXPECT_EQ(e->echoMode(), QLineEdit::Password);

    struct Step {
        const char *old, *fresh, *again;
        QLineEdit* focus;
        const char* error;
    };
    // Each step fails one check. In the second, "vieja" passes against the stored VIEJA, so the
    // case of the old password does not matter and the error is about "nueva" against "nuevo". The
    // focus must land on the field to be corrected.
    const Step steps[] = {
        {"otra", "nueva", "nueva", oldField, "La contraseña antigua no es correcta"},
        {"vieja", "nueva", "nuevo", fresh, "No coinciden las nuevas contraseñas"},
    };
    for (const Step& s : steps) {
        // Forgets the previous step's message, so that the count of one below belongs to this
        // step.
        scripted.clear();
        oldField->setText(s.old);
        fresh->setText(s.fresh);
        again->setText(s.again);
        again->setFocus();
        QTest::keyClick(again, Qt::Key_Return);  // Enter in the last field accepts
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), s.focus);
        const auto errors = scripted.texts(ScriptedUserInterface::What::Message);
        ASSERT_EQ(errors.size(), 1u);
        // The expected text goes through the same translation as the message, so the check does
        // not depend on the language in use.
        EXPECT_EQ(errors[0], core::TRADUCE_(s.error));
    }
    EXPECT_FALSE(d.answer());

    // Typed in lower case, taken in capitals.
    oldField->clear();
    QTest::keyClicks(oldField, "vieja");
    EXPECT_EQ(oldField->text(), "VIEJA");
    fresh->setText("CLAVE2");
    again->setText("CLAVE2");
    // Tab out of the last field accepts the dialog just as Enter does.
    QTest::keyClick(again, Qt::Key_Tab);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(d.answer());
    EXPECT_TRUE(core::checkPassword(*d.answer(), "CLAVE2"));
    // The first element of GR_RESPUESTA is 1 after an accepted change and 0 after a refused or
    // cancelled one.
    EXPECT_EQ(core::GR_RESPUESTA.asArray()->at(0).asNumber(), 1);
}

// The fields open empty: typed as a person does, field after field, the new
// password and its repetition agree at the first try.
TEST_F(PasswordDialogs, ChangeDialogTakesThePasswordsAsTyped) {
    core::PasswordChangeForm form(core::storePassword("VIEJA"));
    ui::VCAMBIAPASSWORD d(nullptr, form);
    open(d);
    const std::pair<const char*, const char*> typed[] = {
        {"ANTIGUA", "vieja"}, {"NUEVA", "clave2026"}, {"REPITE", "clave2026"}};
    for (const auto& [name, text] : typed) {
        auto* field = d.control<QLineEdit>(name);
        EXPECT_TRUE(field->text().isEmpty()) << name;
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    QTest::keyClick(d.control<QLineEdit>("REPITE"), Qt::Key_Return);
    EXPECT_TRUE(scripted.texts(ScriptedUserInterface::What::Message).empty());
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(d.answer());
    // The fields turn letters into capitals and leave digits alone, so "clave2026" has to be
    // checked as CLAVE2026.
    EXPECT_TRUE(core::checkPassword(*d.answer(), "CLAVE2026"));
}

TEST_F(PasswordDialogs, AnEmptyNewPasswordNeedsAYes) {
    core::PasswordChangeForm form(core::storePassword("VIEJA"));
    ui::VCAMBIAPASSWORD d(nullptr, form);
    open(d);
    d.control<QLineEdit>("ANTIGUA")->setText("VIEJA");
    // Replies are used in order: the first Accept gets No and keeps the window open, the second
    // gets Yes and closes it. NUEVA and REPITE are both empty, so they agree and the question is
    // reached.
    scripted.answerNo().answerYes();
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(core::GR_RESPUESTA.asArray()->at(0).asNumber(), 0);
    d.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(d.answer());
    EXPECT_TRUE(core::checkPassword(*d.answer(), ""));
    EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::Ask).size(), 2u);
}

TEST_F(PasswordDialogs, TheFlowsOpenTheInstalledWindows) {
    ui::installPasswordWindows();
    // The callback is registered before the flow is called, because that call does not return
    // until the modal window has closed. Enter at the end of the callback closes it.
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = dynamic_cast<ui::VPASSWORDUSUARIO*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), "Entrada");
        auto* password = d->control<QLineEdit>("PASSWORD");
        QTest::keyClicks(password, "abc");
        EXPECT_TRUE(vyr::test::grabToArtifact(d, "password-user-dialog"));
        QTest::keyClick(password, Qt::Key_Return);
    });
    const auto answer =
        core::LEEPASSWORDUSUARIO("Entrada", {"ADMINISTRADOR", "ANA"}, true, false, false);
    ASSERT_TRUE(answer);
    // Nobody touches the list, so the first name stands, and items count from 1.
    EXPECT_EQ(answer->item, 1);
    EXPECT_EQ(answer->password, "ABC");

    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = dynamic_cast<ui::VCAMBIAPASSWORD*>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(
            d->windowTitle().toStdString(),
            "Programa : " +
                vyr::platform::toQString(core::TRADUCE_("Cambio de contraseña")).toStdString());
        EXPECT_TRUE(vyr::test::grabToArtifact(d, "password-change-dialog"));
        QTest::keyClick(d->control<QLineEdit>("ANTIGUA"), Qt::Key_Escape);
    });
    // Esc in the callback ends the flow with no new password, whatever the stored one is.
    EXPECT_FALSE(core::ACAMBIAPASSWORD(core::storePassword("X"), "Programa"));
    EXPECT_EQ(core::GR_RESPUESTA.asArray()->at(0).asNumber(), 0);
    // Takes the windows out of the core again; the installation is global and would outlast this
    // test.
    core::installPasswordDialogs({});
}

}  // namespace
