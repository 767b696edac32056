#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::taxbooks {

// What the declaration options dialog hands to the run.
struct ThirdPartyChoice {
    runtime::Date from;
    runtime::Date to;
    double threshold = 0;
    bool byNif = true;          // parties sharing one NIF are added into the first
    std::string chosenKeys;     // letters of the keys taken
    std::string validKeys;      // letters of every key offered
    bool supplierDate = false;  // received invoices: the supplier's date decides the period
};

// One key offered by the dialog: its letter and text.
struct DeclarationKeyRow {
    bool marked = true;
    std::string letter;
    std::string text;
};

// The dialog's defaults on `today`: last calendar year, the threshold of
// the company's currency (3005.06 euros or 500000 pesetas), by NIF, the
// invoice date, every offered key chosen.
ThirdPartyChoice defaultThirdPartyChoice(runtime::Date today, bool euros);
// The keys in use in the program-wide settings, in key order, all marked.
std::vector<DeclarationKeyRow> offeredDeclarationKeys();
// The letters of the marked rows (or of all rows), in table order.
std::string keyLetters(const std::vector<DeclarationKeyRow>& rows, bool markedOnly);

// The declared amount of one party per calendar quarter of the invoice
// date; party 0 marks a row merged into another.
struct QuarterRow {
    double party = 0;
    std::array<double, 4> amounts{};
};

// ADMON500CLIENTES / ADMON500PROVEEDORES without the windows: adds up the
// invoices of the period whose key was chosen into BRUTO (declared amount),
// NETO (declared amount less VAT and surcharge) and PENDIENTE (pending due
// dates) of every customer (customers true) or supplier record, merging
// parties of one NIF into the first when asked. An invoice with a key that
// is not valid asks whether to go on; "no" ends the run with nothing
// written (nullopt). The totals are written afterwards, once every party
// record is locked; a record another user keeps locked ends the run with
// no record written (nullopt, the user told which). Leaves the party table in its gross order
// filtered to BRUTO above the threshold, on its first record.
std::optional<std::vector<QuarterRow>> accumulateThirdParties(bool customers,
                                                              const ThirdPartyChoice& choice);

// The quarter table as the party list's ATRIMESTRES rows {party, q1..q4}.
runtime::Array quarterArray(const std::vector<QuarterRow>& rows);
// The threshold as the caption and the filter write it.
std::string thresholdText(double threshold);

}  // namespace vyr::taxbooks
