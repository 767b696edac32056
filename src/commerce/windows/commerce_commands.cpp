/*
 * Binds command names in the program's registry to the functions that open the matching editor
 * windows. A handler turns the owner handle into a widget and ignores the number it is given. The
 * document entries take their names from documentKind.
 */
#include "commerce/windows/commerce_commands.h"

#include "commerce/document_kinds.h"
#include "commerce/windows/valbaranes.h"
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
    for (const char* kind : {"E", "R", "P", "C", "F"}) {
        // The lambda copies the pointer, which stays valid after the loop because it points at a
        // string literal.
        entries.install(documentKind(kind).entryName, [kind](WindowHandle owner, double) {
            EDICIONALBFACT(platform::widgetOf(owner), kind);
        });
    }
    entries.install("ARTMOVIMIENTOS",
                    [](WindowHandle owner, double) { EDICIONMOVART(platform::widgetOf(owner)); });
}

}  // namespace vyr::commerce
