#include "treasury/remittances.h"

#include <cmath>
#include <functional>

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/bank_movements.h"
#include "treasury/banks.h"

namespace vyr::treasury {

namespace {

data::FMOVBANCOS& movements() { return data::companyTable<data::FMOVBANCOS>(data::kMovBancos); }

struct DueDateRow {
    std::string TIPO;
    double TPNUMERO = 0;
    double IMPORTE = 0;
    double PENDIENTE = 0;
};

// Copies the fields out so that the shared table can go back to its earlier position before the
// caller uses them. Numbers of 0 or less are not searched and give no row.
std::optional<DueDateRow> dueDateRow(double number) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION mark(&dueDates);
    dueDates.SETORDER(data::orders::vencimientos::kNumero);
    std::optional<DueDateRow> row;
    if (number > 0 && dueDates.SEEK(runtime::Value(number)))
        row = DueDateRow{std::string(runtime::alltrim(dueDates.TIPO())), dueDates.TPNUMERO(),
                         dueDates.IMPORTE(), dueDates.PENDIENTE()};
    mark.RECUPERA();
    return row;
}

double cents(double amount) { return runtime::roundHalfAway(amount, 2); }

}  // namespace

std::optional<std::string> checkNewRemittance(const NewRemittance& data) {
    if (data.date.empty()) return core::TRADUCE_("Falta la fecha");
    // An empty text is still a refusal, only without a message to show; a caller must test the
    // optional itself and not the text.
    if (!common::CONTROLFECHACONTABLE(data.date)) return std::string();
    if (runtime::alltrim(data.account).empty())
        return core::TRADUCE_("Falta la cuenta asignada a la remesa");
    return std::nullopt;
}

Remittance::Remittance(std::uint32_t record)
    : record_(record), lines_(kRemittanceEntity), dueDates_("B", 0) {
    if (record == 0) return;
    data::FMOVBANCOS& t = movements();
    t.GOTO(record);
    number_ = t.NUMERO();
    date = storedDate_ = t.FECHA();
    text = std::string(runtime::rtrim(t.TEXTO()));
    notes = t.NOTAS();
    lines_ = LISTAPAGOS(kRemittanceEntity, number_);
    storedLines_ = lines_.lines();
    dueDates_ = accounting::CLVTOS("B", number_);
    dueDates_.LEE();
    dueDates_.PONCUENTADEVENGODEFECTO(CUENTA());
}

void Remittance::start(const NewRemittance& data) {
    text = data.text;
    date = data.date;
    PONCUENTA(data.account);
    if (!data.dueDate.empty()) dueDates_.CREANUEVO(0, data.dueDate, data.bank, 0);
}

std::string Remittance::CUENTA() const {
    if (lines_.NUMPAGOS() == 0) return {};
    return core::XCUENTA(lines_.line(1).DIRSUBCTA);
}

double Remittance::IMPORTE() const {
    double total = 0;
    for (int n = 2; n <= lines_.NUMPAGOS(); ++n) total += lines_.line(n).IMPORTE;
    return cents(total);
}

void Remittance::PONCUENTA(const std::string& account) {
    const std::string code = core::XCUENTA(account);
    // An empty code changes nothing, so an account already set cannot be cleared this way.
    if (code.empty()) return;
    if (lines_.NUMPAGOS() == 0)
        lines_.NUEVO(0, 0, code);
    else
        lines_.line(1).DIRSUBCTA = code;
    dueDates_.PONCUENTADEVENGODEFECTO(code);
    balanceAccountLine();
}

void Remittance::balanceAccountLine() {
    if (lines_.NUMPAGOS() > 0) lines_.line(1).IMPORTE = -IMPORTE();
}

bool Remittance::SIVTOIGUALPAGOS() const {
    // Only the first due date is compared with the whole total. With 60 and 40 against 100 the
    // answer is false, so edits leave such a split as the user made it.
    return dueDates_.NUMVENCIMIENTOS() > 0 &&
           common::ESCERO3(dueDates_.UNVTO(1).IMPORTE - IMPORTE());
}

void Remittance::VTOSCUADRA() { dueDates_.PONIMPORTE(1, IMPORTE()); }

bool Remittance::dueDatesDiffer() const { return !common::ESCERO3(dueDates_.SUMA() - IMPORTE()); }

// Reads the lines as last stored, not as edited, and adds them up in case several collect the same
// due date.
double Remittance::storedAmount(double dueDate) const {
    double amount = 0;
    for (const PaymentLine& l : storedLines_)
        if (l.VTO == dueDate) amount += l.IMPORTE;
    return amount;
}

std::optional<double> Remittance::collectable(double number) const {
    const std::optional<DueDateRow> row = dueDateRow(number);
    if (!row) return std::nullopt;
    // What the stored lines took is added back to what is pending: with 40 pending and 60 stored
    // here, up to 100 can be collected. A due date taken out in the editor can thus be put back
    // before saving.
    return cents(row->PENDIENTE + storedAmount(number));
}

std::vector<std::string> Remittance::addDueDates(const std::vector<double>& numbers) {
    using core::TRADUCE_;
    std::vector<std::string> refused;
    // Asked before any line is added, since the new lines change the total and the answer with it.
    // A due date of 0 in a remittance without collections counts as equal, so it grows with the
    // first ones.
    const bool balanced = SIVTOIGUALPAGOS();
    for (double number : numbers) {
        const std::optional<DueDateRow> row = dueDateRow(number);
        if (!row) continue;
        // A remittance cannot collect its own due dates. One not yet saved has number 0, which the
        // last test keeps from matching.
        if (row->TIPO == "B" && row->TPNUMERO == number_ && number_ > 0) {
            refused.push_back(TRADUCE_("No se puede elegir un vencimiento de esta misma remesa."));
            continue;
        }
        bool present = false;
        // Lines added earlier in this loop are included, so a number given twice is refused the
        // second time.
        for (int n = 2; n <= lines_.NUMPAGOS(); ++n) present |= lines_.line(n).VTO == number;
        if (present) {
            refused.push_back(TRADUCE_("Ese vencimiento ya está en la remesa."));
            continue;
        }
        const double amount = *collectable(number);
        if (common::ESCERO3(amount)) {
            refused.push_back(TRADUCE_("Ese vencimiento no tiene nada pendiente."));
            continue;
        }
        lines_.NUEVO(amount, number, "");
    }
    if (balanced) VTOSCUADRA();
    balanceAccountLine();
    return refused;
}

