#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/entry_page.h"
#include "accounting/entry_writer.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::accounting {

// One line of the entry as the page shows it: the merged account and amount
// (positive debit, negative credit), the line's own text, the account's name
// and the line's document reference.
struct EntryTabLine {
    std::string account;
    double amount = 0;
    std::string text;
    std::string name;
    std::string document;
};

// One row of the entry for printing and merging: account (in the company's
// account mask), account name, line text, debit and credit as display texts
// (one of them empty), line document reference, the debit and credit
// amounts (0 on the other side) and the line's signed amount. A line marked
// negative shows on the other side with its sign reversed.
struct EntryPrintRow {
    std::string account;
    std::string name;
    std::string text;
    std::string debitText;
    std::string creditText;
    std::string document;
    double debit = 0;
    double credit = 0;
    double amount = 0;
};

// The entry object of a document editor: the model behind the accounting tab
// page (EntryPage). It reads the document's stored journal rows and line
// texts, holds the lines the editor computes from the document, fills the
// page's line list, applies the user's text changes to its text rows in
// memory, and writes the entry through the journal's entry writer when the
// editor saves.
//
// Calling order: create it whenever the editor shows a document or starts a
// new one (number 0); after every recomputation of the document hand it the
// posting lines (MUESTRA); at save time call ESCRIBE with the document's
// number, origin key, date and lines, inside the editor's company write lock.
// After ESCRIBE the stored rows it read belong to the writer: a second write
// needs a new object (or LEE first).
//
// Lines and rows are counted from 1 where the page's rows are: MUESTRALV's
// selected line and SELECCIONADOS answer positions in LINES().
class EDICIONASIENTOS : public ASIENTOS {
public:
    // Reads the entry when `number` is above 0, then links itself to the
    // page. `kind` is "E", "R", "X" or "B"; `multi` the entry suffix.
    EDICIONASIENTOS(EntryPage& page, std::string kind, double number, std::string multi = " ");
    // Unlinks itself from the page.
    ~EDICIONASIENTOS() override;
    EDICIONASIENTOS(const EDICIONASIENTOS&) = delete;
    EDICIONASIENTOS& operator=(const EDICIONASIENTOS&) = delete;

    // Reloads the stored journal rows and text rows of the entry.
    void LEE();
    // Reloads them as the entry of document `number`, the number it is
    // written under from then on (a new document's, once saved). What the
    // page shows and holds typed stays.
    void LEE(double number);

    // Merges the editor's lines (account, signed amount) as the writer will
    // write them, names them from the chart of accounts and shows them with
    // the caption. The first call also shows the stored document-level text,
    // notes and document reference; later calls keep what the user typed.
    void MUESTRA(const std::vector<EntryLine>& lines, const std::string& caption);
    // Refills the page's line list, selecting the row of line `select`.
    void MUESTRALV(std::size_t select);
    // The lines of the page's selected rows (positions from 1 in LINES()).
    std::vector<std::size_t> SELECCIONADOS() const;

    // Operations of the page's buttons over the selected lines; nothing
    // without a selection.
    // Asks for a text and gives it to every selected line.
    void CAMBIATEXTO();
    // Asks for a document reference and gives it to every selected line.
    void CAMBIADOCU();
    // Clears the text and document reference of the selected lines.
    void BORRATEXTODOCU();
    // Toggles the negative mark of the selected lines.
    void NEGATIVO();
    // The chart-plan lookup of the first selected line's account.
    void PGC();
    // The ledger of the first selected line's account (from the ledger date).
    void MAYOR();
    // The ledger of `account` from the ledger date, with this document's
    // current lines.
    void MAYORUNACUENTA(const std::string& account);
    // Asks for a date range and shows the first selected line's account's
    // ledger over it.
    void EXTRACTO();

    // The text row of an account (normalised; empty finds the document's
    // row): its position from 1 in TEXTROWS(), 0 when none.
    std::size_t NBUSCATEXTO(const std::string& account) const;
    // Element `element` (5 TEXTO, 6 DOCU, 8 NEGATIVO, 12 NOTAS; also 2 TIPO,
    // 4 CUENTA, 7 MULTI, 9 ACUMULAR) of the account's text row; "" when the
    // account has none.
    std::string CBUSCATEXTO(const std::string& account, int element = 5) const;
    // The account's text row is marked negative.
    bool SIBUSCATEXTONEGATIVO(const std::string& account) const;

