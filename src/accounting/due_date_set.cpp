/*
 * Holds the due dates of one document in memory, lets them be edited there and brings the stored
 * rows into line on saving. LEE fills the set from the due-date table and the payment lines; the
 * editing methods then change, append or flag entries without writing to either table. GRABA does
 * the writing: it deletes flagged rows, appends entries whose record is 0 and rewrites the others,
 * posting bank movements again where an account changed. An empty CUENTA means the entry is owed
 * on the document's account, CUENTADEVENGO, which therefore has to be set before saving. Rows are
 * addressed by their 1-based position among the entries not flagged as deleted.
 */
#include "accounting/due_date_set.h"

#include <algorithm>
#include <stdexcept>

#include "accounting/account_code.h"
#include "accounting/due_date_services.h"
#include "accounting/setting_accounts.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "common/record_numbering.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/document_editors.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::accounting {

namespace {

// A new unwritten due date of `amount` on `date` that keeps the account,
// payment entity and type, direct payment and compensation of `model`.
DueDate onTermsOf(const DueDate& model, runtime::Date date, double amount) {
    // The record, number and payments are not copied, so GRABA takes the result for a new row and
    // appends it.
    DueDate d;
    d.FECHA = date;
    d.IMPORTE = amount;
    d.CUENTA = model.CUENTA;
    d.PENTIDAD = model.PENTIDAD;
    d.PTIPO = model.PTIPO;
    d.SIPAGODIRECTO = model.SIPAGODIRECTO;
    d.CUENTACOMPENSACION = model.CUENTACOMPENSACION;
    return d;
}

// A new unwritten due date of `amount` on `date` with the payment entity,
// direct payment and type stored on ledger `account` (none when it is not
// in the chart).
DueDate onAccountDefaults(double amount, runtime::Date date, std::string_view account) {
    DueDate d;
    d.FECHA = date;
    d.IMPORTE = amount;
    const runtime::Array chart = LEECUENTA(account);
    // {record, CUENTA, TEXTO, DEBE, HABER, PENTIDAD, PDIRECTO, PTIPO, MARCA}
    if (chart.size() > 7 && chart[0].asNumber() > 0) {
        d.PENTIDAD = chart[5].asNumber();
        d.SIPAGODIRECTO = chart[6].asLogical();
        d.PTIPO = chart[7].asNumber();
    }
    return d;
}

data::FVENCIMIENTOS& dueDates() {
    return data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
}
// The kVto order is what lets LEE and pendingNow seek by due-date number and walk that due date's
// lines as one run.
data::FPAGOS& paymentLines() {
    return data::companyTable<data::FPAGOS>(data::kPagos, data::orders::pagos::kVto);
}

// Posts again each bank movement that paid `d`, once each.
void repostPayments(const DueDate& d) {
    // Several lines can belong to one movement: lines of movements 12, 12 and 15 post 12 and 15
    // once each.
    std::vector<double> done;
    for (const DueDate::Payment& p : d.pagos) {
        if (std::find(done.begin(), done.end(), p.movement) != done.end()) continue;
        done.push_back(p.movement);
        UNMOVBANCO(p.movement);
    }
}

// Deletes stored due date `d`: its payment lines stop naming it (what they
// paid stays in their movements, pending application), their movements are
// posted again and its row goes.
bool deleteStored(data::FVENCIMIENTOS& table, const DueDate& d) {
    data::FPAGOS& lines = paymentLines();
    for (const DueDate::Payment& p : d.pagos) {
        lines.GOTO(p.record);
        // The line is reached by the record number noted in LEE, so it is released only if it
        // still names this due date; one reassigned since then is left alone.
        if (lines.VTO() == d.NUMERO) lines.VTO(0);
    }
    // Comes after the lines are released, so the new posting finds them without a due date. It may
    // also move the table, hence the GOTO before the delete.
    repostPayments(d);
    table.GOTO(d.record);
    return core::deleteOrTell(table);
}

std::string_view trimmed(std::string_view account) { return runtime::alltrim(account); }

// Blanks at either end are ignored, so a padded table field matches the same code without padding.
bool ownAccount(const DueDate& d, std::string_view defaultAccount) {
    const std::string_view own = trimmed(d.CUENTA);
    return own.empty() || own == trimmed(defaultAccount);
}

}  // namespace

