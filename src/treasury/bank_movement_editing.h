#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/entry_writer.h"
#include "accounting/numbering.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "treasury/bank_transfers.h"
#include "treasury/banks.h"
#include "treasury/payment_lines.h"
#include "treasury/payment_searches.h"

namespace vyr::accounting {
class CTAPLANTILLAS;
}

namespace vyr::treasury {

// A pending due date chosen for a payment line.
struct ChosenDueDate {
    double pending = 0;
    double number = 0;
    std::string account;
};

// The lists the lines page chooses from, as the editor's window opens them;
// an empty one chooses nothing.
struct LineChoosers {
    // The accounts, customers or suppliers list: the chosen one's account.
    std::function<std::optional<std::string>()> account, customer, supplier;
    // The pending due-date enquiry, of `account` when one is given: the due
    // dates chosen, in the order given.
    std::function<std::vector<ChosenDueDate>(const std::string& account)> pending;
    // The issued ('E') or received ('R') invoice list or the extra movement
    // list ('X'): the chosen document's NUMERO.
    std::function<std::optional<double>(char kind)> document;
};

// The lines of extra movement `extra` that have due dates, as "Elija un
// apunte" lists them: {line NUMERO, its three cells}: the line's help text,
// its amount (negative on the credit side) and what is pending ("** Pagado
// **" when nothing is).
struct ExtraLineRow {
    double number = 0;
    std::vector<std::string> cells;
};
std::vector<ExtraLineRow> extraLinesWithDueDates(double extra);

// The movement editor without its window: one movement of one entity from
// loading to saving, its payment lines, its transfer, its checks and its
// save. The entity is the editor's own: it saves and posts against the
// entity it was opened for, whatever other windows open meanwhile.
class MovementEditing {
public:
    // Where a failed check puts the focus back.
    enum class Focus { None, Date, Concept };
    // What came of adding a line: true when one was added. `redraw` is set
    // too when none was but the lines are drawn afresh with none selected
    // (a document's due dates were listed and none was chosen).
    struct LineAdded {
        bool added = false;
        bool redraw = false;
        explicit operator bool() const { return added; }
    };

    // Movement at record `record` of table 9, or a new one (0) dated as the
    // record the table stands on.
    MovementEditing(TreasuryEntity entity, std::uint32_t record);

    const TreasuryEntity& entity() const { return entity_; }
    bool isNew() const { return record_ == 0; }
    std::uint32_t record() const { return record_; }
    double number() const { return number_; }
    // CLAVE of the record (its place within the day), blank for a new one.
    const std::string& key() const { return key_; }

    runtime::Date date;
    std::string text;
    double total = 0;
    std::string notes;
    bool ticked = false;
    // The references as the editor's button leaves them; nothing when they
    // were not touched.
    std::optional<std::vector<int>> references;

    // The document numbering of a numbered entity's movement (its number
    // proposed for a new one, checked again when saved); null otherwise.
    accounting::CLNUMERACION* numbering() { return numbered_ ? &numbering_ : nullptr; }

    LISTAPAGOS& lines() { return lines_; }
    const LISTAPAGOS& lines() const { return lines_; }
    TransferState& transfer() { return transfer_; }
    const TransferState& transfer() const { return transfer_; }

    // The balance before this movement and the new balance shown beside it
    // (the entity's initial balance added).
    double previousBalance() const { return previousBalance_; }
    double newBalance() const;