    // Writes the entry: the document-level text row from the page's three
    // fields, then the writer's GRABA with the lines given here; entry type
    // is the origin key's first character for an extra movement ("X"), "M"
    // for any other kind. Rebuilds the accounting periods when the date lies
    // in none. False, nothing written, when another user holds one of the
    // rows it would rewrite (told by rowsFreeOrTell).
    [[nodiscard]] bool ESCRIBE(double number, const std::string& origin, runtime::Date date,
                               const std::vector<EntryLine>& lines);

    // The rows for printing and merging: one per shown line (debit side
    // first, then credit side, as the page lists them), padded to `count`
    // with blank rows. Never fewer rows than lines shown.
    std::vector<EntryPrintRow> ALISTALV(std::size_t count) const;
    // The number of lines.
    std::size_t NUMAPUNTES() const { return lines_.size(); }
    // The sum of the amounts of the lines whose account begins with `code`
    // (every line for an empty code).
    double SALDOCUENTA(const std::string& code) const;

    // The ledger data of the document: its date, entry type and origin key.
    void DATOSMAYOR(runtime::Date date, std::string entryType, std::string origin);
    runtime::Date ledgerDate() const { return ledgerDate_; }
    const std::string& ledgerEntryType() const { return ledgerEntryType_; }
    const std::string& ledgerOrigin() const { return ledgerOrigin_; }
    // Invoices link their adjustments page into the ledger; SINAJUSTES
    // (self-billing) unlinks it.
    void SINAJUSTES() { adjustments_ = false; }
    bool adjustmentsLink() const { return adjustments_; }

    // The entry suffix (" " for the document's own entry).
    std::string MULTI = " ";

    const std::string& kind() const { return kind_; }
    double number() const { return number_; }
    EntryPage& page() const { return page_; }
    const std::vector<EntryTabLine>& LINES() const { return lines_; }
    const std::vector<EntryText>& TEXTROWS() const { return textRows_; }
    // The stored journal rows: {record number, the journal's fields...},
    // CUENTA normalised.
    const std::vector<runtime::Array>& JOURNALROWS() const { return journalRows_; }

private:
    // A line as the page shows it: its position from 1 and its side.
    struct ShownLine {
        std::size_t line;
        bool debit;
    };
    // The lines in the page's order: the debit side, then the credit side.
    std::vector<ShownLine> shownLines() const;
    // The lines merged by account as the writer will write them.
    const std::vector<MergedLine>& reduceLines(const std::vector<EntryLine>& lines);
    // The text row of a line's account, added when there is none.
    EntryText& textRowOf(const EntryTabLine& line);
    // Asks for a value and gives it to the field of every selected line and
    // of its text row; nothing without a selection or when cancelled.
    void changeSelected(const char* title, const char* prompt, std::string EntryTabLine::*lineField,
                        std::string EntryText::*rowField);
    // Asks for a value (128 characters at most) starting from `initial`.
    std::optional<std::string> askLineValue(const std::string& title, const std::string& prompt,
                                            const std::string& initial) const;
    // The account of the first selected line, "" without a selection.
    std::string firstSelectedAccount() const;

    EntryPage& page_;
    std::string kind_;
    double number_ = 0;
    std::vector<EntryTabLine> lines_;
    std::vector<EntryText> textRows_;
    std::vector<runtime::Array> journalRows_;
    runtime::Date ledgerDate_;
    std::string ledgerEntryType_;
    std::string ledgerOrigin_;
    bool adjustments_ = false;
    bool firstDisplay_ = true;
};

// The single-account ledger of an entry tab, shown with the document's
// current lines in place of its stored rows. The ledger installs it; until
// then the ledger buttons tell the user it is not available in this build.
class EntryLedger {
public:
    virtual ~EntryLedger() = default;
    // Shows the ledger of `account` from `from` to `to` (an empty `to`: the
    // accounting period of `from`).
    virtual void MAYORUNACUENTA(EDICIONASIENTOS& entry, const std::string& account,
                                runtime::Date from, runtime::Date to) = 0;
};
// Installs `ledger` (not owned; null removes it) and returns the previous one.
EntryLedger* installEntryLedger(EntryLedger* ledger);

}  // namespace vyr::accounting
