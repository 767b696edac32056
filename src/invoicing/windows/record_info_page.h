#pragma once

namespace vyr::invoicing {

// Installs the "+ Datos" page (VEINFOADICIONAL) as the additional
// information page of the editors below the invoicing windows (the extra
// movement editor), for the tables whose general setting shows it.
void installRecordInfoPage();

}  // namespace vyr::invoicing
