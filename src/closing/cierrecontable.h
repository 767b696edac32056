#pragma once

#include <optional>
#include <string>

#include "accounting/extra_writer.h"
#include "closing/account_balances.h"
#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::closing {

// The closing engine of one closing run: it adds up the journal of the
// accounting period per account, checking on the way that every entry
// balances, writes the closing entry (kind "Z") that brings every account to
// zero and the opening entry (kind "A") of the next day. Each entry is an
// extra movement posted to the journal at once, written all or nothing
// under the company write lock (ClosingRun). The closing window calls, in
// order: PONFECHAS, ACUMULADATOSDIARIO and, only when that answers zero,
// ASIENTOCIERRE and ASIENTOAPERTURAMISMA.
class CIERRECONTABLE {
public:
    explicit CIERRECONTABLE(platform::WindowHandle owner = {});

    // Asks the closing date ("Fecha de cierre :"), proposing the last day of
    // the accounting period of today, and takes the period of the date
    // typed. False when the user gave no date.
    bool PIDEFECHAS();
    // The first day of the period, the closing date; the opening date is the
    // next day.
    void PONFECHAS(runtime::Date inicio, runtime::Date cierre);

    // Adds up every journal row dated in the period, but those of earlier
    // closing entries (kind "Z"), per account, and leaves the balances in
    // the chart's scratch DEBE. Answers the sum of every amount read: zero
    // when the journal balances. An entry whose lines do not add up is
    // reported (naming the document of its last row) when the next entry's
    // heading row is read, and the walk stops there with the total so far.
    // A row whose account is not in the chart is reported ("Falta la cuenta
    // : %1") and answers nothing: the closing must not go on.
    std::optional<double> ACUMULADATOSDIARIO();

    // The closing entry at the closing date: one line per account with a
    // balance, the debits (credit balances) first, each in account order;
    // earlier closing entries of that date are deleted when the user
    // agrees. True when it was written and posted.
    bool ASIENTOCIERRE();
    // The opening entry at the opening date, visible number 1 of series
    // "0": the closing entry's mirror, debit lines first; earlier opening
    // entries of that date are deleted when the user agrees.
    bool ASIENTOAPERTURAMISMA();

    runtime::Date DINIPERIODO() const { return inicio_; }
    runtime::Date DCIERRE() const { return cierre_; }
    runtime::Date DAPERTURA() const { return apertura_; }
    const AccountBalances& saldos() const { return balances_; }
    // What the run wrote, one line per entry ("Asiento de cierre nº 12 :
    // 8 apuntes"), for the closing window to tell.
    const std::string& informe() const { return informe_; }

private:
    // Writes the generated entry after deleting, when the user agrees,
    // the earlier ones of its kind and date named `nombre`.
    bool grabaGenerado(const accounting::ExtraGenerado& extra, const std::string& nombre);

    platform::WindowHandle owner_;
    runtime::Date inicio_, cierre_, apertura_;
    AccountBalances balances_;
    std::string informe_;
};

// Writes one generated entry of the closing (the regularisation, a closing
// template): after the question about the earlier entries of kind `tipo`
// dated `fecha` named `nombre` (when `nombre` is not empty), under a
// ClosingRun. `informe` receives the line telling what was written. False
// when refused or failed (told).
bool writeGeneratedEntry(const accounting::ExtraGenerado& extra, const std::string& nombre,
                         std::string& informe);

}  // namespace vyr::closing
