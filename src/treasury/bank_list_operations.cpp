/*
 * Runs the operations of the bank movement list on the movements the table currently shows:
 * ticking, deleting, moving to another entity, reordering a day, listing for print and rebuilding
 * invoice concepts. The bulk changes ask first, take a write guard or lock, and then work from
 * record numbers gathered by one walk, so that their own writes cannot disturb that walk.
 * Operations that change which movements an entity has, or their order within a day, recompute the
 * stored balances afterwards. The movement table is shared with the caller and its current record
 * serves as input in places, so each function either returns to a record or leaves the table at a
 * definite end.
 */
#include "treasury/bank_list_operations.h"

#include <algorithm>
#include <set>

#include "accounting/bank_choice.h"
#include "accounting/document_numbering.h"
#include "accounting/entry_services.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/settings_globals.h"
#include "treasury/bank_balances.h"
#include "treasury/bank_descriptions.h"
#include "treasury/bank_movements.h"
#include "treasury/banks.h"
#include "treasury/due_date_functions.h"
#include "treasury/payment_lines.h"

namespace vyr::treasury {

namespace {

std::string upper(std::string_view text) { return runtime::upper(text); }

// The new concept of a movement whose concept reads as an invoice's
// collection or payment; nothing when it does not, or no line settles an
// invoice's due date.
std::optional<std::string> invoiceDescription(double number, const std::string& text) {
    // Both sides are compared in upper case and in the program's language. "Cobro Emi 15" becomes
    // "COBRO EMI 15": the prefix "COBRO " takes 6 characters and the next 3, "EMI", decide whether
    // it is an invoice's concept.
    const std::string stored = upper(text);
    const std::string collection = upper(core::TRADUCE_("COBRO")) + " ";
    const std::string payment = upper(core::TRADUCE_("PAGO")) + " ";
    std::string part;
    if (stored.compare(0, collection.size(), collection) == 0)
        part = stored.substr(collection.size(), 3);
    else if (stored.compare(0, payment.size(), payment) == 0)
        part = stored.substr(payment.size(), 3);
    else
        return std::nullopt;
    if (part != upper(core::TRADUCE_("EMI")) && part != upper(core::TRADUCE_("REC")))
        return std::nullopt;
    // The lines are looked up by their VTO value, so the table has to be in its number order
    // before the seeks below.
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos,
                                                             data::orders::vencimientos::kNumero);
    const LISTAPAGOS lines(0, number);
    for (const PaymentLine& line : lines.lines()) {
        // The first line that settles a due date of kind E or R supplies the concept; later lines
        // are not looked at.
        if (line.VTO <= 0 || !dueDates.SEEK(runtime::Value(line.VTO))) continue;
        const std::string kind(runtime::rtrim(dueDates.TIPO()));
        if (kind != "E" && kind != "R") continue;
        const accounting::DueDateDescription d = VTOS_DESCRIPCION(line.VTO, line.DIRSUBCTA);
        // The sign of the line's amount picks the word, not the old concept: a text that began
        // with the collection word comes back with the payment word when IMPORTE is below zero.
        return upper((line.IMPORTE < 0 ? core::TRADUCE_("Pago") : core::TRADUCE_("Cobro")) + " " +
                     d.shortText.substr(0, 3) + " " + std::string(runtime::alltrim(d.numberText)) +
                     " " + d.longText);
    }
    return std::nullopt;
}

}  // namespace

// Gathers the record numbers in the list's own order, filter and scope, and leaves the table past
// its last record. Callers go to each record by number afterwards, because writing a field that
// the order or filter depends on would shift a walk still in progress.
std::vector<std::uint32_t> listedMovements(data::FMOVBANCOS& movements) {
    std::vector<std::uint32_t> records;
    for (movements.GOTOP(); !movements.EOF_(); movements.SKIP(1))
        records.push_back(movements.RECNO());
    return records;
}

bool PUNTEARTODOS(data::FMOVBANCOS& movements, bool tick) {
    if (!core::PREGUNTA(
            core::_1(core::TRADUCE_("\xBF %1 todos los movimientos activos ?"),
                     tick ? core::TRADUCE_("Punteamos") : core::TRADUCE_("Anulamos el punteo de"))))
        return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    // Taken before the check and the walk, both of which move the table, so that either outcome
    // can return the user to the same movement.
    const std::uint32_t current = movements.RECNO();
    // Every listed record is rewritten: a read-only table or one held by
    // another user refuses the whole run before the first write.
    const bool free = core::recordsFreeOrTell(movements, [] { return true; });
    if (!free) {
        movements.GOTO(current);
        return false;
    }
    core::MENSESPERA(core::TRADUCE_("Punteando ..."));
    for (std::uint32_t record : listedMovements(movements)) {
        movements.GOTO(record);
        movements.ESTADO(tick ? "P" : " ");
    }
    // One commit covers all the ticks, and its result is the answer; the wait box is closed and
    // the position restored whether or not it succeeded.
    const bool written = core::commitOrTell(movements);
    core::FINMENSESPERA();
    movements.GOTO(current);
    return written;
}

