/*
 * Adds the optional columns of the movement lists and serves their cells by the prefix of the
 * column key. "IA" keys go to the installed information functions, "ACT_" keys to the activity
 * amounts, which are read but not written here. An empty optional means the key is not handled,
 * which callers must keep apart from an empty text or a refused write.
 */
#include "treasury/movement_page_columns.h"

#include <memory>
#include <string>

#include "accounting/journal_print_services.h"
#include "accounting/record_information.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "data/field_formats.h"
#include "data/ftesoreria.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/movement_information.h"

namespace vyr::treasury {

using runtime::Symbol;
using runtime::Value;

void appendMovementPageColumns(ui::GridDefinitions& columns) {
    namespace K = ui::GridKind;
    if (settings::programSettings().SIIATESORERIA)
        accounting::PONETIQUETASDLV(columns, movementInformation());
    if (settings::programSettings().SIANALITICA) {
        for (const accounting::ActivityColumn& activity : accounting::ACTIVIDADESANALITICA())
            columns.push_back(
                ui::gridColumn(activity.key.c_str(), K::Calculated, 14, activity.caption, 3));
    }
}

std::optional<Value> movementPageValue(data::FMOVBANCOS& movements,
                                       accounting::ActivityCells& activities, Symbol key) {
    const std::string& name = key.name();
    if (name.rfind("IA", 0) == 0) {
        const MovementInformation& information = movementInformation();
        // Without an installed reader the column still counts as handled and shows an empty text.
        return Value(information.read ? information.read(movements.NUMERO(), name) : std::string());
    }
    if (name.rfind("ACT_", 0) == 0)
        return Value(common::PNUMERO(activities.LEEDLV("B", movements.NUMERO(), name, 0)));
    return std::nullopt;
}

std::optional<bool> writeMovementPageValue(data::FMOVBANCOS& movements, std::uint32_t record,
                                           Symbol field, const Value& value) {
    const MovementInformation& information = movementInformation();
    // Checked before the lock is taken, so a column that is not handled here never has to wait for
    // it or be refused by it.
    if (field.name().rfind("IA", 0) != 0 || !information.write) return std::nullopt;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    const std::uint32_t current = movements.RECNO();
    // NUMERO() below belongs to the current record, so the table has to stand on the edited row
    // before the write. The earlier position is restored whether or not the write succeeded.
    movements.GOTO(record);
    const bool written = information.write(movements.NUMERO(), field.name(),
                                           value.isString() ? value.asString() : std::string());
    if (current != record) movements.GOTO(current);
    return written;
}

}  // namespace vyr::treasury
