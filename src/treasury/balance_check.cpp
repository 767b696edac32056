/*
 * Compares a bank account's movements with its ledger account day by day and reports where they
 * part. CONTROLSALDO is the entry: it refuses a filtered listing, lets compareWithLedger gather
 * both sides and the differing days, and writes an HTML page if there are any. The comparison
 * reduces the bank side to one closing balance per day, sorts those days and then walks the
 * journal once alongside them. Each difference is carried forward, so a day is listed only when it
 * brings a new one.
 */
#include "treasury/balance_check.h"

#include <algorithm>
#include <cmath>

#include "accounting/journal_row.h"
#include "accounting/posting_services.h"
#include "common/amount_texts.h"
#include "common/dochtm.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

namespace {

// Amounts compared to the cent.
bool differs(double a) { return runtime::roundHalfAway(a, 2) != 0; }

// The journal's rows of one account in date order, read by seeking the
// account's key prefix in the order "CUENTA+DTOS(FECHA)+STR(ASIENTO,10)".
// The journal is left in that order without a filter.
class AccountRows {
public:
    // Seeks with the account in its XCUENTA12 form, and atEnd() puts each row's account through
    // the same function, so both sides compare alike. The filter is cleared first because it could
    // hide rows, and the order is set before SEEK because the key belongs to it. An account
    // without rows is at its end at once.
    explicit AccountRows(const std::string& account)
        : journal_(data::companyTable<data::FDIARIO>(data::kDiario)),
          texts_(data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt)),
          key_(core::XCUENTA12(account)) {
        journal_.CLEARFILTER();
        journal_.SETORDER(data::orders::diario::kCuenta);
        journal_.SEEK(runtime::Value(key_));
    }

    bool atEnd() { return journal_.EOF_() || core::XCUENTA12(journal_.CUENTA()) != key_; }
    void next() { journal_.SKIP(1); }
    data::FDIARIO& row() { return journal_; }
    std::string text() {
        return std::string(runtime::rtrim(accounting::TEXTOMAYOR(journal_, texts_)));
    }

private:
    // References to the company's tables, not copies: moving the journal elsewhere during a walk
    // would make it lose its place.
    data::FDIARIO& journal_;
    data::FDIARIOTXT& texts_;
    std::string key_;
};

}  // namespace

BalanceCheck compareWithLedger(data::FMOVBANCOS& listed, const TreasuryEntity& entity) {
    using core::TRADUCE_;
    BalanceCheck check;
    std::vector<std::pair<runtime::Date, double>> days;
    {
        // Remembers the listing's current record, which the loop below moves to the end, until
        // RECUPERA goes back to it.
        data::MARCAPOSICION position(&listed);
        check.bank.push_back({"-", TRADUCE_("Inicial"), entity.initialBalance});
        for (listed.GOTOP(); !listed.EOF_(); listed.SKIP(1)) {
            const runtime::Date date = listed.FECHA();
            check.bank.push_back({ui::dateText(date),
                                  std::string(runtime::rtrim(accounting::TEXTOREAL(listed))),
                                  listed.TOTAL()});
            // SALDONUE leaves out the opening balance: with 1000 at the start and a SALDONUE of
            // 50, the bank stands at 1050.
            const double balance = listed.SALDONUE() + entity.initialBalance;
            auto same = std::find_if(days.begin(), days.end(),
                                     [date](const auto& d) { return d.first == date; });
            // The last row listed for a date decides its balance: rows of one day at 10, 30 and 20
            // leave 20. The search covers all days so far because equal dates need not be
            // adjacent.
            if (same != days.end())
                same->second = balance;
            else
                days.emplace_back(date, balance);
        }
        position.RECUPERA();
    }
    // The journal is read forwards only, so a day out of order would find its rows already
    // consumed by a later one.
    std::stable_sort(days.begin(), days.end(), [](const auto& a, const auto& b) {
        return a.first.julian() < b.first.julian();
    });

    AccountRows rows(entity.account);
    double ledger = 0;
    // The opening entry counts only if it is the account's first row. It is not stepped over here;
    // the loop below skips it by its kind, so its amount is not added twice.
    if (!rows.atEnd() && runtime::rtrim(rows.row().TPASIENTO()) == "A")
        ledger = rows.row().IMPORTE();
    check.ledger.push_back({"-", TRADUCE_("Inicial"), ledger});
    double accumulated = 0;
    core::MENSESPERATOTAL(static_cast<std::int64_t>(days.size()));
    std::int64_t index = 0;
    for (const auto& [day, bank] : days) {
        core::MENSESPERAPOSICION(++index);
        // Resumes where the previous day stopped, so `ledger` is a running balance. The first day
        // also takes in all earlier rows, and rows after the last bank day are not read.
        for (; !rows.atEnd() && rows.row().FECHA().julian() <= day.julian(); rows.next()) {
            const std::string kind(runtime::rtrim(rows.row().TPASIENTO()));
            // `continue` still runs rows.next(), so skipped kinds do not stall the loop.
            if (kind == "A" || kind == "Z") continue;
            check.ledger.push_back({ui::dateText(day), rows.text(), rows.row().IMPORTE()});
            ledger += rows.row().IMPORTE();
        }
        // Adding the differences found so far keeps an old one from being reported again. With
        // bank 110 and ledger 100 the difference is 10; if the next day shows 160 and 150, the
        // corrected ledger is 150 + 10 = 160 and the day is not listed.
        const double corrected = ledger + accumulated;
        const double difference = runtime::roundHalfAway(bank - corrected, 2);
        if (!differs(difference)) continue;
        accumulated = runtime::roundHalfAway(accumulated + difference, 2);
        check.differences.push_back({day, bank, ledger, corrected, difference, accumulated});
    }
    return check;
}

