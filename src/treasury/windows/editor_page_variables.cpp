/*
 * Ties a print protocol's variables to an editor's open pages through closures, so that a value is
 * fetched when the print asks for it and not when the set is built.
 */
#include "treasury/windows/editor_page_variables.h"

#include <string>
#include <utility>
#include <vector>

#include "accounting/windows/entry_print_protocol.h"
#include "accounting/windows/info_page.h"
#include "accounting/windows/vcontabilidad.h"
#include "treasury/movement_information.h"

namespace vyr::treasury {

// The closures keep the `information` pointer and a reference to `entryPage`, so both pages must
// outlive the returned set.
MovementPrintProtocol::PageVariables editorPageVariables(const accounting::InfoPage* information,
                                                         accounting::VCONTABILIDAD& entryPage,
                                                         std::function<void()> showEntry) {
    MovementPrintProtocol::PageVariables pages;
    if (information) {
        pages.listInformation = [](std::vector<printing::FormatVariable>& list) {
            accounting::FMLISTAVARIABLESIA(list, movementInformation());
        };
        pages.information = [information](const std::string& letter) {
            return information->FMVARIABLE(letter);
        };
    }
    pages.listAccounts = accounting::FMLISTAVARIABLESCUENTAS;
    // `showEntry` runs before the lookup, or the answer could come from an outdated entry. It is
    // called untested: an empty one would throw std::bad_function_call.
    pages.account = [&entryPage, showEntry = std::move(showEntry)](const std::string& name) {
        showEntry();
        return entryPage.printProtocol().FMVARIABLECUENTA(name);
    };
    return pages;
}

}  // namespace vyr::treasury
