#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printing/document_formats.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::ledger {

// The customer or supplier data a sheet format prints about the account
// being printed (variables "ZC_..." and "ZP_..."). The invoicing windows
// library installs the maker; without it no party variable is offered.
class PartyVariables {
public:
    virtual ~PartyVariables() = default;
    // Onto the party whose account is `account`; false when none has it.
    virtual bool PONTECUENTA(std::string_view account) = 0;
    // Whether the variable name belongs to this party kind.
    virtual bool SICLAVE(runtime::Symbol name) const = 0;
    // The value of an owned variable for the party found last.
    virtual runtime::Value IMPFUNCION(runtime::Symbol name) = 0;
    // Appends the party kind's variables.
    virtual void FM_VARS(std::vector<printing::FormatVariable>& variables) = 0;
};

// Makes the customer (`customer` true) or supplier variables; null without
// them.
using PartyVariablesMaker = std::function<std::unique_ptr<PartyVariables>(bool customer)>;
PartyVariablesMaker& partyVariablesMaker();

std::unique_ptr<PartyVariables> makePartyVariables(bool customer);

}  // namespace vyr::ledger
