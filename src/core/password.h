#pragma once

#include <optional>
#include <string>

namespace vyr::core {

// Passwords are stored as salted slow hashes (Argon2id, in libsodium's
// self-describing text form "$argon2id$v=19$m=...,t=...,p=...$salt$hash") and
// checked in constant time. No password is built in: an administrator
// password that was never set is the empty stored value, and the program asks
// for one to be set before it is used.
//
// Stored values:
//   ""          never set;
//   kNoPassword the user chose to enter without a password;
//   a hash      the password;
//   anything else is damaged: it matches no password and is never taken for
//   "never set".

inline constexpr const char* kNoPassword = "-";

// The stored form of a new password ("" gives kNoPassword).
std::string storePassword(const std::string& password);
// True when `candidate` is the password of `stored`: for kNoPassword only the
// empty candidate; for "" (never set) and for anything that is not a hash,
// nothing.
bool checkPassword(const std::string& stored, const std::string& candidate);
// True when `stored` is a hash made with other costs than storePassword's
// (an older setting): once its password is known it is stored again.
bool passwordNeedsRehash(const std::string& stored);
// True when a password has been set (by choice, possibly empty).
bool passwordIsSet(const std::string& stored);
// True when the stored value is neither "" nor kNoPassword nor a hash.
bool passwordIsDamaged(const std::string& stored);

// The result of a password change.
enum class PasswordChange {
    Changed,
    WrongOld,      // "La contraseña antigua no es correcta"
    Mismatch,      // "No coinciden las nuevas contraseñas"
    EmptyRefused,  // an empty new password was not confirmed
};

// The change dialog's checks, in order: the old password (trimmed) must match
// `stored` (a password never set accepts an empty old one, a damaged one
// none), the new one and
// its repetition (trimmed) must be equal, and an empty new one must be
// confirmed by `confirmEmpty`. On success `newStored` receives the stored
// form of the new password.
PasswordChange checkPasswordChange(const std::string& stored, const std::string& oldPassword,
                                   const std::string& newPassword, const std::string& repeated,
                                   bool confirmEmpty, std::string& newStored);

// The reversible cipher of the stored user list and the integrity records:
// three decimal digits per character (code + position + key code). It hides
// text from a casual look only; nothing secret relies on it.
std::string ENCRIPTA(const std::string& text, const std::string& key);
std::string DESENCRIPTA(const std::string& cipher, const std::string& key);
// The cipher's key: the program-wide setting "CLAVECIFRADO" once the
// settings are read (setCipherKey), kDefaultCipherKey until then or when the
// setting is empty.
inline constexpr const char* kDefaultCipherKey = "VyR";
std::string ROTULODLL();
// Sets the cipher's key; "" restores the default.
void setCipherKey(std::string key);
// The title of the password dialogs.
std::string ROTULOTIT();
// The line the date-range dialog's help shows for `year`.
std::string ROTULOCR(int year);

// The dialogs' flows over the user interface.
//
// Asks for the administrator's first password until one is given twice the
// same (empty not accepted). Nothing when the user cancels.
std::optional<std::string> askFirstPassword();

}  // namespace vyr::core