// Flagging and saving, rather than deleting rows directly, makes the payment lines get released
// and their movements posted again. A document without due dates returns true.
bool VTOS_BORRA(std::string_view kind, double number) {
    CLVTOS set(kind, number);
    set.LEE();
    set.BORRATODOS();
    return set.GRABA(number);
}

bool paidDueDatesMayGo(std::string_view kind, double number) {
    CLVTOS set(kind, number);
    set.LEE();
    // One due date with payments is enough to require the setting account for pending application,
    // where the released payments end up; with none paid the account is not asked for.
    for (const DueDate& d : set.vencimientos())
        if (!d.pagos.empty() || common::NOCERO3(d.pagado))
            return requireSettingAccount(AccountSetting::PendienteAplicacion).has_value();
    return true;
}

// Moves the due dates owed on the document's account to the new one and saves. Payments of every
// due date in the set are posted again, even of those with an account of their own, because the
// change of account sets SICAMBIOCUENTA.
bool VTOS_COMPRUEBACONTAPAGOS(std::string_view kind, double number, std::string_view account) {
    CLVTOS set(kind, number);
    set.LEE();
    set.CAMBIACUENTADEVENGODEFECTO(account);
    return set.GRABA(number);
}

// One character of kind, then the number right-aligned in eight: "E" and 125 give "E", five blanks
// and "125". The seeks in the kTipo order depend on this exact layout.
std::string dueDateKey(std::string_view kind, double number) {
    return runtime::padr(kind, 1) + runtime::str(number, 8, 0);
}

CLVTOS::CLVTOS(std::string_view kind, double number) : TIPO_(kind), NUMERO_(number) {}

// Collects record numbers only and puts the table's position back, so it can be called in the
// middle of other work on the same table. LEE, in contrast, leaves the table where its walk ended.
std::vector<std::uint32_t> dueDateRecords(std::string_view kind, double number) {
    data::FVENCIMIENTOS& table = dueDates();
    data::MARCAPOSICION position(&table);
    table.SETORDER(data::orders::vencimientos::kTipo);
    std::vector<std::uint32_t> records;
    for (table.SEEK(runtime::Value(dueDateKey(kind, number)));
         !table.EOF_() && table.TIPO() == runtime::padr(kind, 1) && table.TPNUMERO() == number;
         table.SKIP(1))
        records.push_back(table.RECNO());
    position.RECUPERA();
    return records;
}

