#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/due_date_services.h"
#include "accounting/extra_amounts.h"
#include "runtime/date.h"

namespace vyr::treasury {

// Questions about the due dates of one document of company table 21 "Vtos"
// (kind "E", "R", "X" or "B" and the owner's internal number), answered from
// one seek in the table's order "TIPO" and a walk over the document's rows.
// They leave the table on that order.

// The first due date's date as text, "+" after it when there are more; the
// same over the due dates still pending (the extra movements' lists ask the
// same questions of each line).
using accounting::VTOS_FECHA;
using accounting::VTOS_FECHAPTE;
// The sum of the pending amounts.
double VTOS_PENDIENTE(std::string_view kind, double number);
// The same over the due dates owed on the document's own account (no CUENTA).
double VTOS_PENDIENTEBASE(std::string_view kind, double number);
// The amount paid so far (IMPORTE less PENDIENTE of each due date).
double VTOS_PAGADO(std::string_view kind, double number);
// True when a payment line of table 11 "Pagos" pays one of the due dates.
bool VTOS_CONPAGO(std::string_view kind, double number);

// What the bank or cash movements paid of the due dates (VTOS_PAGOS): the
// amount paid (as VTOS_PAGADO) and, for each due date paid in part or in
// full, in the set's order, its first payment line's movement date (each
// once), entity name (each once) and movement number text (every one),
// joined by " + ". The due-date, payment, movement and bank tables keep
// their positions.
struct DueDatePayments {
    double paid = 0;
    std::string dates;
    std::string banks;
    std::string numbers;
};
DueDatePayments VTOS_PAGOS(std::string_view kind, double number);

// PENDIENTE of due date `number` from its payment lines as they stand now:
// its amount less the lines whose VTO names it. Nothing when no due date has
// the number. The caller holds the company write lock. False, the user told
// (core::recordFreeOrTell), when the amount changes and another user holds
// the due date: nothing is written then.
[[nodiscard]] bool VTOS_RECALCULAPENDIENTE(double number);

// Every due date's PENDIENTE from the payment lines, under the company write
// lock (nothing is done when it is refused; false then). The payment lines
// are summed in one pass and each due date's row is written only when its
// pending amount changed. With `progress` a wait window counts the rows.
bool VTOS_RECALCULA(bool progress);

// VTOS_RECALCULA's work and, for each due date, CUENTADEF from its owner as
// it stands now: the customer account of the issued invoice, the supplier
// account of the received one, the account of the extra-movement line, the
// direct account of the first payment line of the bank movement; an owner
// missing or without account leaves it. A due date whose CUENTA names that
// same account gets CUENTA empty. Under the company write lock.
bool VTOS_REHAZ();

// The pending due dates of the company by their accrual account (CUENTA, or
// CUENTADEF when it is empty, compared in their stored 12-character form),
// each account's in date order. A snapshot: RELEER reads it again. The
// accounts' totals are summed as the table is read (an accounts list asks
// one for each of its accounts and nothing more); the rows are grouped by
// account the first time any account's rows are asked for, and an account's
// rows put in date order the first time they are asked for.
class LISTAVTOS {
public:
    struct Row {
        double NUMERO = 0;
        double TPNUMERO = 0;
        double IMPORTE = 0;
        double PENDIENTE = 0;
        runtime::Date FECHA;
        char TIPO = ' ';  // the document kind, one letter
    };

    LISTAVTOS() { RELEER(); }
    void RELEER();
    // The pending total of `account`, negated when asked.
    double PENDIENTE(std::string_view account, bool negate) const;
    // The account's rows, valid until the next RELEER.
    std::span<const Row> rows(std::string_view account) const;
    // The submenu of the account's pending due dates: "%Pendiente", then one
    // entry each (pending amount, due date, document kind, reference and
    // date); empty when it has none.
    std::vector<std::string> MENU(std::string_view account, bool negate) const;

private:
    // An account code in the 12-character form accounts are compared in,
    // blank-padded, as its first eight and last four bytes: compared and
    // hashed a word at a time.
    struct Code {
        std::uint64_t head = 0;
        std::uint32_t tail = 0;
        // Trailing blanks do not count. Nothing for a text with more than
        // twelve characters before them: no account is asked for by it.
        static std::optional<Code> of(std::string_view text);
        std::size_t hash() const;
        bool operator==(const Code&) const = default;
    };
    struct Account {
        Code code;
        double pending = 0;
        // The last row's date, kept here so that reading the table touches
        // only this entry of the account, not its rows.
        runtime::Date last;
        std::uint32_t count = 0;
        // Where the account's rows start once the rows are grouped.
        std::uint32_t first = 0;
        bool inDateOrder = true;
    };
    // The account of a code, nullptr when it has none; `add` makes one,
    // `place` puts account number `account` in a free slot.
    Account* find(const Code& code, std::size_t hash) const;
    Account& add(const Code& code);
    void place(std::size_t account);
    Account* find(std::string_view account) const;
    void group() const;

    // The accounts by code: an open-addressed table of account numbers plus
    // one (0 for a free slot), as many slots as a power of two at least
    // twice the accounts. It is asked once for every pending due date read,
    // and its slots fit a processor's cache where the nodes of a map do not.
    std::vector<std::uint32_t> slots_;
    mutable std::vector<Account> accounts_;
    // The rows in record order, each with the index of its account in
    // owners_, until group() puts them account after account.
    mutable std::vector<Row> rows_;
    mutable std::vector<std::uint32_t> owners_;
    mutable bool grouped_ = false;
};

// What a due date's owner document says of it (DAMETRFX): the document's
// number text and date, and for an extra movement its text; all empty when
// the document is not found.
struct DueDateOwner {
    std::string text;
    std::string reference;
    runtime::Date date;
};
DueDateOwner DAMETRFX(std::string_view kind, double owner);
// VTOS_DESCRIPCION: where a payment line of due date `number` (0: of the
// direct account `account`) comes from. A due date no row has is an amount
// pending application ("Pendiente", the company's PTEAPLIC account); a
// direct posting is "Directo" with the account's text in "Directos" or its
// name in the chart. A due date is described as its document describes
// itself (kind, number text, text, date, notes, found) and paid on its own accrual account when it
// has one (the account then heads the long text), else on its document's account as it stands now
// (for a remittance, CUENTADEF).
accounting::DueDateDescription VTOS_DESCRIPCION(double number, const std::string& account);

// The document name of a due-date kind: "Emitida", "Recibida", and
// "Mov. Extra" for any other.
std::string TIPO2TEXTO(std::string_view kind);

// One row of the pending list window of an account.
struct PendingRow {
    double IMPORTE = 0;
    runtime::Date FECHA;
    std::string TIPO;
    std::string REFER;
    runtime::Date FREFER;
    std::string TEXTO;
};
std::vector<PendingRow> pendingRows(const LISTAVTOS& list, std::string_view account, bool negate);

// The search of the pending list: a text that names a date matches a row
// whose due date or document date it is; a number (digits, "." and ","
// only, not zero) a row whose amount has its absolute value; any other text
// a row whose kind, information or reference holds it in capitals: the
// text is upper-cased, the columns are searched as they stand.
class PendingSearch {
public:
    explicit PendingSearch(std::string_view text);
    bool matches(const PendingRow& row) const;

private:
    runtime::Date date_;
    double amount_ = 0;
    std::string text_;
};

}  // namespace vyr::treasury
