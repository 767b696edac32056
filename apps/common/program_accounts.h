#pragma once

#include "core/account_store.h"

namespace vyr::programs {

// The administrator's password and the user list as the program-wide settings
// object keeps them (PASS, BANDAS, SIBANDAPRINCIPAL, ALT9ADM and the user list
// under "SEGCOPDATOS"); saving writes the program-wide settings table.
class ProgramAccounts : public core::AccountStore {
public:
    core::AdministratorSettings administrator() override;
    std::vector<core::CLUSUARIO> users() override;
    bool save(const std::string& PASS, const std::vector<core::CLUSUARIO>& users) override;
};

}  // namespace vyr::programs
