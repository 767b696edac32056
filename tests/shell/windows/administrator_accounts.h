// The accounts of the main window's tests.
#pragma once

#include <string>
#include <vector>

#include "core/account_store.h"
#include "core/password.h"

namespace vyr::test {

// The administrator alone, signing in with the password "CLAVE".
class AdministratorAccounts : public core::AccountStore {
public:
    core::AdministratorSettings administrator() override {
        core::AdministratorSettings a;
        a.PASS = pass;
        return a;
    }
    std::vector<core::CLUSUARIO> users() override { return {}; }
    bool save(const std::string& PASS, const std::vector<core::CLUSUARIO>&) override {
        pass = PASS;
        return true;
    }
    std::string pass = core::storePassword("CLAVE");
};

}  // namespace vyr::test
