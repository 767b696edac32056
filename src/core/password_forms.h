#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vyr::core {

// The two password dialogs without their widgets: their state, their checks
// and their answers. The windows (VPASSWORDUSUARIO, VCAMBIAPASSWORD) only
// move values between their controls and these forms, and are installed with
// installPasswordDialogs; without them the flows below ask through the
// user-interface services one field at a time.

// What the user and password dialog answers.
struct UserPasswordAnswer {
    int item = 0;            // the chosen user's position in the list, from 1
    std::string password;    // trimmed, in capitals
    bool exclusive = false;  // the "Exclusivo" check box
    std::string typedName;   // the typed user name, trimmed, in capitals
};

// The user and password dialog ("vPasswordUsuario"). The list of names is a
// drop-down list, or a typed name field when `typedName`; the "Exclusivo"
// check box is shown only when `showExclusive` and while the first name is
// chosen, and is cleared whenever it is hidden.
class PasswordUserForm {
public:
    // SETUP1: the list filled, the first name chosen, the check box showing
    // `exclusiveDefault` when shown.
    PasswordUserForm(std::vector<std::string> names, bool showExclusive, bool exclusiveDefault,
                     bool typedName);

    const std::vector<std::string>& names() const { return names_; }
    // The chosen name's index (0 is the first).
    int selected() const { return selected_; }
    bool listVisible() const { return !typedName_; }
    bool typedNameVisible() const { return typedName_; }
    bool exclusiveVisible() const { return exclusiveVisible_; }
    bool exclusiveChecked() const { return exclusiveChecked_; }

    // LISTBOXSELECT: a new choice in the list (an index outside it is
    // ignored). The focus then goes to the password.
    void LISTBOXSELECT(int index);
    // The user ticks or clears the check box (ignored while it is hidden).
    void setExclusive(bool checked);
    // _GRABADATOS: the answer, also stored in GR_DATOS as {item, password,
    // exclusive, typed name}.
    UserPasswordAnswer GRABADATOS_(const std::string& password, const std::string& typedName);

private:
    std::vector<std::string> names_;
    bool showExclusive_;
    bool typedName_;
    int selected_ = 0;
    bool exclusiveVisible_;
    bool exclusiveChecked_;
};

// The password change dialog ("vCambiaPassword"): old password, new one and
// its repetition; the fields force capitals.
class PasswordChangeForm {
public:
    enum class Field { None, ANTIGUA, NUEVA };

    // SETUP1: GR_RESPUESTA := {0}; `stored` is the stored form of the current
    // password (password.h).
    explicit PasswordChangeForm(std::string stored);

    // CONTROLERRORES, before accepting: the old password must be the current
    // one ("La contraseña antigua no es correcta", focus ANTIGUA), the new one
    // and its repetition must be equal ("No coinciden las nuevas
    // contraseñas", focus NUEVA), and an empty new one must be confirmed by
    // the user's Yes. A failure shows its error box and answers the field to
    // give the focus to (None after a No to the question); nothing when the
    // dialog may accept.
    std::optional<Field> CONTROLERRORES(const std::string& oldPassword,
                                        const std::string& newPassword,
                                        const std::string& repeated);
    // _GRABADATOS, after CONTROLERRORES passed: GR_RESPUESTA := {1, stored
    // form of the new password}; answers that stored form.
    std::string GRABADATOS_();

private:
    std::string stored_;
    std::optional<std::string> newStored_;
};

// The windows of both dialogs, installed by the program. Each runs its
// dialog modally over the form and answers what was accepted; nothing when
// the user cancels.
struct PasswordDialogs {
    std::function<std::optional<UserPasswordAnswer>(const std::string& title,
                                                    PasswordUserForm& form)>
        userPassword;
    std::function<std::optional<std::string>(const std::string& caption, PasswordChangeForm& form)>
        changePassword;
};
// Installs the windows (empty functions restore the field-by-field flows)
// and returns the previous ones.
PasswordDialogs installPasswordDialogs(PasswordDialogs dialogs);

// LEEPASSWORDUSUARIO: asks for a user and a password. GR_DATOS is {0} until
// the user accepts; then it holds the answer (as GRABADATOS_). The password
// comes in clear: a caller that keeps it stores storePassword(password)
// (password.h), and empties GR_DATOS (GR_LIMPIA) once it has read it.
std::optional<UserPasswordAnswer> LEEPASSWORDUSUARIO(const std::string& title,
                                                     const std::vector<std::string>& names,
                                                     bool showExclusive, bool exclusiveDefault,
                                                     bool typedName);

// ACAMBIAPASSWORD: asks for the change of the password stored as `stored`;
// the caption is `title` + " : " + "Cambio de contraseña". GR_RESPUESTA is {0}
// until the user accepts and then {1, new stored form}. Answers the new stored
// form, or nothing when the user cancels.
std::optional<std::string> ACAMBIAPASSWORD(const std::string& stored, const std::string& title);

}  // namespace vyr::core
