#pragma once

namespace vyr::invoicing {

// Installs into the journal's posting services the readers of invoices'
// VAT lines ("Eriva") and adjustment postings ("Ajustes"), so that issued
// and received invoices can be posted, the list of the company's VAT
// accounts the extra movement editor warns about, into receipt generation
// the adjustment-line writer of the invoices it writes, into the party
// windows the lookups of VAT types, and into the journal the deletion of
// invoices (BORRAER) and of the additional information of extras, and into the
// treasury the describer of due dates' origins (CPERX), and into the
// reference windows the describer of the records that carry a reference
// (CPERX). Call once at start-up, after the
// company's table registry exists; calling again changes nothing.
void installInvoicePosting();

}  // namespace vyr::invoicing
