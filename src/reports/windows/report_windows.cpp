/*
 * Connects the report windows to the rest of the program through two hooks, the print dialog slot
 * and the table of entry functions.
 */
#include "reports/windows/report_windows.h"

#include "core/traduce.h"
#include "platform/windows/window_handles.h"
#include "reports/report_print_dialog.h"
#include "reports/windows/vinfimpresion.h"
#include "reports/windows/vinformes.h"

namespace vyr::reports {

void installReportWindows() { installReportPrintDialog(runReportPrintDialog); }

void installReportCommands(core::EntryFunctions& entries) {
    // Makes a handler that holds its own copy of `mode`, so it stays valid after this function
    // returns. The number passed with the command is ignored.
    const auto list = [](int mode) {
        return [mode](platform::WindowHandle owner, double) {
            EDICIONINFORMES(platform::widgetOf(owner), true, true, core::TRADUCE_("Edición"), mode);
        };
    };
    entries.install("CONTAINFCOMUN", list(kCommonReports));
    entries.install("CONTAINFESTANDAR", list(kStandardReports));
    entries.install("CONTAINFPARTICULAR", list(kCompanyReports));
}

}  // namespace vyr::reports
