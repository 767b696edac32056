#pragma once

#include "chart_plans.h"

namespace vyr::settings {
class RPARAMETROS;
}

namespace vyr::sample {

// The model company every new company copies ("base/" of the data root),
// ready: plan `plan` recorded, its chart, its VAT types (21 %, 10 %, 4 %,
// 0 % and exempt, the three with their equivalence surcharges, intra-EU
// deliveries and acquisitions, exports and imports), operation types for
// customers, suppliers, sales and purchases, the payment terms "Contado",
// "A 30 días", "A 60 días" and "30-60-90", euros with two decimals for
// prices, and the plan's accounts in the settings. Runs on the base company
// open in the registry and `company`, its settings, which it saves. A base
// whose chart holds accounts already is left as it is. Throws when a table
// cannot be written.
void writeBaseCompany(const ChartPlan& plan, settings::RPARAMETROS& company);

}  // namespace vyr::sample
