#pragma once

namespace vyr::commerce {

// Installs what the commercial documents give the subsystems below them:
// the totals of the issued delivery notes the recurring receipts write, and
// the invoicing of a delivery note computed again when an invoice that held
// it is deleted.
// Called once at a program's start.
void installDocumentServices();

}  // namespace vyr::commerce
