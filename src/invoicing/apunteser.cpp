/*
 * Turns the adjustment lines held by the base class into list rows, and maps a list row back to
 * its line for editing. A line that opens an entry takes two rows, a separator and its own, so
 * listRows and SELECCIONADO must count rows in the same way. Entry numbers are not stored: they
 * follow from the newEntry flags of the lines in order.
 */
#include "invoicing/apunteser.h"

#include "accounting/account_code.h"
#include "common/amount_texts.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

// The entries the line dialog lets an invoice reach: its own and eight more.
constexpr int kDialogEntries = 9;

}  // namespace

std::array<std::string, 8> APUNTESER::listTitles() {
    return {core::TRADUCE_("Asiento"),
            core::TRADUCE_("Cuenta"),
            core::TRADUCE_("T\xEDtulo cuenta"),
            core::TRADUCE_("Debe"),
            core::TRADUCE_("Haber"),
            core::TRADUCE_("Contrapartida"),
            settings::companySettings().ETIIVA,
            core::TRADUCE_("DT")};
}

std::vector<AdjustmentRow> APUNTESER::listRows() const {
    const std::vector<std::pair<std::string, std::string>> counterparts =
        settings::ERCONTRAS(kind() == "E" ? "E" : "R");
    std::vector<AdjustmentRow> rows;
    int entry = 1;
    for (const AdjustmentLine& line : lines()) {
        if (line.newEntry) {
            ++entry;
            rows.push_back({true, {}});
        }
        AdjustmentRow row;
        row.texts[0] = entry == 1 ? core::TRADUCE_("Principal")
                                  : core::TRADUCE_("Asiento") + " " + std::to_string(entry);
        row.texts[1] = line.account;
        row.texts[2] =
            std::string(runtime::rtrim(accounting::LEECUENTA(line.account, 3).asString()));
        // The sign picks the column: 50 shows as a debit, -50 as a credit of 50. A zero amount
        // also fails this test and goes to the credit column.
        if (line.amount >= 0.001)
            row.texts[3] = common::PNUMERO(line.amount);
        else
            row.texts[4] = common::PNUMERO(-line.amount);
        if (line.position >= 1 && line.position <= static_cast<int>(counterparts.size()))
            row.texts[5] = counterparts[static_cast<std::size_t>(line.position - 1)].first;
        row.texts[6] = line.outsideVat ? core::TRADUCE_("No") : core::TRADUCE_("Si");
        row.texts[7] = line.declared ? core::TRADUCE_("Si") : core::TRADUCE_("No");
        rows.push_back(std::move(row));
    }
    return rows;
}

// Counts rows as listRows lays them out. With three lines of which only the second opens an entry,
// row 2 gives {2, true}, row 3 {2, false} and row 4 {3, false}.
std::pair<int, bool> APUNTESER::SELECCIONADO(int row) const {
    int at = 0;
    for (int i = 1; i <= NUMAPUNTES(); ++i) {
        if (lines()[static_cast<std::size_t>(i - 1)].newEntry && ++at == row) return {i, true};
        if (++at == row) return {i, false};
    }
    return {0, false};
}

int APUNTESER::MENOS(int row) {
    const auto [i, separator] = SELECCIONADO(row);
    if (i == 0) return 0;
    if (separator) {
        // Edits a copy, because replace appends to the same list and growth may move the element a
        // reference would point to.
        AdjustmentLine line = lines()[static_cast<std::size_t>(i - 1)];
        line.newEntry = false;
        replace(i, line);
        return i;
    }
    editableLines().erase(editableLines().begin() + (i - 1));
    return i;
}

int APUNTESER::ASIENTOAPUNTE(int i) const {
    if (i > NUMAPUNTES()) return NUMAPUNTES();
    int entry = 1;
    for (int n = 1; n <= i; ++n) entry += lines()[static_cast<std::size_t>(n - 1)].newEntry ? 1 : 0;
    return entry;
}

AdjustmentLine APUNTESER::newLine() const {
    std::string letter = kind() == "E" ? "C" : "G";
    // A kind string without the preferred letter falls back to its first one, so the find below
    // succeeds.
    if (kindString().find(letter) == std::string::npos) letter = kindString().substr(0, 1);
    AdjustmentLine line;
    line.counterpart = letter;
    line.position = static_cast<int>(kindString().find(letter)) + 1;
    line.outsideVat = letter == "I" || letter == "G";
    return line;
}

bool APUNTESER::entryLimitReached(bool editedOpensEntry) const {
    // At the limit, a line that already opens an entry may still be edited, since it adds none.
    return NUMASIENTOS() >= kDialogEntries && !editedOpensEntry;
}

void APUNTESER::add(const AdjustmentLine& line) {
    AGREGAR(line.account, line.amount, line.counterpart, line.newEntry, line.outsideVat,
            line.declared);
}

void APUNTESER::replace(int i, const AdjustmentLine& line) {
    if (i < 1 || i > NUMAPUNTES()) return;
    // Appending first lets AGREGAR pad the account and set the position; the new line then moves
    // into slot i and the list returns to its former length.
    add(line);
    std::vector<AdjustmentLine>& all = editableLines();
    all[static_cast<std::size_t>(i - 1)] = std::move(all.back());
    all.pop_back();
}

}  // namespace vyr::invoicing
