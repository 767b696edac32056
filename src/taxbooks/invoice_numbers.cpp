/*
 * Builds the number text of the current invoice by passing its numbering data through the
 * company's template. The overloads differ in the template and in the field that holds the
 * registration date.
 */
#include "taxbooks/invoice_numbers.h"

#include "accounting/document_numbering.h"
#include "data/ffacturas.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::taxbooks {

std::string invoiceNumberText(data::FEMITIDAS& invoices) {
    return settings::PLANTEMI(settings::companySettings(),
                              accounting::numbering(invoices, invoices.FREGISTRO()));
}

std::string invoiceNumberText(data::FRECIBIDAS& invoices) {
    return settings::PLANTREC(settings::companySettings(),
                              accounting::numbering(invoices, invoices.REGFECHA()));
}

}  // namespace vyr::taxbooks
