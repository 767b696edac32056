/*
 * Asks for the old password and twice for the new one, and registers this dialog and the user
 * password dialog with core's password flows. The typed texts go to the PasswordChangeForm, which
 * judges them and makes the answer; the dialog itself only moves the focus and keeps that answer.
 * The order is construct, SETUP, SHOW, then read answer().
 */
#include "ui/windows/vcambiapassword.h"

#include <QApplication>
#include <QLineEdit>

#include "core/traduce.h"
#include "platform/system_text.h"
#include "ui/windows/vpasswordusuario.h"

namespace vyr::ui {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;

DialogTemplate passwordChangeTable() {
    DialogTemplate t;
    t.name = "vCambiaPassword";
    t.caption = core::TRADUCE_("Cambio de contraseña");
    t.width = 200;
    t.height = 84;
    t.font = {"MS Sans Serif", 8};
    t.backgroundColor = 0x5095B6;
    t.controls = {
        {100, ControlKind::Edit, "ANTIGUA", 104, 10, 88, 12, {}, ControlStyle::Password},
        {101, ControlKind::Edit, "NUEVA", 104, 40, 88, 12, {}, ControlStyle::Password},
        {102, ControlKind::Edit, "REPITE", 104, 60, 88, 12, {}, ControlStyle::Password},
        {103, ControlKind::StaticText, "TEXTO", 8, 42, 94, 10,
         core::TRADUCE_("Nueva contraseña :")},
        {104, ControlKind::StaticText, "TEXTO1", 8, 62, 94, 10,
         core::TRADUCE_("Repita nueva contraseña :")},
        {105, ControlKind::StaticText, "TEXTO2", 8, 12, 94, 10,
         core::TRADUCE_("Antigua contraseña :")},
        {106, ControlKind::Panel, "GROUPBOX1", 8, 30, 184, 2, {}, ControlStyle::Border},
    };
    // back() is the GROUPBOX1 panel only while it stays last in the list above; a control added
    // after it would take this colour instead.
    t.controls.back().backgroundColor = 0x5095B6;
    return t;
}

}  // namespace

VCAMBIAPASSWORD::VCAMBIAPASSWORD(QWidget* owner, core::PasswordChangeForm& form)
    : JDDWUMSLE(owner, passwordChangeTable()), form_(form) {
    for (const char* name : {"ANTIGUA", "NUEVA", "REPITE"})
        makePasswordField(control<QLineEdit>(name));
    control<QLineEdit>("ANTIGUA")->clear();
}

std::optional<bool> VCAMBIAPASSWORD::CONTROLERRORES() {
    const auto text = [this](const char* name) {
        return platform::fromQString(control<QLineEdit>(name)->text());
    };
    const auto wrong = form_.CONTROLERRORES(text("ANTIGUA"), text("NUEVA"), text("REPITE"));
    // No field named by the form means that the three texts passed.
    if (!wrong) return true;
    QLineEdit* field = nullptr;
    if (*wrong == core::PasswordChangeForm::Field::ANTIGUA) field = control<QLineEdit>("ANTIGUA");
    if (*wrong == core::PasswordChangeForm::Field::NUEVA) field = control<QLineEdit>("NUEVA");
    // Only ANTIGUA and NUEVA lead to a control. For any other answer the focus stays where it is,
    // but the dialog is still refused.
    if (field) {
        field->setFocus();
        field->selectAll();
    }
    return false;
}

bool VCAMBIAPASSWORD::GRABADATOS_() {
    // The form gets no texts here, so it has to work from what CONTROLERRORES gave it before.
    answer_ = form_.GRABADATOS_();
    return true;
}

std::optional<std::string> runPasswordChangeDialog(QWidget* owner, const std::string& caption,
                                                   core::PasswordChangeForm& form) {
    VCAMBIAPASSWORD dialog(owner, form);
    dialog.setWindowTitle(platform::toQString(caption));
    dialog.SETUP(201, std::nullopt, std::nullopt, "EntradaCambio");
    dialog.SHOW();
    // The return type is a value, so the answer is copied out before the local dialog is
    // destroyed.
    return dialog.answer();
}

void installPasswordWindows() {
    core::PasswordDialogs windows;
    windows.userPassword = [](const std::string& title, core::PasswordUserForm& form) {
        // The active window is looked up at each call, not at installation; it can be null, and
        // the dialog then has no owner.
        return runPasswordUserDialog(QApplication::activeWindow(), title, form);
    };
    windows.changePassword = [](const std::string& caption, core::PasswordChangeForm& form) {
        return runPasswordChangeDialog(QApplication::activeWindow(), caption, form);
    };
    core::installPasswordDialogs(std::move(windows));
}

}  // namespace vyr::ui
