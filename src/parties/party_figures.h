#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "accounting/clsaldocuentas.h"
#include "data/jserver.h"
#include "parties/party_side.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::parties {

// The pending due dates of every account, read once from company table 21
// (every due date whose PENDIENTE is not 0.00, in date order). A due date
// counts for its CUENTA, or for its CUENTADEF when CUENTA is empty; accounts
// are compared brought to the account-digit count (trimmed, cut or padded
// with "0"), so one stored without its trailing zeros still counts. The rows
// of one account are kept together, so a party's amount is a pass over its
// own rows only.
class PendingDueDates {
public:
    struct Row {
        double number = 0;  // NUMERO of the due date
        std::string kind;   // TIPO of its document
        double document = 0;
        runtime::Date date;
        double pending = 0;
    };
    // Reads the due dates; the due-date table keeps its position.
    PendingDueDates();

    // The rows of an account in date order (none: an empty list).
    const std::vector<Row>& rows(std::string_view account) const;
    // Their pending amounts summed, negated when asked.
    double sum(std::string_view account, bool negate) const;
    // The pending due-date submenu of the account: {"%Pendiente", one line
    // per due date}, or empty.
    runtime::Array menu(std::string_view account, bool negate) const;

    // The form in which accounts are compared.
    static std::string key(std::string_view account);

private:
    std::unordered_map<std::string, std::vector<Row>> byAccount_;
};

// The figures a party list shows beside the stored fields: pending amounts,
// balances of the account and of the advance-payments account, and the
// gross and net invoiced totals. One object lives with one list window; the
// pending list and the balance cache are snapshots made on first use and
// kept until drop().
class PartyFigures {
public:
    explicit PartyFigures(const PartySide& side) : side_(side) {}

    // PENDIENTE: the pending amount of the account (negated for suppliers).
    // The first call that creates the pending list sets pendingShown().
    double PENDIENTE(std::string_view account);
    // CPENDIENTE: that amount as amount text, "" when zero within 0.001.
    std::string CPENDIENTE(std::string_view account);
    // PENDIENTEFILTRO: per pending due date of the account, in date order,
    // its amount added to target[0] (sum) and appended (each). Creating the
    // pending list here leaves pendingShown() as it was.
    void PENDIENTEFILTRO(runtime::Array& target, std::string_view account, bool sum, bool each);
    // SALDO: the journal balance of the account (negated for suppliers).
    double SALDO(std::string_view account);
    // SALDOANTICIPOS: the balance of the advance-payments account as the
    // journal gives it; 0 for an empty account.
    double SALDOANTICIPOS(std::string_view advances);
    // The pending due-date submenu of the account; empty before the pending
    // amount was ever shown.
    runtime::Array pendingMenu(std::string_view account);

    // DETBRUTONETO: zeroes BRUTO and NETO of every record `list` shows, then
    // adds up the invoices of each of those parties (gross: TOTAL; net:
    // TOTAL less the VAT and surcharge of its VAT lines). The list and the
    // invoice table keep their positions. Sets SIDETBRUTONETO.
    void DETBRUTONETO(data::JSERVER& list);
    bool SIDETBRUTONETO = false;

    bool pendingShown() const { return pendingShown_; }
    // Forgets the pending list and the balances (read anew on next use).
    void drop();

private:
    PendingDueDates& pending();

    const PartySide& side_;
    std::unique_ptr<PendingDueDates> pending_;
    std::unique_ptr<accounting::CLSALDOCUENTAS> balances_;
    bool pendingShown_ = false;
};

}  // namespace vyr::parties
