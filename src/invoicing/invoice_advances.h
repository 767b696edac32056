#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoicing/adjustment_lines.h"
#include "runtime/date.h"

namespace vyr::invoicing {

// An advance invoice of a customer or supplier, as the compensation choice
// lists it.
struct InvoiceAdvance {
    runtime::Date date;
    double number = 0;
    std::string numberText;
    std::string totalText;
};

// COMPRUEBAANTICIPOS: the invoices of party `party` booked to its advance
// account `advanceAccount` (compared padded to the account digits), newest
// first: issued invoices of customer `party` for kind "E", received
// invoices of supplier `party` for any other kind. Nothing when the party
// has no advance account. The invoice table keeps its order and position.
std::optional<std::vector<InvoiceAdvance>> invoiceAdvances(std::string_view kind, double party,
                                                           std::string_view advanceAccount);

// What the entries of the chosen advance invoices of kind `kind` carry on
// the advance account, debit positive.
double advancesOnAccount(std::string_view kind, std::string_view advanceAccount,
                         const std::vector<InvoiceAdvance>& chosen);

// The adjustment line of a new issued invoice compensating the customer's
// chosen advances: the advance account debited by what their entries
// carry on it (their credit given back), against the income account,
// inside the VAT base, not declared, in the main entry.
AdjustmentLine customerCompensation(std::string_view advanceAccount,
                                    const std::vector<InvoiceAdvance>& chosen);

}  // namespace vyr::invoicing
