#pragma once

#include <optional>
#include <vector>

#include "runtime/value.h"
#include "settings/company_records.h"
#include "settings/period_computation.h"
#include "ui/date_range.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::accounting {

using settings::PeriodoContable;

// The accounting periods of a journal (a table of the FDIARIO layout), on
// the journal without its filter, its position restored: with no row, none;
// otherwise the start dates are the date of the first row in date order and
// the distinct dates of the opening entries' head rows (order 4) that differ
// from the previous start; each period ends the day before the next start,
// the last one on the date of the last row. Deleted rows do not count.
std::vector<PeriodoContable> periodosDiario(data::JSERVER& journal);

// Whether the table registry's journal holds a row that is not deleted,
// filter aside and its position restored; a journal the registry did not
// hold open is closed again. The company settings make up a period of the
// current year for a journal without rows, so this is what tells a company
// with no accounting data.
bool journalHasRows();

// Installs the computation of the company settings' periods over the table
// registry's journal (registry table 17), for the whole run, and answers
// the computation it replaced. A journal the registry did not hold open is
// closed again afterwards; without a table registry the computation finds
// no period.
settings::PeriodComputation* installJournalPeriodComputation();

// The years of the quarter menu: from each period's start year to its end
// year (only the end year when the start year is missing or later), each
// once, in order of first appearance.
std::vector<int> PERIODOSCONTABLESEJES(const std::vector<PeriodoContable>& periods);

// The period menu as the pop-up menu service takes it: one item "De %1 a %2"
// per period (each after the first behind a separator), then behind a
// separator the submenu "Trimestres" with a submenu "Año <year>" per year of
// PERIODOSCONTABLESEJES, latest first (each after the first behind a
// separator), each holding "1º De %1 a %2" .. "4º De %1 a %2". Texts
// translated. Empty for no period.
runtime::Array periodMenuItems(const std::vector<PeriodoContable>& periods);

// The first command number of the date-range dialog's period menu; its
// items are numbered from it, the periods first.
inline constexpr int kPrimerComandoPeriodos = 1005;

// The range of the menu item with command number `command` (items numbered
// from kPrimerComandoPeriodos): a period's start and end, or a quarter's
// first and last day. Nothing for a number before the first item or after
// the last.
std::optional<ui::DateRange> periodMenuRange(int command,
                                             const std::vector<PeriodoContable>& periods);

// The lines LEEPERIODOCONTABLE offers: "Desde <start> hasta <end>" per
// period (translated words, dates in the program's form).
std::vector<std::string> periodChoiceLines(const std::vector<PeriodoContable>& periods);

}  // namespace vyr::accounting
