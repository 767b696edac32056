#pragma once

namespace vyr::commerce {

// Gives the invoicing of delivery notes and the advances of a note their
// pick lists: the pending notes to invoice ("Elija albaranes"), the party
// among those with pending notes, and the advance invoices to offset ("Elige
// los anticipos a compensar"). Called once at a program's start.
void installDocumentChoosers();

}  // namespace vyr::commerce
