/*
 * Searches a table backwards for a record that meets a condition, wrapping round at the top, and
 * builds on that a search by an amount typed as text. Both public walks share one loop and differ
 * in whether the user can stop it. The amount search checks the text in full before it touches the
 * table, then passes a comparison to the walk with the wait window.
 */
#include "accounting/amount_search.h"

#include <algorithm>
#include <cmath>

#include "common/number_signs.h"
#include "common/text_routines.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

// The walk of walkBackSearch; `stop` is asked before each record is looked at.
bool walkBack(data::JSERVER& table, const std::function<bool(data::JSERVER&)>& matches,
              const std::function<bool()>& stop) {
    const std::uint32_t start = table.RECNO();
    table.GOTO(start);
    for (;;) {
        // Moving comes before testing, so the starting record itself is not offered to `matches`;
        // coming back to it ends the round.
        table.SKIP(-1);
        if (table.BOF()) table.GOBOTTOM();
        if (table.EOF_() || table.RECNO() == start || stop()) return false;
        if (matches(table)) return true;
    }
}

}  // namespace

bool walkBackSearch(data::JSERVER& table, const std::string& wait,
                    const std::function<bool(data::JSERVER&)>& matches) {
    const std::uint32_t start = table.RECNO();
    core::MENSESPERA(wait, true);
    const bool found = walkBack(table, matches, [] { return core::MENSESPERACANCELADO(); });
    // Asked before FINMENSESPERA ends the wait that the answer belongs to.
    const bool cancelled = core::MENSESPERACANCELADO();
    core::FINMENSESPERA();
    // After a full round the table is already on `start`; the GOTO serves a walk that ended at
    // EOF.
    if (!found && !cancelled) table.GOTO(start);
    return found;
}

bool walkBackSearch(data::JSERVER& table, const std::function<bool(data::JSERVER&)>& matches) {
    const std::uint32_t start = table.RECNO();
    const bool found = walkBack(table, matches, [] { return false; });
    if (!found) table.GOTO(start);
    return found;
}

bool BUSCAQERB(data::JSERVER& table, std::string_view field, std::string_view text) {
    std::string wanted = common::CPEINA(runtime::alltrim(text));
    if (wanted.size() < 2 || std::string_view("><+-*").find(wanted[0]) == std::string_view::npos)
        return false;
    const char sign = common::SEPARADORDECIMAL();
    // With a comma as decimal sign "<12,5" becomes "<12.5", the form the check below expects.
    if (sign != '.') std::replace(wanted.begin(), wanted.end(), sign, '.');
    const std::string digits = wanted.substr(1);
    if (std::count(digits.begin(), digits.end(), '.') > 1 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](char c) { return runtime::isDigitChar(c) || c == '.'; }))
        return false;
    const char test = wanted[0];
    // "+" and "-" are the value's sign; the other tests are not part of it.
    const std::string valueText = test == '-' || test == '+' ? wanted : digits;
    const double value = runtime::val(valueText);
    const std::string name(field);
    return walkBackSearch(table, core::TRADUCE_("Buscando el importe") + " " + valueText,
                          [&](data::JSERVER& record) {
                              const double amount = record.FIELDGET(name).asNumber();
                              // "-12" finds -12, "*12" finds 12 and -12, and "<0" finds negative
                              // amounts. The equality tests allow a difference below 0.001 because
                              // a double cannot hold most decimal fractions exactly.
                              switch (test) {
                                  case '>':
                                      return amount > value;
                                  case '<':
                                      return amount < value;
                                  case '*':
                                      return std::abs(std::abs(amount) - value) < 0.001;
                                  default:
                                      return std::abs(amount - value) < 0.001;
                              }
                          });
}

}  // namespace vyr::accounting
