#include "treasury/bank_movements.h"

#include <algorithm>
#include <optional>

#include "accounting/document_posting.h"
#include "accounting/due_date_set.h"
#include "accounting/entry_services.h"
#include "accounting/extra_list_tools.h"
#include "accounting/numbering.h"
#include "accounting/references.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/record_numbering.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ftesoreria.h"
#include "data/marcaposicion.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_balances.h"
#include "treasury/banks.h"

namespace vyr::treasury {

namespace {

data::FMOVBANCOS& movementTable() { return data::companyTable<data::FMOVBANCOS>(data::kMovBancos); }

void probe(std::string_view step) {
    if (movementWriteProbe()) movementWriteProbe()(step);
}

// The record of movement `number`; nothing when there is none. The table
// is left on it in order 1.
std::optional<std::uint32_t> findMovement(double number) {
    auto& movements = movementTable();
    movements.SETORDER(data::orders::mov_bancos::kNumero);
    if (number <= 0 || !movements.SEEK(runtime::Value(number))) return std::nullopt;
    return movements.RECNO();
}

bool writeReferences(double number, const std::vector<int>& references) {
    accounting::ACTREF refs(nullptr, "B", number);
    refs.PONNUEVAS(references);
    return refs.GRABA(number);
}

// Gives movement `number` of `entity` the next document number of its
// default series unless it has one; the table stands on it.
void numberMovement(double entity, runtime::Date date, accounting::CLNUMERACION* numbering) {
    auto& movements = movementTable();
    if (!treasuryEntity(entity).numbered() || movements.CNUMERO() > 0) return;
    accounting::CLNUMERACION own;
    if (!numbering) {
        own.INIT(nullptr, data::kMovBancos, &movements, data::orders::mov_bancos::kCnumero);
        own.C100BANCO = entityKey(entity);
        own.NUEVO("", date);
        numbering = &own;
    }
    const std::uint32_t record = movements.RECNO();
    numbering->GRABA();
    movements.GOTO(record);
}

// The record of movement `number`, appended as a new movement of `entity`
// when there is none; the table is left on it.
std::uint32_t movementRecord(double number, double entity, runtime::Date date) {
    if (auto found = findMovement(number)) return *found;
    auto& movements = movementTable();
    if (!core::appendOrTell(movements)) return 0;
    movements.BANCO(entity);
    movements.NUMERO(number);
    movements.CLAVE("ZZZ");
    movements.FECHA(date);
    return movements.RECNO();
}

// Rewrites the balances of `entity` from the earlier of two dates; false,
// the user told, when they could not be written.
bool recomputeFrom(double entity, std::uint32_t record, runtime::Date from) {
    auto& movements = movementTable();
    data::MARCAPOSICION position(&movements);
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    if (from.empty()) {
        movements.GOTO(record);
    } else {
        movements.SEEK(runtime::Value(entityKey(entity) + from.dtos()), true);
        if (movements.EOF_()) movements.GOTO(record);
    }
    const bool done = RECSALDOBANCO(BalanceStart::FromCurrentDate, entity);
    position.RECUPERA();
    return done;
}

runtime::Date earlier(runtime::Date a, runtime::Date b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.julian() < b.julian() ? a : b;
}

void postMovement(std::uint32_t record) {
    auto& movements = movementTable();
    data::MARCAPOSICION position(&movements);
    movements.GOTO(record);
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos, data::orders::bancos::kNumero);
    banks.SEEK(runtime::Value(movements.BANCO()));
    accounting::REGENERAASIENTOS().UNMOVBANCO();
    position.RECUPERA();
}

bool deleteOne(double number, bool recompute);

// False, the user told, when a part of the twin could not be written.
bool writeTwin(const MovementSave& s, double total) {
    const TransferSave& t = s.transfer;
    auto& movements = movementTable();
    std::uint32_t record = 0;
    if (t.mode == 2) {
        record = movementRecord(t.twinNumber, t.otherEntity, s.date);
        numberMovement(t.otherEntity, movements.FECHA(), nullptr);
    } else if (auto found = findMovement(t.twinNumber)) {
        record = *found;
    } else {
        return true;
    }
    if (record == 0) return false;
    movements.GOTO(record);
    if (!core::recordFreeOrTell(movements)) return false;
    movements.TEXTO(t.text);
    movements.TOTAL(-total);
    movements.NOTAS(t.notes);
    if (!core::commitOrTell(movements)) return false;
    LISTAPAGOS lines(t.otherEntity, t.twinNumber);
    if (t.mode == 2 && lines.NUMPAGOS() == 0) lines.NUEVODIRSUBCTA(0, t.otherAccount);
    if (lines.NUMPAGOS() > 0) {
        PaymentLine& line = lines.line(1);
        line.IMPORTE = -total;
        if (t.mode == 2) {
            line.BANCOT = s.entity.number;
            line.NUMEROT = s.number;
        }
        if (!lines.GRABA(t.otherEntity, t.twinNumber)) return false;
    }
    if (!recomputeFrom(t.otherEntity, record, movements.FECHA())) return false;
    return writeReferences(t.twinNumber, t.references);
}

double linesTotal(const std::vector<PaymentLine>& lines) {
    double total = 0;
    for (const PaymentLine& l : lines) total += l.IMPORTE;
    return runtime::roundHalfAway(total, 2);
}

// Every step of GRABAMOVBANCO inside its save; false, the user told, at the
// first part that could not be written, and the save is then taken back.
bool applySave(const MovementSave& s, accounting::CLNUMERACION* numbering) {
    auto& movements = movementTable();
    // A record rewritten field by field writes nothing on a read-only table.
    if (!core::writableOrTell(movements)) return false;
    const double total = linesTotal(s.lines);
    // The movement's own record comes first, found or appended: a new
    // transfer's twin is written after it.
    probe("record");
    const bool existed = findMovement(s.number).has_value();
    const std::uint32_t record = movementRecord(s.number, s.entity.number, s.date);
    if (record == 0) return false;
    if (s.transfer.cancelTwin > 0) {
        probe("cancel");
        if (!deleteOne(s.transfer.cancelTwin, true)) return false;
    }
    if (s.transfer.mode == 1 || s.transfer.mode == 2) {
        probe("twin");
        if (!writeTwin(s, total)) return false;
    }
    movements.GOTO(record);
    if (!core::recordFreeOrTell(movements)) return false;
    movements.FECHA(s.date);
    movements.TEXTO(s.text);
    movements.TOTAL(total);
    movements.NOTAS(common::REDUCEMEMO(s.notes));
    movements.ESTADO(s.ticked ? "P" : " ");
    // A remittance keeps its automatic text, mark and key as they were
    // written when it was created.
    const bool remittance = s.entity.number == kRemittanceEntity;
    if (!remittance) {
        movements.AUTOTEXT(s.autoText);
        if (runtime::rtrim(movements.MARCA()) == "X") movements.MARCA(" ");
    }
    const bool dateChanged = existed && !s.oldDate.empty() && s.oldDate.julian() != s.date.julian();
    if (dateChanged && !remittance) movements.CLAVE("ZZZ");
    if (!core::commitOrTell(movements)) return false;
    numberMovement(s.entity.number, s.date, numbering);

    probe("lines");
    LISTAPAGOS lines(s.entity.number, s.number);
    lines.touchDueDates(s.dueDatesRead);
    lines.replaceLines(s.lines);
    if (!lines.GRABA(s.entity.number, s.number)) return false;

    probe("balances");
    const bool isNew = s.oldDate.empty();
    if (s.balances &&
        (isNew || dateChanged || runtime::roundHalfAway(s.previousTotal, 2) != total) &&
        !recomputeFrom(s.entity.number, record, earlier(s.date, s.oldDate)))
        return false;

    probe("journal");
    if (s.writeEntry) {
        movements.GOTO(record);
        s.writeEntry(s.number, movements.CLAVE());
    } else {
        postMovement(record);
    }
    probe("references");
    if (s.references && !writeReferences(s.number, *s.references)) return false;
    probe("pages");
    return !s.writePages || s.writePages(s.number);
}

// Deletes movement `number` without following its twin (see
// BORRA1REGISTROMB). Each step finds what is left, so running it again on a
// half-deleted movement finishes the job. False, the user told, at the first
// part that could not be deleted.
bool deleteOne(double number, bool recompute) {
    auto& movements = movementTable();
    data::MARCAPOSICION position(&movements);
    movements.CLEARFILTER();
    const auto record = findMovement(number);
    const double entity = record ? movements.BANCO() : 0;
    LISTAPAGOS lines(entity, number);
    if (lines.NUMPAGOS() > 0) {
        lines.replaceLines({});
        if (!lines.GRABA(entity, number)) return false;
    }
    if (!record) {
        position.RECUPERA();
        return true;
    }
    std::uint32_t previous = 0;
    movements.SETORDER(data::orders::mov_bancos::kFecha);
    movements.GOTO(*record);
    if (movements.SKIP(-1) && !movements.BOF() && movements.FIELDGET("BANCO").asNumber() == entity)
        previous = movements.RECNO();
    if (entity == kRemittanceEntity) {
        accounting::CLVTOS dueDates("B", number);
        dueDates.LEE();
        dueDates.BORRATODOS();
        if (!dueDates.GRABA(number)) return false;
    }
    if (!accounting::BORRAASIENTO("B", number, " ", true)) return false;
    if (const auto& remove = movementDeletionServices().additionalInformation;
        remove && !remove(number))
        return false;
    if (!accounting::BORRAANALITICA("B", number) ||
        !accounting::BORRAREFERENCIASDOCUMENTO("B", number))
        return false;
    probe("delete");
    movements.GOTO(*record);
    if (!core::deleteOrTell(movements) || !core::commitOrTell(movements)) return false;
    if (recompute) {
        if (previous) {
            movements.SETORDER(data::orders::mov_bancos::kFecha);
            movements.GOTO(previous);
        }
        if (!RECSALDOBANCO(previous ? BalanceStart::FromCurrentDate : BalanceStart::FromFirst,
                           entity))
            return false;
    }
    position.RECUPERA();
    return true;
}

}  // namespace

