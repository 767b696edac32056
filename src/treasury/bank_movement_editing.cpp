#include "treasury/bank_movement_editing.h"

#include "accounting/bank_choice.h"
#include "accounting/company_tables.h"
#include "accounting/numbering.h"
#include "accounting/posting_services.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/bank_descriptions.h"
#include "treasury/bank_movements.h"
#include "treasury/direct_entries.h"
#include "treasury/payment_searches.h"

namespace vyr::treasury {

namespace {

data::FMOVBANCOS& movementTable() {
    return accounting::companyTable<data::FMOVBANCOS>(data::kMovBancos);
}

double entityBalance(double entity) {
    const std::optional<BankRecord> bank = readBank(entity);
    return bank ? bank->SALDOACT : 0;
}

// The VAT-account warning of the general settings for each VAT account the
// entry uses; false when the user stops there.
bool warnVatAccounts(const std::vector<accounting::EntryLine>& rows) {
    settings::RPARGEN& general = settings::programSettings();
    const auto& listed = accounting::postingServices().LISTACUENTASIVA;
    if (!general.ADVIVAENEXTRASBANCOS || !listed) return true;
    for (const std::string& account : listed()) {
        if (!general.ADVIVAENEXTRASBANCOS) break;
        bool used = false;
        for (const accounting::EntryLine& row : rows) used = used || row.cuenta == account;
        if (used && general.ADVIERTEIVAENEXTRASBANCOS(account)) return false;
    }
    return true;
}

}  // namespace

MovementEditing::MovementEditing(TreasuryEntity entity, std::uint32_t record)
    : entity_(std::move(entity)), lines_(entity_.number), numbered_(entity_.numbered()) {
    if (numbered_) {
        numbering_.INIT(nullptr, data::kMovBancos, &movementTable(), kMovimientosPorCnumero);
        numbering_.C100BANCO = entity_.key;
    }
    load(record);
}

void MovementEditing::load(std::uint32_t record) {
    auto& movements = movementTable();
    record_ = record;
    if (record == 0) {
        date = movements.EOF_() ? runtime::Date() : movements.FECHA();
        startNew();
        return;
    }
    movements.GOTO(record);
    if (numbered_) numbering_.ANTIGUO();
    number_ = movements.NUMERO();
    date = movements.FECHA();
    oldDate_ = date;
    text = TEXTOREAL(movements);
    notes = movements.NOTAS();
    total = movements.TOTAL();
    previousTotal_ = total;
    previousBalance_ = movements.SALDONUE() - total;
    ticked = !runtime::alltrim(movements.ESTADO()).empty();
    references.reset();
    lines_ = LISTAPAGOS(entity_.number, number_);
    transfer_ = {};
    if (lines_.NUMPAGOS() > 0 && lines_.line(1).BANCOT > 0)
        transfer_ = readTransfer(lines_.line(1).BANCOT, lines_.line(1).NUMEROT);
}

void MovementEditing::describeNew(int n) {
    if (runtime::alltrim(text).empty()) text = lines_.MIRADESCRIPCION(n);
}

double MovementEditing::newBalance() const {
    return previousBalance_ + total + entity_.initialBalance;
}

bool MovementEditing::startTransfer(const BankRecord& other, double amount) {
    if (lines_.NUMPAGOS() > 0) {
        core::MUESTRAERROR(core::TRADUCE_(
            "Para hacer el trasvase es necesario que no existan otros pagos a la vez"));
        return false;
    }
    if (common::ESCERO3(amount)) return false;
    const double cancel = transfer_.cancelTwin;
    transfer_ = {};
    transfer_.mode = 2;
    transfer_.other = other;
    transfer_.cancelTwin = cancel;
    lines_.NUEVODIRSUBCTA(amount, other.CUENTA);
    lines_.BANCOT(other.NUMERO);
    text = lines_.MIRADESCRIPCION(1);
    total = amount;
    transfer_.text = text;
    return true;
}

std::vector<std::pair<int, std::string>> MovementEditing::lineOptions() {
    using core::TRADUCE_;
    return {{1, TRADUCE_("Todos")},
            {2, TRADUCE_("De una fact. Recibida") + " <Alt R>"},
            {3, TRADUCE_("De una fact. Emitida") + " <Alt E>"},
            {4, TRADUCE_("De un mov. Extra") + "  <Alt X>"},
            {8, TRADUCE_("Pendiente aplicaci\xF3n") + "  <Alt P>"},
            {7, TRADUCE_("De una Subcuenta")},
            {9, TRADUCE_("Directo a subcuenta") + "  <Alt S>"},
            {12, TRADUCE_("Otro banco")}};
}

bool MovementEditing::addLine(int option, platform::WindowHandle owner) {
    using core::TRADUCE_;
    const double missing = total - lines_.TOTAL();
    switch (option) {
        case 2:
        case 3:
        case 4: {
            const char* kind = option == 2 ? "R" : option == 3 ? "E" : "X";
            const std::optional<double> document = platform::ui().askNumber(
                TRADUCE_("N\xFAmero :"), TRADUCE_("Relaci\xF3n de vencimientos"), 0, 0);
            if (!document) return false;
            const std::optional<DueDateFound> found = BUSQUEDAPAGO(kind, *document);
            if (!found) return false;
            describeNew(lines_.NUEVO(found->pending, found->number, ""));
            return true;
        }
        case 1:
        case 7: {
            std::vector<PendingDueDate> pending;
            if (option == 1) {
                pending = allPendingDueDates();
            } else {
                const std::optional<std::string> typed = platform::ui().askText(
                    TRADUCE_("Subcuenta :"), TRADUCE_("De una Subcuenta"), "");
                if (!typed || runtime::alltrim(*typed).empty()) return false;
                pending = pendingDueDatesOf(core::XCUENTA(std::string(runtime::alltrim(*typed))));
            }
            const std::optional<PendingDueDate> chosen = choosePendingDueDate(pending);
            if (!chosen) return false;
            describeNew(lines_.NUEVO(chosen->pending, chosen->number, ""));
            return true;
        }
        case 8:
        case 9: {
            std::string account;
            if (option == 9) {
                const std::optional<std::string> typed = platform::ui().askText(
                    TRADUCE_("Subcuenta :"), TRADUCE_("Directo a subcuenta"), "");
                if (!typed || runtime::alltrim(*typed).empty()) return false;
                account = core::XCUENTA(std::string(runtime::alltrim(*typed)));
            }
            const double amount = LEEPAGO(TRADUCE_("Importe del cobro/pago"), missing);
            if (common::ESCERO3(amount)) return false;
            describeNew(lines_.NUEVO(amount, 0, account));
            return true;
        }
        case 12: {
            if (entity_.number == kCompensationEntity) return false;
            if (lines_.NUMPAGOS() > 0) return startTransfer({}, 0);
            const double other = accounting::ELIGEBANCO(
                owner, {double(kCompensationEntity), double(entity_.number)});
            const std::optional<BankRecord> bank = other > 0 ? readBank(other) : std::nullopt;
            if (!bank) return false;
            return startTransfer(*bank, LEEPAGO(TRADUCE_("Importe del cobro/pago"), missing));
        }
        default:
            return false;
    }
}

bool MovementEditing::applyDirectEntry(int k) {
    if (transfer_.inProgress()) return false;
    const std::vector<DirectEntry> entries = LEEDIRECTOS();
    if (k < 1 || k > static_cast<int>(entries.size())) return false;
    const DirectEntry& entry = entries[static_cast<std::size_t>(k - 1)];
    const bool squared = !common::NOCERO3(total - lines_.TOTAL());
    const double amount = LEEPAGO(entry.shown(), total - lines_.TOTAL());
    if (common::ESCERO3(amount)) return false;
    describeNew(lines_.NUEVODIRSUBCTA(amount, entry.CUENTA));
    if (squared) total = lines_.TOTAL();
    return true;
}

bool MovementEditing::deleteLine(int n) {
    if (lines_.NUMPAGOS() == 0) return false;
    if (transfer_.inProgress()) {
        if (!core::PREGUNTA(core::TRADUCE_("\xBF Anulamos el trasvase de fondos al otro banco ?")))
            return false;
        if (transfer_.mode == 1) transfer_.cancelTwin = transfer_.twinNumber;
        transfer_.clear();
    }
    lines_.BORRA(n);
    return true;
}

bool MovementEditing::check(Focus& focus) {
    focus = Focus::None;
    if (date.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta la fecha"));
        focus = Focus::Date;
        return false;
    }
    if (!common::CONTROLFECHACONTABLE(date)) {
        focus = Focus::Date;
        return false;
    }
    if (runtime::alltrim(text).empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta la descripci\xF3n del movimiento"));
        focus = Focus::Concept;
        return false;
    }
    if (entity_.number == kCompensationEntity && common::NOCERO3(total)) {
        core::MUESTRAERROR(
            core::TRADUCE_("El movimiento ha de estar saldado, el importe total ha de ser 0"));
        return false;
    }
    const double sum = lines_.TOTAL();
    if (common::NOCERO3(sum - total)) {
        const std::string crlf = "\r\n";
        if (!core::PREGUNTA(core::TRADUCE_("La suma de los pagos y el total no coinciden:") + crlf +
                            core::TRADUCE_("Suma de pagos") + " : " + common::PNUMERO(sum) + crlf +
                            core::TRADUCE_("Total") + " : " + common::PNUMERO(total) + crlf + crlf +
                            core::TRADUCE_("\xBF Ponemos en el total la suma de pagos ?")))
            return false;
        total = sum;
    }
    if (!warnVatAccounts(entryRows())) return false;
    return !numbered_ || !isNew() || numbering_.COMPROBARNUEVO(date);
}

std::vector<accounting::EntryLine> MovementEditing::entryRows() const {
    return lines_.ASIENTO(entity_.account);
}

void MovementEditing::save() {
    MovementSave s;
    s.entity = entity_;
    s.number = number_;
    s.date = date;
    s.oldDate = oldDate_;
    s.previousTotal = previousTotal_;
    s.text = text;
    s.notes = notes;
    s.ticked = ticked;
    s.autoText = lines_.AUTOTEXTO(text);
    s.lines = lines_.lines();
    s.dueDatesRead = lines_.dueDates();
    s.references = references;
    s.transfer = {transfer_.mode,         static_cast<double>(transfer_.other.NUMERO),
                  transfer_.other.CUENTA, transfer_.twinNumber,
                  transfer_.text,         transfer_.notes,
                  transfer_.references,   transfer_.cancelTwin};
    number_ = GRABAMOVBANCO(std::move(s), isNew() ? numbering() : nullptr);
    auto& movements = movementTable();
    movements.SETORDER(kMovimientosPorNumero);
    movements.SEEK(runtime::Value(number_));
    load(movements.RECNO());
}

void MovementEditing::startNew() {
    record_ = 0;
    number_ = 0;
    oldDate_ = {};
    previousTotal_ = 0;
    total = 0;
    text.clear();
    notes.clear();
    ticked = false;
    references.reset();
    lines_ = LISTAPAGOS(entity_.number);
    transfer_ = {};
    previousBalance_ = entityBalance(entity_.number);
    if (numbered_) numbering_.NUEVO("", date);
}

}  // namespace vyr::treasury
