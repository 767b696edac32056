/*
 * Holds one treasury movement in memory while it is edited, checks it and hands it to
 * GRABAMOVBANCO to be written. The typed total and the sum of the payment lines are two separate
 * figures: methods that change the lines first note whether the two agree, and let the total
 * follow only if they did. Edits to lines, total and concept stay in the object until save, which
 * then reloads the stored record. save does not run check, and check may alter the total, so
 * callers run check first. The movement table is shared state: load and save move its current
 * record, and save also changes its order.
 */
#include "treasury/bank_movement_editing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "accounting/bank_choice.h"
#include "accounting/due_date_set.h"
#include "accounting/entry_template.h"
#include "accounting/extra_amounts.h"
#include "accounting/numbering.h"
#include "accounting/posting_services.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fexapuntes.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/bank_descriptions.h"
#include "treasury/bank_movements.h"
#include "treasury/banks.h"
#include "treasury/direct_entries.h"
#include "treasury/payment_searches.h"

namespace vyr::treasury {

namespace {

data::FMOVBANCOS& movementTable() { return data::companyTable<data::FMOVBANCOS>(data::kMovBancos); }

// An entity that cannot be read counts as balance 0, so a new movement still opens.
double entityBalance(double entity) {
    const std::optional<BankRecord> bank = readBank(entity);
    return bank ? bank->SALDOACT : 0;
}

// The VAT-account warning of the general settings for each VAT account the
// entry uses; false when the user stops there.
bool warnVatAccounts(const std::vector<accounting::EntryLine>& rows) {
    settings::RPARGEN& general = settings::programSettings();
    const auto& listed = accounting::postingServices().LISTACUENTASIVA;
    // Without the setting, or without a LISTACUENTASIVA service installed, there is nothing to
    // compare and the entry passes.
    if (!general.ADVIVAENEXTRASBANCOS || !listed) return true;
    for (const std::string& account : listed()) {
        // The setting is read again on each pass, so if it is switched off during a warning the
        // remaining accounts raise none.
        if (!general.ADVIVAENEXTRASBANCOS) break;
        bool used = false;
        for (const accounting::EntryLine& row : rows) used = used || row.cuenta == account;
        if (used && general.ADVIERTEIVAENEXTRASBANCOS(account)) return false;
    }
    return true;
}

}  // namespace

// The entity parameter is moved from, so everything after that reads entity_, which is declared
// before lines_ and numbered_ and is therefore ready for them. load runs last, in the body,
// because it calls numbering_, which has to be initialised by then.
MovementEditing::MovementEditing(TreasuryEntity entity, std::uint32_t record)
    : entity_(std::move(entity)), lines_(entity_.number), numbered_(entity_.numbered()) {
    if (numbered_) {
        numbering_.INIT(nullptr, data::kMovBancos, &movementTable(),
                        data::orders::mov_bancos::kCnumero);
        numbering_.C100BANCO = entity_.key;
    }
    load(record);
}

void MovementEditing::load(std::uint32_t record) {
    auto& movements = movementTable();
    record_ = record;
    if (record == 0) {
        // The date is set before startNew, which leaves it alone and passes it to the numbering.
        // At end of file there is no record to copy from, so the date stays empty and check will
        // ask for one.
        date = movements.EOF_() ? runtime::Date() : movements.FECHA();
        startNew();
        return;
    }
    // Everything below reads the record the table stands on, so the GOTO has to come first.
    movements.GOTO(record);
    if (numbered_) numbering_.ANTIGUO();
    number_ = movements.NUMERO();
    key_ = movements.CLAVE();
    date = movements.FECHA();
    oldDate_ = date;
    text = TEXTOREAL(movements);
    notes = movements.NOTAS();
    total = movements.TOTAL();
    previousTotal_ = total;
    // The balance before this movement is the stored one less its own total: with SALDONUE 500 and
    // total 120 it is 380. Taking it from the stored total lets newBalance follow whatever total
    // is typed later.
    previousBalance_ = movements.SALDONUE() - total;
    ticked = !runtime::alltrim(movements.ESTADO()).empty();
    references.reset();
    lines_ = LISTAPAGOS(entity_.number, number_);
    transfer_ = {};
    // A transfer is recognised by its first line naming another entity. Looking at that line is
    // enough because startTransfer refuses a movement that already has lines.
    if (lines_.NUMPAGOS() > 0 && lines_.line(1).BANCOT > 0)
        transfer_ = readTransfer(lines_.line(1).BANCOT, lines_.line(1).NUMEROT);
}

// Only a blank concept is filled, so text the user typed survives the adding of lines. Callers
// that want it rebuilt must clear it first, as DESCRIPCION does.
void MovementEditing::describeNew(int n) {
    if (runtime::alltrim(text).empty()) text = lines_.MIRADESCRIPCION(n);
}

// The initial balance is added only here; previousBalance_ is kept without it. With 380 before, a
// total of 120 and an initial balance of 1000, the result is 1500.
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
    // Resetting the state would lose the twin that deleteLine noted when an earlier transfer was
    // cancelled, so that number is carried over by hand and still reaches save.
    const double cancel = transfer_.cancelTwin;
    transfer_ = {};
    transfer_.mode = 2;
    transfer_.other = other;
    transfer_.cancelTwin = cancel;
    lines_.NUEVODIRSUBCTA(amount, other.CUENTA);
    lines_.BANCOT(other.NUMERO);
    text = lines_.MIRADESCRIPCION(1);
    // The new line is the movement's only one, so the total takes its amount whether or not the
    // movement was squared before. The concept is likewise replaced even if something was typed.
    total = amount;
    transfer_.text = text;
    return true;
}

