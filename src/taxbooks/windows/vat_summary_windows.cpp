/*
 * Runs the VAT summary for the ADMONIVA command, handing RESUMENIVA a callback that opens the
 * options dialog and turns what the dialog left in the global result array into VatSummaryOptions.
 */
#include "taxbooks/windows/vat_summary_windows.h"

#include "core/globals.h"
#include "platform/windows/window_handles.h"
#include "taxbooks/windows/vconfigiva.h"

namespace vyr::taxbooks {

std::optional<VatSummaryOptions> askVatSummaryOptions(QWidget* owner, runtime::Date from,
                                                      runtime::Date to) {
    std::optional<VatSummaryOptions> options;
    {
        VCONFIGIVA dialog(owner);
        dialog.SETUP(180);
        dialog.SETUP2(from, to);
        dialog.SHOW();
        if (core::GR_CONDATOS()) options = VatSummaryOptions::fromResult(core::GR_DATOS);
    }
    // Runs after a cancel as well, and only once `options` has been built from GR_DATOS, so the
    // next user of the global array starts without this dialog's values.
    core::GR_LIMPIA();
    return options;
}

void installTaxbooksCommands(core::EntryFunctions& entries) {
    entries.install("ADMONIVA", [](platform::WindowHandle owner, double) {
        QWidget* window = platform::widgetOf(owner);
        RESUMENIVA(owner, [window](runtime::Date from, runtime::Date to) {
            return askVatSummaryOptions(window, from, to);
        }).PROCESA();
    });
}

}  // namespace vyr::taxbooks
