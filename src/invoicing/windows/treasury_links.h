#pragma once

namespace vyr::invoicing {

// Installs what the treasury editors open of this subsystem: the attached
// vouchers of bank movements and remittances. Call once at start-up.
void installTreasuryLinks();

}  // namespace vyr::invoicing