bool MovementEditing::squared() const { return !common::NOCERO3(total - lines_.TOTAL()); }

void MovementEditing::append(double amount, double dueDate, const std::string& account,
                             bool squared) {
    describeNew(lines_.NUEVO(amount, dueDate, account));
    if (squared) total = lines_.TOTAL();
}

bool MovementEditing::addDueDates(const std::vector<ChosenDueDate>& chosen) {
    if (chosen.empty()) return false;
    // Both facts are taken before the loop adds lines. A new movement with total 0 and no lines
    // counts as squared, so its total becomes the sum of the due dates chosen.
    const bool wasSquared = squared();
    const int before = lines_.NUMPAGOS();
    for (const ChosenDueDate& d : chosen) lines_.NUEVO(d.pending, d.number, d.account);
    // Only a movement that had no lines takes its concept from them.
    if (before == 0) describeNew(1);
    if (wasSquared) total = lines_.TOTAL();
    return true;
}

std::vector<ExtraLineRow> extraLinesWithDueDates(double extra) {
    using core::TRADUCE_;
    auto& lines = data::companyTable<data::FEXAPUNTES>(data::kExapun);
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    // Both positions are marked before the orders are changed, so that the caller gets its tables
    // back as they stood once the rows are built.
    data::MARCAPOSICION linesAt(&lines);
    data::MARCAPOSICION dueDatesAt(&dueDates);
    lines.SETORDER(data::orders::exapun::kExtra);
    dueDates.SETORDER(data::orders::vencimientos::kTipo);
    std::vector<ExtraLineRow> rows;
    // The extra order keeps the lines of one extra movement together: SEEK finds the first and the
    // loop ends when EXTRA changes. A line without a due date is skipped, but the table still
    // advances.
    for (lines.SEEK(runtime::Value(extra)); !lines.EOF_() && lines.EXTRA() == extra;
         lines.SKIP(1)) {
        const double number = lines.NUMERO();
        if (!dueDates.SEEK(runtime::Value(accounting::dueDateKey("X", number)))) continue;
        const double amount = lines.DH() == "D" ? lines.IMPORTE() : -lines.IMPORTE();
        const double pending = accounting::PENDIENTE(lines);
        const std::string state = pending != 0 ? TRADUCE_("Pte.") + " : " + common::PNUMERO(pending)
                                               : TRADUCE_("** Pagado **");
        rows.push_back(
            {number,
             {std::string(runtime::alltrim(lines.AYUDA())), common::PNUMERO(amount), state}});
    }
    linesAt.RECUPERA();
    dueDatesAt.RECUPERA();
    return rows;
}

