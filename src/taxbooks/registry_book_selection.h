#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/date.h"

namespace vyr::taxbooks {

// What the registry book dialog asks before a VAT registry book prints.
struct RegistryBookChoice {
    runtime::Date from;
    runtime::Date to;
    // "Fecha contable": the invoices' FECHA selects and orders them;
    // otherwise their registration date (FREGISTRO issued, REGFECHA received).
    bool accountingDate = false;
    // Gives the invoices of the period consecutive registry numbers from
    // `firstNumber` in date order before the book prints.
    bool renumber = false;
    double firstNumber = 0;
};

// The period the dialog proposes on `today`: the whole previous month.
runtime::DateRange registryBookPeriod(runtime::Date today);

// The accept of the registry book dialog over the invoices of `table` (4
// issued, 14 received): checks the period and the starting number, selects
// the invoices whose chosen date lies in the period, orders them by that
// date and registry number (equal keys in record order) and, when asked,
// renumbers them under the company write lock. A failure is shown with
// MUESTRAERROR and answers nothing; a refused lock answers nothing without a
// message of its own. Otherwise the record numbers in book order. Neither
// a filter nor an order is left on the shared invoice table.
std::optional<std::vector<std::uint32_t>> selectRegistryInvoices(int table,
                                                                 const RegistryBookChoice& choice);

}  // namespace vyr::taxbooks
