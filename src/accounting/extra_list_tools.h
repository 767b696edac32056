#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/jrepform.h"
#include "runtime/date.h"

namespace vyr::data {
class FEXTRAS;
}

namespace vyr::accounting {

// The rules behind the extra movements list: the deletion of one extra with
// everything that hangs from it, the per-record texts and sums the list
// shows, and the tools that act on every listed extra. "Listed" is the
// list's table as it stands: its current order, filter and scopes.

// What the deletion of an extra removes besides its own tables, installed by
// the subsystems that own those records; an empty entry removes nothing.
struct ExtraDeletionServices {
    // BORRAINFOADICIONAL of kind "X": the additional information of the
    // extra and its attached files.
    // False, the user told, when they could not be deleted.
    std::function<bool(double numero)> additionalInformation;
};
ExtraDeletionServices& extraDeletionServices();

// BORRA1EXTRA: deletes the current record of the registry's extras table
// (7): line by line each line's due dates and the line, the extra's
// reference rows, additional information, analytic allocations and journal
// entry, and last the extra. With `ask` the user confirms "¿ Borramos este
// registro ?" and the deletion runs as a bulk writer (read-only, edit right
// and company write lock); without `ask` the caller holds the lock and
// nothing is asked. The accounting periods are then saved again, once. True
// when the extra was deleted; false, the user told, when a record of it is
// held by another user (or a table is read-only): the deletion stops there
// and the extra stays, so that deleting it again finishes the job.
bool BORRAEXTRAACTUAL(bool ask);

// The reference assignments (table 16) of document kind + number; the
// table's order is put back. False, the user told, at a row that could not
// be deleted.
[[nodiscard]] bool BORRAREFERENCIASDOCUMENTO(const std::string& kind, double number);

// BORRAANALITICA: the analytic allocations of document kind + number.
// False, the user told, at a row that could not be deleted.
[[nodiscard]] bool BORRAANALITICA(const std::string& kind, double number);

// CTIPO: the list's text of entry type `tipo` ("" for "M" and any unknown
// type); "P" carries the company's VAT label.
std::string CTIPOEXTRA(const std::string& tipo);

// SUMAAPUNTES: the sum of the debit amounts of the lines of extra `numero`.
double SUMAAPUNTESEXTRA(double numero);

// The document number text of the extra `extras` stands on (PLANTEXTRA).
std::string REFERENCIAEXTRA(data::FEXTRAS& extras);

// In-place edits of the list's cells, each as a bulk writer (read-only,
// edit right, company write lock); the table goes back to the record it
// stood on. False, nothing written, when the guard refused.
// Ticks (ESTADO "P") or unticks (" ") extra `record`.
bool PUNTEAEXTRA(data::FEXTRAS& extras, std::uint32_t record, bool ticked);
// Writes the mark `code` (" " for none) into extra `record`.
bool MARCAEXTRA(data::FEXTRAS& extras, std::uint32_t record, const std::string& code);
// Writes `value` as the additional information of column `key` ("IA" +
// letter) of extra `record` (an empty value deletes it); false as well when
// it could not be written, or while no additional information is installed.
bool INFOEXTRA(data::FEXTRAS& extras, std::uint32_t record, const std::string& key,
               const std::string& value);

// The quick search of the list (BUSCAERX for the extras): a text with two
// "/" that reads as a date goes to the first extra of that date or later in
// the date order; "n/yyyy" or a plain number "n" to the extra with document
// number n of that year (without a year, the latest); otherwise the table
// is walked backwards from the record before the current one, wrapping at
// the top, until an extra's description contains the upper-cased text or
// its hand-typed number equals it. True with the table on the record found;
// false with the table where it was.
bool BUSCAEXTRA(data::FEXTRAS& extras, const std::string& text);

// The ordinary extras ("M") of one date, in the order of the table's
// day order (date, type, CLAVE): their records and descriptions.
struct ExtraDay {
    runtime::Date date;
    std::vector<std::uint32_t> records;
    std::vector<std::string> texts;
};
// The day of the extra `extras` stands on; nothing when its date is empty.
// The table is left in order 3 on that extra.
std::optional<ExtraDay> LEEDIAEXTRAS(data::FEXTRAS& extras);
// Gives the day's extras the new order `order` (positions from 1 into the
// day's lists): the first takes CLAVE "   ", each next one the next key of
// C3MAS, and every one's journal rows take "M" + its key as origin key. Runs
// as a bulk writer; false when refused or `order` is not a permutation.
bool ORDENADIAEXTRAS(data::FEXTRAS& extras, const ExtraDay& day, const std::vector<int>& order);

// CAMBIOFECHATODAS: mode 1 sets `date` on every listed extra, modes 2 and 3
// move each date by `days` (negative to go back). The record numbers are
// collected first, so the records moving in a date order are each changed
// once; each changed extra is posted again. A new date outside the
// company's accounting dates is refused for that extra and the refused ones
// are listed to the user at the end. When the entries of some extras leave
// or enter years already closed, the user is asked once before any date
// changes (No the default), naming each year with its count; on a No those
// extras keep their dates, listed at the end, and the rest change. Runs as
// a bulk writer; false when refused. The table goes back to the record it
// stood on.
bool CAMBIAFECHASEXTRAS(data::FEXTRAS& extras, int mode, runtime::Date date, int days);

// CAMBIOFECHATODAS as the list runs it: the dangerous process
// confirmation, then the new date ("Nueva fecha", mode 1) or the days to add
// (mode 2) or subtract (mode 3), whole numbers 0 to 9999, then
// CAMBIAFECHASEXTRAS. False when refused or cancelled.
bool CAMBIOFECHATODASEXTRAS(data::FEXTRAS& extras, int mode);

// BORRATODOS: asks "¿ Borramos todos los registros ?" and the dangerous
// process confirmation, then, as a bulk writer, deletes every listed extra
// as BORRAEXTRAACTUAL does and saves the accounting periods once, at the
// end. True when they were deleted; an extra that could not be deleted
// stops the run there (the user told) with false.
bool BORRATODOSEXTRAS(data::FEXTRAS& extras);

// One line of a list printout's text-line table: its column set, its rule
// (1: a rule above the line, 0: none) and its preformatted text.
// The lines of the list printout: per listed extra its heading line (ruled
// above) and one line per extra line, then a closing empty ruled line. `progress` is called
// once per extra.
std::vector<printing::FormLine> LINEASLISTADOEXTRAS(data::FEXTRAS& extras,
                                                    const std::function<void()>& progress = {});
// The lines of the account summary of the listed extras' lines: heading,
// one line per account with a debit or credit, and the totals. The working
// amounts of the accounts table are used (zeroed first). Lines whose
// account the chart lacks are left out.
std::vector<printing::FormLine> LINEASRESUMENCUENTAS(data::FEXTRAS& extras,
                                                     const std::function<void()>& progress = {});

}  // namespace vyr::accounting
