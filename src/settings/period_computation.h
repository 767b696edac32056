#pragma once

#include <vector>

#include "settings/company_records.h"

namespace vyr::settings {

// How the company settings get their accounting periods: the journal's layer
// knows how the journal divides into periods and installs one computation
// when the program starts. RPARAMETROS::GRABARPERIODOSCONTABLES asks it; with
// none installed, or when it answers no period, the company has one period:
// the current calendar year (as an empty journal gives).
class PeriodComputation {
public:
    virtual ~PeriodComputation() = default;
    // The periods of the open company's journal, in date order.
    virtual std::vector<PeriodoContable> compute() = 0;
};

// The installed computation, or null.
PeriodComputation* periodComputation();
// Installs `computation` (not owned; null removes it) and returns the
// previous one.
PeriodComputation* installPeriodComputation(PeriodComputation* computation);

}  // namespace vyr::settings
