#pragma once

#include <optional>

#include "core/entry_functions.h"
#include "runtime/date.h"
#include "taxbooks/resumeniva.h"

class QWidget;

namespace vyr::taxbooks {

// The options dialog run for one VAT summary (record-edit dialog 180) over
// the period `from` to `to`: the accepted options, or nothing when
// cancelled. The result array is emptied afterwards.
std::optional<VatSummaryOptions> askVatSummaryOptions(QWidget* owner, runtime::Date from,
                                                      runtime::Date to);

// The main window's "Resumen de IVA" (ADMONIVA): one VAT summary run with
// the dialog above.
void installTaxbooksCommands(core::EntryFunctions& entries);

}  // namespace vyr::taxbooks
