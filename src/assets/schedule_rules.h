#pragma once

#include <optional>
#include <vector>

#include "assets/lbi_schedule.h"
#include "runtime/date.h"

namespace vyr::assets {

// The figures of the asset's data page the schedule generation reads, as
// typed there.
struct GenerationFigures {
    runtime::Date start;     // purchase date
    runtime::Date disposal;  // may be empty
    double net = 0;          // cost less residual value
    int periods = 0;
    int months = 12;         // months per period; below 1 means 12
    double coefficient = 0;  // percentage per period
};

// GENERAR: the schedule of periods that follow the calendar in blocks of
// `months` from January, from the start date to the natural end (or the
// disposal date when that is earlier), each charged its share of the full
// amount per period (net × percentage), prorated by days for a partial
// period and rounded to the company's amount decimals, never more than is
// left of the net amount (the periods after it is used up are left out);
// without a disposal the last period takes what makes the schedule add up
// to the net amount.
// Refused, with the error box and `schedule` untouched, when the schedule
// already has lines or the figures cannot make one.
bool GENERAR(Schedule& schedule, const GenerationFigures& figures);

// CAMBIOFBAJA: cuts the schedule at disposal date `date`: lines starting
// after it go, a line running past it ends on it with its planned amount
// prorated by days.
void CAMBIOFBAJA(Schedule& schedule, runtime::Date date);

// BORRAR: removes the lines at the 1-based `rows`; the row to select
// afterwards (the first one given), nothing when no row was given.
std::optional<int> removeLines(Schedule& schedule, std::vector<int> rows);

// What the schedule line editor holds when it saves.
struct LineEdit {
    double year = 0;
    runtime::Date from;
    runtime::Date to;
    double planned = 0;
    double realised = 0;
    bool byExtra = false;  // "Establecida en Mov. Extra" pressed
    double extra = 0;      // the linked extra movement
};

// The line editor's save: `index` > 0 replaces that line, < 0 inserts
// before line -index, 0 appends. Nothing changes when every value is empty.
// The 1-based place of the line saved, for the page to select.
std::optional<int> saveLine(Schedule& schedule, int index, const LineEdit& edit);

}  // namespace vyr::assets
