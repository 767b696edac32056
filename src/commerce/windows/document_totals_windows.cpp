/*
 * Connects the totals engine to the windows it opens while a document is edited. The hooks convert
 * the owner handle to a widget and open a list; the VAT and operation editors give nothing back,
 * while the account chooser reads its answer from the global GR_DATOS.
 */
#include "commerce/windows/document_totals_windows.h"

#include "accounting/windows/edicioncuentas.h"
#include "accounting/windows/voperaciones.h"
#include "commerce/document_totals.h"
#include "core/globals.h"
#include "invoicing/windows/viva.h"
#include "platform/windows/window_handles.h"
#include "ui/windows/valtlista.h"

namespace vyr::commerce {

void installDocumentTotalsWindows() {
    TotalsWindows& windows = totalsWindows();
    windows.pickList = [](platform::WindowHandle owner, const std::vector<std::string>& items) {
        return ui::ALTLISTASIMPLE(platform::widgetOf(owner), items, 0);
    };
    windows.editVatTypes = [](platform::WindowHandle owner, const std::string& kind) {
        invoicing::EDICIONIVA(platform::widgetOf(owner), true, kind, true);
    };
    windows.editOperationTypes = [](platform::WindowHandle owner, const std::string& kind) {
        accounting::EDICIONOPERACIONES(platform::widgetOf(owner), false, kind, true);
    };
    windows.chooseAccount = [](platform::WindowHandle owner) -> std::optional<std::string> {
        // Clears what an earlier window left, so that a cancelled choice is not read as an
        // account.
        core::GR_LIMPIA();
        accounting::EDICIONCUENTAS(platform::widgetOf(owner), false, false, "");
        if (!core::GR_CONDATOS()) return std::nullopt;
        // The array is held before the global is cleared. Its second element is the account and
        // must be a string.
        const runtime::ArrayRef chosen = core::GR_DATOS.asArray();
        core::GR_LIMPIA();
        if (!chosen || chosen->size() < 2 || !(*chosen)[1].isString()) return std::nullopt;
        return (*chosen)[1].asString();
    };
}

}  // namespace vyr::commerce
