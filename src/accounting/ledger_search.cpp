/*
 * Finds rows of an open ledger table from typed text and supplies two display helpers for the
 * list. searchLedger first settles what the text means (amount, date or plain text) and then walks
 * the table with step, testing rows through its matches closure. The table's current row is both
 * input and result: the search starts beside it and leaves it on the hit. The colour and text
 * helpers change nothing.
 */
#include "accounting/ledger_search.h"

#include <algorithm>
#include <cmath>

#include "accounting/journal_row_colours.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "data/jserver.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

enum class Mode { Text, Amount, Date };

double amountOf(data::JSERVER& ledger) {
    return ledger.FIELDGET("DEBE").asNumber() - ledger.FIELDGET("HABER").asNumber();
}

// One row in the direction; wraps at both ends, or stops at the end going
// down when `wrapDown` is off. False when it stopped.
bool step(data::JSERVER& ledger, bool down, bool wrapDown) {
    // Going up, the walk carries on from the bottom after passing the top. Going down, wrapDown
    // decides whether to restart at the top or report the end.
    if (down) {
        ledger.SKIP(1);
        if (!ledger.EOF_()) return true;
        if (!wrapDown) return false;
        ledger.GOTOP();
    } else {
        ledger.SKIP(-1);
        if (!ledger.BOF()) return true;
        ledger.GOBOTTOM();
    }
    return !ledger.EOF_();
}

}  // namespace

bool searchLedger(data::JSERVER& ledger, const std::string& typed) {
    if (ledger.EOF_()) return false;
    const std::string text = runtime::upper(typed);
    Mode mode = Mode::Text;
    bool absolute = false;
    double number = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-' || text[0] == '*')) {
        absolute = text[0] == '*';
        const std::string digits = absolute ? text.substr(1) : text;
        // Typed by the user: the program's thousands and decimal signs.
        number = common::VALCOMA(digits);
        // A signed text whose number comes out as zero stays in text mode, so "-ABC" can still be
        // found in a concept.
        if (!common::ESCERO3(number)) mode = Mode::Amount;
    }
    bool down = false;
    runtime::Date date;
    if (mode == Mode::Text && std::count(text.begin(), text.end(), '/') == 2) {
        date = runtime::Date::fromText(text);
        if (!date.empty()) {
            mode = Mode::Date;
            // From a row of 10 March, seeking 15 March goes down to the first row dated the 15th
            // or later; seeking 5 March goes up.
            down = ledger.FIELDGET("FECHA").asDate() < date;
        }
    }
    auto matches = [&] {
        switch (mode) {
            case Mode::Amount: {
                const double amount = absolute ? std::fabs(amountOf(ledger)) : amountOf(ledger);
                return common::ESCERO3(amount - number);
            }
            case Mode::Date: {
                const runtime::Date d = ledger.FIELDGET("FECHA").asDate();
                return down ? d >= date : d <= date;
            }
            case Mode::Text:
                return ledger.FIELDGET("CONCEPTO").asString().find(text) != std::string::npos ||
                       ledger.FIELDGET("TEXTO").asString().find(text) != std::string::npos;
        }
        return false;
    };
    const std::uint32_t start = ledger.RECNO();
    // This first step may wrap downwards, the later ones may not. The starting row itself is not
    // tested, and a one-row table ends here because the step lands on it again.
    bool moved = step(ledger, down, true);
    while (moved && ledger.RECNO() != start) {
        if (matches()) return true;
        moved = step(ledger, down, false);
    }
    ledger.GOTO(start);
    return false;
}

LedgerRowColours ledgerRowColours(const std::string& kind) {
    const std::string k(runtime::alltrim(kind));
    // A bank row whose movement is gone shows "B" alone: white, unlike the
    // journal, which colours it as treasury.
    if (k != "B") {
        if (const auto colour = journalRowColour(settings::programSettings(), k, false))
            return {*colour, std::nullopt};
    }
    return {kWhite, kBlack};
}

std::string ledgerTextAndDocument(data::JSERVER& ledger) {
    return std::string(runtime::rtrim(ledger.FIELDGET("TEXTO").asString())) + " " +
           std::string(runtime::rtrim(ledger.FIELDGET("DOCU").asString()));
}

}  // namespace vyr::accounting