// Deletes the listed movements by number. True means that the run was confirmed and started, also
// when it stopped early at a movement that could not be deleted.
bool BORRATODOS(data::FMOVBANCOS& movements, double entity) {
    if (!common::MOVIMIENTOPELIGROSO(core::TRADUCE_("el borrado de todos los registros activos")))
        return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    core::MENSESPERA(core::TRADUCE_("Borrando movimientos"));
    std::vector<double> numbers;
    // Entities on the other side of transfers, read from the first payment line while the
    // movements still exist. A set, so that ten transfers with the same entity cost one
    // recomputation instead of ten.
    std::set<double> others;
    for (std::uint32_t record : listedMovements(movements)) {
        movements.GOTO(record);
        numbers.push_back(movements.NUMERO());
        const LISTAPAGOS lines(entity, numbers.back());
        if (lines.NUMPAGOS() > 0 && lines.line(1).BANCOT > 0) others.insert(lines.line(1).BANCOT);
    }
    core::MENSESPERATOTAL(static_cast<std::int64_t>(numbers.size()));
    std::int64_t done = 0;
    for (double number : numbers) {
        core::MENSESPERAPOSICION(++done);
        // A movement another user holds stops the run there (told); what was
        // deleted before it has its balances worked out below.
        if (!BORRA1REGISTROMB(number, false, true)) break;
    }
    core::FINMENSESPERA();
    RECSALDOBANCO(BalanceStart::FromFirst, entity);
    // The twins deleted with them leave their entities' balances behind.
    for (double other : others) RECSALDOBANCO(BalanceStart::FromFirst, other);
    // Comes after every deletion and balance, once for the whole run instead of once for each
    // movement.
    VTOS_RECALCULA(false);
    return true;
}

// Moves the listed movements of `entity` to the entity the user picks, together with their payment
// lines, the lines of transfer twins that point back, and the accounting entries. True means the
// run was started, even if a refused write ended it early.
bool CAMBIATODOS(platform::WindowHandle owner, data::FMOVBANCOS& movements, double entity) {
    const double target = accounting::ELIGEBANCO(owner, {entity, kCompensationEntity});
    if (target <= 0) return false;
    const std::optional<BankRecord> bank = readBank(target);
    if (!bank ||
        !common::MOVIMIENTOPELIGROSO(core::TRADUCE_("el cambio de todos los registros activos a") +
                                     " " + bank->NOMBRE))
        return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    const std::vector<std::uint32_t> records = listedMovements(movements);
    core::MENSESPERA(core::TRADUCE_("Cambiando movimientos"), false,
                     static_cast<std::int64_t>(records.size()));
    // Read once before the loop; both go through XCUENTA, as does the account of each line
    // compared with them, so that the comparison is between like forms.
    const std::string oldAccount = core::XCUENTA(treasuryEntity(entity).account);
    const std::string newAccount = core::XCUENTA(bank->CUENTA);
    // A transfer line that books to the entity left books to the new one.
    const auto follow = [&](PaymentLine& line) {
        if (core::XCUENTA(line.DIRSUBCTA) != oldAccount) return false;
        line.DIRSUBCTA = newAccount;
        return true;
    };
    std::int64_t done = 0;
    // A write refused part way (told) stops the run there; what was moved
    // before it still gets both entities' balances below.
    const auto moveOne = [&](std::uint32_t record) {
        movements.GOTO(record);
        // Answers true to go on with the next record: a listed movement of another entity is left
        // alone and does not stop the run.
        if (movements.BANCO() != entity) return true;
        const double number = movements.NUMERO();
        LISTAPAGOS lines(entity, number);
        std::vector<PaymentLine> moved = lines.lines();
        for (PaymentLine& line : moved) {
            // Worked example: movement 120 goes from entity 3 to 7 and has its twin 121 in entity
            // 5. The line of 120 changes BANCO from 3 to 7, and the line of 121 whose NUMEROT is
            // 120 changes BANCOT from 3 to 7. Entity 5 needs no new balance, as no amount changes.
            if (line.BANCO != entity) continue;
            line.BANCO = target;
            if (line.BANCOT <= 0 || line.NUMEROT <= 0) continue;
            // The result is not needed here, because this movement's entry is posted again below
            // in any case.
            follow(line);
            LISTAPAGOS twin(line.BANCOT, line.NUMEROT);
            std::vector<PaymentLine> twinLines = twin.lines();
            bool repost = false;
            for (PaymentLine& other : twinLines)
                if (other.NUMEROT == number) {
                    other.BANCOT = target;
                    // `follow` stands first on purpose: with `repost` in front, the short circuit
                    // would skip the account change of every matching line after the first.
                    repost = follow(other) || repost;
                }
            twin.replaceLines(twinLines);
            if (!twin.GRABA(line.BANCOT, line.NUMEROT)) return false;
            if (repost) postMovementEntry(line.NUMEROT);
        }
        lines.replaceLines(moved);
        if (!lines.GRABA(target, number)) return false;
        // Saving the lines and posting the twin may move the table, so the record is selected
        // again before its entity is written.
        movements.GOTO(record);
        movements.BANCO(target);
        if (!core::commitOrTell(movements)) return false;
        // Posted only after the lines and the movement's own record have been written; a refusal
        // of either returns before this step.
        postMovementEntry(number);
        return true;
    };
    for (std::uint32_t record : records) {
        core::MENSESPERAPOSICION(++done);
        if (!moveOne(record)) break;
    }
    RECSALDOBANCO(BalanceStart::FromFirst, entity);
    RECSALDOBANCO(BalanceStart::FromFirst, target);
    core::FINMENSESPERA();
    movements.GOBOTTOM();
    return true;
}

