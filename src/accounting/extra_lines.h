#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounting/due_date_set.h"

namespace vyr::accounting {

// One line of an extra movement in memory (the line entry every editor,
// dialog and writer of extra movements exchanges): line NUMERO (0 until
// written), the owner's NUMERO (0 for a new or copied line), the account
// (cut to the company's account-digit count), the text, the side "D" or "H",
// the amount (not negative), the line's due dates (kind "X", keyed by the
// line number) and its record in "Exapun" (0 for a new or copied line).
struct LineaExtra {
    double numero = 0;
    double extra = 0;
    std::string cuenta;
    std::string texto;
    std::string dh = "D";
    double importe = 0;
    CLVTOS vencimientos{"X", 0};
    std::uint32_t record = 0;

    // The amount for "D", its negative for "H".
    double signedAmount() const;
};

// Whether the signed amounts of the lines add up to zero within 0.001.
bool LINEASCUADRAN(const std::vector<LineaExtra>& lines);

// The lines of extra `extra` in line order (the rows of "Exapun" in its
// order EXTRA, equal keys in record order), each with its due dates read
// and the line's account as their default accrual account. Empty when the
// extra has none.
std::vector<LineaExtra> LEEAPUNTESEXTRA(double extra);
// The records in "Exapun" of those lines and, after them, the records in
// "Vtos" of the lines' due dates; the tables' orders and places are left as
// they were.
std::vector<std::uint32_t> extraLineRecords(double extra);
std::vector<std::uint32_t> extraDueDateRecords(double extra);

// Stores `nuevas` as the lines of extra `extra`. `antiguas` are the lines
// LEEAPUNTESEXTRA gave when the document was opened (empty for a new or
// copied document): their records decide which rows are rewritten. Line i
// rewrites the row of old line i; the lines beyond the old ones are
// appended plainly at the end (never into a recycled record), so the line
// order survives in record order; old rows beyond the new lines are
// deleted. A line that keeps its number keeps its due dates; a new line
// takes the next number above the highest in "Exapun" (looked up once); the
// due dates of old lines whose number no longer appears are removed. Runs
// inside the caller's save, which holds the company write lock. False, the
// user told, when a line or due date could not be written (read-only
// table); an old row another user holds throws (core::deleteOrThrow). Either
// way the caller's save fails and is taken back.
[[nodiscard]] bool GRABAAPUNTESEXTRA(double extra, std::vector<LineaExtra>& antiguas,
                                     std::vector<LineaExtra>& nuevas);

// The lines of extra `extra` as new lines for a copy: numbers, owner and
// records 0, due dates emptied (same dates and amounts, new and unpaid).
std::vector<LineaExtra> COPIAAPUNTESEXTRA(double extra);

}  // namespace vyr::accounting
