#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/entry_writer.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::invoicing {

// One adjustment posting of an invoice: an account and a signed amount its
// entry carries, set off against one of the invoice's two first entry rows.
struct AdjustmentLine {
    std::string account;      // padded with "0" to the account-digit count
    double amount = 0;        // signed: positive debit
    std::string counterpart;  // "C" customer or "I" income (issued); "G" expense or "P" supplier
    int position = 0;         // of the letter in the kind string (1 or 2; 0 when neither)
    bool newEntry = false;    // begins a further entry of the invoice
    bool outsideVat = false;  // outside the VAT base (a withholding)
    bool declared = false;    // counts in the declaration of operations with third parties
};

// The adjustment postings of one invoice, held in memory between reading
// them from "Ajustes" and writing them back. The kind is the invoice's:
// "E" issued, any other received; its kind string ("CI" issued, "GP"
// received) orders the two first rows of the invoice's entries (issued:
// customer then income account; received: expense then supplier account).
// Line i belongs to entry 1 + the number of lines up to and including i that
// begin a new entry.
class BASEAPUNTESER {
public:
    explicit BASEAPUNTESER(std::string_view kind);

    const std::string& kind() const { return kind_; }
    const std::string& kindString() const { return kindString_; }
    const std::vector<AdjustmentLine>& lines() const { return lines_; }

    // Appends a line; the account is padded with XCUENTA.
    void AGREGAR(std::string_view account, double amount, std::string_view counterpart,
                 bool newEntry, bool outsideVat, bool declared);
    // Replaces line i's account, padded as AGREGAR pads it (from 1; nothing out
    // of range).
    void CAMBIOCUENTA(int i, std::string_view account);
    // Line i's account, blanks of the account-digit width out of range.
    std::string CUENTA(int i) const;

    // Loads the lines of invoice `number` from "Ajustes" in order 1, after
    // the lines already held, or in their place when `reset`. The records
    // read are remembered, in the same order, for EXPORTA.
    void LEE(double number, bool reset = false);
    // Rewrites the invoice's records of "Ajustes" position by position: line
    // i into the invoice's i-th record, appending when there are fewer, and
    // blanks the records beyond the lines. The caller holds the company write
    // lock. False, the user told naming the table or the record, when the
    // table is read-only (nothing written) or a record could not be added,
    // rewritten or removed.
    bool GRABA(double number);
    // Empties the list and removes the invoice's records. False, the user
    // told, when a record could not be removed (held by another user).
    [[nodiscard]] bool BORRA(double number);
    // Appends to `destination`, a table of the layout of "Ajustes", a copy
    // of every record the LEE calls since the last reset (or BORRA) read,
    // in order.
    // The number is not used. False, the user told, when a record could not
    // be added.
    bool EXPORTA(double number, data::JSERVER& destination) const;

    // 1 plus the number of lines that begin an entry of their own.
    int NUMASIENTOS() const;
    int NUMAPUNTES() const { return static_cast<int>(lines_.size()); }

    // Appends {account, amount} of every line of entry `entry` (from 1) to
    // `rows` and subtracts its amount from the row its counterpart letter
    // names, so that the entry stays balanced. A letter that is not in the
    // kind string, or a row `rows` does not have, takes nothing off: the line
    // is appended as it is.
    void CONTABILIDAD(std::vector<accounting::EntryLine>& rows, int entry) const;

    // Sums of the amounts of the lines outside the VAT base, of those
    // declared to third parties, and of those set off against `letter`.
    double SUMAAFECTAIVA() const;
    double SUMADECLTERCEROS() const;
    double SUMATIPO(std::string_view letter) const;

    // The withholding line: the first line on `account` (brought to the
    // account-digit count), else the first whose account's title holds
    // "IRPF" or "I.R.P.F" (as written); its index from 1, 0 when none.
    int IRPFBUSCACUENTA(std::string_view account) const;
    // The amount of that line, 0 when there is none.
    double IRPFIMPORTE(std::string_view account) const;

    // The withholding rate of the withholding line over `base`:
    // {rate as text with two decimals, the amount withheld, the rate as
    // "whole" + decimal sign + hundredths as the withholding tables state
    // it}. The rate is the line's share of the base, unless `proposed` (not
    // zero) or the rate rounded to units or tenths gives the same amount at
    // the company's decimals; a rate found by neither has its hundredths
    // brought to the nearest 0 or 5 in the third text. A received invoice
    // stores the withholding negative: its amount comes back positive.
    // Empty texts and 0 with a zero base or no withholding line.
    struct Withholding {
        std::string percentage;
        double amount = 0;
        std::string tableRate;
    };
    Withholding IRPF(double base, std::string_view account, double proposed) const;

protected:
    // The lines as a subclass edits them.
    std::vector<AdjustmentLine>& editableLines() { return lines_; }

private:
    std::vector<AdjustmentLine> lines_;
    std::vector<std::uint32_t> records_;  // read by LEE, in order
    std::string kind_;
    std::string kindString_;
};

}  // namespace vyr::invoicing
