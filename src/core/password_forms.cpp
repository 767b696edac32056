/*
 * Holds the state and rules of the sign-in and password-change dialogs, apart from how they are
 * drawn. Each flow builds a form, hands it to the installed window if there is one, and otherwise
 * asks for the fields one by one through platform::ui() and feeds the same form. Typed text is
 * trimmed and put in capitals by the forms, so both routes give the same answers. Results are
 * returned and also left in the shared GR_DATOS or GR_RESPUESTA, which are reset at the start so
 * that a cancelled field-by-field flow leaves no earlier answer there.
 */
#include "core/password_forms.h"

#include <utility>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/password.h"
#include "core/traduce.h"
#include "platform/user_interface.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

runtime::ServiceHook<PasswordDialogs> installedDialogs;

std::string capitals(const std::string& text) { return runtime::upper(runtime::alltrim(text)); }

}  // namespace

// The first name starts as the chosen one, so the check box is visible from the start when
// showExclusive is set. Its default is dropped when the box is not shown.
PasswordUserForm::PasswordUserForm(std::vector<std::string> names, bool showExclusive,
                                   bool exclusiveDefault, bool typedName)
    : names_(std::move(names)),
      showExclusive_(showExclusive),
      typedName_(typedName),
      exclusiveVisible_(showExclusive),
      exclusiveChecked_(showExclusive && exclusiveDefault) {}

void PasswordUserForm::LISTBOXSELECT(int index) {
    // Rejected before selected_ changes, so the former choice stays; with an empty list, no index
    // is accepted.
    if (index < 0 || index >= static_cast<int>(names_.size())) return;
    selected_ = index;
    if (!showExclusive_) return;
    exclusiveVisible_ = index == 0;
    // Returning to the first name shows the box again but unticked: the default given to the
    // constructor is not restored.
    if (!exclusiveVisible_) exclusiveChecked_ = false;
}

void PasswordUserForm::setExclusive(bool checked) {
    if (exclusiveVisible_) exclusiveChecked_ = checked;
}

UserPasswordAnswer PasswordUserForm::GRABADATOS_(const std::string& password,
                                                 const std::string& typedName) {
    // The list index counts from 0 and the answer from 1, so the first name answers 1. typedName
    // stays empty when the form uses the list.
    UserPasswordAnswer answer{selected_ + 1, capitals(password), exclusiveChecked_,
                              typedName_ ? capitals(typedName) : std::string()};
    GR_DATOS =
        runtime::Value::array({answer.item, answer.password, answer.exclusive, answer.typedName});
    return answer;
}

PasswordChangeForm::PasswordChangeForm(std::string stored) : stored_(std::move(stored)) {
    // Marks the change as not accepted; GRABADATOS_ replaces it with {1, ...}.
    GR_RESPUESTA = runtime::Value::array({0});
}

std::optional<PasswordChangeForm::Field> PasswordChangeForm::CONTROLERRORES(
    const std::string& oldPassword, const std::string& newPassword, const std::string& repeated) {
    std::string oldText = capitals(oldPassword);
    std::string newText = capitals(newPassword);
    std::string repeatedText = capitals(repeated);
    std::string newStored;
    // This first pass refuses an empty new password, so the question below appears only once the
    // old password is right and both new entries are empty.
    PasswordChange result =
        checkPasswordChange(stored_, oldText, newText, repeatedText, false, newStored);
    if (result == PasswordChange::EmptyRefused) {
        if (!PREGUNTA(TRADUCE_("No se ha introducido una nueva contraseña.%n¿ Quiere que la "
                               "entrada sea sin contraseña ?"))) {
            // A refusal without an error box: None still holds a value, so the caller does not
            // accept, unlike the nullopt at the end.
            return Field::None;
        }
        // The same texts again, now with the empty password confirmed, which lets newStored be
        // filled with "".
        result = checkPasswordChange(stored_, oldText, newText, repeatedText, true, newStored);
    }
    switch (result) {
        case PasswordChange::WrongOld:
            MUESTRAERROR(TRADUCE_("La contraseña antigua no es correcta"));
            return Field::ANTIGUA;
        case PasswordChange::Mismatch:
            MUESTRAERROR(TRADUCE_("No coinciden las nuevas contraseñas"));
            return Field::NUEVA;
        case PasswordChange::EmptyRefused:
            return Field::None;
        case PasswordChange::Changed:
            break;
    }
    newStored_ = std::move(newStored);
    return std::nullopt;
}

std::string PasswordChangeForm::GRABADATOS_() {
    // Call only after CONTROLERRORES has passed: until then newStored_ holds nothing and this
    // would answer "", the stored form of no password.
    std::string stored = newStored_.value_or(std::string());
    GR_RESPUESTA = runtime::Value::array({1, stored});
    return stored;
}

PasswordDialogs installPasswordDialogs(PasswordDialogs dialogs) {
    return installedDialogs.install(std::move(dialogs));
}

std::optional<UserPasswordAnswer> LEEPASSWORDUSUARIO(const std::string& title,
                                                     const std::vector<std::string>& names,
                                                     bool showExclusive, bool exclusiveDefault,
                                                     bool typedName) {
    GR_LIMPIA();
    PasswordUserForm form(names, showExclusive, exclusiveDefault, typedName);
    // An empty function means that no window is installed, and the prompts below are used.
    if (const auto& dialog = installedDialogs.get().userPassword) return dialog(title, form);

    auto& ui = platform::ui();
    std::string typed;
    if (typedName) {
        std::optional<std::string> name = ui.askText(TRADUCE_("Usuario :"), title, "");
        if (!name) return std::nullopt;
        typed = *name;
    } else {
        std::optional<int> chosen = ui.askChoice(TRADUCE_("Usuario :"), title, names, 0);
        if (!chosen) return std::nullopt;
        form.LISTBOXSELECT(*chosen);
    }
    // Asked after the list choice, because choosing a name other than the first hides the check
    // box. With a typed name the selection stays on the first entry, so showExclusive alone
    // decides.
    if (form.exclusiveVisible()) {
        form.setExclusive(ui.ask(TRADUCE_("Exclusivo"), title, form.exclusiveChecked()));
    }
    std::optional<std::string> password = ui.askSecret(TRADUCE_("Contraseña :"), title);
    if (!password) return std::nullopt;
    return form.GRABADATOS_(*password, typed);
}

std::optional<std::string> ACAMBIAPASSWORD(const std::string& stored, const std::string& title) {
    PasswordChangeForm form(stored);
    std::string caption = title + " : " + TRADUCE_("Cambio de contraseña");
    if (const auto& dialog = installedDialogs.get().changePassword) return dialog(caption, form);

    auto& ui = platform::ui();
    // A refused attempt, a No to the empty password included, starts again from the old password.
    // Cancelling any of the three prompts leaves GR_RESPUESTA at {0}.
    for (;;) {
        auto old = ui.askSecret(TRADUCE_("Antigua contraseña :"), caption);
        if (!old) return std::nullopt;
        auto fresh = ui.askSecret(TRADUCE_("Nueva contraseña :"), caption);
        if (!fresh) return std::nullopt;
        auto again = ui.askSecret(TRADUCE_("Repita nueva contraseña :"), caption);
        if (!again) return std::nullopt;
        // No field to return to means the checks passed, and newStored_ is then ready for
        // GRABADATOS_.
        if (!form.CONTROLERRORES(*old, *fresh, *again)) return form.GRABADATOS_();
    }
}

}  // namespace vyr::core
