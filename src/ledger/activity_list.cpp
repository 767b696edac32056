/*
 * Adds, edits, deletes and reorders the records of the activities table, taking the company write
 * lock before each write. A deletion first searches the allocations for the activity's number and
 * is refused if one uses it. Reordering moves contents between records that stay where they are,
 * working from the copy made by heldActivities, which therefore has to be taken from the same
 * table beforehand.
 */
#include "ledger/activity_list.h"

#include <optional>

#include "common/bulk_write_guard.h"
#include "common/record_numbering.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/factividad.h"
#include "data/fanalitica.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_lookups.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::ledger {

namespace {

constexpr int kMaximoActividad = 99999;

// The first allocation row of activity `number`, read in the table's
// current order; nothing when none uses it.
std::optional<Allocation> firstUse(double number) {
    // Reads row by row to the first match, so an unused activity costs a pass over the whole
    // table.
    auto& rows = data::companyTable<data::FANALITICA>(data::kAnalitica);
    for (rows.GOTOP(); !rows.EOF_(); rows.SKIP(1))
        if (rows.ACTIVIDAD() == number)
            return Allocation{rows.RECNO(),  rows.TIPO(),      rows.NUMERO(),
                              rows.CUENTA(), rows.ACTIVIDAD(), rows.IMPORTE()};
    return std::nullopt;
}

std::string inUseMessage(const Allocation& row) {
    const std::string kind = row.tipo == "X" ? "XP" : row.tipo;
    const std::string kindText = invoicing::CPERX(kind, row.numero, 1);
    const std::string date = invoicing::CPERX(kind, row.numero, 4);
    // Takes no argument: it describes the document that CPERX has just looked up, so it has to
    // come after those calls.
    const invoicing::OriginDescription& origin = invoicing::originDescription();
    return core::TRADUCE_("Esta actividad no se puede borrar porque está usándose en :") + " \n" +
           kindText + " " + date + " " + origin.number + " " + origin.text;
}

}  // namespace

std::uint32_t NUEVAACTIVIDAD(data::FACTIVIDAD& activities) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return 0;
    const int number = common::NUEVONUMEROTIPO(activities, kMaximoActividad);
    // A 0 means no number was obtained, and nothing is appended.
    if (number == 0) return 0;
    if (!activities.APPEND()) return 0;
    const std::string digits = std::to_string(number);
    activities.NUMERO(number);
    activities.NOMBRE(core::TRADUCE_("Actividad") + " " + digits);
    activities.ETIQUETA(core::TRADUCE_("Act.") + " " + digits);
    activities.ACTIVA("S");
    return activities.RECNO();
}

bool PONVALORACTIVIDAD(data::FACTIVIDAD& activities, std::uint32_t record, const std::string& field,
                       const runtime::Value& value) {
    runtime::Value stored = value;
    if (field == "ACTIVA") stored = runtime::Value(value.asLogical() ? "S" : "N");
    // Checked before the lock is taken, so the message box does not hold it.
    if (field == "NOMBRE" && (!value.isString() || runtime::isBlankText(value.asString()))) {
        core::MUESTRAERROR(core::TRADUCE_("Si quiere borrar esta actividad use el icono Borrar"));
        return false;
    }
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    activities.GOTO(record);
    activities.FIELDPUT(field, stored);
    return true;
}

bool BORRAACTIVIDAD(data::FACTIVIDAD& activities) {
    const double number = activities.NUMERO();
    if (number > 0) {
        core::MENSESPERA(core::TRADUCE_("Comprobando si se puede borrar..."));
        const std::optional<Allocation> use = firstUse(number);
        // The wait box is closed on both paths before a message or the question appears.
        core::FINMENSESPERA();
        if (use) {
            core::MUESTRAERROR(inUseMessage(*use));
            return false;
        }
    }
    if (!core::PREGUNTA(
            core::_1(core::TRADUCE_("¿ Borramos %1 ?"), runtime::alltrim(activities.NOMBRE()))))
        return false;
    // Taken only after the answer, so the lock is not held while the question is open.
    common::CompanyWriteLock lock;
    return lock.held() && activities.BORRAREGISTRO();
}

std::vector<Activity> heldActivities(data::FACTIVIDAD& activities) {
    std::vector<Activity> held;
    for (activities.GOTOP(); !activities.EOF_(); activities.SKIP(1))
        held.push_back({activities.RECNO(), activities.NUMERO(), activities.NOMBRE(),
                        activities.ETIQUETA(), activities.ACTIVA()});
    return held;
}

void REORDENAACTIVIDADES(data::FACTIVIDAD& activities, const std::vector<Activity>& held,
                         const std::vector<int>& order) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return;
    // With A, B and C held and an order of {3, 1, 2}, A's record receives C, B's receives A and
    // C's receives B. The values come from the held copy, so a record already overwritten does no
    // harm to later ones.
    for (std::size_t i = 0; i < order.size() && i < held.size(); ++i) {
        const int from = order[i];
        // A position outside the held list leaves that record as it was.
        if (from < 1 || from > static_cast<int>(held.size())) continue;
        const Activity& source = held[static_cast<std::size_t>(from - 1)];
        activities.GOTO(held[i].record);
        activities.NUMERO(source.numero);
        activities.NOMBRE(source.nombre);
        activities.ETIQUETA(source.etiqueta);
        activities.ACTIVA(source.activa);
    }
}

}  // namespace vyr::ledger
