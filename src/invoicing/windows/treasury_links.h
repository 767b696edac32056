#pragma once

namespace vyr::invoicing {

// Installs what the treasury editors open of this subsystem: the attached
// vouchers of bank movements and remittances, and the issued and received
// invoice lists as the choosers of documents of kinds "E" and "R". Call
// once at start-up.
void installTreasuryLinks();

}  // namespace vyr::invoicing
