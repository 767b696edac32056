#include "settings/windows/settings_commands.h"

#include "platform/windows/window_handles.h"
#include "settings/windows/vparametros.h"
#include "settings/windows/vpargen.h"

namespace vyr::settings {

void installSettingsCommands(core::EntryFunctions& entries) {
    using platform::WindowHandle;
    entries.install("PARGEN",
                    [](WindowHandle owner, double) { EDITAPARGEN(platform::widgetOf(owner)); });
    entries.install("PARAMETROS",
                    [](WindowHandle owner, double) { EDITAPARAMETROS(platform::widgetOf(owner)); });
}

}  // namespace vyr::settings
