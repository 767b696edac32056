#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/entry_writer.h"
#include "runtime/date.h"
#include "settings/company_records.h"
#include "treasury/payment_lines.h"

namespace vyr::treasury {

// A remittance: customers' due dates handed to a bank for collection,
// stored as a movement of the remittance pseudo-entity -3 of table 9
// ("Movbanco", CLAVE "ZZZ") with its payment lines, its own due dates of
// kind "B" and its journal entry. Payment line 1 books the remittance
// account with minus the total; lines 2 on collect due dates or book
// straight to accounts, and their sum is the total.

// What the quick dialog of a new remittance asks (VNREMESA).
struct NewRemittance {
    std::string text;
    runtime::Date date;
    std::string account;
    int bank = 0;
    runtime::Date dueDate;  // empty: no due date of its own
};

// The first failing check of a new remittance's data, as the message the
// user sees (the accounting period's own one included); nothing when valid.
std::optional<std::string> checkNewRemittance(const NewRemittance& data);

class Remittance {
public:
    // The stored remittance at `record` of table 9, or a new one (0).
    explicit Remittance(std::uint32_t record = 0);

    // _NUEVO: the quick dialog's data: text, date, account and, when a due
    // date was given, one own due date of 0.00 through that bank.
    void start(const NewRemittance& data);

    std::uint32_t record() const { return record_; }
    double number() const { return number_; }
    runtime::Date date;
    std::string text;
    std::string notes;
    LISTAPAGOS& lines() { return lines_; }
    const LISTAPAGOS& lines() const { return lines_; }
    accounting::CLVTOS& dueDates() { return dueDates_; }
    const accounting::CLVTOS& dueDates() const { return dueDates_; }

    // CUENTA: line 1's account padded to the account digits, "" without
    // lines. IMPORTE: the sum of lines 2 on.
    std::string CUENTA() const;
    double IMPORTE() const;
    // PONCUENTA: the remittance account, on line 1 (created when missing)
    // and as the own due dates' default accrual account.
    void PONCUENTA(const std::string& account);

    // SIVTOIGUALPAGOS: it has an own due date and the first one's amount is
    // the total; VTOSCUADRA gives that due date the total. Adding due dates,
    // deleting a line and changing an amount keep a balanced first due date
    // balanced.
    bool SIVTOIGUALPAGOS() const;
    void VTOSCUADRA();
    // MIRAVENCIMIENTOS: the warning that the own due dates do not add up to
    // the total.
    bool dueDatesDiffer() const;

    // What can still be collected of due date `number`: its pending amount,
    // plus what this remittance's stored lines collected of it. Nothing when
    // there is no such due date.
    std::optional<double> collectable(double number) const;

    // Adds one line per due date for what can be collected of it. Refused,
    // each with its message: a due date of this remittance itself, one the
    // remittance already collects, one with nothing left to collect. Answers
    // the messages.
    std::vector<std::string> addDueDates(const std::vector<double>& numbers);
    // A line straight to an account; nothing for a zero amount.
    bool addDirect(const std::string& account, double amount);
    // Line `n` (2 on) goes.
    void deleteLine(int n);
    // Line `n` (2 on) takes `amount`; a zero amount changes nothing, and a
    // due-date line never takes more than can be collected of its due date
    // (false, with the message shown).
    bool changeAmount(int n, double amount);

    // The editor's checks: "Falta la fecha", the accounting period's, "Falta
    // la descripción del movimiento"; nothing when valid.
    struct Error {
        enum Field { Date, Text } field;
        std::string message;
    };
    std::optional<Error> check() const;
    // The journal rows: one per line, {account, -amount} (line 1 gives the
    // remittance account with the total).
    std::vector<accounting::EntryLine> entry() const;
    // Writes everything under the company write lock the caller holds: the
    // movement (numbered when new), its lines and their due dates' pending
    // amounts, its own due dates, its entry and, last, what `writePages`
    // writes under its number (the editor's pages); the tick is cleared. The
    // entry is written by `writeEntry` (given the number and the record's
    // CLAVE: the editor's accounting page, with the texts typed there), or
    // posted from the lines without one. All or nothing (data::SaveMark).
    // Answers the record written; 0 when a part was refused (the user told):
    // nothing of the save is kept and the remittance stays as it was before
    // it, what the user gave included.
    std::uint32_t save(const std::function<bool(double number)>& writePages = {},
                       std::function<void(double number, const std::string& key)> writeEntry = {});

private:
    // Line 1 carries minus the total.
    void balanceAccountLine();
    double storedAmount(double dueDate) const;

    std::uint32_t record_ = 0;
    double number_ = 0;
    runtime::Date storedDate_;
    LISTAPAGOS lines_;
    std::vector<PaymentLine> storedLines_;
    accounting::CLVTOS dueDates_;
};

}  // namespace vyr::treasury
