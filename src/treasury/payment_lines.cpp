/*
 * Keeps a movement's payment lines in memory between LEE and GRABA, and derives the total, journal
 * rows, display texts and party from them. Three lists work together: lines_ holds what is edited,
 * records_ the table records to reuse, and dueDates_ the due dates whose pending amount must be
 * recalculated. Edits leave records_ alone, so GRABA can pair lines with records by position and
 * see which records are left over. A transfer mark set on the list overrides the line's own kind
 * in the display texts and rules out a party.
 */
#include "treasury/payment_lines.h"

#include <algorithm>

#include "accounting/account_code.h"
#include "accounting/setting_accounts.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/party_lookups.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"

namespace vyr::treasury {

namespace {

data::FPAGOS& paymentTable() {
    return data::companyTable<data::FPAGOS>(data::kPagos, data::orders::pagos::kNumero);
}

std::string pendingAccount() {
    return accounting::settingAccount(accounting::AccountSetting::PendienteAplicacion);
}

std::string dateText(runtime::Date date) {
    return date.empty() ? std::string() : date.text(runtime::Expression::settings().century);
}

std::string trimmed(std::string_view text) { return std::string(runtime::alltrim(text)); }

}  // namespace

// The first unapplied line with an amount settles the answer, because all such lines share one
// setting. A list without one answers true and never asks for the setting.
bool pendingApplicationAccountSet(const std::vector<PaymentLine>& lines) {
    for (const PaymentLine& l : lines) {
        if (l.VTO > 0 || !trimmed(l.DIRSUBCTA).empty() || common::ESCERO3(l.IMPORTE)) continue;
        return accounting::requireSettingAccount(accounting::AccountSetting::PendienteAplicacion)
            .has_value();
    }
    return true;
}

LISTAPAGOS::LISTAPAGOS(double entity, double movement) : entity_(entity) {
    if (movement != 0) LEE(movement);
}

std::vector<std::uint32_t> paymentLineRecords(double movement) {
    auto& table = data::companyTable<data::FPAGOS>(data::kPagos);
    data::MARCAPOSICION position(&table);
    table.SETORDER(data::orders::pagos::kNumero);
    std::vector<std::uint32_t> records;
    // Under the number order a movement's lines lie together, so the walk can stop at the first
    // different number. A movement without lines gives an empty list.
    for (table.SEEK(runtime::Value(movement)); !table.EOF_() && table.NUMERO() == movement;
         table.SKIP(1))
        records.push_back(table.RECNO());
    position.RECUPERA();
    return records;
}

void LISTAPAGOS::LEE(double movement) {
    data::FPAGOS& table = paymentTable();
    lines_.clear();
    records_.clear();
    dueDates_.clear();
    transferEntity_ = 0;
    for (table.SEEK(runtime::Value(movement)); !table.EOF_() && table.NUMERO() == movement;
         table.SKIP(1)) {
        PaymentLine line{
            table.RECNO(),   table.BANCO(),  table.NUMERO(),
            table.IMPORTE(), table.VTO(),    std::string(runtime::rtrim(table.DIRSUBCTA())),
            table.NUMEROT(), table.BANCOT(), std::string(runtime::rtrim(table.DECLTERC()))};
        records_.push_back(line.record);
        // Lines without a due date add a 0 here; GRABA passes over values below 1.
        dueDates_.push_back(line.VTO);
        // If several lines name another entity, the last one read sets the mark.
        if (line.BANCOT > 0) transferEntity_ = line.BANCOT;
        lines_.push_back(std::move(line));
    }
}

// The order matters: lines are written, surplus records deleted and the table committed before any
// due date is recalculated, since that calculation reads the table.
bool LISTAPAGOS::GRABA(double entity, double movement) {
    data::FPAGOS& table = paymentTable();
    // Lines rewritten field by field write nothing on a read-only table.
    if (!core::writableOrTell(table)) return false;
    std::vector<std::uint32_t> written;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        PaymentLine& line = lines_[i];
        // With three records read and two lines left, the lines go into the first two records and
        // the third is deleted below. With two records and three lines, the third line is
        // appended.
        if (i < records_.size()) {
            table.GOTO(records_[i]);
            if (!core::recordFreeOrTell(table)) return false;
        } else if (!core::appendOrTell(table)) {
            return false;
        }
        line.record = table.RECNO();
        line.BANCO = entity;
        line.NUMERO = movement;
        table.BANCO(line.BANCO);
        table.NUMERO(line.NUMERO);
        table.IMPORTE(line.IMPORTE);
        table.VTO(line.VTO);
        table.DIRSUBCTA(line.DIRSUBCTA);
        table.NUMEROT(line.NUMEROT);
        table.BANCOT(line.BANCOT);
        table.DECLTERC(line.DECLTERC);
        written.push_back(line.record);
        // Adds the due date the line settles now to those noted on reading. A line moved from due
        // date 5 to 8 therefore has both recalculated.
        if (line.VTO >= 1) touchDueDates({line.VTO});
    }
    for (std::size_t i = lines_.size(); i < records_.size(); ++i) {
        table.GOTO(records_[i]);
        if (!core::deleteOrTell(table)) return false;
    }
    if (!core::commitOrTell(table)) return false;
    // Replaced only once the commit has succeeded; a save that fails earlier leaves the list with
    // the records it had. dueDates_ is not emptied, so a later save recalculates the same ones
    // again.
    records_ = std::move(written);
    for (double dueDate : dueDates_)
        if (dueDate >= 1 && !VTOS_RECALCULAPENDIENTE(dueDate)) return false;
    return true;
}

