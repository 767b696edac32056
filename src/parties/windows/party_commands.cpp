/*
 * Registers the CLIENTES and PROVEEDORES commands; each entry turns the owner handle into a widget
 * and calls its editing function with fixed arguments, ignoring the number received.
 */
#include "parties/windows/party_commands.h"

#include "parties/windows/edicionclientes.h"
#include "platform/windows/window_handles.h"

namespace vyr::parties {

void installPartyCommands(core::EntryFunctions& entries) {
    using platform::WindowHandle;
    entries.install("CLIENTES", [](WindowHandle owner, double) {
        EDICIONCLIENTES(platform::widgetOf(owner), true, true, 0);
    });
    entries.install("PROVEEDORES", [](WindowHandle owner, double) {
        EDICIONPROVEEDORES(platform::widgetOf(owner), true, true, 0);
    });
}

}  // namespace vyr::parties
