#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reports/report_columns.h"
#include "runtime/date.h"

namespace vyr::reports {

// A period of a run: {from, to}.
using RunPeriod = std::pair<runtime::Date, runtime::Date>;

// What the print dialog keeps of one run column while it is open: the
// period a summing column takes from the base year and the one the user
// gave it, and likewise the printed title; the flags say which one applies
// (the active one).
struct RunColumnState {
    bool hasPeriod = false;  // summing columns only
    bool periodChanged = false;
    RunPeriod defaultPeriod, changedPeriod;
    bool hasTitle = false;
    bool titleChanged = false;
    std::string defaultTitle, changedTitle;

    const RunPeriod& activePeriod() const { return periodChanged ? changedPeriod : defaultPeriod; }
    const std::string& activeTitle() const { return titleChanged ? changedTitle : defaultTitle; }
};

// The default title of a column for base year `year`: INFORMESROTULO of its
// header on 1 January of that year; with analytic accounting on, for the
// activities `selected` or, when none are selected, the column's own.
std::string columnDefaultTitle(const ReportColumn& column, int year, std::string_view selected);

// BASEACTUALIZA: the defaults of every column for base year `year`: each
// column that is not calculated gets its period from its OPERACION (a
// changed period stays as it was); every column gets its default title
// (`titles`, one per column), and a changed title that equals the old
// default follows the new one. `states` is resized to the columns.
void BASEACTUALIZA(const std::vector<ReportColumn>& columns, std::vector<RunColumnState>& states,
                   int year, const std::vector<std::string>& titles);

// The run's choice into the columns (the print dialog's accept): decimals
// as a number ("A": 2 in euros, else 0), the active period of a summing
// column and the active title of each.
void applyRunColumns(std::vector<ReportColumn>& columns, const std::vector<RunColumnState>& states);

// "Mover periodos": every column with a period takes its active period moved
// by `months` (SUMAMESESFM) as its changed one.
void moveRunPeriods(std::vector<RunColumnState>& states, int months);

// The companies of a column as the run's list shows them: the numbers joined
// by "+", the company `current` as `currentName` and first.
std::string companiesText(const ReportColumn& column, int current, const std::string& currentName);

// CAMBIASN: "N" for "S", "S" for anything else.
std::string CAMBIASN(std::string_view flag);

}  // namespace vyr::reports
