#include "core/account_store.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/password.h"
#include "core/sign_in_failures.h"
#include "core/traduce.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

runtime::ServiceHook<AccountStore*> installed;
runtime::ServiceHook<SignInPause> pauseHook;

// Waits before any attempt of `user` is answered while failures of it
// stand, as long as one more failure would wait: a right password is then
// answered no sooner than a wrong one, so the wait tells a guesser nothing.
void waitWhileFailuresStand(const std::string& user) {
    const std::chrono::milliseconds wait = signInDelay(signInFailures(user) + 1);
    if (wait.count() <= 0) return;
    if (const SignInPause& pause = pauseHook.get())
        pause(wait);
    else
        std::this_thread::sleep_for(wait);
}

// Tells a failed sign-in of `user` and counts it.
void refuseSignIn(const std::string& user, const std::string& text) {
    const int failures = addSignInFailure(user);
    std::string told = text;
    if (failures >= kFreeSignInAttempts)
        told += "\r\n\r\n" +
                _3(TRADUCE_("Van %1 intentos fallidos: tras %2, cada nuevo intento fallido espera "
                            "más antes de contestar (el próximo, %3 s)."),
                   std::to_string(failures), std::to_string(kFreeSignInAttempts),
                   std::to_string(signInDelay(failures + 1).count() / 1000));
    MUESTRAERROR(told);
}

std::vector<CLUSUARIO> listedUsers() {
    if (AccountStore* store = accountStore()) return store->users();
    if (CLRED* net = clred()) return net->AUSUARIOS;
    return {};
}

std::string nameKey(const std::string& name) { return runtime::upper(runtime::alltrim(name)); }

// A password just checked right that is not stored as a current hash (a
// hash made with other costs, a listed user's password kept in clear or the
// administrator's cipher text of an older installation) is stored again as
// a hash (user 0 is the administrator, listed users are found by name).
// Answers the new hash once stored: when the settings cannot be written the
// old form stays, and it still opens.
std::optional<std::string> rehashed(int number, const std::string& stored,
                                    const std::string& password, const std::string& name) {
    AccountStore* store = accountStore();
    if (!store) return std::nullopt;
    std::string pass = store->administrator().PASS;
    const bool cipher = number == 0 && administratorPasswordIsCipher(pass);
    if (!cipher && !passwordNeedsRehash(stored)) return std::nullopt;
    const std::string fresh = storePassword(password);
    std::vector<CLUSUARIO> users = store->users();
    if (number == 0) {
        pass = fresh;
    } else {
        const auto it = std::find_if(users.begin(), users.end(), [&](const CLUSUARIO& user) {
            return nameKey(user.CNOMBRE) == nameKey(name);
        });
        if (it == users.end()) return std::nullopt;
        it->CCLAVE = fresh;
    }
    if (!store->save(pass, users)) return std::nullopt;
    return fresh;
}

}  // namespace

AccountStore* accountStore() { return installed.get(); }

AccountStore* installAccountStore(AccountStore* store) { return installed.install(store); }

std::chrono::milliseconds signInDelay(int failures) {
    if (failures <= kFreeSignInAttempts) return std::chrono::milliseconds(0);
    const int doublings = std::min(failures - kFreeSignInAttempts - 1, 5);
    return std::min(std::chrono::milliseconds(1000LL << doublings),
                    std::chrono::milliseconds(30000));
}

SignInPause installSignInPause(SignInPause pause) { return pauseHook.install(std::move(pause)); }

void forgetFailedSignIns() { clearAllSignInFailures(); }

std::vector<std::string> signInNames() {
    std::vector<std::string> names{TRADUCE_("Administrador")};
    for (const CLUSUARIO& user : listedUsers()) names.push_back(user.CNOMBRE);
    return names;
}

