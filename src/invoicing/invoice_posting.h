#pragma once

namespace vyr::invoicing {

// Installs into the journal's posting services the readers of invoices'
// VAT lines ("Eriva") and adjustment postings ("Ajustes"), so that issued
// and received invoices can be posted, the list of the company's VAT
// accounts the extra movement editor warns about, into receipt generation
// the adjustment-line writer of the invoices it writes, and into the party
// windows the lookups of VAT types. Call once at start-up, after the
// company's table registry exists; calling again changes nothing.
void installInvoicePosting();

}  // namespace vyr::invoicing
