/*
 * Hands account reads and writes straight to the program-wide settings object and keeps no copy of
 * its own.
 */
#include "program_accounts.h"

#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::programs {

core::AdministratorSettings ProgramAccounts::administrator() {
    return settings::programSettings().ajustesRed().administrator;
}

std::vector<core::CLUSUARIO> ProgramAccounts::users() {
    return settings::programSettings().AUSUARIOS;
}

bool ProgramAccounts::save(const std::string& PASS, const std::vector<core::CLUSUARIO>& users) {
    settings::RPARGEN& program = settings::programSettings();
    // Both values are replaced before GRABAR runs; nothing here restores the old ones when it
    // answers false.
    program.PASS = PASS;
    program.AUSUARIOS = users;
    return program.GRABAR();
}

}  // namespace vyr::programs
