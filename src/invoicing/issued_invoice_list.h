#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FEMITIDAS;
}

namespace vyr::invoicing {

// What the issued-invoice list shows and changes of the invoice its table
// stands on.

// The party of the invoice: the customer's name; for an occasional customer
// (CLIENTE 0) "* " and the title of the invoice's account; for a
// self-invoice (CLIENTE negative) "Autofactura : " and the supplier's name.
// Trimmed for the list's column; as stored for the agent text of formats and
// merges (`agent`), whose occasional account title is the chart's
// NOMBRECUENTA. Reading the party moves the party tables.
std::string issuedInvoiceParty(data::FEMITIDAS& invoices, bool agent = false);

// The operation an invoice of `kind` ("E" issued, "R" received) was booked
// as: the name of its operation type, or for type 0 "* " and the title of
// its counterpart account as the chart stores it.
std::string invoiceOperationText(std::string_view kind, double type, std::string_view account);

// The total of the delivery notes invoice `number` of `kind` invoices, as
// the delivery notes' subsystem computes it once installed; 0 without it.
using DeliveryNotesTotal = std::function<double(std::string_view kind, double number)>;
DeliveryNotesTotal& deliveryNotesTotal();
double SUMAALBARANES(std::string_view kind, double number);

// Writes one in-place edit of the list into invoice `record` under the
// company write lock (nothing written when it is refused): "PUNTEADO" ticks
// (ESTADO "P") or unticks (" "), "CCAJA" sets cash-basis VAT ("S" or " "),
// "REGISTRO" the register number. The table goes back to the record it
// stood on. False for any other field or a refused lock.
bool writeIssuedInvoiceCell(data::FEMITIDAS& invoices, std::uint32_t record, std::string_view field,
                            const runtime::Value& value);

// Every invoice in the company's list order (by date when the setting
// "EMI_ORDEN" says "F", else by number), without filter, on the last one.
void showAllIssuedInvoices(data::FEMITIDAS& invoices);

// Narrows the list to the invoices of `customer`, dated within `range` when
// one is given (a typed filter; its text only shows it), and goes to the
// last of them.
void showCustomerIssuedInvoices(data::FEMITIDAS& invoices, double customer,
                                const std::optional<runtime::DateRange>& range);

}  // namespace vyr::invoicing