// Ticks or unticks one movement without asking, under the company write lock, and returns to the
// record the table was on.
bool PUNTEAMOVIMIENTO(data::FMOVBANCOS& movements, std::uint32_t record, bool tick) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    const std::uint32_t current = movements.RECNO();
    movements.GOTO(record);
    movements.ESTADO(tick ? "P" : " ");
    if (!core::commitOrTell(movements)) return false;
    if (current != record) movements.GOTO(current);
    return true;
}

// Collects the day of the current movement as parallel lists of records, texts and amounts, in
// balance order. Nothing is answered when the table is past its end or the movement has no date.
std::optional<MovementDay> movementDay(data::FMOVBANCOS& movements, double entity) {
    if (movements.EOF_() || movements.FECHA().empty()) return std::nullopt;
    MovementDay day;
    day.date = movements.FECHA();
    data::MARCAPOSICION position(&movements);
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    // The order runs by entity key, date and CLAVE, so the day's movements lie together: the seek
    // lands on the first, and the loop ends at the first one of another entity or date.
    const std::string key = entityKey(entity) + day.date.dtos();
    for (movements.SEEK(runtime::Value(key));
         !movements.EOF_() && movements.BANCO() == entity && movements.FECHA() == day.date;
         movements.SKIP(1)) {
        day.records.push_back(movements.RECNO());
        day.texts.emplace_back(runtime::rtrim(movements.TEXTO()));
        day.amounts.push_back(movements.TOTAL());
    }
    position.RECUPERA();
    return day;
}

// True when `order` holds each number from 1 to `count` exactly once. {2, 3, 1} with 3 passes; {1,
// 1, 3} fails at its second sorted value, and {1, 2} with 3 fails on the size.
bool isOrderOf(const std::vector<int>& order, std::size_t count) {
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i) + 1) return false;
    return sorted.size() == count;
}

// Gives the day's movements new keys in the wanted sequence. `order` counts from 1 into
// `day.records`: {3, 1, 2} gives the first key to the third record, the next to the first and the
// last to the second.
bool reorderMovementDay(data::FMOVBANCOS& movements, double entity, const MovementDay& day,
                        const std::vector<int>& order) {
    if (!isOrderOf(order, day.records.size())) return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    const std::uint32_t current = movements.RECNO();
    // The day's first movement gets the blank key, and C3MAS derives each later one from the key
    // before it.
    std::string key = "   ";
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0) key = common::C3MAS(key);
        movements.GOTO(day.records[static_cast<std::size_t>(order[k] - 1)]);
        movements.CLAVE(key);
        if (!core::commitOrTell(movements)) return false;
        // The accounting side is told the same key, so that both keep the movement under one
        // order.
        accounting::CAMBIOCLAVECONTA("B", movements.NUMERO(), key);
    }
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    // The recomputation starts at the date of the current record, so the table must stand on the
    // day that was reordered; balances of earlier days are unaffected and are trusted.
    movements.SEEK(runtime::Value(entityKey(entity) + day.date.dtos()));
    RECSALDOBANCO(BalanceStart::FromCurrentDate, entity);
    movements.GOTO(current);
    return true;
}

