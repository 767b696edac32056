/*
 * Registers CONTACONSULTA with a handler that turns the window handle into a widget and opens the
 * enquiry over it.
 */
#include "ledger/windows/enquiry_commands.h"

#include "ledger/windows/vconsultacontabilidad.h"
#include "platform/windows/window_handles.h"

namespace vyr::ledger {

void installEnquiryCommands(core::EntryFunctions& entries) {
    entries.install("CONTACONSULTA", [](platform::WindowHandle owner, double) {
        ACONSULTARCONTABILIDAD(platform::widgetOf(owner));
    });
}

}  // namespace vyr::ledger