namespace {

// Writes two tables: the differing days, then both lists of entries side by side, paired by
// position and not by date. In the second, each half mirrors the other so that the two running
// sums meet in the middle.
void writeReport(const BalanceCheck& check, const std::string& file, const std::string& caption) {
    using core::TRADUCE_;
    common::DOCHTM report(file, TRADUCE_("Errores en") + " " + caption);
    const std::string table = "border=\"2\" cellpadding=\"4\" cellspacing=\"0\"";
    const std::string centre = "style=\"text-align: center;\"";
    const std::string right = "style=\"text-align: right;\"";
    const auto amount = [](double a) { return common::PNUMERO0(a); };
    report.CRLF(2);
    report.DIRECTO("<center>");
    report.TABLA(true, table);
    report.FILA(true);
    for (const char* h :
         {"Fecha", "Banco", "Mayor", "Mayor corregido", "Diferencia", "Dif. acumulada"})
        report.CELDACABECERA(TRADUCE_(h));
    report.FILA(false);
    for (const BalanceCheckDay& d : check.differences) {
        report.FILA(true);
        report.CELDA(ui::dateText(d.day), centre);
        for (double a : {d.bank, d.ledger, d.corrected, d.difference, d.accumulated})
            report.CELDA(amount(a), right);
        report.FILA(false);
    }
    report.TABLA(false);
    report.CRLF(3);
    report.TABLA(true, table);
    report.FILA(true);
    for (const char* h : {"-", "Fecha", "-", "Banco", "Mayor", "-", "Fecha", "-"})
        report.CELDACABECERA(TRADUCE_(h));
    report.FILA(false);
    double bankSum = 0, ledgerSum = 0;
    bool parted = false;
    const std::size_t rowsCount = std::max(check.bank.size(), check.ledger.size());
    for (std::size_t i = 0; i < rowsCount; ++i) {
        // Summed before rows are left out, so the first row printed already includes the hidden
        // ones. A side that has run out keeps its last sum.
        if (i < check.bank.size()) bankSum += check.bank[i].amount;
        if (i < check.ledger.size()) ledgerSum += check.ledger[i].amount;
        // Once set it stays set: bank 100, 50, 20 against ledger 100, 50, 30 hides two rows,
        // prints the third (170 against 180) and then every later row, even if the sums meet
        // again.
        parted = parted || differs(bankSum - ledgerSum);
        if (!parted) continue;
        report.FILA(true);
        if (i < check.bank.size()) {
            const BalanceCheckItem& b = check.bank[i];
            report.CELDA(b.text, right);
            report.CELDA(b.date, centre);
            report.CELDA(amount(b.amount), right);
            report.CELDA(amount(bankSum), right);
        } else {
            for (int k = 0; k < 4; ++k) report.CELDA("-");
        }
        if (i < check.ledger.size()) {
            const BalanceCheckItem& l = check.ledger[i];
            report.CELDA(amount(ledgerSum), right);
            report.CELDA(amount(l.amount), right);
            report.CELDA(l.date, centre);
            report.CELDA(l.text);
        } else {
            for (int k = 0; k < 4; ++k) report.CELDA("-");
        }
        report.FILA(false);
    }
    report.TABLA(false);
    report.MUESTRA();
}

}  // namespace

bool CONTROLSALDO(data::FMOVBANCOS& listed, const TreasuryEntity& entity,
                  const std::string& caption) {
    using core::TRADUCE_;
    // The comparison sees only the rows the listing shows, so filtered movements would turn up as
    // differences. The check comes before the wait message is opened, leaving nothing to close on
    // this return.
    if (!listed.FILTER().empty()) {
        core::MUESTRAERROR(TRADUCE_("No puede estar activo un filtro para realizar este control"));
        return false;
    }
    core::MENSESPERA(TRADUCE_("Controlando saldos...."));
    const BalanceCheck check = compareWithLedger(listed, entity);
    core::FINMENSESPERA();
    // A listing without movements yields no days and so ends here too. False, by contrast, stands
    // both for a refused check and for differences found.
    if (check.differences.empty()) {
        core::MENSAJE(TRADUCE_("Coinciden el mayor y el saldo del banco"));
        return true;
    }
    core::MENSAJE(
        TRADUCE_("No coinciden el mayor y el saldo del banco, se muestran los errores "
                 "en el navegador."));
    writeReport(check, core::CARPETABIN + "errores.htm", caption);
    return false;
}

}  // namespace vyr::treasury