// Replaces the entries in memory, unsaved edits included. The document's account is not reset: one
// already set is kept.
void CLVTOS::LEE() {
    AVTOS.clear();
    data::FVENCIMIENTOS& table = dueDates();
    data::FPAGOS& lines = paymentLines();
    table.SETORDER(data::orders::vencimientos::kTipo);
    const std::string key = dueDateKey(TIPO_, NUMERO_);
    for (table.SEEK(runtime::Value(key));
         !table.EOF_() && table.TIPO() == runtime::padr(TIPO_, 1) && table.TPNUMERO() == NUMERO_;
         table.SKIP(1)) {
        DueDate d;
        d.record = table.RECNO();
        d.NUMERO = table.NUMERO();
        d.FECHA = table.FECHA();
        d.IMPORTE = table.IMPORTE();
        d.CUENTA = table.CUENTA();
        // A row written without an account of its own is owed on CUENTADEF;
        // one that names CUENTADEF itself is owed there too.
        if (trimmed(d.CUENTA) == trimmed(table.CUENTADEF())) d.CUENTA.clear();
        // The account the due date is effectively owed on as read; GRABA compares it with the one
        // being saved to decide whether its payments need posting again.
        d.cuentaLeida = d.CUENTA.empty() ? table.CUENTADEF() : d.CUENTA;
        d.PENTIDAD = table.PENTIDAD();
        d.PTIPO = table.PTIPO();
        // The first row with a CUENTADEF supplies the document's account when the set has none
        // yet.
        if (CUENTADEVENGO.empty()) CUENTADEVENGO = runtime::rtrim(table.CUENTADEF());
        // What was paid is what its payment lines add up to, whatever the
        // row's PENDIENTE says; the write brings that back in line. A paid
        // due date is shown, and written back, with the entity that paid it
        // last: -1 after a compensation, -3 once remitted.
        for (lines.SEEK(runtime::Value(d.NUMERO)); !lines.EOF_() && lines.VTO() == d.NUMERO;
             lines.SKIP(1)) {
            // Both numbers are kept: the record to release the line on deletion, the movement to
            // post it again.
            d.pagos.push_back({lines.RECNO(), lines.NUMERO()});
            d.pagado += lines.IMPORTE();
            d.PENTIDAD = lines.BANCO();
        }
        // Removes the binary remainders that adding decimal amounts leaves, so later comparisons
        // with zero hold.
        d.pagado = runtime::roundHalfAway(d.pagado, 2);
        AVTOS.push_back(std::move(d));
    }
}

// A refused delete, append or record lock returns false at once, with the rows handled before it
// already written. The list in memory is replaced only when every entry went through.
bool CLVTOS::GRABA(double number) {
    data::FVENCIMIENTOS& table = dueDates();
    std::vector<DueDate> kept;
    int next = 0;
    for (DueDate& d : AVTOS) {
        if (d.borrado) {
            // An entry that was added and flagged before any save has no row, so it is simply
            // dropped.
            if (d.record != 0 && !deleteStored(table, d)) return false;
            continue;
        }
        if (d.record == 0) {
            // The highest number is looked up once per save; the set's later
            // rows follow it.
            if (next == 0) next = common::NUEVONUMERO(table);
            if (!core::appendOrTell(table)) return false;
            d.record = table.RECNO();
            // If the lookup gives 58, three new entries in one save become 58, 59 and 60. The kind
            // and document number below are written to new rows only; stored rows keep theirs.
            d.NUMERO = next++;
            table.NUMERO(d.NUMERO);
            table.TIPO(TIPO_);
            table.TPNUMERO(number);
        } else {
            table.GOTO(d.record);
            if (!core::recordFreeOrTell(table)) return false;
        }
        // CUENTA stays empty for a due date owed on the document's account:
        // the per-document sums count only those.
        if (ownAccount(d, CUENTADEVENGO)) d.CUENTA.clear();
        const std::string account = d.CUENTA.empty() ? CUENTADEVENGO : d.CUENTA;
        table.FECHA(d.FECHA);
        table.IMPORTE(d.IMPORTE);
        table.PENDIENTE(runtime::roundHalfAway(d.PENDIENTE(), 2));
        table.CUENTA(d.CUENTA);
        table.CUENTADEF(CUENTADEVENGO);
        table.PENTIDAD(d.PENTIDAD);
        table.PTIPO(d.PTIPO);
        // The row already carries its new account at this point, so the posting can read it. A new
        // entry has no payments and nothing is posted for it. The GOTO returns to the row in case
        // the posting moved the table.
        if (SICAMBIOCUENTA || trimmed(account) != trimmed(d.cuentaLeida)) {
            repostPayments(d);
            table.GOTO(d.record);
        }
        d.cuentaLeida = account;
        // Settled only once the row is written and numbered. Both requests are then cleared,
        // before the entry is copied to the kept list, so saving the set again does not settle it
        // twice.
        if (d.SIPAGODIRECTO || !d.CUENTACOMPENSACION.empty()) {
            LIQUIDAVENCIMIENTO(d);
            d.SIPAGODIRECTO = false;
            d.CUENTACOMPENSACION.clear();
        }
        kept.push_back(d);
    }
    AVTOS = std::move(kept);
    NUMERO_ = number;
    SICAMBIOCUENTA = false;
    return true;
}

