#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vyr::core {

// Passwords are stored as salted slow hashes (Argon2id, in libsodium's
// self-describing text form "$argon2id$v=19$m=...,t=...,p=...$salt$hash") and
// checked in constant time.
//
// A password's stored form (a user's CCLAVE, and the administrator's once
// read from PASS by administratorPassword):
//   ""          no password: only the empty password opens it;
//   a hash      the password;
//   other text  a password an older installation kept in clear; it opens
//               with itself and is stored as a hash once it has been used.
//
// The administrator's PASS in the program-wide settings: "" never set (the
// program asks for one before it is used); a hash; a text whose length is
// not a multiple of 3, no password (an empty new password is stored as five
// random digits, noAdministratorPassword); any other text, the cipher text
// an older installation stored (ENCRIPTA of the password under ROTULODLL).

// The stored form of a new password: "" for the empty one, else its hash.
std::string storePassword(const std::string& password);
// True when `candidate` is the password of the stored form `stored`.
bool checkPassword(const std::string& stored, const std::string& candidate);
// True when, once its password is known, `stored` is to be stored again as
// a hash with storePassword's costs: a hash made with other costs (an older
// setting), or a password kept in clear.
bool passwordNeedsRehash(const std::string& stored);

// The administrator's password read from PASS, in the stored form above: a
// hash as it is; "" when PASS says no password; the deciphered password for
// an older installation's cipher text.
std::string administratorPassword(const std::string& PASS);
// True when PASS is an older installation's cipher text, which the first
// sign-in that opens it replaces with the password's hash.
bool administratorPasswordIsCipher(const std::string& PASS);
// PASS for an administrator without a password: a random whole number below
// 10000 as digits, padded on the right with "0" to five characters.
std::string noAdministratorPassword();

// The result of a password change.
enum class PasswordChange {
    Changed,
    WrongOld,      // "La contraseña antigua no es correcta"
    Mismatch,      // "No coinciden las nuevas contraseñas"
    EmptyRefused,  // an empty new password was not confirmed
};

// The change dialog's checks, in order: the old password (trimmed) must match
// `stored` (a stored form: "" accepts only an empty old one), the new one and
// its repetition (trimmed) must be equal, and an empty new one must be
// confirmed by `confirmEmpty`. On success `newStored` receives the stored
// form of the new password ("" for the empty one).
PasswordChange checkPasswordChange(const std::string& stored, const std::string& oldPassword,
                                   const std::string& newPassword, const std::string& repeated,
                                   bool confirmEmpty, std::string& newStored);

// The reversible cipher of the stored user list and the integrity records:
// three decimal digits per character (code + position + key code). It hides
// text from a casual look only: no password is stored with it (an older
// installation's administrator password is read from it once).
std::string ENCRIPTA(const std::string& text, const std::string& key);
std::string DESENCRIPTA(const std::string& cipher, const std::string& key);
// The cipher's key: the program-wide setting "CLAVECIFRADO" once the
// settings are read (setCipherKey); until then, or when the setting is
// empty, the key built from the character table (ROTULOARR), "VyR".
std::string ROTULODLL();
// Sets the cipher's key; "" restores the default.
void setCipherKey(std::string key);
// The character table the hidden texts and the default key are built from
// at run time: groups of one-character texts, picked by group and index.
std::vector<std::vector<std::string>> ROTULOARR();
// The title of the password dialogs.
std::string ROTULOTIT();
// The line the date-range dialog's help shows for `year`.
std::string ROTULOCR(int year);
// The file name of the PDF signer's program archive.
std::string ROTULOFD();

// The dialogs' flows over the user interface.
//
// Asks for the administrator's first password until one is given twice the
// same (empty not accepted). Nothing when the user cancels.
std::optional<std::string> askFirstPassword();

}  // namespace vyr::core