std::optional<double> MovementEditing::chooseDocument(char kind, const LineChoosers& choosers) {
    using core::TRADUCE_;
    std::optional<double> document = choosers.document ? choosers.document(kind) : std::nullopt;
    // For invoices the chosen document's number is the answer. An extra movement's due dates hang
    // from its lines, so there a line is asked for next and its number is returned instead.
    if (!document || kind != 'X') return document;
    const std::vector<ExtraLineRow> lines = extraLinesWithDueDates(*document);
    if (lines.empty()) {
        core::MUESTRAERROR(TRADUCE_("Este extra no tiene vencimientos"));
        return std::nullopt;
    }
    std::vector<std::vector<std::string>> rows;
    for (const ExtraLineRow& line : lines) rows.push_back(line.cells);
    const std::optional<int> chosen =
        platform::ui().askRow(TRADUCE_("Elija un apunte"), rows, {{50, 2}, {10, 3}, {14, 3}});
    // The answer is an index into `rows`, which runs parallel to `lines`; a cancelled dialog or an
    // index out of range chooses nothing.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(lines.size())) return std::nullopt;
    return lines[static_cast<std::size_t>(*chosen)].number;
}

MovementEditing::LineAdded MovementEditing::addLine(int option, platform::WindowHandle owner,
                                                    const LineChoosers& choosers) {
    using core::TRADUCE_;
    // A line of a kind (a document's due date or a direct line) puts every
    // open table back where it stood, whatever comes of it: the choosers it
    // opens move them.
    struct Positions {
        data::SERVIDORES* registry;
        ~Positions() {
            if (registry) registry->RECUPERAPOSICIONES();
        }
    };
    const bool byKind = (option >= 2 && option <= 4) || (option >= 8 && option <= 11);
    // The destructor restores the positions on each way out of the switch, early returns included.
    // For the other options the registry is null and nothing is marked or restored.
    Positions positions{byKind ? data::OSERVIDORES() : nullptr};
    if (positions.registry) positions.registry->MARCAPOSICIONES();
    const bool wasSquared = squared();
    // A missing chooser, a cancelled list and a blank account all come back as no choice, so
    // callers test only one case.
    const auto choose = [](const std::function<std::optional<std::string>()>& chooser) {
        std::optional<std::string> chosen = chooser ? chooser() : std::nullopt;
        if (chosen) chosen = std::string(runtime::alltrim(*chosen));
        return chosen && !chosen->empty() ? chosen : std::nullopt;
    };
    switch (option) {
        case 2:
        case 3:
        case 4: {
            const char kind = option == 2 ? 'R' : option == 3 ? 'E' : 'X';
            const std::optional<double> document = chooseDocument(kind, choosers);
            if (!document) return {};
            std::optional<DueDateFound> found =
                BUSQUEDAPAGO(owner, std::string_view(&kind, 1), *document);
            if (!found) {
                // The document's due dates were listed and none was taken:
                // the lines are drawn afresh, none selected.
                if (wasSquared) total = lines_.TOTAL();
                return {false, true};
            }
            if (common::ESCERO3(found->pending)) {
                // Nothing pending: what is given back of a settled due date.
                found->pending =
                    LEEPAGO(owner, TRADUCE_("Cancelaci\xF3n vencimiento"), -found->amount);
                if (common::ESCERO3(found->pending)) return {};
            }
            append(found->pending, found->number, "", wasSquared);
            return {true};
        }
        case 1:
        case 5:
        case 6:
        case 7: {
            // Option 1 keeps this empty string, which asks the enquiry for due dates without
            // naming an account. Options 5 to 7 replace it, and nothing chosen there ends the
            // option.
            std::optional<std::string> account = std::string();
            if (option == 5) account = choose(choosers.supplier);
            if (option == 6) account = choose(choosers.customer);
            if (option == 7) account = choose(choosers.account);
            if (!account || !choosers.pending) return {};
            return {addDueDates(choosers.pending(*account))};
        }
        case 8:
        case 9:
        case 10:
        case 11: {
            // The proposal carries a sign: with total 300 and lines of 180 it is 120, and with
            // lines of 350 it is -50.
            const double amount = LEEPAGO(owner, TRADUCE_("Importe del cobro/pago"),
                                          total - lines_.TOTAL(), option == 11);
            if (amount == 0) return {};
            // Option 8 leaves the account empty, which together with due date 0 makes the line one
            // pending application.
            std::optional<std::string> account = std::string();
            if (option == 9) account = choose(choosers.account);
            if (option == 10) account = choose(choosers.customer);
            if (option == 11) account = choose(choosers.supplier);
            if (!account) return {};
            if (option == 9 && ESUNACTABANCO(*account)) {
                core::MUESTRAERROR(
                    *account + " : " +
                    TRADUCE_("no se puede elegir ya que está asignada a una entidad de Tesorería "
                             "(Menú Tesorería-Opción Bancos y Caja)"));
                return {};
            }
            append(amount, 0, *account, wasSquared);
            return {true};
        }
        case 12: {
            if (entity_.number == kCompensationEntity) return {};
            // Called with nothing to transfer just to show its refusal, so the user is told before
            // being asked for an entity and an amount.
            if (lines_.NUMPAGOS() > 0) return {startTransfer({}, 0)};
            const double other = accounting::ELIGEBANCO(
                owner, {double(kCompensationEntity), double(entity_.number)});
            const std::optional<BankRecord> bank = other > 0 ? readBank(other) : std::nullopt;
            if (!bank) return {};
            return {startTransfer(
                *bank, LEEPAGO(owner, TRADUCE_("Importe del cobro/pago"), total - lines_.TOTAL()))};
        }
        default:
            return {};
    }
}

