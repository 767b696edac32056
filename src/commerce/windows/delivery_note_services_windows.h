#pragma once

namespace vyr::commerce {

// Installs what the invoices take of the delivery notes: the invoice lists'
// notes total, "Albarán" (a new note invoiced at once), "Asociar" (chosen
// notes invoiced), the continuous printing of issued invoices with notes,
// and the "Facturación" page of both invoice editors. Called once at a
// program's start.
void installDeliveryNoteServices();

}  // namespace vyr::commerce