double GRABAMOVBANCO(MovementSave save, accounting::CLNUMERACION* numbering) {
    if (!pendingApplicationAccountSet(save.lines)) return 0;
    data::SaveMark mark(core::TRADUCE_("un movimiento de banco"));
    auto& movements = movementTable();
    data::MARCAPOSICION position(&movements);
    if (save.number <= 0) {
        save.number = common::NUEVONUMERO(movements);
        save.oldDate = {};
        save.previousTotal = 0;
    }
    TransferSave& t = save.transfer;
    if (t.mode == 2) {
        t.twinNumber = std::max<double>(save.number + 1, common::NUEVONUMERO(movements));
        if (!save.lines.empty()) {
            save.lines.front().BANCOT = t.otherEntity;
            save.lines.front().NUMEROT = t.twinNumber;
        }
    }
    const bool written = applySave(save, numbering);
    // Writing or cancelling the other entity's twin leaves the banks on this
    // movement's own.
    if (t.cancelTwin > 0 || t.mode == 1 || t.mode == 2) standOnBank(save.entity.number);
    // A part refused leaves the mark uncommitted: the save is taken back.
    if (written) mark.commit();
    position.RECUPERA();
    return written ? save.number : 0;
}

bool BORRA1REGISTROMB(double number, bool recompute, bool followTwin) {
    data::SaveMark mark(core::TRADUCE_("el borrado de un movimiento de banco"));
    std::vector<double> numbers{number};
    if (followTwin) {
        // Each linked line names the twin in turn; an unlinked line ends the
        // search, so a movement whose first line is unlinked has no twin.
        LISTAPAGOS lines(0, number);
        double twin = 0;
        for (int i = 1; i <= lines.NUMPAGOS() && lines.line(i).NUMEROT > 0; ++i)
            twin = lines.line(i).NUMEROT;
        if (twin > 0 && LISTAPAGOS(0, twin).NUMPAGOS() > 0) numbers.push_back(twin);
    }
    for (double n : numbers)
        if (!deleteOne(n, recompute)) return false;
    mark.commit();
    return true;
}

void postMovementEntry(double number) {
    auto& movements = movementTable();
    data::MARCAPOSICION position(&movements);
    const std::optional<std::uint32_t> record = findMovement(number);
    position.RECUPERA();
    if (record) postMovement(*record);
}

MovementDeletionServices& movementDeletionServices() {
    static MovementDeletionServices services;
    return services;
}

std::function<void(std::string_view step)>& movementWriteProbe() {
    static std::function<void(std::string_view)> probe;
    return probe;
}

}  // namespace vyr::treasury
