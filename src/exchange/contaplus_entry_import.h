#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::exchange {

// The import of ContaPlus entries (Diario.dbf of the import folder) as extra
// movements of the open company, each posted to the journal at once.
//
// Consecutive rows of Diario.dbf with the same ASIEN form one entry. An
// entry is taken or left whole: it belongs to a date range by its date (the
// FECHA of its first row, which the movement takes), to a number range by
// its ASIEN; the rows of a taken entry dated outside the range come with it.
// Each taken entry becomes one movement of type "M" with the entry's first
// CONCEPTO as its text and one line per row whose amount (debit minus credit
// of the euro pair, or of the peseta pair when the company does not keep
// euros) is not zero within 0.001; the line account is the row's SUBCTA as an
// imported code (importedCode). An entry whose lines do not add to zero
// within 0.001 is not imported: the user is told its number and no amount is
// ever changed. An account the chart lacks is created with the TITULO of the
// subcta.dbf record of that SUBCTA (empty when none).
//
// The run holds the company write lock throughout (BulkWriteGuard, edit
// right): it reads and checks both ContaPlus files whole first (their codes
// must fit the ContaPlus digit count: codesFitDigits), and writes only when
// everything read is sound, so a refused or failing check leaves the
// company as it was; a failure while writing (runtime::Error) takes back the
// journal entries and the records the run had written before it is told.
// Every text reaches the company in Windows-1252.
//
// What a run imports is kept in the company's record of imports
// (ImportedEntries, by the full path of Diario.dbf, entry number and date):
// when some entries of a run were imported from that file before, the user
// is asked, with their count and No as the default button, whether to
// import them again; No imports nothing.
struct EntryRange {
    enum class By { Dates, Numbers };
    By by = By::Dates;
    runtime::Date from, to;    // By::Dates, both included
    long first = 0, last = 0;  // By::Numbers, both included
};

struct EntryImportResult {
    int movements = 0;  // extra movements written and posted
    int lines = 0;      // their lines
    int accountsCreated = 0;
    std::vector<long> unbalanced;  // ASIEN of the entries left out
};

// Imports from `folder` (a folder as the settings store it, platform::
// localFolder) the entries of the range. Nothing when the run was refused,
// stopped or declined; the user has been told why (a missing file, codes
// longer than the digit count, a range without entries, the lock, a damaged
// file).
std::optional<EntryImportResult> importContaPlusEntries(const std::string& folder,
                                                        const EntryRange& range);

// Takes back, at the start of a run, the entries of an import that a
// killed earlier run left (see ImportMark), under the company write lock,
// and tells the user how many. Nothing when no run was left stopped; when
// the lock is refused the mark stays for the next import or start.
void RECUPERAIMPORTACIONCONTAPLUS();

// The "Asientos" button. An unset import folder, or a Diario.dbf or
// subcta.dbf missing from it, is told first (one message) and nothing is
// asked. Then it asks whether to import between two dates or two entry
// numbers and the bounds ("Hasta" starting at "Desde"); a number bound below
// 1, or a "Hasta" before "Desde", is told and stops the import. Last it
// imports from the company's import folder and tells the user the outcome.
void IMPORTARASIENTOSCONTAPLUS();

}  // namespace vyr::exchange
