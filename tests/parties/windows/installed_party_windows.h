#pragma once

#include "parties/clbusquedacp.h"
#include "parties/clgenrecibos.h"
#include "parties/clrecibos.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_window_services.h"
#include "parties/windows/party_windows.h"

namespace vyr::test {

// The party windows installed as the program installs them, for as long as
// it lives; then every hook the installation set is emptied again, so a
// later test finds the lists, editors and pop-ups of a build without them.
class InstalledPartyWindows {
public:
    InstalledPartyWindows() { parties::installPartyWindows(); }
    ~InstalledPartyWindows() {
        parties::partyListFactories() = {};
        parties::partyWindowServices() = {};
        parties::partySearchPopups() = {};
        parties::receiptGenerationWindows() = {};
        parties::receiptLineDialog() = {};
    }
    InstalledPartyWindows(const InstalledPartyWindows&) = delete;
    InstalledPartyWindows& operator=(const InstalledPartyWindows&) = delete;
};

}  // namespace vyr::test
