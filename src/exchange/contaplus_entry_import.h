#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/contaplus_code_page.h"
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
// ever changed. An entry without a line (every row zero) becomes a movement
// without lines, posted as the others. An account the chart lacks is created
// with the TITULO of the subcta.dbf record of that SUBCTA (empty when none).
// An entry dated outside the limits of the company's parameters (start and
// final date) is left out and told, as the movement editor refuses it; so
// is an entry with an amount on a row whose SUBCTA is empty (a row without
// an amount needs no account), and an entry without a date (its first row's
// FECHA empty, or not a date), which belongs to no range of dates: every
// such entry is told for a range of dates, those of the range for a range of
// numbers. A SUBCTA that is not an account code (any character but digits,
// codeRefusal) refuses the whole file. A CONCEPTO longer than the
// movement's text is cut to it, and the closing message counts those cut.
//
// A run reads both ContaPlus files whole and checks them before it writes
// anything: the files themselves (ContaPlusTable: damaged, or fields of
// another layout), the digits of their codes (codesFitDigits) and that the
// codes of Diario.dbf stay apart once converted (codesStayApart). That
// reading, and the working out of what a run writes, show the wait box with
// a Cancel button, closed before anything is told or asked: as nothing is
// written yet, a run stopped there leaves the company as it was and says
// "Importación cancelada". Every amount it will write is checked then
// against the company's fields it goes to (a line's against Exapun's
// IMPORTE, the journal row of each account of an entry against Diario's): one
// that does not fit refuses the run, naming the entry, the amount and the
// field. It writes holding the company write lock throughout
// (BulkWriteGuard, edit right), once every table it writes has opened for
// writing (tablesWritableOrTell), and only when everything read is sound, so
// a refused or failing check leaves every file of the company as it was; a
// failure while writing (runtime::Error)
// takes back the journal entries and the records the run had written
// before it is told. Every text reaches the company in Windows-1252.
//
// One run at a time writes a company's entries: a run another copy of the
// program has under way refuses a second one with a message, and is never
// taken for a stopped run.
//
// When entries to import fall in years whose closing is made, the user is
// asked once, No the default, naming each such year with its count
// (ClosedYearPostings); No leaves those entries out, told at the end, and
// imports the rest. An entry whose rows are all zero becomes a movement
// without lines.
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
    std::vector<std::string> unnamedAccounts;  // created without a name
    std::vector<long> unbalanced;              // ASIEN of the entries left out
    std::vector<long> outside;                 // ASIEN of the entries outside the company's dates
    std::vector<long> uncoded;  // ASIEN of the entries with an amount on an empty SUBCTA, left out
    std::vector<long> closed;   // ASIEN of the entries of closed years, left out at the user's No
    std::vector<long> undated;  // ASIEN of the entries without a date, left out
    int cutTexts = 0;           // movements whose text was cut to the movement's text field
};

class SubctaFile;

// ContaPlus's journal of an import folder, read whole and checked.
struct ContaPlusJournal {
    // One entry as read: its number, date and text from its first row, the
    // signed amounts of its rows with their SUBCTA as read.
    struct Entry {
        long asien = 0;
        runtime::Date fecha;
        std::string concepto;
        std::vector<std::pair<std::string, double>> rows;
        // Whether a row has an amount in the other currency's pair.
        bool otherAmounts = false;
    };
    std::vector<Entry> entries;
    // The names of the accounts the chart lacks.
    std::unique_ptr<SubctaFile> subcta;
    // Diario.dbf as messages name it.
    std::string name;
    // The files read without a code-page mark, as messages name them, and
    // the code page their texts were read in (the company setting).
    std::vector<std::string> unmarked;
    TextEncoding encoding = TextEncoding::Ansi;

    ContaPlusJournal();
    ContaPlusJournal(ContaPlusJournal&&) noexcept;
    ~ContaPlusJournal();
};

// The journal of `folder` (a folder as the settings store it, platform::
// localFolder) once the files have passed their checks; nothing when one
// fails (the user has been told: a missing file, the journal's first; a
// damaged file; a field of another layout; codes of
// another length than the digit count; a journal whose amounts stand only in
// the columns of the currency the company does not keep, such as a file of
// a euro company read by a peseta company).
std::optional<ContaPlusJournal> readContaPlusJournal(const std::string& folder);

// Whether the codes of the journal's Diario.dbf stay apart through the
// template in force (codesStayApart; false: the user has been told).
bool journalCodesStayApart(const ContaPlusJournal& journal);

// Imports the entries of the range from a journal read. Nothing when the
// run was refused, stopped or declined; the user has been told why (a range
// without entries, the lock).
std::optional<EntryImportResult> importContaPlusEntries(ContaPlusJournal& journal,
                                                        const EntryRange& range);
// All in one: reads the journal of `folder`, checks its codes and imports
// from it.
std::optional<EntryImportResult> importContaPlusEntries(const std::string& folder,
                                                        const EntryRange& range);

// Takes back, at the company's opening, the entries of an import that a
// killed run of an earlier version left under its own mark
// ("ImportacionContaplus.marca", see common::ImportMark), under the company
// write lock, and tells the user how many. Nothing when no such run was
// left, or when the mark is that of a run another copy has under way; when
// the lock is refused the mark stays for the next import or start. A run of
// this program is one save (data::SaveMark), taken back with every other
// one by data::RECUPERAGRABACIONES.
void RECUPERAIMPORTACIONCONTAPLUS();

// The "Asientos" button. It asks first whether to import between two dates
// (the range dialog) or two entry numbers ("Apunte a importar desde
// ContaPLUS": "Desde Asiento :", then "Hasta Asiento :"); a cancel, or a
// number bound below 1, stops it without a word. Then whatever
// readContaPlusJournal refuses in the import folder, and a company that may
// not be written (read only, the user without the edit right, or a table
// the run writes that cannot be written, tablesWritableOrTell), are told
// and nothing is written. Last it imports and tells the user
// the outcome: the movements, lines and accounts it wrote, the accounts left
// without a name, the texts it cut and, for files without a code-page mark,
// the code page their texts were read in (unmarkedFilesText).
void IMPORTARASIENTOSCONTAPLUS();

}  // namespace vyr::exchange