    // "Otro banco": a transfer of `amount` to `other`; refused with a
    // message when the movement already has lines, nothing for a zero
    // amount. The text becomes the line's description.
    bool startTransfer(const BankRecord& other, double amount);
    // The options of the lines page's "Nuevo" menu that add lines: 1 any
    // pending due dates of the company, 2 a due date of a received invoice,
    // 3 of an issued invoice, 4 of an extra movement's line (the document
    // asked by its number; a due date with nothing pending offers its
    // cancellation, the opposite of its amount), 5, 6 and 7 pending due
    // dates of a supplier, a customer or an account chosen first, 8 a line
    // pending application, 9, 10 and 11 a line direct to a chosen account,
    // customer or supplier (not an entity's account), 12 a transfer to
    // another entity. Amounts are proposed as what the lines lack of the
    // total; a squared movement stays squared. The search lists and amount
    // dialogs open over `owner`.
    LineAdded addLine(int option, platform::WindowHandle owner, const LineChoosers& choosers);
    // PONPLANTILLA: a treasury template's lines (those with an amount) as
    // lines direct to their accounts, positive on the credit side; the
    // template's concept becomes the movement's; a squared movement stays
    // squared. False, and nothing changed, when no line has an amount.
    bool PONPLANTILLA(const accounting::CTAPLANTILLAS& entry);
    // SUBCTA: a line direct to an account, as option 9.
    bool SUBCTA(platform::WindowHandle owner, const LineChoosers& choosers);
    // PENDIENTEAPLIC: a line pending application, as option 8, except that
    // an amount within 0.001 of zero adds nothing.
    bool PENDIENTEAPLIC(platform::WindowHandle owner);
    // VTOSPTES: one line per due date chosen; true when any was added.
    bool addDueDates(const std::vector<ChosenDueDate>& chosen);
    // TOTALCAMBIADO: when the typed total differs from the lines, the due
    // date whose pending amount is the difference, once the user takes it,
    // becomes a line (the choice among several, or the question, over
    // `owner`). True when a line was added.
    bool TOTALCAMBIADO(platform::WindowHandle owner);

    // Applies predefined entry `k` (from 1): the amount asked, proposed as
    // what the lines lack of the total, goes to the entry's account; a
    // squared movement stays squared. False when there is no such entry or
    // no amount was given. The amount dialog opens over `owner`.
    bool applyDirectEntry(platform::WindowHandle owner, int k);

    // Deletes line `n`; while a transfer is in progress the user confirms
    // its cancellation first. A squared movement stays squared, unless the
    // line deleted is the first and pays no due date. False when declined.
    bool deleteLine(int n);

    // SICUADRADO: the typed total equals the lines' sum (within 0.001).
    bool SICUADRADO() const;
    // The balance label: "Cuadrado", or "Pendiente cobro de 120,00" /
    // "Pendiente pago de ..." with what the lines lack of the total;
    // `squared` tells which colour it is shown in.
    struct BalanceLabel {
        std::string text;
        bool squared = true;
    };
    BalanceLabel CUADRE() const;
    // "Concepto": the concept rebuilt from line `n`'s automatic description.
    void DESCRIPCION(int n);
    // The title of the amount dialog that changes line `n`: "Trasvase"
    // during a transfer, else the line's automatic description.
    std::string amountTitle(int n) const;
    // IMPORTECAMBIAR: line `n` takes `amount` (0 changes nothing); a squared
    // movement stays squared. True when the line changed.
    bool changeAmount(int n, double amount);
    // Line `n` goes to `account` (the total is not touched).
    void changeAccount(int n, const std::string& account);

    // CONTROLERRORES: the checks before a save, each refusal told to the
    // user; `focus` says where to go back.
    bool check(Focus& focus);
    // The rows of the movement's journal entry as the lines stand.
    std::vector<accounting::EntryLine> entryRows() const;
    // Saves the movement whole (the caller holds the company write lock) and
    // becomes the movement saved; `writeEntry`, when given, writes the
    // journal entry and `writePages` the editor's pages under the number
    // (see MovementSave). False when the save was refused (told; nothing of
    // it written): the editing keeps what the user typed and stays on the
    // movement it was on.
    [[nodiscard]] bool save(
        std::function<void(double number, const std::string& key)> writeEntry = {},
        std::function<bool(double number)> writePages = {});
    // Goes on to a new movement dated as the one just saved.
    void startNew();

private:
    void load(std::uint32_t record);
    // A new line's description becomes the concept while it is empty.
    void describeNew(int n);
    // Adds line {amount, due date, account}, described, squared again when
    // `squared`.
    void append(double amount, double dueDate, const std::string& account, bool squared);
    // The lines sum to the total.
    bool squared() const;
    // A document of `kind` chosen in its list (for an extra movement, one of
    // its lines with due dates).
    std::optional<double> chooseDocument(char kind, const LineChoosers& choosers);

    TreasuryEntity entity_;
    std::uint32_t record_ = 0;
    double number_ = 0;
    std::string key_ = "   ";
    runtime::Date oldDate_;
    double previousTotal_ = 0;
    double previousBalance_ = 0;
    LISTAPAGOS lines_;
    TransferState transfer_;
    bool numbered_ = false;
    accounting::CLNUMERACION numbering_;
};

}  // namespace vyr::treasury