bool signIn(const UserPasswordAnswer& answer) {
    std::vector<CLUSUARIO> users = listedUsers();
    int item = answer.item;
    if (!answer.typedName.empty()) {
        item = 0;
        if (nameKey(TRADUCE_("Administrador")) == answer.typedName) item = 1;
        for (std::size_t i = 0; i < users.size() && item == 0; ++i) {
            if (nameKey(users[i].CNOMBRE) == answer.typedName) item = static_cast<int>(i) + 2;
        }
    }
    // The failures are counted by the name signed in with: an unknown one
    // by the name typed.
    const bool known = item >= 1 && item <= static_cast<int>(users.size()) + 1;
    const std::string who = !known      ? nameKey(answer.typedName)
                            : item == 1 ? nameKey(TRADUCE_("Administrador"))
                                        : nameKey(users[std::size_t(item - 2)].CNOMBRE);
    waitWhileFailuresStand(who);
    if (!known) {
        refuseSignIn(who, TRADUCE_("El usuario no existe"));
        return false;
    }
    CLUSUARIO profile;
    if (item == 1) {
        AccountStore* store = accountStore();
        AdministratorSettings settings = store ? store->administrator() : AdministratorSettings{};
        if (settings.PASS.empty()) {
            // The password just set, twice, is the one the user signs in with.
            if (!ensureAdministratorPassword()) return false;
            settings = accountStore()->administrator();
        } else if (!checkPassword(administratorPassword(settings.PASS), answer.password)) {
            refuseSignIn(who, TRADUCE_("La contraseña no es correcta"));
            return false;
        } else if (const auto fresh =
                       rehashed(0, administratorPassword(settings.PASS), answer.password, {})) {
            settings.PASS = *fresh;
        }
        profile.PONADMINISTRADOR(answer.exclusive, settings);
    } else {
        profile = users[item - 2];
        if (!checkPassword(profile.CCLAVE, answer.password)) {
            refuseSignIn(who, TRADUCE_("La contraseña no es correcta"));
            return false;
        }
        if (const auto fresh = rehashed(item - 1, profile.CCLAVE, answer.password, profile.CNOMBRE))
            profile.CCLAVE = *fresh;
    }
    clearSignInFailures(who);
    if (CLRED* net = clred()) {
        net->USUARIO = std::move(profile);
        net->NUMUSUARIO = item - 1;
        net->signedIn = true;
        // The administrator who enters exclusively is the exclusive
        // administrator: the joining that follows makes the control table
        // afresh for this instance (asking first when others seem to work)
        // and keeps its control lock, so no other copy joins while it works,
        // and the options that need the exclusive administrator run without
        // asking again.
        if (item == 1 && answer.exclusive) net->LEXCLUSIVOTOTAL = true;
    }
    return true;
}

bool ENTRADAUSUARIO() {
    // A fresh installation has nobody with a password: the administrator
    // is told first that one is to be set, sets it (typed twice) and enters
    // with it, not exclusively; asking for it a third time would tell
    // nothing.
    if (AccountStore* store = accountStore(); store && store->users().empty()) {
        if (store->administrator().PASS.empty()) return signIn({1, "", false, ""});
    }
    std::optional<UserPasswordAnswer> answer =
        LEEPASSWORDUSUARIO(ROTULOTIT(), signInNames(), true, false, false);
    // The clear password does not stay in the result array.
    GR_LIMPIA();
    return answer && signIn(*answer);
}

bool ensureAdministratorPassword() {
    AccountStore* store = accountStore();
    if (!store) return false;
    // Only a password never stored is asked for: one stored, even as "no
    // password", is the administrator's choice.
    if (!store->administrator().PASS.empty()) return true;
    std::optional<std::string> stored = askFirstPassword();
    if (!stored) return false;
    if (!store->save(*stored, store->users())) {
        MUESTRAERROR(
            TRADUCE_("No se ha podido guardar la contraseña en la configuración general."));
        return false;
    }
    if (CLRED* net = clred(); net && net->NUMUSUARIO == 0) net->USUARIO.CCLAVE = *stored;
    return true;
}

bool VYRCAMBIAPASSWORD() {
    CLRED* net = clred();
    if (!net) return false;
    if (!net->USUARIO.LCAMBIARCLAVE) {
        MUESTRAERROR(TRADUCE_("Su configuración de usuario no le permite cambiar la contraseña."));
        return false;
    }
    AccountStore* store = accountStore();
    std::optional<std::string> stored = ACAMBIAPASSWORD(net->USUARIO.CCLAVE, ROTULOTIT());
    if (!stored) return false;
    if (!store) {
        MUESTRAERROR(
            TRADUCE_("No se ha podido guardar la contraseña en la configuración general."));
        return false;
    }
    std::string pass = store->administrator().PASS;
    std::vector<CLUSUARIO> users = store->users();
    if (net->NUMUSUARIO == 0) {
        // No password is stored as five random digits, which PASS reads as
        // none.
        pass = stored->empty() ? noAdministratorPassword() : *stored;
    } else {
        // The list may have changed since the sign-in: the user is found by
        // name.
        bool found = false;
        for (CLUSUARIO& user : users) {
            if (nameKey(user.CNOMBRE) == nameKey(net->USUARIO.CNOMBRE)) {
                user.CCLAVE = *stored;
                found = true;
                break;
            }
        }
        if (!found) {
            MUESTRAERROR(TRADUCE_("El usuario no existe"));
            return false;
        }
    }
    if (!store->save(pass, users)) {
        MUESTRAERROR(
            TRADUCE_("No se ha podido guardar la contraseña en la configuración general."));
        return false;
    }
    net->USUARIO.CCLAVE = *stored;
    if (net->NUMUSUARIO != 0) net->AUSUARIOS = users;
    return true;
}

}  // namespace vyr::core
