#pragma once

#include <vector>

#include "chart_source.h"
#include "standard_reports.h"

namespace vyr::sample {

// The standard reports of a chart plan, in the official models of its
// chart: the trial balance by the chart's groups; the balance sheet, its
// headings and their order as the chart's balance gives them, each line
// summing the balances of the chart's accounts that belong to it (an
// account that may fall on either side counted by its debit balance on the
// asset line and by its credit balance on the liability line), the result
// of the year taking every income and expense account; and the profit and
// loss account, its items before the results that add them up ("A)
// RESULTADO DE EXPLOTACIÓN (1 + 2 + ...)"), the year's result last. A line
// names its accounts by the shortest codes of the chart all of whose
// accounts belong to it. `abbreviated` names the models abridged, as the
// chart of small and medium companies gives them.
std::vector<StandardReport> planReports(const ChartSource& source, bool abbreviated);

}  // namespace vyr::sample
