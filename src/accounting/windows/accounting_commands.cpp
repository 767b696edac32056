/*
 * Fills the program's registry with the accounting commands, each a name tied to a lambda that
 * opens a window or starts an operation. Nothing runs at installation; the registry later supplies
 * the owner's handle, which widgetOf turns into the widget the windows expect. The number passed
 * as second argument is ignored throughout.
 */
#include "accounting/windows/accounting_commands.h"

#include "accounting/clpgc.h"
#include "accounting/journal_renumbering.h"
#include "accounting/windows/account_ledger_window.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/extra_template_list_window.h"
#include "accounting/windows/journal_list_window.h"
#include "accounting/windows/ordenarasientos.h"
#include "accounting/windows/vcambioglobalcuentas.h"
#include "accounting/windows/vcambiopgc.h"
#include "accounting/windows/vextra.h"
#include "accounting/windows/voperaciones.h"
#include "accounting/windows/vreferencias.h"
#include "platform/windows/window_handles.h"

namespace vyr::accounting {

void installAccountingCommands(core::EntryFunctions& entries) {
    using platform::widgetOf;
    using platform::WindowHandle;
    // References and operation types, one kind letter per menu entry.
    const std::pair<const char*, const char*> references[] = {
        {"REFCLIENTES", "C"},  {"REFPROVEEDORES", "P"}, {"REFEMITIDAS", "E"},
        {"REFRECIBIDAS", "R"}, {"REFEXTRAS", "X"},      {"REFTESORERIA", "B"}};
    // The lambda outlives the loop, so it owns its kind letter as a string. The letter is copied
    // through an initialiser because a structured binding cannot be captured by plain name before
    // C++20.
    for (const auto& [method, kind] : references)
        entries.install(method, [k = std::string(kind)](WindowHandle owner, double) {
            EDICIONREFERENCIAS(widgetOf(owner), true, k, true);
        });
    const std::pair<const char*, const char*> types[] = {
        {"OPCLIENTES", "C"}, {"OPPROVEEDORES", "P"}, {"OPEMITIDAS", "E"}, {"OPRECIBIDAS", "R"}};
    // Same scheme with four kinds: "X" and "B" have references but no operation types here.
    for (const auto& [method, kind] : types)
        entries.install(method, [k = std::string(kind)](WindowHandle owner, double) {
            EDICIONOPERACIONES(widgetOf(owner), true, k, true);
        });
    // The third argument is true here, whereas the ledger passes false with the current account to
    // use the list as a chooser.
    entries.install("CUENTAS", [](WindowHandle owner, double) {
        EDICIONCUENTAS(widgetOf(owner), true, true, {});
    });
    entries.install("CONTADIARIOCONS",
                    [](WindowHandle owner, double) { EDICIONDIARIO(widgetOf(owner)); });
    entries.install("CONTAMAYORCONS",
                    [](WindowHandle owner, double) { EDICIONMAYOR(widgetOf(owner)); });
    entries.install("EXTRASMOVIMIENTOS",
                    [](WindowHandle owner, double) { EDICIONEXTRAS(widgetOf(owner), true, true); });
    entries.install("EXTRASPLANTILLAS", [](WindowHandle owner, double) {
        EDICIONEXPLANTILLAS(widgetOf(owner), true, true);
    });
    entries.install("CONTAASIENTOSORDENAR",
                    [](WindowHandle owner, double) { ORDENARASIENTOS(widgetOf(owner)); });
    // The question of the whole renumbering is asked by the main window.
    entries.install("CONTARENUMERARTODOS", [](WindowHandle, double) {
        // Two empty dates stand for no limits, so the whole journal is renumbered. This starts at
        // once: a caller that skips the question gets no second chance to cancel.
        RENUMERARASIENTOS(runtime::Date(), runtime::Date(), {});
    });
    // The period is always a complete accounting period, never free dates. With no periods, or
    // when the choice is cancelled, the optional is empty and nothing is renumbered.
    entries.install("CONTARENUMERARUNO", [](WindowHandle owner, double) {
        if (const auto period = LEEPERIODOCONTABLE(widgetOf(owner)))
            RENUMERARASIENTOS(period->from, period->to, {});
    });
    entries.install("CUENTASCAMBIOGLOBAL",
                    [](WindowHandle owner, double) { CAMBIOGLOBALCUENTAS(widgetOf(owner)); });
    // Takes no owner, so the handle is left unnamed.
    entries.install("CONTACAMBIOPLANCONTABLE", [](WindowHandle, double) { CAMBIOPGC(); });
}

}  // namespace vyr::accounting
