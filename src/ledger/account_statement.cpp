/*
 * Builds and prints a statement of the chosen accounts as seen from their counterparts.
 * ELIGECUENTAS fills the account list and PONFECHAS the range; LEERDATOS then works out the
 * initial balance, collects the counterparts' record numbers and stores a running balance on each
 * of those journal rows. IMPRIMIR hands the object to the report window, which asks for rows
 * through IMPNUEVOREGISTRO and for cells through IMPFUNCION. The steps have to run in that order,
 * as each uses what the one before left in the members or in the shared journal.
 */
#include "ledger/account_statement.h"

#include <tuple>

#include "accounting/account_code.h"
#include "accounting/journal_codes.h"
#include "accounting/journal_row.h"
#include "accounting/running_balance.h"
#include "common/bulk_write_guard.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "ledger/account_keys.h"
#include "ledger/print_columns.h"
#include "printing/jformreport.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::ledger {

using runtime::Symbol;
using runtime::Value;

CUENTACORRIENTE::CUENTACORRIENTE(platform::WindowHandle owner)
    : owner_(owner),
      journal_(data::companyTable<data::FDIARIO>(data::kDiario)),
      texts_(data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt,
                                                  data::orders::diario_txt::kNumero)) {}

// Pads the code before the look-up because chosen_ holds padded codes, while callers pass codes as
// the journal stores them.
bool CUENTACORRIENTE::chosen(const std::string& account) const {
    return chosen_.count(paddedAccount(account)) != 0;
}

bool CUENTACORRIENTE::ELIGECUENTAS(const accounting::AccountFilter& conditions) {
    ACUENTAS_ = chosenAccounts(data::companyTable<data::FCUENTAS>(data::kCuentas), conditions);
    // The same codes as a set, for the membership test made on the journal rows in LEERDATOS; it
    // has to be rebuilt whenever ACUENTAS_ changes.
    chosen_ = {ACUENTAS_.begin(), ACUENTAS_.end()};
    if (ACUENTAS_.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No existe ninguna cuenta con estas condiciones"));
        return false;
    }
    return true;
}

double CUENTACORRIENTE::SALDOCUENTA(const std::string& account) {
    // The account's rows in date order: everything before the first day,
    // then that day's opening-entry rows up to its first other entry.
    const std::string padded = paddedAccount(account);
    // The journal is shared, so a filter left on it by another user would drop rows from the sum.
    journal_.CLEARFILTER();
    journal_.SETORDER(data::orders::diario::kCuenta);
    double sum = 0;
    // An account without rows leaves the seek on another account's row or at the end, and the loop
    // then ends at once with a sum of 0.
    for (journal_.SEEK(Value(storedAccount(account)), true);
         !journal_.EOF_() && paddedAccount(journal_.CUENTA()) == padded &&
         journal_.FECHA() <= DDESDE;
         journal_.SKIP(1)) {
        // With a first day of 1 January, rows of 100 on 31 December, 500 of kind "A" on 1 January
        // and then 20 of another kind that day give 600: the 20 ends the walk and belongs to the
        // range. LEERDATOS passes over "A" rows, so the 500 is not counted twice.
        if (journal_.FECHA() == DDESDE && journal_.TPASIENTO() != "A") break;
        sum += journal_.IMPORTE();
    }
    return sum;
}

// Starts again from zero so that a second reading does not add to the first. It leaves the journal
// in account order.
void CUENTACORRIENTE::SALDOINICIAL() {
    saldoInicial_ = 0;
    for (const std::string& account : ACUENTAS_) saldoInicial_ += SALDOCUENTA(account);
}

