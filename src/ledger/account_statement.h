#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "accounting/account_filter.h"
#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class FDIARIO;
class FDIARIOTXT;
}  // namespace vyr::data

namespace vyr::ledger {

// CUENTACORRIENTE: the statement of one account, or of a group of accounts
// taken as one, over a date range, seen from the other side of each entry:
// for every entry of the range that moves a chosen account and another one,
// its lines on the other accounts (the counterparts), each with the chosen
// accounts' running balance after it, under an initial-balance row. Opening,
// regularisation and closing entries inside the range are left out. It
// prints through the report window (report 232) over the journal.
//
// The running balances are written into the journal's scratch field SALDO
// of the counterpart rows (under the company write lock), and the report
// reads them back from there; they stay stored. The registry's journal must
// outlive the job; single user-interface thread.
class CUENTACORRIENTE : public printing::ReportProvider {
public:
    explicit CUENTACORRIENTE(platform::WindowHandle owner);

    // The chart's accounts (not its group headings) that pass the
    // conditions, in code order; the error box "No existe ninguna cuenta con
    // estas condiciones" and false when none does.
    bool ELIGECUENTAS(const accounting::AccountFilter& conditions);
    void PONFECHAS(runtime::Date from, runtime::Date to) {
        DDESDE = from;
        DHASTA = to;
    }
    // The account's balance at the start of the statement: its rows dated
    // before the first day, and its opening-entry rows of that day that come
    // before the day's other entries.
    double SALDOCUENTA(const std::string& account);
    // NSALDOINICIAL: the sum of SALDOCUENTA over the chosen accounts.
    void SALDOINICIAL();
    // Chooses the rows and writes the running balances; false when the
    // company write lock was refused (nothing is written).
    bool LEERDATOS();
    // Opens the report window over the rows read.
    void IMPRIMIR();

    std::vector<printing::CLCOLREPORT> FR_();
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

    const std::vector<std::string>& ACUENTAS() const { return ACUENTAS_; }
    // 1 for the initial-balance row, then per entry shown 0 and the journal
    // records of its counterparts.
    const std::vector<std::uint32_t>& ACONTRAPARTIDAS() const { return ACONTRAPARTIDAS_; }
    double NSALDOINICIAL() const { return saldoInicial_; }
    std::string workTitle() const;

private:
    runtime::Value IMPSALDOINICIAL(runtime::Symbol key) const;
    bool chosen(const std::string& account) const;

    platform::WindowHandle owner_;
    data::FDIARIO& journal_;
    data::FDIARIOTXT& texts_;
    std::vector<std::string> ACUENTAS_;
    std::unordered_set<std::string> chosen_;
    std::vector<std::uint32_t> ACONTRAPARTIDAS_;
    runtime::Date DDESDE;
    runtime::Date DHASTA;
    double saldoInicial_ = 0;
    std::size_t NLINEA = 0;
    bool SIPRIMERALINEA = false;
    long long NCONTADOR = 0;
};

}  // namespace vyr::ledger