// Nothing leaves the table until GRABA runs.
void CLVTOS::BORRATODOS() {
    for (DueDate& d : AVTOS) d.borrado = true;
}

// Turns the set into unwritten copies for another document: flagged entries are dropped, and the
// rest keep date, terms and full amount but lose their row, number and payments.
void CLVTOS::VACIA() {
    NUMERO_ = 0;
    std::vector<DueDate> fresh;
    for (const DueDate& d : AVTOS) {
        if (d.borrado) continue;
        fresh.push_back(onTermsOf(d, d.FECHA, d.IMPORTE));
    }
    AVTOS = std::move(fresh);
}

// Copies the entries with their record numbers and payments, but not the document's kind, number
// or account. Saving straight afterwards would rewrite the other set's rows; calling VACIA first
// makes them new ones.
void CLVTOS::CLONA(const CLVTOS& other) { AVTOS = other.AVTOS; }

void CLVTOS::CREANUEVO(double amount, runtime::Date date) {
    DueDate d;
    d.FECHA = date;
    d.IMPORTE = amount;
    AVTOS.push_back(std::move(d));
}

void CLVTOS::CREANUEVO(double amount, runtime::Date date, double entity, double type) {
    CREANUEVO(amount, date);
    AVTOS.back().PENTIDAD = entity;
    AVTOS.back().PTIPO = type;
}

// An empty account leaves the entry owed on the document's account. With payNow set, the next
// GRABA passes the entry to settlement.
void CLVTOS::CREANUEVO(double amount, runtime::Date date, std::string_view account, bool payNow,
                       double entity, double type) {
    CREANUEVO(amount, date, entity, type);
    if (!account.empty()) AVTOS.back().CUENTA = account;
    AVTOS.back().SIPAGODIRECTO = payNow;
}

void CLVTOS::CREANUEVOSEGUNCUENTA(double amount, runtime::Date date, std::string_view account) {
    AVTOS.push_back(onAccountDefaults(amount, date, account));
}

// Adds an entry to be settled on the next save, with entity and type 0.
void CLVTOS::EDICIONAGREGAR(double amount, runtime::Date date, std::string_view account) {
    CREANUEVO(amount, date, account, true, 0, 0);
}

int CLVTOS::NUMVENCIMIENTOS() const {
    int n = 0;
    for (const DueDate& d : AVTOS) n += d.borrado ? 0 : 1;
    return n;
}

// Positions skip flagged entries: with the second of three flagged, 2 gives the third. A position
// of 0 or past the end throws, whereas visible returns null for it.
const DueDate& CLVTOS::UNVTO(int i) const {
    int n = 0;
    for (const DueDate& d : AVTOS) {
        if (!d.borrado && ++n == i) return d;
    }
    throw std::out_of_range("CLVTOS::UNVTO: no due date " + std::to_string(i));
}

// With ownAccountOnly, entries owed on an account other than the document's are left out.
double CLVTOS::SUMA(bool ownAccountOnly) const {
    double sum = 0;
    for (const DueDate& d : AVTOS)
        if (!d.borrado && (!ownAccountOnly || ownAccount(d, CUENTADEVENGO))) sum += d.IMPORTE;
    return sum;
}

std::string CLVTOS::LISTAFECHAS(double amount) const {
    if (NUMVENCIMIENTOS() == 0) return {};
    std::string text = ui::dateText(UNVTO(1).FECHA);
    if (NUMVENCIMIENTOS() > 1) text += " ...";
    if (common::ESDISTINTO3(SUMA(), amount)) text = "?? " + text;
    return text;
}

void CLVTOS::PONIMPORTE(int row, double amount) {
    if (DueDate* d = visible(row)) d->IMPORTE = amount;
}

// The pointer goes into AVTOS and is valid only until the list grows or is replaced.
DueDate* CLVTOS::visible(int row) {
    int n = 0;
    for (DueDate& d : AVTOS) {
        if (!d.borrado && ++n == row) return &d;
    }
    return nullptr;
}