bool CUENTACORRIENTE::LEERDATOS() {
    // Taken before anything is read and held to the end of the method, because the loop below
    // writes into the journal.
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    SALDOINICIAL();
    accounting::RunningBalance balance(saldoInicial_);
    journal_.CLEARFILTER();
    // Must follow SALDOINICIAL, which has just put the journal in account order; the grouping into
    // entries below relies on date order.
    journal_.SETORDER(data::orders::diario::kFecha);
    // This leading 1 stands for the initial-balance row and is not a record number;
    // IMPNUEVOREGISTRO starts on it without moving the journal.
    ACONTRAPARTIDAS_ = {1};
    const auto inRange = [this] { return !journal_.EOF_() && journal_.FECHA() <= DHASTA; };
    // An entry is the run of rows of one date, entry number and document
    // in the journal's date order; its head row need not come first.
    const auto entryOf = [this] {
        return std::tuple(journal_.FECHA(), journal_.ASIENTO(), journal_.TIPO(), journal_.NUMERO());
    };
    journal_.SEEK(Value(DDESDE.dtos()), true);
    while (inRange()) {
        const auto entry = entryOf();
        const std::string kind = journal_.TPASIENTO();
        // The kind is taken from the first row of the run and decides for the whole entry.
        const bool closing = kind == "A" || kind == "R" || kind == "Z";
        bool touches = false;
        std::vector<std::uint32_t> counterparts;
        for (; inRange() && entryOf() == entry; journal_.SKIP(1)) {
            const std::string account(runtime::alltrim(journal_.CUENTA()));
            // Rows of a left-out entry are still stepped over here, so that the outer loop resumes
            // at the next entry.
            if (closing || account.empty()) continue;
            if (chosen(account))
                touches = true;
            else
                counterparts.push_back(journal_.RECNO());
        }
        // An entry that moves only chosen accounts has no other side to show, so it adds no line
        // and leaves the balance alone.
        if (!touches || counterparts.empty()) continue;
        // The position is kept because writing the balances moves the journal back to the
        // counterparts; at the end of the file there is no row to return to.
        const bool atEnd = journal_.EOF_();
        const std::uint32_t stop = journal_.RECNO();
        ACONTRAPARTIDAS_.push_back(0);
        for (const std::uint32_t record : counterparts) {
            journal_.GOTO(record);
            ACONTRAPARTIDAS_.push_back(record);
            // The sign is turned because the row belongs to the other side. From a balance of 100,
            // a counterpart of -30 stores 130 and one of 50 after it stores 80.
            journal_.SALDO(balance.add(-journal_.IMPORTE()));
        }
        if (atEnd) break;
        journal_.GOTO(stop);
    }
    journal_.COMMIT();
    return true;
}

std::string CUENTACORRIENTE::workTitle() const {
    std::string title = core::TRADUCE_("CUENTA CORRIENTE DE") + " ";
    if (ACUENTAS_.size() == 1)
        title += std::string(runtime::rtrim(accounting::NOMBRECUENTA(ACUENTAS_.front()))) + " ";
    return title + " " +
           core::_2(core::TRADUCE_("%1 A %2"), ui::dateText(DDESDE), ui::dateText(DHASTA));
}

void CUENTACORRIENTE::IMPRIMIR() {
    printing::JFORMREPORT(owner_, &journal_, *this, settings::companySettings().IDNOMBRE,
                          workTitle(), 232, FR_(), true, true, 2);
}

std::vector<printing::CLCOLREPORT> CUENTACORRIENTE::FR_() {
    const int digits = core::NDIGITOSCUENTA;
    const PrintColumn table[] = {
        {"NUMERO", "NUMERO CORRELATIVO", "Número", "N", 8, 14.0, 1},
        {"ASIENTO", "ASIENTO", "Asiento", "N", 8, 14.0, 1},
        {"FECHA", "FECHA", "Fecha", "F", 10, 15.5, 3},
        {"CONCEPTO", "CONCEPTO", "Concepto", "C", 64, 70.0, 2},
        {"CUENTA", "CONTRAPARTIDA", "Contrapartida", "C", std::max(7, digits),
         printing::digitColumnWidth(digits, 22), 3},
        {"TCUENTA", "DESCRIPCION CUENTA", "Título cuenta", "C", 64, 70.0, 2},
        {"DEBE", "DEBE", "Debe", "N", 14, 24.5, 1},
        {"HABER", "HABER", "Haber", "N", 14, 24.5, 1},
        {"SALDO", "SALDO", "Saldo", "N", 14, 24.5, 1},
        {"TIPO", "TIPO", "T", "C", 4, 7.0, 3, false},
        {"DOCU", "DOCUMENTO", "Documento", "C", 15, 26.3, 2, false},
        {"NOTAS", "OBSERVACIONES", "Observaciones", "C", 64, 52.5, 2, false},
        {"NOTASORI", "OBSERVACIONES ORIGEN", "Observaciones origen", "C", 64, 52.5, 2, false},
    };
    std::vector<printing::CLCOLREPORT> out = printColumns(table);
    // Only DEBE and HABER are added up: SALDO is already cumulative, and a sum of entry numbers
    // would mean nothing.
    for (printing::CLCOLREPORT& r : out) {
        const std::string& key = r.SCLAVE.name();
        if (key == "NUMERO" || key == "ASIENTO") {
            r.SISUMABLE = 2;
            r.NDECIMALES = 0;
        }
        if (key == "DEBE" || key == "HABER" || key == "SALDO") r.NDECIMALES = -1;
        if (key == "SALDO") r.SISUMABLE = 2;
        r.SISUMAR = key == "DEBE" || key == "HABER";
    }
    return out;
}

