#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::accounting {

// One due date of a document as the set holds it: its row of the due-date
// table "Vtos" (record 0 and NUMERO 0 until first written), what was paid of
// it (the sum of its payment lines when read) and the removal mark.
struct DueDate {
    // A payment line that pays the due date, as read: its record in table 11
    // "Pagos" and the bank movement it belongs to.
    struct Payment {
        std::uint32_t record = 0;
        double movement = 0;
    };

    std::uint32_t record = 0;
    double NUMERO = 0;
    runtime::Date FECHA;
    double IMPORTE = 0;
    double pagado = 0;
    std::string CUENTA;  // its own accrual account; empty: the document's
    double PENTIDAD = 0;
    double PTIPO = 0;
    // The payment lines read with the due date, and the account it was owed
    // on as stored (its CUENTA, else CUENTADEF).
    std::vector<Payment> pagos;
    std::string cuentaLeida;
    bool borrado = false;
    // Settlements asked for the save of the document (never stored): pay it
    // at once in PENTIDAD, or compensate it against an account.
    bool SIPAGODIRECTO = false;
    std::string CUENTACOMPENSACION;

    double PENDIENTE() const { return IMPORTE - pagado; }
};

// The due dates of one document (CLVTOS): rows of company table 21 whose
// TIPO is the document kind and TPNUMERO the document's number (for kind "X"
// the number of the extra-movement line that owns them), reached through the
// table's order 2 "TIPO+STR(TPNUMERO,8)". The set is read once (LEE), edited
// in memory and written back whole (GRABA) inside the caller's save, which
// holds the company write lock; the set takes no lock of its own.
class CLVTOS {
public:
    CLVTOS() = default;
    CLVTOS(std::string_view kind, double number);

    const std::string& kind() const { return TIPO_; }
    double number() const { return NUMERO_; }

    // Reads the document's due dates in the table's order 2, each with the
    // payment lines of table 11 that pay it (what was paid is the sum of
    // their amounts, so a stale PENDIENTE is mended by the next write;
    // splits and adjustments work it out again from the lines as they stand
    // then); a paid due date's entity is that of the last of its lines. A
    // set that has no default account yet takes the one its rows were last
    // written with (CUENTADEF).
    void LEE();
    // Writes the set under document number `number`: a due date marked
    // removed loses its row, and its payment lines are unlinked (VTO 0, the
    // money left pending application) and their movements posted again; a
    // stored one is rewritten in place (date, amount, accounts, pending
    // amount) keeping its document link, and its paying movements are posted
    // again when its account changed (its own, or the document's through
    // CAMBIACUENTADEVENGODEFECTO); a new one is appended with the next free
    // NUMERO of table 21, the set's kind and `number`. New rows are appended
    // plainly, in the set's order. CUENTA is written empty for a due date
    // owed on the document's account (CUENTADEF names it). A due date that
    // asks for a settlement is then settled (LIQUIDAVENCIMIENTO). False, the
    // user told, at the first row that could not be written (a read-only
    // table, a row to delete another user holds): the caller's save then
    // fails and is taken back.
    [[nodiscard]] bool GRABA(double number);
    // Marks every due date removed (GRABA then deletes their rows).
    void BORRATODOS();
    // Makes the set new: document number 0, every due date without record,
    // number and payments, keeping its date, amount and account.
    void VACIA();
    // Replaces the due dates with copies of all of `other`'s entries, rows,
    // numbers, payments and removal marks included (not only as many as it
    // has live ones: a removed entry ahead of live ones would cut them off),
    // so that a set edited as a copy and written back rewrites and deletes
    // the stored due dates in place; the set keeps its own kind and number.
    void CLONA(const CLVTOS& other);
    // Adds an unpaid due date on the default accrual account.
    void CREANUEVO(double amount, runtime::Date date);
    // The same with the payment entity and payment type of the account it is
    // paid through.
    void CREANUEVO(double amount, runtime::Date date, double entity, double type);
    // The same on accrual account `account` (empty: the default one), paid
    // at once on saving when `payNow`.
    void CREANUEVO(double amount, runtime::Date date, std::string_view account, bool payNow,
                   double entity, double type);
    // Adds an unpaid due date on the default accrual account with the
    // payment data (PENTIDAD, PTIPO) of ledger account `account`; none when
    // the chart lacks it.
    void CREANUEVOSEGUNCUENTA(double amount, runtime::Date date, std::string_view account);
    // Adds a due date on accrual account `account` (empty: the default one)
    // to be paid at once on saving, with no payment entity and no payment
    // type. The page that shows the set draws its list again afterwards,
    // with the first due date selected.
    void EDICIONAGREGAR(double amount, runtime::Date date, std::string_view account);

