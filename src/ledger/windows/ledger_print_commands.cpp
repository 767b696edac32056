/*
 * Connects the ledger prints to the main window and to the invoicing's party data. One call sets
 * the maker that makePartyVariables uses and registers the two print commands. Each object made
 * wraps its own provider, and the adapter passes calls through, converting only the variable list.
 */
#include "ledger/windows/ledger_print_commands.h"

#include <memory>

#include "invoicing/windows/related_entity_columns.h"
#include "ledger/party_variables.h"
#include "ledger/windows/account_statement_window.h"
#include "ledger/windows/vimprimirmayor.h"
#include "platform/windows/window_handles.h"

namespace vyr::ledger {

namespace {

// The ledger's party variables over the invoicing's party columns.
template <class Provider>
class PartyColumnVariables : public PartyVariables {
public:
    bool PONTECUENTA(std::string_view account) override { return party_.PONTECUENTA(account); }
    bool SICLAVE(runtime::Symbol name) const override { return party_.SICLAVE(name); }
    runtime::Value IMPFUNCION(runtime::Symbol name) override { return party_.IMPFUNCION(name); }
    void FM_VARS(std::vector<printing::FormatVariable>& variables) override {
        runtime::Array pairs;
        party_.FM_VARS(pairs);
        // Each element must itself be an array with at least two texts, which become the two
        // members of a FormatVariable in the same order. Variables already in the list are kept.
        for (const runtime::Value& pair : pairs) {
            const runtime::Array& p = *pair.asArray();
            variables.push_back({p[0].asString(), p[1].asString()});
        }
    }

private:
    // Held by value, so the party found by PONTECUENTA stays with this object for the IMPFUNCION
    // calls that follow.
    Provider party_;
};

}  // namespace

void installLedgerPrintCommands(core::EntryFunctions& entries) {
    partyVariablesMaker() = [](bool customer) -> std::unique_ptr<PartyVariables> {
        if (customer) return std::make_unique<PartyColumnVariables<invoicing::ZI_CLIENTE>>();
        return std::make_unique<PartyColumnVariables<invoicing::ZI_PROVEEDOR>>();
    };
    entries.install("CONTAMAYORIMP", [](platform::WindowHandle owner, double) {
        IMPRIMIRMAYORDIALOGO(platform::widgetOf(owner));
    });
    entries.install("CONTAMAYORCTACTE", [](platform::WindowHandle owner, double) {
        UNACUENTACORRIENTE(platform::widgetOf(owner));
    });
}

}  // namespace vyr::ledger