bool MovementEditing::SUBCTA(platform::WindowHandle owner, const LineChoosers& choosers) {
    return addLine(9, owner, choosers).added;
}

bool MovementEditing::PENDIENTEAPLIC(platform::WindowHandle owner) {
    const double amount =
        LEEPAGO(owner, core::TRADUCE_("Importe del cobro/pago"), total - lines_.TOTAL());
    if (!common::NOCERO3(amount)) return false;
    // squared() is evaluated as an argument, before append adds the line, so it still describes
    // the movement as it was.
    append(amount, 0, "", squared());
    return true;
}

bool MovementEditing::TOTALCAMBIADO(platform::WindowHandle owner) {
    const double missing = total - lines_.TOTAL();
    if (std::abs(missing) <= 0.001) return false;
    const std::optional<DueDateFound> found = BUSCARPAGONUEVO(owner, missing);
    if (!found) return false;
    // Squaring is forced although the movement was not squared: the line taken is meant to fill
    // the gap. With total 500, lines of 380 and a due date of 120 the total stays 500, and any
    // difference under the tolerance disappears.
    append(found->pending, found->number, "", true);
    return true;
}

// A transfer has to remain the movement's only line, so no entry is applied while one is in
// progress. `k` counts from 1 in the list as LEEDIRECTOS returns it at this moment.
bool MovementEditing::applyDirectEntry(platform::WindowHandle owner, int k) {
    if (transfer_.inProgress()) return false;
    const std::vector<DirectEntry> entries = LEEDIRECTOS();
    if (k < 1 || k > static_cast<int>(entries.size())) return false;
    const DirectEntry& entry = entries[static_cast<std::size_t>(k - 1)];
    const bool wasSquared = squared();
    const double amount = LEEPAGO(owner, entry.shown(), total - lines_.TOTAL());
    if (common::ESCERO3(amount)) return false;
    describeNew(lines_.NUEVODIRSUBCTA(amount, entry.CUENTA));
    if (wasSquared) total = lines_.TOTAL();
    return true;
}

bool MovementEditing::PONPLANTILLA(const accounting::CTAPLANTILLAS& entry) {
    const bool wasSquared = squared();
    bool added = false;
    for (const accounting::CTAPLANTILLASAP& line : entry.AAPUNTES) {
        if (!common::NOCERO3(line.IMPORTE)) continue;
        // A credit line of 200 and a debit line of 50 become 200 and -50, so a squared movement's
        // total rises by 150.
        lines_.NUEVODIRSUBCTA(line.SIHABER ? line.IMPORTE : -line.IMPORTE, line.CUENTA);
        added = true;
    }
    if (!added) return false;
    if (wasSquared) total = lines_.TOTAL();
    text = entry.CCONCEPTO;
    return true;
}

bool MovementEditing::deleteLine(int n) {
    if (lines_.NUMPAGOS() == 0) return false;
    if (transfer_.inProgress()) {
        if (!core::PREGUNTA(core::TRADUCE_("\xBF Anulamos el trasvase de fondos al otro banco ?")))
            return false;
        // Only mode 1 has its twin's number noted for cancelling; a transfer begun by
        // startTransfer has mode 2 and leaves cancelTwin as it was. This must come before the
        // state is cleared.
        if (transfer_.mode == 1) transfer_.cancelTwin = transfer_.twinNumber;
        transfer_.clear();
    }
    // The first line paying no due date is usually the one the total was
    // typed for: taking it away leaves that total standing.
    const int k = std::clamp(n, 1, lines_.NUMPAGOS());
    const bool keepSquared = squared() && !(k == 1 && common::ESCERO3(lines_.line(1).VTO));
    lines_.BORRA(n);
    if (keepSquared) total = lines_.TOTAL();
    return true;
}