    // The due dates not marked removed, and the i-th of them (from 1).
    int NUMVENCIMIENTOS() const;
    const DueDate& UNVTO(int i) const;
    // Gives due date `row` (counted as UNVTO counts) the amount; nothing for
    // a row out of range.
    void PONIMPORTE(int row, double amount);
    // The sum of the amounts of the due dates not marked removed; by default
    // only those owed on the document's account (what the document itself
    // collects or pays).
    double SUMA(bool ownAccountOnly = true) const;
    const std::vector<DueDate>& vencimientos() const { return AVTOS; }

    // What a list shows of the due dates for a document amount `amount`
    // (signed): empty without due dates; otherwise the first one's date,
    // " ..." after it when there are several, and "?? " in front when they do
    // not add up to the amount within 0.001.
    std::string LISTAFECHAS(double amount) const;

    // Editing in a dialog; `row` counts the due dates not marked removed from
    // 1; `documentDate` is the date the document's payment terms count from
    // (the editor fills a due date's date from it as the terms chosen say).
    // EDICIONMAS proposes a due date for the part of the signed amount not
    // yet covered (amount less the sum on the debit side, the negative of
    // amount plus sum on the credit side), without a date (the editor gives
    // the one the terms give from the document's date; none while the
    // document has none), opens the due-date editor and adds it when
    // accepted. EDICIONMODIFICAR edits due
    // date `row` (after the paid due-date warning when it is fully paid; a
    // yes there leaves it alone). EDICIONMENOS marks due date `row` removed.
    // Each answers whether the set changed; a row out of range changes
    // nothing.
    bool EDICIONMAS(platform::WindowHandle owner, bool debit, double amount,
                    runtime::Date documentDate);
    bool EDICIONMODIFICAR(platform::WindowHandle owner, int row, bool debit,
                          runtime::Date documentDate);
    bool EDICIONMENOS(int row);
    // Splits due date `row` (which must have a date and something pending)
    // into as many due dates as the user asks (2 or more), spaced by a rule
    // asked in the rule editor: the pending amount, worked out from its
    // payment lines as they stand now, is shared in parts rounded to the
    // company's decimals; the due date keeps its payments and the remainder,
    // the new ones follow it by the rule. Errors are shown; true when split.
    bool EDICIONDIVIDIR(int row);
    // Brings the due dates on the document's own account to `target`
    // (signed): the last unpaid due date takes the difference; when there
    // is none (every one paid, or none at all) a new due date of the
    // difference, with the payment data of the document's account, is added
    // on a date the user gives in "Vencimiento de : <difference>" (today
    // proposed; no date, no change). True when something changed.
    bool EDICIONAJUSTAR(double target);

    // The account new due dates accrue to and that every written row keeps
    // as CUENTADEF.
    void PONCUENTADEVENGODEFECTO(std::string_view account);
    const std::string& cuentaDevengo() const { return CUENTADEVENGO; }
    // The document's account changed to `account`: the due dates owed on the
    // former one follow it, and the next write posts again the movements
    // that paid every stored due date.
    void CAMBIACUENTADEVENGODEFECTO(std::string_view account);

    // Whether every live due date may be written as it stands: one that asks
    // for a settlement, has a date and something pending must fall within
    // the company's posting period (the first that does not is told to the
    // user, and the answer is false).
    bool CONTROLFECHACONTABLE() const;

private:
    // Due date `row` among those not marked removed (from 1), null when none.
    DueDate* visible(int row);

    std::string TIPO_;
    double NUMERO_ = 0;
    std::string CUENTADEVENGO;
    bool SICAMBIOCUENTA = false;
    std::vector<DueDate> AVTOS;
};

// The records of "Vtos" holding the due dates of document `number` of
// `kind`, in the set's order; the table's order and place are left as
// they were.
std::vector<std::uint32_t> dueDateRecords(std::string_view kind, double number);

// VTOS_BORRA: deletes the due dates of document `number` of `kind` through
// its set (their payment lines unlinked and their movements posted again).
// The caller holds the company write lock. False, the user told, as
// CLVTOS::GRABA.
[[nodiscard]] bool VTOS_BORRA(std::string_view kind, double number);
// Whether the due dates of document `number` of `kind` may be deleted:
// what was paid on them stays in its bank movements as payments pending
// application, posted to the company's pending-application account, which
// must then be set (the user is told which setting and where when it is
// not). True when nothing is paid or the account is set.
bool paidDueDatesMayGo(std::string_view kind, double number);
// VTOS_COMPRUEBACONTAPAGOS: the document's account became `account`: its
// due dates owed on the former one follow it, every row keeps it as
// CUENTADEF, and the movements that paid them are posted again. The caller
// holds the company write lock. False, the user told, as CLVTOS::GRABA.
[[nodiscard]] bool VTOS_COMPRUEBACONTAPAGOS(std::string_view kind, double number,
                                            std::string_view account);

// The kind's key in table 21's order 2: the kind and the number right-aligned
// in 8 characters.
std::string dueDateKey(std::string_view kind, double number);

}  // namespace vyr::accounting
