#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/clusuario.h"
#include "core/password_forms.h"

namespace vyr::core {

// Where the administrator's password and the user list live: the program-wide
// settings (PASS, BANDAS, SIBANDAPRINCIPAL, ALT9ADM and the user list under
// "SEGCOPDATOS"). The settings layer implements it and the program installs
// it once the settings are read; until then nothing can be signed in as a
// listed user and no password can be saved.
class AccountStore {
public:
    virtual ~AccountStore() = default;
    // The administrator's settings, PASS holding the stored form of the
    // administrator's password ("" never set).
    virtual AdministratorSettings administrator() = 0;
    // The user list, in order (user k of the list is user number k).
    virtual std::vector<CLUSUARIO> users() = 0;
    // Stores PASS and the user list and writes the settings; false when they
    // could not be written.
    virtual bool save(const std::string& PASS, const std::vector<CLUSUARIO>& users) = 0;
};

// The installed store, or null.
AccountStore* accountStore();
// Installs `store` (not owned; null removes it) and returns the previous one.
AccountStore* installAccountStore(AccountStore* store);

// The names offered at sign-in: the administrator's, then every listed user's.
std::vector<std::string> signInNames();

// Signs in with the answer of the user and password dialog (its item, or its
// typed name when one was typed, matched without regard to case): the
// password is checked against its stored form (password.h) and, when it
// matches, the network connection's USUARIO and NUMUSUARIO become that user
// (the administrator is user 0; when the answer says exclusive, the instance
// is the exclusive administrator, LEXCLUSIVOTOTAL, which its joining of the
// control table afterwards acts on). The administrator whose password was
// never set is asked to set it first. A password stored otherwise than as a
// current hash (a hash made with older costs, a listed user's password kept
// in clear or the administrator's cipher text of an older installation) is
// stored as a hash once it has opened (the old form stays when the settings
// cannot be written). A wrong password or an unknown user is told in an
// error box; false then, and the signed-in user stays as it was.
//
// Guessing is slowed down: the failed attempts are counted per name, for
// every copy of the program on the data root (core/sign_in_failures.h); a
// successful sign-in starts that name's count again. While failures of a
// name stand, every attempt with it waits, before its password is even
// checked, as long as one more failure would (signInDelay of the count + 1):
// from failure kFreeSignInAttempts + 1 on, whether the password is right
// or wrong. The box of failure kFreeSignInAttempts and later says so.
bool signIn(const UserPasswordAnswer& answer);

// Failed sign-ins answered at once; each later one waits.
inline constexpr int kFreeSignInAttempts = 3;
// The wait before failure number `failures` (counted from 1) is told: none
// up to kFreeSignInAttempts, then one second, doubling with each further
// failure, at most thirty seconds.
std::chrono::milliseconds signInDelay(int failures);
// How a sign-in waits: sleeps the calling thread unless another pause is
// installed (a test records the waits instead). Answers the previous one.
using SignInPause = std::function<void(std::chrono::milliseconds)>;
SignInPause installSignInPause(SignInPause pause);
// Starts every name's count of failed attempts again.
void forgetFailedSignIns();
// Asks the user and password and signs in; false when cancelled or refused.
// On a fresh installation (no users, no administrator password) it asks the
// administrator's new password instead, twice, and signs the administrator
// in with it.
bool ENTRADAUSUARIO();

// A fresh installation has no administrator password: asks for it to be set
// (twice the same, not empty) and saves it. True when a password is set
// (already, or now).
bool ensureAdministratorPassword();

// VYRCAMBIAPASSWORD: the signed-in user changes the own password (refused,
// with a message, for a profile without the right to change it). A listed
// user's new password goes into the user list, the administrator's into PASS
// (an empty one as noAdministratorPassword); the settings are then written.
// True when a new password was accepted and saved.
bool VYRCAMBIAPASSWORD();

}  // namespace vyr::core
