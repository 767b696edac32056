#pragma once

namespace vyr::invoicing {

// Installs the attached vouchers that the editors below this subsystem
// offer (bank movements, remittances, extra movements, customers and
// suppliers). Call once at start-up.
void installVoucherLinks();

}  // namespace vyr::invoicing
