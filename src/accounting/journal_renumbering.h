#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "settings/company_records.h"

namespace vyr::data {
class FDIARIO;
}

namespace vyr::accounting {

// The 29-character sort key of a journal row, compared as bytes: FECHA as
// "YYYYMMDD", TPASIENTO ("A" sorts first), the day order CLAVE (3), TIPO with
// "Y" for "B" (bank movements after invoices and extra movements), CLAVE_ORI
// (4), NUMERO right-aligned in 10, MULTI, and "A" for the head row (empty
// CUENTA) or "B" for a line.
using RenumberKey = std::array<char, 29>;
RenumberKey renumberKey(data::FDIARIO& journal);

// The periods a renumbering takes from `all` (in list order): every one with
// two empty dates; else every period the range [from, to] overlaps, so a
// range inside one period takes that whole period and a range reaching into
// later periods takes those too. An empty `to` stands for `from`.
std::vector<settings::PeriodoContable> periodsToRenumber(
    const std::vector<settings::PeriodoContable>& all, runtime::Date from, runtime::Date to);

// RENUMERARASIENTOS: renumbers from 1 every entry of the accounting periods
// that the range takes (periodsToRenumber; two empty dates take all), in
// sort-key order, the rows of an entry keeping the order of the journal's
// first order (date, old number, record); every row of an entry carries the
// number of its head row, lines before any head row of their period get 0.
// A non-empty `question` is asked first. The journal table of the registry
// (company table 17) is written only under the company write lock taken for
// a bulk writer (common::BulkWriteGuard: the run's switch-off of the lock
// does not apply), after its checks; only changed numbers are written.
// Its filter is set aside for the walk and put back; it is left in its first
// order on the last row of the last period's sort order. A wait box shows
// "Renumerando el periodo : %1 a %2" per period.
// False when the user declines, no period is taken, a check fails or the lock
// is refused, with nothing written.
bool RENUMERARASIENTOS(runtime::Date from, runtime::Date to, const std::string& question);

}  // namespace vyr::accounting
