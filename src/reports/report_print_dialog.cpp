/*
 * Holds one replaceable print dialog for the whole program and runs whichever is installed when a
 * report asks for its run choice.
 */
#include "reports/report_print_dialog.h"

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::reports {

namespace {

// The static is made on the first call, so an installer may run at any point of the start-up.
ReportPrintDialog& installed() {
    static ReportPrintDialog dialog;
    return dialog;
}

}  // namespace

ReportPrintDialog installReportPrintDialog(ReportPrintDialog dialog) {
    return std::exchange(installed(), std::move(dialog));
}

std::optional<ReportRunChoice> VINFIMPRESION(platform::WindowHandle owner, const std::string& name,
                                             int output, std::vector<ReportColumn>& columns,
                                             const std::string& script) {
    // An empty std::function tests false. The caller then gets the same nullopt as on a cancel,
    // after the user has been told.
    if (const ReportPrintDialog& dialog = installed())
        return dialog(owner, name, output, columns, script);
    core::NODISPONIBLE(core::TRADUCE_("Impresión de informes"));
    return std::nullopt;
}

}  // namespace vyr::reports
