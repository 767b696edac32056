/*
 * Registers eight commands of the main window by name, each as a small function that passes the
 * owner window on to the matching print or declaration routine. The number that comes with a
 * command is ignored.
 */
#include "taxbooks/windows/registry_book_commands.h"

#include "platform/windows/window_handles.h"
#include "taxbooks/windows/sales_purchase_book_print.h"
#include "taxbooks/windows/third_party_declaration_run.h"
#include "taxbooks/windows/vat_registry_books.h"

namespace vyr::taxbooks {

// Nothing is printed here; the routines run when a command is called. The two registry books take
// the window handle as it is, while the other six take a widget, so widgetOf converts the handle
// at the moment of the call.
void installRegistryBookCommands(core::EntryFunctions& entries) {
    using platform::WindowHandle;
    entries.install("ADMONLEMIFR", [](WindowHandle owner, double) { ADMONLEMI(owner); });
    entries.install("ADMONLRECFR", [](WindowHandle owner, double) { ADMONLREC(owner); });
    entries.install("ADMONLVENTAS",
                    [](WindowHandle owner, double) { VENTAS(platform::widgetOf(owner)); });
    entries.install("ADMONLCOMPRAS",
                    [](WindowHandle owner, double) { COMPRAS(platform::widgetOf(owner)); });
    entries.install("ADMONRVENTAS",
                    [](WindowHandle owner, double) { RESUMENVENTAS(platform::widgetOf(owner)); });
    entries.install("ADMONRCOMPRAS",
                    [](WindowHandle owner, double) { RESUMENCOMPRAS(platform::widgetOf(owner)); });
    entries.install("ADMON500CLIENTES", [](WindowHandle owner, double) {
        ADMON500CLIENTES(platform::widgetOf(owner));
    });
    entries.install("ADMON500PROVEEDORES", [](WindowHandle owner, double) {
        ADMON500PROVEEDORES(platform::widgetOf(owner));
    });
}

}  // namespace vyr::taxbooks
