#pragma once

#include <optional>
#include <string>

#include "core/password_forms.h"
#include "ui/windows/jddwumsle.h"

namespace vyr::ui {

// The password change dialog ("vCambiaPassword"): old password, new one and
// its repetition, all hidden and in capitals. The form checks them before
// the dialog accepts (its error box shown, the focus then on the field it
// names) and writes the answer (GR_RESPUESTA). The old-password field starts
// empty.
class VCAMBIAPASSWORD : public JDDWUMSLE {
public:
    VCAMBIAPASSWORD(QWidget* owner, core::PasswordChangeForm& form);

    // The stored form of the accepted new password; nothing until accepted.
    const std::optional<std::string>& answer() const { return answer_; }

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    core::PasswordChangeForm& form_;
    std::optional<std::string> answer_;
};

// Runs the change dialog over the form with the caption, modally; the stored
// form of the accepted new password, or nothing.
std::optional<std::string> runPasswordChangeDialog(QWidget* owner, const std::string& caption,
                                                   core::PasswordChangeForm& form);

// Installs both password dialogs as the windows of the password flows, over
// the active window of the moment they open.
void installPasswordWindows();

}  // namespace vyr::ui
