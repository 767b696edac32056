#pragma once

#include <cstdint>
#include <string>

#include "core/clred.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::test {

// Keeps what a test of a company or a data root changes of the program's
// global state (both settings objects, the open company, the account-digit
// count, the network connection) as it was when made, and puts it back when
// it goes, so the next test in the same program starts from the same state
// whatever ran before it. Header-only: it names the settings layer, which
// the test support library below it does not link.
class ProgramState {
public:
    ProgramState()
        : program_(settings::programSettings()),
          company_(settings::companySettings()),
          companyNumber_(core::openCompanyNumber()),
          companyFolder_(core::openCompanyFolder()),
          digits_(core::NDIGITOSCUENTA),
          hadNetwork_(core::clred() != nullptr) {}
    ~ProgramState() {
        settings::programSettings() = program_;
        settings::companySettings() = company_;
        core::PONCARPETAEMPRESA(companyNumber_, companyFolder_);
        core::NDIGITOSCUENTA = digits_;
        if (!hadNetwork_) core::endNetwork();
    }
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

private:
    settings::RPARGEN program_;
    settings::RPARAMETROS company_;
    int companyNumber_;
    std::string companyFolder_;
    std::int16_t digits_;
    bool hadNetwork_;
};

}  // namespace vyr::test
