/*
 * Registers the "PARGEN" command, which opens the program-wide settings over the calling window
 * and hands its editor a stored copy of the repaint function.
 */
#include "settings/windows/settings_commands.h"

#include "platform/windows/window_handles.h"
#include "settings/windows/vpargen.h"

namespace vyr::settings {

void installSettingsCommands(core::EntryFunctions& entries,
                             std::function<void()> repaintBackground) {
    using platform::WindowHandle;
    entries.install("PARGEN", [repaintBackground](WindowHandle owner, double) {
        EDITAPARGEN(platform::widgetOf(owner), repaintBackground);
    });
}

}  // namespace vyr::settings