// The new line exists only in memory: its record, entity and movement number stay 0 until GRABA
// fills them in.
int LISTAPAGOS::NUEVO(double amount, double dueDate, const std::string& account) {
    PaymentLine line;
    line.IMPORTE = amount;
    line.VTO = dueDate;
    line.DIRSUBCTA = account;
    lines_.push_back(std::move(line));
    return NUMPAGOS();
}

int LISTAPAGOS::NUEVODIRSUBCTA(double amount, const std::string& account) {
    return NUEVO(amount, 0, account);
}

// An index below 1 removes the first line. The records and due dates are left as they are, so the
// next GRABA moves the later lines up one record, deletes the last record and recalculates the due
// date the removed line settled.
void LISTAPAGOS::BORRA(int n) {
    if (lines_.empty()) return;
    n = std::clamp(n, 1, NUMPAGOS());
    lines_.erase(lines_.begin() + (n - 1));
    transferEntity_ = 0;
}

void LISTAPAGOS::replaceLines(std::vector<PaymentLine> lines) {
    lines_ = std::move(lines);
    // The mark is worked out again from the new lines, so one set through BANCOT survives only if
    // a line names an entity.
    transferEntity_ = 0;
    for (const PaymentLine& line : lines_)
        if (line.BANCOT > 0) transferEntity_ = line.BANCOT;
}

double LISTAPAGOS::TOTAL() const {
    double total = 0;
    for (const PaymentLine& line : lines_) total += line.IMPORTE;
    return total;
}

// Only the link in the line is set; the list's transfer mark is changed separately, through
// BANCOT.
void LISTAPAGOS::PONTRASVASE(double entity, double number) {
    if (lines_.empty()) return;
    lines_.front().BANCOT = entity;
    lines_.front().NUMEROT = number;
}

void LISTAPAGOS::touchDueDates(const std::vector<double>& numbers) {
    // Values below 1 stand for no due date and are dropped, and a number already listed is not
    // added twice.
    for (double n : numbers)
        if (n >= 1 && std::find(dueDates_.begin(), dueDates_.end(), n) == dueDates_.end())
            dueDates_.push_back(n);
}

// A due date takes precedence over the line's own account, which is only passed along to
// VTOS_DESCRIPCION.
std::string LISTAPAGOS::lineAccount(int n) const {
    const PaymentLine& l = line(n);
    if (l.VTO > 0) return core::XCUENTA(VTOS_DESCRIPCION(l.VTO, l.DIRSUBCTA).account);
    if (trimmed(l.DIRSUBCTA).empty()) return pendingAccount();
    return core::XCUENTA(l.DIRSUBCTA);
}

// The rows add up to zero. Lines of 100 and -30 give 70 for the entity, then -100 and 30 for the
// line accounts. When the total is zero the entity row is left out and the line rows balance each
// other.
std::vector<accounting::EntryLine> LISTAPAGOS::ASIENTO(const std::string& entityAccount) const {
    std::vector<accounting::EntryLine> rows;
    const double total = TOTAL();
    if (!common::ESCERO3(total)) rows.push_back({core::XCUENTA(entityAccount), total});
    for (int n = 1; n <= NUMPAGOS(); ++n) rows.push_back({lineAccount(n), -line(n).IMPORTE});
    return rows;
}

