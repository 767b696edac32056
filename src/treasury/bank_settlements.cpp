/*
 * Works out what is still pending of a due date and turns it into a bank movement. The public
 * entry points look up the due date, fill a DueDateSettlement and pass it to the writer installed
 * in the shared services object. The writers at the end build a MovementSave and leave the saving
 * to GRABAMOVBANCO. The due date's pending amount is recalculated only once a writer reports
 * success.
 */
#include "treasury/bank_settlements.h"

#include <optional>

#include "common/amount_tests.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_movements.h"
#include "treasury/banks.h"
#include "treasury/due_date_functions.h"

namespace vyr::treasury {

namespace {

// The due date's date and what is pending of it from its payment lines now;
// nothing when it cannot be settled.
std::optional<DueDateSettlement> pendingOf(double number) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos,
                                                             data::orders::vencimientos::kNumero);
    if (number <= 0 || !dueDates.SEEK(runtime::Value(number))) return std::nullopt;
    DueDateSettlement s;
    s.dueDate = number;
    s.date = dueDates.FECHA();
    s.amount = dueDates.IMPORTE();
    // In this order the lines of one due date stand together, so the loop ends at the first line
    // with another VTO. A due date of 100.00 with lines of 30.00 and 20.00 leaves 50.00.
    auto& lines = data::companyTable<data::FPAGOS>(data::kPagos, data::orders::pagos::kVto);
    for (lines.SEEK(runtime::Value(number)); !lines.EOF_() && lines.VTO() == number; lines.SKIP(1))
        s.amount -= lines.IMPORTE();
    // Rounded before the zero test, so a binary residue of the subtractions does not pass for a
    // pending amount.
    s.amount = runtime::roundHalfAway(s.amount, 2);
    if (s.date.empty() || common::ESCERO3(s.amount)) return std::nullopt;
    return s;
}

bool settle(const std::function<bool(const DueDateSettlement&)>& writer,
            const DueDateSettlement& s) {
    if (!writer) {
        core::NODISPONIBLE(core::TRADUCE_("Pagos inmediatos y compensaciones de vencimientos"));
        return false;
    }
    // The recalculation reads the payment lines, so it must follow the writer; a writer that
    // answers false skips it.
    return writer(s) && VTOS_RECALCULAPENDIENTE(s.dueDate);
}

}  // namespace

BankSettlementServices& bankSettlementServices() {
    static BankSettlementServices services;
    return services;
}

bool PIDIRECTO(double number, double entity) {
    if (entity <= 0) return false;
    auto s = pendingOf(number);
    if (!s) return false;
    s->entity = entity;
    return settle(bankSettlementServices().PIDIRECTO, *s);
}

bool PICOMPENSACION(double number, const std::string& account) {
    if (runtime::alltrim(account).empty()) return false;
    auto s = pendingOf(number);
    if (!s) return false;
    // writeCompensation takes its entity from kCompensationEntity, not from this field.
    s->entity = -1;
    s->compensationAccount = std::string(runtime::alltrim(account));
    return settle(bankSettlementServices().PICOMPENSACION, *s);
}

}  // namespace vyr::treasury

namespace vyr::treasury {

namespace {

// The movement of entity `entity` paying what is pending of the due date,
// its text left to be made from its lines.
MovementSave settlementMovement(const DueDateSettlement& s, double entity) {
    // `number` stays 0 and `oldDate` empty, so GRABAMOVBANCO assigns a number and treats the
    // movement as new.
    MovementSave save;
    save.entity = treasuryEntity(entity);
    save.date = s.date;
    save.autoText = 1;
    PaymentLine line;
    line.IMPORTE = s.amount;
    line.VTO = s.dueDate;
    save.lines.push_back(line);
    return save;
}

}  // namespace

bool writeImmediatePayment(const DueDateSettlement& s) {
    MovementSave save = settlementMovement(s, s.entity);
    // This list only produces the description and is never saved; the line that gets written comes
    // from settlementMovement.
    LISTAPAGOS described(s.entity);
    described.NUEVO(s.amount, s.dueDate, "");
    save.text = described.MIRADESCRIPCION(1);
    return GRABAMOVBANCO(std::move(save)) != 0;
}

bool writeCompensation(const DueDateSettlement& s) {
    // The compensation entity is a record of the banks table, made on its
    // first use.
    if (!COMPRUEBABANCOCOMPVTOS()) return false;
    MovementSave save = settlementMovement(s, kCompensationEntity);
    PaymentLine counterpart;
    // The two lines cancel out: 50.00 against the due date and -50.00 against the account give the
    // movement a total of 0.
    counterpart.IMPORTE = -s.amount;
    counterpart.DIRSUBCTA = s.compensationAccount;
    save.lines.push_back(counterpart);
    return GRABAMOVBANCO(std::move(save)) != 0;
}

}  // namespace vyr::treasury
