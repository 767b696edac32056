#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "invoicing/adjustment_lines.h"

namespace vyr::invoicing {

// What the adjustments tab shows of one row of the list: a separator row
// above a line that opens an entry, or a line (entry label, account and its
// title, debit or credit, counterpart text, inside the VAT base, declared).
struct AdjustmentRow {
    bool separator = false;
    std::array<std::string, 8> texts;
};

// The adjustment postings of one open invoice as its editor edits them:
// the lines of BASEAPUNTESER with the list the tab shows and the edits it
// makes by list row. The tab's dialogs hand their lines to the edits.
class APUNTESER : public BASEAPUNTESER {
public:
    using BASEAPUNTESER::BASEAPUNTESER;

    // The list's titles and rows: a line that opens an entry has a
    // separator row above it.
    static std::array<std::string, 8> listTitles();
    std::vector<AdjustmentRow> listRows() const;

    // SELECCIONADO: the line under list row `row` (from 1) and whether the
    // row is its separator; {0, false} for no row or one past the last.
    std::pair<int, bool> SELECCIONADO(int row) const;
    // MENOS on list row `row`: a separator row merges the line's entry into
    // the previous one, a line's own row deletes it. Answers the line's
    // index, which the list selects as its row (0 none).
    int MENOS(int row);
    // The entry of line i (from 1); the number of lines past the last.
    int ASIENTOAPUNTE(int i) const;

    // The line the line dialog proposes for MAS: no account, no amount, the
    // kind's first counterpart, outside the VAT base against the income or
    // expense account.
    AdjustmentLine newLine() const;
    // Whether the line dialog must keep a line from opening another entry:
    // the invoice has nine entries and the edited line does not itself open
    // one.
    bool entryLimitReached(bool editedOpensEntry) const;
    // Appends the dialog's line or replaces line i (from 1) with it.
    void add(const AdjustmentLine& line);
    void replace(int i, const AdjustmentLine& line);
};

}  // namespace vyr::invoicing
