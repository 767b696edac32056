#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "closing/account_balances.h"
#include "closing/carry_over.h"
#include "closing/closing_run.h"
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
// ASIENTOCIERRE and ASIENTOAPERTURAMISMA for the same section; for another
// section GUARDAVENCIMIENTOS, GUARDALBITMP, ASIENTOCIERRE, GUARDACUENTAS,
// CREANUEVAEMPRESA (a new section) or GUARDAINVENTARIO (an existing one),
// ABREOTRAEMPRESA, CAMBIOPGCOTRA (an existing section on another chart
// plan), ASIENTOAPERTURAOTRA, LEELBITMP, LEEINVENTARIO (existing) or
// CAMBIOPGCNUEVA (new). The carried balances, due dates and stock live in
// the engine across the switch of company; the investment goods in a
// temporary table.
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
    // the chart's scratch DEBE, rewritten as one save under the company
    // write lock (nothing, when the lock is refused). Answers the sum of
    // every amount read: zero
    // when the journal balances. An entry (the rows of one date and entry
    // number) whose lines do not add up is reported, naming the document of
    // its last row, when the next entry starts, and the walk stops there
    // with the total so far; the last entry is left to the caller's test of
    // the total.
    // A row whose account is not in the chart is reported ("Falta la cuenta
    // : %1") and answers nothing: the closing must not go on.
    std::optional<double> ACUMULADATOSDIARIO();

    // Asks about the earlier closing entries of the closing date and, with
    // `opening`, the earlier opening entries of the opening date, before
    // either entry is written: the answers stand for ASIENTOCIERRE and
    // ASIENTOAPERTURAMISMA. False when the user keeps earlier entries
    // (told): neither entry is to be written then.
    bool PREGUNTAANTERIORES(bool opening);
    // The closing entry at the closing date: one line per account with a
    // balance, the debits (credit balances) first, each in account order;
    // earlier closing entries of that date are deleted when the user
    // agrees, and kept ones leave it unwritten. True when it was written
    // and posted.
    bool ASIENTOCIERRE();
    // The opening entry at the opening date, visible number 1 of series
    // "0": the closing entry's mirror, debit lines first; earlier opening
    // entries of that date are deleted when the user agrees.
    bool ASIENTOAPERTURAMISMA();

    // Carry-over to another section (the source's side).
    // The pending due dates, their pending amounts recomputed first.
    void GUARDAVENCIMIENTOS();
    // The investment goods into the carry-over table `fichero` (a new
    // temporary table of the same fields): posted periods become entered
    // amounts and the link to a received invoice becomes its supplier and a
    // note naming the invoice. False when a good could not be copied (told):
    // the closing must not go on without it.
    [[nodiscard]] bool GUARDALBITMP(const std::string& fichero);
    // The balances the closing entry cancelled.
    void GUARDACUENTAS();
    // The stock of every item with stock, when invoicing and stock are used.
    void GUARDAINVENTARIO();
    // The new section `number` named `name`, a copy of this one without its
    // movements, asking first whether it converts to euros when this one
    // keeps pesetas. False when it was not made (told).
    bool CREANUEVAEMPRESA(int number, const std::string& name);
    // Makes the target section the open company. An existing target keeping
    // euros converts what a source in pesetas carries. False when it could
    // not be opened (told).
    bool ABREOTRAEMPRESA(int number, const std::string& name, bool nueva, bool origenEnEuros);

    // Carry-over (the target's side).
    // The carried balances, due dates and investment-goods accounts
    // converted from the source's chart plan to the target's, when the
    // target's plan has a conversion from it. True when converted.
    bool CAMBIOPGCOTRA(const std::string& planOrigen, const std::string& planDestino,
                       const std::string& fichero);
    // The opening entry from the carried balances, each pending due date a
    // line of its own (on its document's text), converted to euros when
    // asked, the banks' opening balances set; the target's opening movement
    // of the opening date is rewritten when there is one, else a new one is
    // written (visible number 1, blank series). The accounts of its lines
    // that the target's chart lacks are added to it first with their titles
    // in the source's chart (told in the report); one whose title is not
    // known refuses the opening, naming it, before anything is written.
    // True when written.
    bool ASIENTOAPERTURAOTRA();
    // The carried investment goods replace the target's (a new target's
    // whole; as many as were carried of an existing one's first records).
    // The records replaced are locked first: a read-only table or a record
    // another user holds leaves the target's goods as they were, told, and
    // the answer false.
    [[nodiscard]] bool LEELBITMP(const std::string& fichero, bool nueva);
    // The carried stock as the target's opening inventory at the opening
    // date, when invoicing and stock are used and something was carried.
    // False, the inventory left as it was, like LEELBITMP.
    [[nodiscard]] bool LEEINVENTARIO();
    // A new section on a chart plan no longer in force in the opening year
    // is offered the current plan and converted to the one chosen. True when
    // converted.
    bool CAMBIOPGCNUEVA();

    bool SICONVERTIR() const { return siconvertir_; }
    const std::vector<CarriedDueDate>& AVENCIMIENTOS() const { return vencimientos_; }
    const std::vector<CarriedBalance>& ASALDOS() const { return saldos_; }
    const std::vector<CarriedStock>& AEXISTENCIAS() const { return existencias_; }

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

    // The answers PREGUNTAANTERIORES got, for kinds "Z" and "A".
    std::optional<EarlierEntries> earlierClosing_, earlierOpening_;

    platform::WindowHandle owner_;
    runtime::Date inicio_, cierre_, apertura_;
    AccountBalances balances_;
    bool siconvertir_ = false;
    std::vector<CarriedDueDate> vencimientos_;
    // The titles the source's chart gives the accounts of the carried due
    // dates, by normalised account: the target's chart may lack them.
    std::map<std::string, std::string> titulosVencimientos_;
    std::vector<CarriedBalance> saldos_;
    std::vector<CarriedStock> existencias_;
    std::string informe_;
};

// Writes one generated entry of the closing (the regularisation, a closing
// template): after the question about the earlier entries of kind `tipo`
// dated `fecha` named `nombre` (when `nombre` is not empty), under a
// ClosingRun. Earlier entries the user keeps stop it: nothing is written.
// `informe` receives the line telling what was written. False when
// refused, kept or failed (told).
bool writeGeneratedEntry(const accounting::ExtraGenerado& extra, EarlierEntries earlier,
                         std::string& informe);
bool writeGeneratedEntry(const accounting::ExtraGenerado& extra, const std::string& nombre,
                         std::string& informe);

}  // namespace vyr::closing
