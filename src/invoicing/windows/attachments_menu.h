#pragma once

namespace vyr::invoicing {

class CLJUSTIFICANTES;

// The attachments' menu of an editor ("Justificantes"): the attached files
// (one chosen opens), "Añadir" (the file added opens) and "Borrar" for each
// one (taken off the list, its file deleted when the record is saved).
void JUSTIFICANTESMENU(CLJUSTIFICANTES& attached);

}  // namespace vyr::invoicing
