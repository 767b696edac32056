#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/jserver.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::accounting {

// The ledger table: the rows of one account's ledger, built by GENERAMAYOR in
// a new table of the temporary folder, opened exclusively. On every row DEBE
// - HABER is the journal line's signed amount (positive a debit), so SALDO is
// the running sum of DEBE - HABER. DIARIO holds the journal record number,
// -1 on the opening-balance row and 0 on a line of the document being edited.
// ASIENTO is as wide as the journal's entry number, so no entry number of a
// period however large fails to fit.
// The object owns its files: it closes the table and deletes them when it
// goes.
class LedgerTable : public data::JSERVER {
public:
    // Creates the table (a leftover index of the same name removed first),
    // opens it and answers it empty.
    static std::unique_ptr<LedgerTable> create();
    ~LedgerTable() override;

    std::vector<data::FieldDecl> LISTACAMPOS() const override;
    // The fields, in order; CUENTA is as wide as the account-digit count.
    static std::vector<data::FieldDecl> fields();

private:
    explicit LedgerTable(const std::filesystem::path& file);
};

// One line of the document being edited, merged into its ledger in place of
// the document's stored journal rows.
struct DocumentLedgerLine {
    char kind = 'X';              // the journal's TIPO: E, R, X or B
    double number = 0;            // the document's internal number
    runtime::Date date;           // entry date
    std::string entryType = "M";  // TPASIENTO
    std::string originKey;        // CLAVE_ORI
    std::string concepto;
    std::string text;       // the line's own text, may be empty
    double amount = 0;      // signed, positive is debit
    std::string reference;  // DOCU
    std::string multi = " ";
    bool negative = false;  // shown on the other side, sign reversed
};

// GENERAMAYOR: the ledger of `account` (normalised by XCUENTA) from `from`
// to `to`, under a wait box. An empty `to` takes the period that holds
// `from` (the last period for an empty `from`, or when none holds it) whole;
// a still empty `from` is 1 January 1980. When the account has rows before
// the range and the range starts after the first day of its period, the
// user is asked whether to carry the balance brought forward, which then
// heads the ledger (every earlier row of the account counts). With document
// lines, the stored journal rows of their document (kind and number of the
// first line) are left out; unless `noMerge`, the lines are merged and the
// table is read in CLORDEN order with SALDO recomputed over it. The journal
// and every other registry table are put back where they stood. The caller
// owns the table.
// SALDO of every row of `ledger`, in its current order, as the running sum
// of DEBE - HABER from its first row (document lines merged in, a ledger
// re-sorted).
void writeLedgerBalances(LedgerTable& ledger);

std::unique_ptr<LedgerTable> GENERAMAYOR(const std::string& account, runtime::Date from,
                                         runtime::Date to,
                                         const std::vector<DocumentLedgerLine>& lines = {},
                                         bool noMerge = false);

// AMENUMAYOR: the period submenu {"%Mayor", "De d1 a d2" per period from
// the last to the first, "%De un periodo concreto"}; empty without periods.
runtime::Array AMENUMAYOR();

}  // namespace vyr::accounting