bool CLVTOS::EDICIONMAS(platform::WindowHandle owner, bool debit, double amount,
                        runtime::Date documentDate) {
    // Proposes what the due dates do not cover yet, signed for its side. For a document of 1000, a
    // debit sum of 600 proposes 400, and a credit sum of -600 proposes -400. The date is left
    // empty so that the editor can propose the document's.
    DueDate d = onAccountDefaults(debit ? amount - SUMA() : -(amount + SUMA()), runtime::Date(),
                                  CUENTADEVENGO);
    if (!EDITAVENCIMIENTO(owner, d, debit, documentDate, CUENTADEVENGO, TIPO_)) return false;
    AVTOS.push_back(std::move(d));
    return true;
}

bool CLVTOS::EDICIONMODIFICAR(platform::WindowHandle owner, int row, bool debit,
                              runtime::Date documentDate) {
    DueDate* d = visible(row);
    if (!d) return false;
    // With the program setting on, a fully paid due date is not edited. The test on pagado tells
    // it from an entry of amount zero, which has nothing pending either.
    if (common::ESCERO3(d->PENDIENTE()) && common::NOCERO3(d->pagado) &&
        settings::programSettings().ADVIERTEVTOSPAGADOS())
        return false;
    // Edited on a copy, so a cancelled editor leaves the entry as it was.
    DueDate edited = *d;
    if (!EDITAVENCIMIENTO(owner, edited, debit, documentDate, CUENTADEVENGO, TIPO_)) return false;
    *d = std::move(edited);
    return true;
}

bool CLVTOS::EDICIONMENOS(int row) {
    DueDate* d = visible(row);
    if (!d) return false;
    d->borrado = true;
    return true;
}

namespace {

// What is still pending of stored due date `d` from its payment lines as
// they stand now; a new one has none.
double pendingNow(const DueDate& d) {
    // Number 0 marks an entry not saved yet. Seeking it would find the payment lines that name no
    // due date.
    if (d.NUMERO == 0) return d.IMPORTE;
    data::FPAGOS& lines = paymentLines();
    double paid = 0;
    for (lines.SEEK(runtime::Value(d.NUMERO)); !lines.EOF_() && lines.VTO() == d.NUMERO;
         lines.SKIP(1))
        paid += lines.IMPORTE();
    return runtime::roundHalfAway(d.IMPORTE - paid, 2);
}

}  // namespace

// Splits only what is still pending into equal parts. The chosen entry keeps its payments and the
// first part, and the others are appended as new entries on the same terms; nothing is stored
// until GRABA.
bool CLVTOS::EDICIONDIVIDIR(int row) {
    using core::TRADUCE_;
    DueDate* d = visible(row);
    if (!d) {
        core::MUESTRAERROR(TRADUCE_("Es necesario elegir el vencimiento a dividir"));
        return false;
    }
    if (d->FECHA.empty()) {
        core::MUESTRAERROR(TRADUCE_("Es necesario que el vencimiento a dividir tenga fecha"));
        return false;
    }
    // Read from the payment lines again rather than from the entry, whose paid amount dates from
    // LEE.
    const double pending = pendingNow(*d);
    if (common::ESCERO3(pending)) {
        core::MUESTRAERROR(
            TRADUCE_("Para dividir un vencimiento es necesario que no esté ya pagado"));
        return false;
    }
    const auto count = platform::ui().askNumber(TRADUCE_("Núm. total de vtos"),
                                                TRADUCE_("Núm. total de vtos"), 0, 0);
    // The count includes the entry being split, so anything below 2 leaves nothing to do.
    if (!count || *count < 2) return false;
    const std::string rule =
        settings::documentEditors().EDICIONVTOAUT({}, TRADUCE_("Separación entre vencimientos"));
    std::string bare = rule;
    std::erase(bare, ' ');
    // A rule with no day, month or year filled in counts as cancelling, since it would put every
    // part on the same date.
    if (bare.empty() || bare == "D=M=A=") return false;
    const int n = static_cast<int>(*count);
    const double part = runtime::roundHalfAway(pending / n, settings::companySettings().DECIMALES);
    // The original absorbs the rounding: 100 in three parts gives 33.33 twice and leaves 33.34
    // here. With 40 of the 100 already paid, the parts are 20 and this entry stays at 60, of which
    // 20 is pending.
    d->IMPORTE = runtime::roundHalfAway(d->IMPORTE - (n - 1) * part, 2);
    // Recomputed from the fresh pending amount, so what remains pending here is exactly this
    // entry's share of the split.
    d->pagado = d->IMPORTE - (pending - (n - 1) * part);
    // Copied because the push_back calls below can reallocate AVTOS and leave d dangling.
    const DueDate model = *d;
    runtime::Date date = model.FECHA;
    for (int k = 2; k <= n; ++k) {
        // Each date is counted from the previous part, so a rule of one month spaces the parts a
        // month apart.
        date = VTOAUTOMATICO2FECHA(rule, date);
        AVTOS.push_back(onTermsOf(model, date, part));
    }
    return true;
}