bool MovementEditing::SICUADRADO() const { return squared(); }

void MovementEditing::changeAccount(int n, const std::string& account) {
    if (n >= 1 && n <= lines_.NUMPAGOS()) lines_.line(n).DIRSUBCTA = account;
}

// The sign of the gap picks the word: total 300 against lines of 180 reads as a collection of 120
// pending, total 100 against lines of 220 as a payment of 120.
MovementEditing::BalanceLabel MovementEditing::CUADRE() const {
    const double difference = total - lines_.TOTAL();
    if (std::abs(difference) < 0.001) return {core::TRADUCE_("Cuadrado"), true};
    const std::string side = runtime::lower(core::TRADUCE_(difference >= 0.001 ? "Cobro" : "Pago"));
    return {
        core::_2(core::TRADUCE_("Pendiente %1 de %2"), side, common::PNUMERO(std::abs(difference))),
        false};
}

void MovementEditing::DESCRIPCION(int n) {
    if (n < 1 || n > lines_.NUMPAGOS()) return;
    // Cleared first because describeNew writes only into a blank concept.
    text.clear();
    describeNew(n);
}

std::string MovementEditing::amountTitle(int n) const {
    if (transfer_.inProgress()) return core::TRADUCE_("Trasvase");
    return lines_.MIRADESCRIPCION(n);
}

// With lines of 100 and 50 and total 150, changing the second to 80 moves the total to 180; had
// the total been typed as 200, it would stay 200.
bool MovementEditing::changeAmount(int n, double amount) {
    if (n < 1 || n > lines_.NUMPAGOS() || amount == 0) return false;
    const bool wasSquared = squared();
    lines_.line(n).IMPORTE = amount;
    if (wasSquared) total = lines_.TOTAL();
    return true;
}

// The checks stop at the first refusal, and those that ask the user something come after the plain
// ones on date and concept. Focus moves only for the date and the concept; other refusals leave it
// at None.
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
        // The total changes here at once and keeps the new value even if a later check refuses.
        // With lines of 120 and a typed 100, accepting makes it 120.
        total = sum;
    }
    if (!pendingApplicationAccountSet(lines_.lines())) return false;
    if (!warnVatAccounts(entryRows())) return false;
    // Only a new movement of a numbered entity has its proposed number checked; an existing one
    // passes.
    return !numbered_ || !isNew() || numbering_.COMPROBARNUEVO(date);
}

std::vector<accounting::EntryLine> MovementEditing::entryRows() const {
    return lines_.ASIENTO(entity_.account);
}

bool MovementEditing::save(std::function<void(double number, const std::string& key)> writeEntry,
                           std::function<bool(double number)> writePages) {
    MovementSave s;
    s.writeEntry = std::move(writeEntry);
    s.writePages = std::move(writePages);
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
    // The numbering goes along only for a new movement. A result of 0 means refusal, and returning
    // before any member is assigned is what keeps the user's edits intact.
    const double saved = GRABAMOVBANCO(std::move(s), isNew() ? numbering() : nullptr);
    if (saved == 0) return false;
    number_ = saved;
    auto& movements = movementTable();
    movements.SETORDER(data::orders::mov_bancos::kNumero);
    movements.SEEK(runtime::Value(number_));
    // Reloading gives the editor its record number, so isNew() turns false, and makes the stored
    // date, total and balance the starting point for the next save. Without it a second save would
    // still count as new.
    load(movements.RECNO());
    return true;
}

// `date` is deliberately absent from the fields reset, so load can set it beforehand and a run of
// new movements keeps the last date. The balance before the movement is the entity's current one.
void MovementEditing::startNew() {
    record_ = 0;
    number_ = 0;
    key_ = "   ";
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
    standOnBank(entity_.number);
    // Comes last and needs `date` already set, since the number is proposed for that date.
    if (numbered_) numbering_.NUEVO("", date);
}

}  // namespace vyr::treasury
