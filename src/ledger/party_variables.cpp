/*
 * Keeps one program-wide maker in a function-local static and gives null for as long as it is
 * empty.
 */
#include "ledger/party_variables.h"

namespace vyr::ledger {

PartyVariablesMaker& partyVariablesMaker() {
    static PartyVariablesMaker maker;
    return maker;
}

std::unique_ptr<PartyVariables> makePartyVariables(bool customer) {
    const PartyVariablesMaker& make = partyVariablesMaker();
    return make ? make(customer) : nullptr;
}

}  // namespace vyr::ledger
