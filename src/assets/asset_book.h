#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/lbi_schedule.h"
#include "printing/clcolreport.h"
#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::data {
class FLBI;
}

namespace vyr::assets {

// What the investment-goods book derives from an asset's schedule, read
// afresh from the record (LBILEECUADRO on CUADRO and CUENDOTA). Sums are
// plain, unrounded.
struct AssetAmounts {
    Schedule schedule;

    explicit AssetAmounts(data::FLBI& table);
    // AMORTIZADO: every realised amount.
    double depreciated() const;
    // AMORTIZADOEXTRAS: realised through a linked extra movement.
    double byExtras() const;
    // AMORTIZADOMANUAL: the rest.
    double manual() const;
    // AMORTIZADOPERIODO: realised through extra movements by the lines whose
    // end falls in accounting period `period` of the company (dates past the
    // last period count in it).
    double inPeriod(int period) const;
    // PENDIENTE: planned less realised, over every line.
    double pending() const;
    // The end of the last period, the empty date without one.
    runtime::Date plannedDisposal() const;
};

// The company key "LBI_INDICE": the order last chosen in the book (1 when
// missing or 0); with `order` >= 0 it is stored and the company settings
// saved.
int LBI_INDICE(int order);
// GRIDCAMBIAORDEN: the order of a column header (FECHA 2, NOMBRE 1,
// CUENBIEN 3), 0 for any other column.
int orderOfColumn(runtime::Symbol key);

// BUSCA: from the record after the current one, wrapping at the end, the
// first asset whose name contains `text` without regard to case; the
// starting record is never tested. False, back on it, when none does.
bool findAsset(data::FLBI& table, const std::string& text);

// The document number of received invoice `number` (table 14), "" when it
// does not exist; and the supplier to show: `supplier`, or when 0 that of
// the invoice.
std::string receivedInvoiceText(double number);
double shownSupplier(double supplier, double invoice);
std::string supplierName(double supplier);

// COLUMNA: the texts of the book's computed grid columns for the current
// asset; nil for another key.
runtime::Value bookColumn(data::FLBI& table, runtime::Symbol key);

// FR_: the printed columns of the book, one per accounting period at the
// end (keys AMORT_P1, AMORT_P2 ...).
std::vector<printing::CLCOLREPORT> bookReportColumns();
// IMPFUNCION: the printed values of the computed columns; nil for another
// key.
runtime::Value bookReportValue(data::FLBI& table, runtime::Symbol key);

// GRIDPONVALOR of column REGISTRO: stores `value` in record `record`, the
// current record put back. The caller holds the company write lock.
void setRegistryNumber(data::FLBI& table, std::uint32_t record, double value);

}  // namespace vyr::assets