// Numbers the current movement by its own BANCO, so the table must stand on a movement.
std::string movementNumberText(data::FMOVBANCOS& movements) {
    return settings::PLANTMOVBAN(
        settings::companySettings(),
        accounting::numbering(movements, {}, static_cast<int>(movements.BANCO())));
}

// Builds the printed list: one line for each movement, followed by its payment lines and, with
// `notes`, its notes. The first value of each line tells these kinds apart as 1, 2 and 3. The
// table is left past its last record.
std::vector<printing::FormLine> movementListLines(data::FMOVBANCOS& movements,
                                                  const TreasuryEntity& entity, bool notes,
                                                  const std::function<void()>& progress) {
    std::vector<printing::FormLine> printed;
    const int century = runtime::Expression::settings().century;
    for (movements.GOTOP(); !movements.EOF_(); movements.SKIP(1)) {
        std::string head =
            runtime::padr(movements.ESTADO(), 1) + " " +
            runtime::padr(movements.FECHA().text(century), 12) +
            runtime::padr(TEXTOREAL(movements), 70) +
            runtime::padl(common::PNUMERO(movements.TOTAL()), 16) +
            runtime::padl(common::PNUMERO(movements.SALDONUE() + entity.initialBalance), 14);
        if (entity.numbered()) head += movementNumberText(movements);
        // The fixed columns take 1 + 1 + 12 + 70 + 16 + 14 = 114 characters, which leaves 16 of
        // the 130 for the movement's number.
        printed.push_back({1, 1, head.substr(0, 130)});
        const LISTAPAGOS lines(entity.number, movements.NUMERO());
        for (int n = 1; n <= lines.NUMPAGOS(); ++n) {
            const PaymentLineTexts t = lines.IMPVARIABLES(n);
            printed.push_back({2, 0,
                               std::string(4, ' ') + runtime::padr(t.IMPTIPO, 10) +
                                   runtime::padc(t.IMPNUMERO, 15) + runtime::padr(t.IMPTEXTO, 36) +
                                   runtime::padc(t.IMPFECHA, 12) +
                                   runtime::padl(t.IMPIMPORTE, 12)});
        }
        if (notes) {
            // Each line of the notes is cut into pieces of 80: one of 200 characters prints as 80,
            // 80 and 40, and an empty one prints nothing.
            for (const std::string& line : common::ADIVPALABRAS(movements.NOTAS(), "\r\n"))
                for (std::size_t at = 0; at < line.size(); at += 80)
                    printed.push_back({3, 0, "*" + std::string(10, ' ') + line.substr(at, 80)});
        }
        if (progress) progress();
    }
    // An empty closing line, present even when no movement is listed.
    printed.push_back({1, 1, {}});
    return printed;
}

// Rewrites the concepts of listed movements that read as an invoice's collection or payment, in
// three passes: work out, check that each record is free, write. False when declined, not admitted
// or not written.
bool REHACERDESCFACTURAS(data::FMOVBANCOS& movements) {
    if (!core::PREGUNTA(core::TRADUCE_(
            "\xBF Rehacemos todas las descripciones autom\xE1ticas de las facturas ?")))
        return false;
    if (!common::MOVIMIENTOPELIGROSO(
            core::TRADUCE_("rehacer descripciones autom\xE1ticas de facturas")))
        return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted() || !core::writableOrTell(movements)) return false;
    core::MENSESPERA(core::TRADUCE_("Cambiando descripciones"));
    // The new concepts first, so that a record another user holds stops the
    // run before any is written.
    std::vector<std::pair<std::uint32_t, std::string>> changes;
    for (std::uint32_t record : listedMovements(movements)) {
        movements.GOTO(record);
        const std::optional<std::string> text =
            invoiceDescription(movements.NUMERO(), movements.TEXTO());
        // Movements without a new concept are left out, so they are neither checked for locks nor
        // written; the text is held to 64 characters.
        if (text) changes.emplace_back(record, text->substr(0, 64));
    }
    bool written = true;
    for (const auto& [record, text] : changes) {
        movements.GOTO(record);
        if (!core::recordFreeOrTell(movements)) {
            written = false;
            break;
        }
    }
    if (written) {
        for (const auto& [record, text] : changes) {
            movements.GOTO(record);
            movements.TEXTO(text);
        }
        written = core::commitOrTell(movements);
    }
    // The walk over the listed movements ends past the last of them.
    movements.GOBOTTOM();
    if (!movements.EOF_()) movements.SKIP(1);
    core::FINMENSESPERA();
    return written;
}

}  // namespace vyr::treasury
