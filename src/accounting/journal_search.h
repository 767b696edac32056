#pragma once

#include <functional>
#include <string>

#include "runtime/date.h"

namespace vyr::data {
class FDIARIO;
}

namespace vyr::accounting {

// The search of the journal windows: what the text typed in the search box
// asks for, and the walk over the journal's rows that finds it.
//
// The text decides the kind: a first "+" or "-" asks for that signed amount
// and a first "*" for the amount on either side (a zero amount falls back to
// the other kinds); a text with exactly two "/" that reads as a date asks for
// the first entry of that day going towards it; in the journal list a plain
// whole number asks for an account beginning with it or that entry number;
// anything else is a text, upper-cased, looked for in the row's cells.
struct JournalSearch {
    enum class Kind { SignedAmount, AbsoluteAmount, Date, Number, Text };
    Kind kind = Kind::Text;
    double amount = 0;
    runtime::Date date;
    std::string text;  // upper case
    bool forwards = false;
    // Date searches test only head rows (the journal list); the ledger of
    // one account tests every row.
    bool headRowsOnly = true;

    // Reads `typed` for the journal list (`withNumbers`: entry numbers and
    // account codes) or for the ledger of one account. A date search goes
    // forwards when the row the search starts from is dated before it.
    static JournalSearch parse(const std::string& typed, runtime::Date currentRowDate,
                               bool withNumbers);

    // Whether the journal's current row matches. `textFound` answers whether
    // the upper-cased text stands in the row's cells the window searches.
    bool matches(data::FDIARIO& journal,
                 const std::function<bool(const std::string& text)>& textFound) const;
};

// Walks the journal in its current order from the row after the current one,
// in the search's direction, until a row matches: true there. Backwards, the
// walk goes on from the last row after the first; forwards it stops at the
// end (`wrapFirstStep` lets the first step alone go from the last row to the
// first). The walk ends without a match when it comes back to the starting
// row or the user cancels its wait window ("Buscando ..."), whose progress
// runs over the keys of the order. Without a match the journal goes back to
// the starting row.
bool BUSCADIARIO(data::FDIARIO& journal, const JournalSearch& search, const std::string& typed,
                 const std::function<bool(const std::string& text)>& textFound,
                 bool wrapFirstStep = false);

}  // namespace vyr::accounting
