#include "parties/windows/party_window_services.h"

namespace vyr::parties {

PartyWindowServices& partyWindowServices() {
    static PartyWindowServices services;
    return services;
}

}  // namespace vyr::parties
