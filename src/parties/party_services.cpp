/*
 * Keeps the single PartyServices object that installers fill and lists read.
 */
#include "parties/party_services.h"

namespace vyr::parties {

PartyServices& partyServices() {
    static PartyServices services;
    return services;
}

}  // namespace vyr::parties
