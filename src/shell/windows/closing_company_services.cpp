/*
 * Connects the closing to the shell by assigning handlers to the shared object that
 * closing::closingServices() returns. The handlers capture nothing and look up the open company
 * and the main window at each call, so they can be installed before either exists. Installing
 * twice only assigns them again.
 */
#include "shell/windows/closing_company_services.h"

#include "closing/closing_services.h"
#include "platform/windows/window_handles.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "shell/company_creation.h"
#include "shell/company_list.h"
#include "shell/windows/main_window.h"
#include "shell/windows/new_company_dialog.h"

namespace vyr::shell {

void installClosingCompanyServices() {
    closing::ClosingServices& services = closing::closingServices();
    services.VNEMPRESAS = [](platform::WindowHandle owner,
                             const std::string& proposed) -> std::optional<closing::NewCompany> {
        // An unanswered dialog passes on as nullopt, which keeps "no company chosen" apart from a
        // real number and name.
        const auto answer = askNewCompany(platform::widgetOf(owner), proposed);
        if (!answer) return std::nullopt;
        return closing::NewCompany{answer->first, answer->second};
    };
    // The open company is copied with its investment goods kept: the
    // closing carries its own over them.
    services.CREANUEVAEMPRESA = [](platform::WindowHandle owner, int number,
                                   const std::string& name, bool euros, runtime::Date apertura) {
        return CREANUEVAEMPRESA(owner, int(settings::companySettings().NUMEMPRESA), name, true,
                                false, euros, number, apertura);
    };
    services.ABREOTRAEMPRESA = [](int number, const std::string& name) {
        // Without a main window the answer is false, the same as for an opening that fails.
        SHELL* window = VENTANAPRINCIPAL();
        return window && window->ABREEMPRESA(number, companyFolderOf(number), name, false);
    };
    services.PONMENUEMPRESA = [] {
        // With no main window there is no menu to rebuild, and the call does nothing.
        if (SHELL* window = VENTANAPRINCIPAL()) window->PONMENUEMPRESA();
    };
}

}  // namespace vyr::shell
