#include "commerce/windows/commerce_commands.h"

#include "commerce/windows/varticulos.h"
#include "commerce/windows/vfamilias.h"
#include "commerce/windows/vinventarios.h"
#include "commerce/windows/vmovart.h"
#include "platform/windows/window_handles.h"

namespace vyr::commerce {

void installCommerceCommands(core::EntryFunctions& entries) {
    using platform::WindowHandle;
    entries.install("ARTICULOS", [](WindowHandle owner, double) {
        EDICIONARTICULOS(platform::widgetOf(owner), true, true, "", 0);
    });
    entries.install("FAMILIAS",
                    [](WindowHandle owner, double) { EDICIONFAMILIAS(platform::widgetOf(owner)); });
    entries.install("INVENTARIOS", [](WindowHandle owner, double) {
        EDICIONINVENTARIOS(platform::widgetOf(owner));
    });
    entries.install("ARTMOVIMIENTOS",
                    [](WindowHandle owner, double) { EDICIONMOVART(platform::widgetOf(owner)); });
}

}  // namespace vyr::commerce