// Makes the due dates add up to the target, which is signed as SUMA is. The last entry without
// payments takes the whole difference: target 500 against a sum of 480 turns a last entry of 100
// into 120. False means nothing was changed, also when the sum already matched.
bool CLVTOS::EDICIONAJUSTAR(double target) {
    const double difference = runtime::roundHalfAway(target - SUMA(), 2);
    if (common::ESCERO3(difference)) return false;
    for (auto it = AVTOS.rbegin(); it != AVTOS.rend(); ++it) {
        // An entry whose pending amount differs from its own amount has been paid at least in
        // part, and is left alone.
        if (it->borrado || common::NOCERO3(it->IMPORTE - pendingNow(*it))) continue;
        it->IMPORTE = runtime::roundHalfAway(it->IMPORTE + difference, 2);
        return true;
    }
    const auto date = platform::ui().askDate(
        core::TRADUCE_("Fecha :"),
        core::TRADUCE_("Vencimiento de :") + " " + common::PNUMERO(difference),
        runtime::Date::today());
    if (!date || date->empty()) return false;
    // Reached when no entry is free of payments: the difference, which may be negative, becomes a
    // new due date with the payment terms stored on the document's account.
    CREANUEVOSEGUNCUENTA(difference, *date, CUENTADEVENGO);
    return true;
}

// Only sets the account; unlike CAMBIACUENTADEVENGODEFECTO it neither clears entries that name the
// old one nor forces their payments to be posted again.
void CLVTOS::PONCUENTADEVENGODEFECTO(std::string_view account) { CUENTADEVENGO = account; }

void CLVTOS::CAMBIACUENTADEVENGODEFECTO(std::string_view account) {
    // Due dates owed on the document's account follow it to the new one.
    for (DueDate& d : AVTOS)
        if (ownAccount(d, CUENTADEVENGO)) d.CUENTA.clear();
    // Replaced only after the loop, which needs the old account to recognise entries that name it
    // explicitly; otherwise they would stay on it. Entries on a different account keep theirs.
    CUENTADEVENGO = account;
    SICAMBIOCUENTA = true;
}

// Checks the dates of the entries that the next save would settle, skipping those without a date
// or with nothing pending, and stops at the first one refused. It has to run before GRABA, which
// clears the settlement requests it looks at.
bool CLVTOS::CONTROLFECHACONTABLE() const {
    for (const DueDate& d : AVTOS) {
        if (d.borrado || d.FECHA.empty() || common::ESCERO3(d.PENDIENTE())) continue;
        if (!d.SIPAGODIRECTO && d.CUENTACOMPENSACION.empty()) continue;
        if (!common::CONTROLFECHACONTABLE(d.FECHA)) return false;
    }
    return true;
}

}  // namespace vyr::accounting
