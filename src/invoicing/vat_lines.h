#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// Positions (from 1) in a VAT-line row: the record number of the line in
// "Eriva" (0 for a line not yet written), then its fields in table order,
// account codes as stored (12 wide, not cut). A cash-basis row has a
// fourteenth element, the factor its amounts were weighted by.
namespace vat_line {
inline constexpr int kRecord = 1;
inline constexpr int kTipo = 2;
inline constexpr int kFactura = 3;
inline constexpr int kNumero = 4;
inline constexpr int kIva = 5;
inline constexpr int kIvaCta = 6;
inline constexpr int kIvaTotal = 7;
inline constexpr int kRe = 8;
inline constexpr int kReCta = 9;
inline constexpr int kReTotal = 10;
inline constexpr int kBase = 11;
inline constexpr int kNoDedu = 12;
inline constexpr int kBInversion = 13;
inline constexpr int kFactor = 14;
}  // namespace vat_line

// Element `position` (from 1) of a row.
const runtime::Value& rowElement(const runtime::Array& row, int position);

// The kind of the VAT lines of an invoice of kind `invoiceKind`: "R" for an
// issued invoice ("E"), "S" for any other.
char lineKind(std::string_view invoiceKind);

// The VAT lines of invoice `number` of kind `invoiceKind` ("E" issued, any
// other received), in the order of "Eriva"'s order 1; lines whose NODEDU is
// "S" only when `withNonDeductible`. An empty NODEDU or BINVERSION (a line
// of an older version) is "N", written back as it is read (nothing on a
// read-only table).
// In a company with 0 amount decimals the base, VAT and surcharge amounts
// come truncated toward zero. Empty for a number of 0 or less. The shared
// table is left after the invoice's lines; no lock is taken.
std::vector<runtime::Array> LEEIVAFACTURA(std::string_view invoiceKind, double number,
                                          bool withNonDeductible);

// The records in "Eriva" of every VAT line of invoice `number` of kind
// `invoiceKind`, in the order LEEIVAFACTURA reads them; nothing is written
// and the table's order and place are left as they were.
std::vector<std::uint32_t> vatLineRecords(std::string_view invoiceKind, double number);

// What the treasury knows of the collections or payments of one invoice in a
// period: the total of its due dates, the total paid against them, and the
// part of that paid by a bank or cash movement dated inside the period.
struct PeriodPayments {
    double dueTotal = 0;
    double paidTotal = 0;
    double paidInPeriod = 0;
};

// PAGOSENUNPERIODO(kind, number, from, to) of the treasury, installed with
// the invoice posting (installInvoicePosting); empty otherwise.
using PeriodPaymentsLookup = std::function<PeriodPayments(std::string_view kind, double number,
                                                          runtime::Date from, runtime::Date to)>;
PeriodPaymentsLookup& PAGOSENUNPERIODO();

// The VAT lines of a cash-basis invoice weighted by what of it falls into
// [from, to]: its rows (non-deductible ones too) with base, VAT and
// surcharge multiplied by the factor, the type number raised by 10000 and
// the factor appended. The factor is the part paid inside the period over
// the due dates' total; a period ending in December of the year after the
// invoice's takes the unpaid part, a later year nothing. Empty when the
// invoice has no lines or the factor is zero. Without the treasury in the
// build the user is told so and the answer is empty.
std::vector<runtime::Array> LEEIVAFACTURACC(std::string_view invoiceKind, double number,
                                            runtime::Date invoiceDate, runtime::Date from,
                                            runtime::Date to);

}  // namespace vyr::invoicing
