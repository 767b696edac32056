/*
 * Sets up analytic accounting in one call: the services, the editors' page, then the
 * CONTAACTEDICION command, whose handler turns the window handle into a widget.
 */
#include "ledger/windows/analytic_commands.h"

#include "ledger/clanalitica.h"
#include "ledger/windows/analytic_page.h"
#include "ledger/windows/vactividades.h"
#include "platform/windows/window_handles.h"

namespace vyr::ledger {

void installAnalyticCommands(core::EntryFunctions& entries) {
    installAnalyticServices();
    installAnalyticPage();
    entries.install("CONTAACTEDICION", [](platform::WindowHandle owner, double) {
        EDICIONACTIVIDADES(platform::widgetOf(owner));
    });
}

}  // namespace vyr::ledger
