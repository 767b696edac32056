#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vyr::data {
class JSERVER;
}

namespace vyr::accounting {

// The search of the ledger list (BUSCA) over a ledger table in its current
// order. The text is upper-cased. A first "+", "-" or "*" followed by a
// number other than zero searches that amount as DEBE - HABER (its absolute
// value for "*"); a text with exactly two "/" that reads as a date searches
// the first row on or after it going down (when the current row is earlier)
// or on or before it going up; anything else is looked for in CONCEPTO or
// TEXTO as stored. The walk starts one row from the current one, upward by
// default and wrapping at both ends, except that going down it ends at the
// last row. True, on the row found; otherwise false and the table back on the
// row it started from.
bool searchLedger(data::JSERVER& ledger, const std::string& typed);

// The row colours of the ledger list by the row's shown kind (TIPO): the
// background of the document kind's setting for "Ext", "Rec", "Emi", "Com",
// "Rem" and a bank ("B" and more after trimming); white with black text for
// anything else (a merged document line, the opening row, a missing bank
// movement). Colours are Windows RGB values.
struct LedgerRowColours {
    std::uint32_t background = 0;
    std::optional<std::uint32_t> text;
};
LedgerRowColours ledgerRowColours(const std::string& kind);

// The computed column "Texto+Documento" of the current row: TEXTO and DOCU
// without trailing blanks, joined by a blank.
std::string ledgerTextAndDocument(data::JSERVER& ledger);

}  // namespace vyr::accounting
