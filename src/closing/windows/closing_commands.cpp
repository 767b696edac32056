/*
 * Ties the command name CONTACIERRE to the closing window, opened over the widget that belongs to
 * the caller's window handle.
 */
#include "closing/windows/closing_commands.h"

#include "closing/windows/vcierre.h"
#include "platform/windows/window_handles.h"

namespace vyr::closing {

void installClosingCommands(core::EntryFunctions& entries) {
    entries.install("CONTACIERRE", [](platform::WindowHandle owner, double) {
        HAZCIERRECONTABLE(platform::widgetOf(owner));
    });
}

}  // namespace vyr::closing
