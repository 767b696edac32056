/*
 * Turns the text of a search box into a typed search and walks the journal with it.
 * JournalSearch::parse tries amount, date and number in that order and falls back to text;
 * BUSCADIARIO then moves the journal row by row and asks matches() about each. Only a date search
 * can set the forwards flag, so the other kinds walk backwards. The journal's own record pointer
 * is the shared state: a hit leaves it on the matching row, and the other exits take it back to
 * the start.
 */
#include "accounting/journal_search.h"

#include <algorithm>
#include <cmath>

#include "common/amount_texts.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/fdiario.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

bool isPlainWholeNumber(const std::string& text) {
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // "0" passes but "007" does not, so digits with a leading zero are searched as text.
    return text.size() == 1 || text.front() != '0';
}

bool sameAmount(double a, double b) { return std::fabs(a - b) < 0.001; }

}  // namespace

JournalSearch JournalSearch::parse(const std::string& typed, runtime::Date currentRowDate,
                                   bool withNumbers) {
    JournalSearch search;
    search.headRowsOnly = withNumbers;
    search.text = runtime::upper(typed);
    bool decided = false;
    if (!typed.empty() && (typed[0] == '+' || typed[0] == '-' || typed[0] == '*')) {
        const bool either = typed[0] == '*';
        // Typed by the user: the program's thousands and decimal signs.
        const double target = common::VALCOMA(either ? typed.substr(1) : typed);
        // An amount of zero, as in "+0", leaves the kind undecided and the text goes on to the
        // later tests.
        if (std::fabs(target) > 0.001) {
            search.kind = either ? Kind::AbsoluteAmount : Kind::SignedAmount;
            search.amount = either ? std::fabs(target) : target;
            decided = true;
        }
    }
    if (!decided && std::count(typed.begin(), typed.end(), '/') == 2) {
        const runtime::Date date = ui::textDate(typed);
        if (!date.empty()) {
            search.kind = Kind::Date;
            search.date = date;
            // The comparison is strict: from a row already on the day asked for, the walk goes
            // backwards.
            search.forwards = currentRowDate < date;
            decided = true;
        }
    }
    if (!decided && withNumbers && isPlainWholeNumber(typed)) {
        search.kind = Kind::Number;
        decided = true;
    }
    if (!decided) search.kind = Kind::Text;
    return search;
}

bool JournalSearch::matches(data::FDIARIO& journal,
                            const std::function<bool(const std::string& text)>& textFound) const {
    switch (kind) {
        case Kind::SignedAmount:
            return sameAmount(journal.IMPORTE(), amount);
        case Kind::AbsoluteAmount:
            return sameAmount(std::fabs(journal.IMPORTE()), amount);
        case Kind::Date: {
            if (headRowsOnly && !runtime::alltrim(journal.CUENTA()).empty()) return false;
            const runtime::Date rowDate = journal.FECHA();
            // Dates are compared by order, not equality, so a day without entries still stops the
            // walk: going forwards to the 10th over rows of the 8th and the 12th, it stops on the
            // 12th.
            return forwards ? rowDate >= date : rowDate <= date;
        }
        case Kind::Number: {
            const std::string account = journal.CUENTA();
            // "43" matches account 4300 by its beginning, but an entry number only as a whole, so
            // entry 430 does not match.
            return (account.size() >= text.size() && account.compare(0, text.size(), text) == 0) ||
                   runtime::alltrim(runtime::str(journal.ASIENTO(), 10)) == text;
        }
        case Kind::Text:
            return textFound && textFound(text);
    }
    return false;
}

bool BUSCADIARIO(data::FDIARIO& journal, const JournalSearch& search, const std::string& typed,
                 const std::function<bool(const std::string& text)>& textFound,
                 bool wrapFirstStep) {
    const std::uint32_t start = journal.RECNO();
    // Going back past the first row continues at the last one, so a backward walk has no natural
    // end and relies on meeting the starting record again.
    const auto stepBack = [&journal] {
        journal.SKIP(-1);
        if (journal.BOF()) journal.GOBOTTOM();
    };
    if (search.forwards) {
        journal.SKIP(1);
        if (journal.EOF_()) {
            if (!wrapFirstStep) {
                journal.GOTO(start);
                return false;
            }
            journal.GOTOP();
        }
    } else {
        stepBack();
    }

    core::MENSESPERA(core::TRADUCE_("Buscando") + " " + typed + " ...", true,
                     static_cast<std::int64_t>(journal.ORDERKEYCOUNT()));
    std::int64_t visited = 0;
    bool found = false;
    while (!journal.EOF_() && journal.RECNO() != start && !core::MENSESPERACANCELADO()) {
        core::MENSESPERAPOSICION(++visited);
        if (search.matches(journal, textFound)) {
            found = true;
            break;
        }
        if (search.forwards) {
            journal.SKIP(1);
        } else {
            stepBack();
        }
    }
    core::FINMENSESPERA();
    if (!found) journal.GOTO(start);
    return found;
}

}  // namespace vyr::accounting
