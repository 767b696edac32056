#pragma once

#include <optional>

#include "core/password_forms.h"
#include "ui/windows/jddwumsle.h"

class QLineEdit;

namespace vyr::ui {

// Password fields of the password dialogs: characters hidden and typed in
// capitals; Enter and Tab go to the dialog's navigation, Esc cancels.
void makePasswordField(QLineEdit* field);
// Forces capitals as the user types, keeping the caret.
void forceCapitals(QLineEdit* field);

// The user and password dialog ("vPasswordUsuario"): the user chosen from a
// drop-down list or typed, the password, and the "Exclusivo" box shown only
// while the first user is chosen (and when the caller asks for it). The
// window moves values between its controls and the form, which holds the
// rules and writes the answer (GR_DATOS) on acceptance. The caller sets the
// caption, then SETUP(201, ..., "EntradaUsuario") and SHOW.
class VPASSWORDUSUARIO : public JDDWUMSLE {
public:
    VPASSWORDUSUARIO(QWidget* owner, core::PasswordUserForm& form);

    // The accepted answer; nothing until the dialog is accepted.
    const std::optional<core::UserPasswordAnswer>& answer() const { return answer_; }

    // A new choice in the list: the form decides the box, the focus goes to
    // the password.
    void LISTBOXSELECT(int index);

protected:
    bool GRABADATOS_() override;

private:
    void showForm();

    core::PasswordUserForm& form_;
    std::optional<core::UserPasswordAnswer> answer_;
};

// Runs the user and password dialog over the form, modally; the accepted
// answer or nothing.
std::optional<core::UserPasswordAnswer> runPasswordUserDialog(QWidget* owner,
                                                              const std::string& title,
                                                              core::PasswordUserForm& form);

}  // namespace vyr::ui