PaymentLineTexts LISTAPAGOS::IMPVARIABLES(int n) const {
    const PaymentLine& l = line(n);
    PaymentLineTexts t;
    t.IMPIMPORTE = common::PNUMERO(l.IMPORTE);
    // Fills one column only. An amount of -50 shows 50 as a payment; zero also goes to the payment
    // column.
    if (l.IMPORTE > 0.001)
        t.IMPCOBRO = t.IMPIMPORTE;
    else
        t.IMPPAGO = common::PNUMERO(-l.IMPORTE);
    // The cases are tested in this order: transfer, pending, direct account, due date. The
    // transfer mark hides whatever the line itself holds.
    if (transferEntity_ > 0) {
        auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
        const int other = static_cast<int>(transferEntity_);
        t.IMPTIPO = core::TRADUCE_("Tr. banco");
        const runtime::Value bank = common::LEEBANCO(other, banks);
        // The number shown is the seventh element, so a bank that was not found or a shorter array
        // leaves it empty.
        if (bank.isArray() && bank.asArray()->size() >= 7)
            t.IMPNUMERO = trimmed((*bank.asArray())[6].asString());
        // An empty collection column means the money leaves, hence "A" before the other bank's
        // name; otherwise it is "DESDE".
        t.IMPTEXTO = core::TRADUCE_("TRANSFERENCIA") + " " +
                     (t.IMPCOBRO.empty() ? core::TRADUCE_("A") : core::TRADUCE_("DESDE")) + " " +
                     common::NOMBREBANCO(other, banks);
    } else if (l.VTO <= 0 && trimmed(l.DIRSUBCTA).empty()) {
        t.IMPTIPO = core::TRADUCE_("Pte. Aplic");
        t.IMPNUMERO = pendingAccount();
        t.IMPTEXTO = core::TRADUCE_("PENDIENTE DE APLICACION");
    } else if (l.VTO <= 0) {
        t.IMPTIPO = core::TRADUCE_("Directo");
        t.IMPNUMERO = l.DIRSUBCTA;
        t.IMPTEXTO = accounting::LEECUENTA(trimmed(l.DIRSUBCTA), 3).asString();
    } else {
        const accounting::DueDateDescription d = VTOS_DESCRIPCION(l.VTO, l.DIRSUBCTA);
        t.IMPTIPO = d.shortText;
        t.IMPNUMERO = d.numberText;
        t.IMPTEXTO = d.longText;
        // IMPFECHA is the date given with the document's description, while IMPFECHAVTO is read
        // from the due date's own record and stays empty if that is missing.
        t.IMPFECHA = dateText(d.date);
        auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(
            data::kVencimientos, data::orders::vencimientos::kNumero);
        if (dueDates.SEEK(runtime::Value(l.VTO))) t.IMPFECHAVTO = dateText(dueDates.FECHA());
    }
    t.IMPTIPO = trimmed(t.IMPTIPO);
    t.IMPNUMERO = trimmed(t.IMPNUMERO);
    t.IMPTEXTO = trimmed(t.IMPTEXTO);
    return t;
}

// The six columns must keep the order of headings(). With `skipFirst`, a list of one line gives no
// rows.
std::vector<PaymentLineRow> LISTAPAGOS::rows(bool skipFirst) const {
    std::vector<PaymentLineRow> result;
    for (int n = skipFirst ? 2 : 1; n <= NUMPAGOS(); ++n) {
        const PaymentLineTexts t = IMPVARIABLES(n);
        result.push_back({t.IMPTIPO, t.IMPCOBRO, t.IMPPAGO, t.IMPNUMERO, t.IMPTEXTO, t.IMPFECHA});
    }
    return result;
}

std::vector<std::string> LISTAPAGOS::headings() {
    return {core::TRADUCE_("Tipo"),      core::TRADUCE_("Cobro"),          core::TRADUCE_("Pago"),
            core::TRADUCE_("N\xFAmero"), core::TRADUCE_("Descripci\xF3n"), core::TRADUCE_("Fecha")};
}

runtime::Array LISTAPAGOS::party(bool customer) const {
    if (transferEntity_ > 0) return {};
    const char* kind = customer ? "E" : "R";
    for (const PaymentLine& l : lines_) {
        if (l.VTO > 0) {
            auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(
                data::kVencimientos, data::orders::vencimientos::kNumero);
            if (!dueDates.SEEK(runtime::Value(l.VTO)) || trimmed(dueDates.TIPO()) != kind) continue;
            const runtime::Value document(dueDates.TPNUMERO());
            if (customer) {
                auto& invoices = data::companyTable<data::FEMITIDAS>(
                    data::kEmitidas, data::orders::emitidas::kNumero);
                // A due date of the party's kind settles it, even when its
                // invoice is gone: the party is then the missing one.
                return data::LEECLIENTE(invoices.SEEK(document) ? invoices.CLIENTE() : 0);
            } else {
                auto& invoices = data::companyTable<data::FRECIBIDAS>(
                    data::kRecibidas, data::orders::recibidas::kNumero);
                return data::LEEPROVEEDOR(invoices.SEEK(document) ? invoices.PROVEEDOR() : 0);
            }
        } else if (!trimmed(l.DIRSUBCTA).empty()) {
            // An account that belongs to no customer or supplier does not end the search; the next
            // line is tried.
            runtime::Array found = customer ? parties::CLIENTESEGUNCUENTA(l.DIRSUBCTA)
                                            : parties::PROVEEDORSEGUNCUENTA(l.DIRSUBCTA);
            if (!found.empty()) return found;
        }
    }
    return {};
}

runtime::Array LISTAPAGOS::DAMECLIENTE() const { return party(true); }
runtime::Array LISTAPAGOS::DAMEPROVEEDOR() const { return party(false); }

}  // namespace vyr::treasury
