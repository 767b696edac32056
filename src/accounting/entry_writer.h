#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::data {
class FDIARIO;
class FDIARIOTXT;
}  // namespace vyr::data

namespace vyr::accounting {

// One line handed to the writer: an account and a signed amount (positive a
// debit, negative a credit).
struct EntryLine {
    std::string cuenta;
    double importe = 0;
};

// One line of the merged list: the normalised account and the amount; the
// three texts start empty (the entry object fills them to show the entry).
struct MergedLine {
    std::string cuenta;
    double importe = 0;
    std::string texto;
    std::string docu;
    std::string notas;
};

// A row the entry had in the journal before: its record number (0 once the
// writer has reused it) and its entry number.
struct OldJournalRow {
    std::uint32_t record = 0;
    double asiento = 0;
};

// A row of the texts table "Diatxt" of an entry, in the table's field order
// after the record number (0 for a text that has no row yet; set to 0 once
// written). The writer reads record, cuenta, texto, docu, negativo and notas.
struct EntryText {
    std::uint32_t record = 0;
    std::string tipo;
    double numero = 0;
    std::string cuenta;
    std::string texto;
    std::string docu;
    std::string multi;
    std::string negativo;
    std::string acumular;
    double asiento = 0;
    runtime::Date fecha;
    std::string notas;

    // The current record of the texts table, texts without trailing blanks.
    static EntryText fromTable(data::FDIARIOTXT& texts);
};

// The journal entry writer: writes the entry of one document into the
// journal (registry table 17) and its texts into "Diatxt" (table 18). It
// merges the lines by account, puts the head row (empty account, amount 0)
// between the debits and the credits, reuses the entry's old rows in place,
// deletes those left over, numbers a new entry within its accounting period
// and keeps a rewritten entry's number.
//
// The writer asks nothing: its callers write inside the company write lock
// their own command holds. On a shared journal the entry's rows go out in a
// batch that holds the journal's append lock, and a new entry is numbered
// under it, so two users posting at once never take one number. It does
// not touch the accounts' totals.
class ASIENTOS {
public:
    // INIT: the journal and the texts table of the table registry (which
    // must exist and hold the table classes FDIARIO and FDIARIOTXT).
    ASIENTOS();
    // Writes into the given tables instead (not owned; they must outlive the
    // writer). The whole regeneration writes a journal built beside the
    // registry's this way.
    ASIENTOS(data::FDIARIO& journal, data::FDIARIOTXT& texts);
    virtual ~ASIENTOS() = default;

    // Writes one document's entry: kind TIPO ("E", "R", "X", "B"), internal
    // number, date, entry type TPASIENTO, origin key CLAVE_ORI, the lines,
    // the entry's texts (stored rows and new ones, the element with an empty
    // account being the entry's own text), the entry's previous journal rows
    // and MULTI (" " for a document's own entry). The lists come back
    // changed: accounts normalised and merged amounts zeroed in `lines`,
    // record numbers set to 0 in `entryTexts` and `oldRows` for every row
    // used. Lines that merge or round to nothing leave the document without
    // an entry: its old rows and texts are deleted. A line left with an
    // amount and no account is refused before anything is written: it
    // throws runtime::Error naming the document (the callers check their
    // accounts first and tell the user what to set).
    ASIENTOS& GRABA(std::string_view type, double number, runtime::Date date,
                    std::string_view entryType, std::string_view sourceKey,
                    std::vector<EntryLine>& lines, std::vector<EntryText>& entryTexts,
                    std::vector<OldJournalRow>& oldRows, std::string_view suffix = " ");

    // Before GRABA rewrites `oldRows` and `entryTexts` in place: that no
    // other user holds one of them (a field put there would throw once the
    // wait for it ran out). False, the user told which record of which
    // table, at the first one held: the caller writes nothing of the entry
    // and reports its save as not done.
    [[nodiscard]] bool rowsFreeOrTell(const std::vector<OldJournalRow>& oldRows,
                                      const std::vector<EntryText>& entryTexts);

    // Builds the merged list from `lines` for a document of kind `type`:
    // each account first met with an amount beyond 0.001 in list order, the
    // later lines on the same account added into it (when merging is on), a
    // result that rounds to zero at the journal's two amount decimals left
    // out. Merging is off for "X", and for "B" of three lines or more, when
    // the company setting NOREDUCEAPUNTES is on.
    const std::vector<MergedLine>& REDUCEAPUNTES(std::vector<EntryLine>& lines,
                                                 std::string_view type);
    const std::vector<MergedLine>& apuntes() const { return AAPUNTES; }

    // The number a new entry of that date receives: one more than the
    // highest-numbered entry of its accounting period, searched from the
    // date's calendar year backwards; 1 when none. A date in no period
    // (before the journal's first row) follows the highest entry of its
    // calendar year, or takes 1 when that year has none. The journal's
    // position is restored.
    double NUMEROASIENTO(runtime::Date date);

    // Closes the journal and the texts table in the registry (reopened on
    // their next use). Only for a writer over the registry's tables.
    void CIERRA();

    // Repair: every text row takes the date of the first journal row of its
    // entry (rows of entries not found stay). Both tables' positions are
    // restored.
    void ERRORFECHATXT();

protected:
    data::FDIARIO& diario() { return *ODIARIO; }
    data::FDIARIOTXT& diarioTxt() { return *ODIARIOTXT; }
    // Whether the writer works on the registry's tables, and takes them
    // again from the registry (after their files were replaced).
    bool overRegistry() const { return registryTables_; }
    void retakeRegistryTables();

private:
    // NUMEROASIENTO without going back to the journal's record: the journal
    // keeps its order and stands where the search ended.
    double nextEntryNumber(runtime::Date date);
    // Writes the text of the journal row just written into its account's
    // record of entryTexts. An account keeps one text per entry: a further
    // row of an account already in writtenAccounts (lines kept apart by
    // NOREDUCEAPUNTES) writes nothing.
    void writeText(std::string_view type, double number, runtime::Date date,
                   std::string_view suffix, std::vector<EntryText>& entryTexts,
                   std::vector<std::string>& writtenAccounts);

    data::FDIARIO* ODIARIO;
    data::FDIARIOTXT* ODIARIOTXT;
    bool registryTables_;
    std::vector<MergedLine> AAPUNTES;
};

}  // namespace vyr::accounting