bool Remittance::addDirect(const std::string& account, double amount) {
    if (common::ESCERO3(amount) || lines_.NUMPAGOS() == 0) return false;
    lines_.NUEVO(cents(amount), 0, core::XCUENTA(account));
    balanceAccountLine();
    return true;
}

void Remittance::deleteLine(int n) {
    if (n < 2 || n > lines_.NUMPAGOS()) return;
    const bool balanced = SIVTOIGUALPAGOS();
    lines_.BORRA(n);
    if (balanced) VTOSCUADRA();
    balanceAccountLine();
}

bool Remittance::changeAmount(int n, double amount) {
    if (n < 2 || n > lines_.NUMPAGOS() || common::ESCERO3(amount)) return false;
    PaymentLine& line = lines_.line(n);
    if (line.VTO > 0) {
        const double limit = collectable(line.VTO).value_or(0);
        // The product is negative when the signs differ, so a limit of -50 accepts -30 but refuses
        // 30. The 0.001 absorbs rounding in the doubles. When the due date no longer exists the
        // limit is 0 and the amount is refused.
        if (amount * limit < 0 || std::abs(amount) > std::abs(limit) + 0.001) {
            core::MUESTRAERROR(core::TRADUCE_("El importe no puede superar lo pendiente del "
                                              "vencimiento") +
                               " (" + common::PNUMERO(limit) + ")");
            return false;
        }
    }
    const bool balanced = SIVTOIGUALPAGOS();
    line.IMPORTE = cents(amount);
    if (balanced) VTOSCUADRA();
    balanceAccountLine();
    return true;
}

std::optional<Remittance::Error> Remittance::check() const {
    if (date.empty()) return Error{Error::Date, core::TRADUCE_("Falta la fecha")};
    if (!common::CONTROLFECHACONTABLE(date)) return Error{Error::Date, std::string()};
    if (runtime::alltrim(text).empty())
        return Error{Error::Text, core::TRADUCE_("Falta la descripción del movimiento")};
    return std::nullopt;
}

std::vector<accounting::EntryLine> Remittance::entry() const {
    std::vector<accounting::EntryLine> rows;
    for (int n = 1; n <= lines_.NUMPAGOS(); ++n)
        rows.push_back({core::XCUENTA(lines_.lineAccount(n)), -lines_.line(n).IMPORTE});
    return rows;
}

std::uint32_t Remittance::save(
    const std::function<bool(double number)>& writePages,
    std::function<void(double number, const std::string& key)> writeEntry) {
    data::SaveMark mark(core::TRADUCE_("una remesa"));
    balanceAccountLine();
    MovementSave s;
    s.entity = treasuryEntity(kRemittanceEntity);
    s.number = number_;
    s.date = date;
    s.oldDate = storedDate_;
    s.text = text;
    s.notes = notes;
    s.balances = false;
    s.lines = lines_.lines();
    s.writeEntry = std::move(writeEntry);
    s.dueDatesRead = lines_.dueDates();
    // Due dates of the stored lines are added so that those removed in the editor are passed on
    // too. With 7 and 9 stored and 9 and 12 now, the list gets 9 twice.
    for (const PaymentLine& l : storedLines_)
        if (l.VTO > 0) s.dueDatesRead.push_back(l.VTO);
    data::FMOVBANCOS& t = movements();
    data::MARCAPOSICION position(&t);
    const auto refused = [&position] {
        position.RECUPERA();
        return 0u;
    };
    const double number = GRABAMOVBANCO(std::move(s));
    if (number == 0) return refused();
    t.SETORDER(data::orders::mov_bancos::kNumero);
    // The record is found again by number, because GRABAMOVBANCO returns a number and not a
    // record.
    if (!t.SEEK(runtime::Value(number))) return refused();
    const std::uint32_t record = t.RECNO();
    if (!core::recordFreeOrTell(t)) return refused();
    // The movement's save totals every line; a remittance's total is what
    // its lines collect, and it takes part in no balance.
    t.TOTAL(IMPORTE());
    t.SALDONUE(0);
    if (!core::commitOrTell(t)) return refused();
    // The due dates are written from a copy: a save taken back leaves the
    // editor's own set as it was, to be written again.
    accounting::CLVTOS dueDates = dueDates_;
    // These writes need the movement's number, which a new remittance has only now. An empty
    // writePages is skipped.
    if (!dueDates.GRABA(number) || (writePages && !writePages(number))) return refused();
    t.SETORDER(data::orders::mov_bancos::kFecha);
    t.GOTO(record);
    // The object's own state changes only after this commit, so a refused save leaves the number,
    // lines and stored amounts as they were and can be tried again.
    mark.commit();
    number_ = number;
    record_ = record;
    dueDates_ = std::move(dueDates);
    // The lines are read back so that storedLines_ matches the tables for the next collectable.
    lines_ = LISTAPAGOS(kRemittanceEntity, number_);
    storedLines_ = lines_.lines();
    storedDate_ = date;
    return record_;
}

}  // namespace vyr::treasury