// Steps through ACONTRAPARTIDAS_ with NLINEA counting from 1. For {1, 0, 57, 60} the first call
// gives the initial-balance row, the second meets the 0, marks the first line of an entry and goes
// to record 57, the third goes to 60 and the fourth returns 0 to end the report.
Value CUENTACORRIENTE::IMPNUEVOREGISTRO(bool first) {
    if (first) {
        NLINEA = 1;
        NCONTADOR = 0;
        return Value(1);
    }
    ++NLINEA;
    if (NLINEA > ACONTRAPARTIDAS_.size()) return Value(0);
    SIPRIMERALINEA = ACONTRAPARTIDAS_[NLINEA - 1] == 0;
    // No second bounds test is needed, since LEERDATOS adds a 0 only when at least one record
    // follows it.
    if (SIPRIMERALINEA) ++NLINEA;
    journal_.GOTO(ACONTRAPARTIDAS_[NLINEA - 1]);
    return Value(1);
}

// Reads nothing from the journal, which has not been placed on any row for this line.
Value CUENTACORRIENTE::IMPSALDOINICIAL(Symbol key) const {
    const std::string& name = key.name();
    if (name == "NUMERO") return Value(0);
    if (name == "FECHA") return Value(DDESDE);
    if (name == "CONCEPTO") return Value(core::TRADUCE_("SALDO INICIAL"));
    if (name == "DEBE" || name == "HABER") return Value(0.0);
    if (name == "SALDO") return Value(saldoInicial_);
    if (name == "DCON") return Value(std::string("NE"));
    return Value(std::string());
}

Value CUENTACORRIENTE::IMPFUNCION(Symbol key) {
    if (NLINEA == 1) return IMPSALDOINICIAL(key);
    const std::string& name = key.name();
    if (name == "NUMERO") {
        if (!SIPRIMERALINEA) return Value(0);
        // Reading this key moves the counter on, so the numbering depends on its being asked for
        // once per row.
        return Value(static_cast<double>(++NCONTADOR));
    }
    if (name == "ASIENTO") return SIPRIMERALINEA ? Value(journal_.ASIENTO()) : Value(0);
    if (name == "FECHA") return SIPRIMERALINEA ? Value(journal_.FECHA()) : Value(runtime::Date{});
    if (name == "CONCEPTO")
        return Value(SIPRIMERALINEA ? accounting::TEXTOMAYOR(journal_, texts_) : std::string());
    if (name == "CUENTA") return Value(journal_.CUENTA());
    if (name == "TCUENTA") return accounting::LEECUENTA(journal_.CUENTA(), 3);
    if (name == "DEBE") {
        const double amount = journal_.IMPORTE();
        // The sides are swapped to match the chosen accounts: a counterpart amount of -30 prints
        // as 30 under DEBE.
        return Value(amount < 0 ? -amount : 0.0);
    }
    if (name == "HABER") {
        const double amount = journal_.IMPORTE();
        return Value(amount > 0 ? amount : 0.0);
    }
    if (name == "SALDO") return Value(journal_.SALDO());
    if (name == "DOCU") return Value(accounting::DOCUMAYOR(journal_, texts_));
    if (name == "TIPO") return Value(accounting::BTIPO(journal_));
    if (name == "NOTAS") return Value(accounting::NOTAS(journal_, texts_));
    if (name == "NOTASORI") return Value(accounting::NOTASORI(journal_));
    if (name == "DCON") return Value(std::string(SIPRIMERALINEA ? "LE000" : ""));
    return {};
}

}  // namespace vyr::ledger
