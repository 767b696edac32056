#pragma once

#include "invoicing/windows/book_controls.h"
#include "platform/windows/dialog_template.h"

namespace vyr::invoicing {

// The quick dialog a new invoice of `book` starts with ("vNEmitidasC",
// "vNRecibidasP"), as its resource describes it: the party group ("GB" and
// the party, the search configuration "CONFIGBUSQUEDA", the chooser "BUSCA"
// and the party, the found party's name "FT" and the party), the dates and
// amount with their labels and the payment part ("GBDP1" to "GBDP3",
// "BUSCAREP", "BORRAREP", "EP", "PAGOINMEDIATO", "FORMASPAGO",
// "MASTIPOSVTO", "PORDEFECTO"). The masked fields are the dialogs' own.
platform::DialogTemplate quickInvoiceLayout(InvoiceBook book);

}  // namespace vyr::invoicing
