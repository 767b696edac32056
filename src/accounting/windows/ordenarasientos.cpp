/*
 * Takes one day's entries through a single pass: ask the date, read the day, list the entries in a
 * VORDENAR dialog, then hand the chosen order to applyDayOrder. The dialog leaves its answer in
 * the global core::GR_DATOS as an array of positions, which is read right after SHOW and cleared
 * at the end.
 */
#include "accounting/windows/ordenarasientos.h"

#include <vector>

#include "accounting/day_reordering.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "ui/desformatea.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/vordenar.h"

namespace vyr::accounting {

namespace {

// The date given last since the program started (empty after a cancel).
runtime::Date& lastDate() {
    static runtime::Date date;
    return date;
}

}  // namespace

void ORDENARASIENTOS(QWidget* owner) {
    const runtime::Date date = ui::LEEFECHA(owner, lastDate(), core::TRADUCE_("Fecha a ordenar"));
    // Stored before the empty check, so a cancelled question also clears the date proposed next
    // time.
    lastDate() = date;
    if (date.empty()) return;
    const std::optional<DayEntries> day = readDayEntries(date);
    if (!day) {
        core::MUESTRAERROR(core::TRADUCE_("No hay ningún asiento en esta fecha"));
        return;
    }
    ui::VORDENAR dialog(owner);
    dialog.setWindowTitle(platform::toQString(
        core::TRADUCE_("Reordenación de los asientos del día") + " " + ui::dateText(date)));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    dialog.CABECERAS({{core::TRADUCE_("Concepto"), 50}});
    for (const DayEntries::Entry& entry : day->entries) dialog.NUEVOREGISTRO({entry.text});
    dialog.SHOW();
    if (core::GR_CONDATOS()) {
        std::vector<int> order;
        for (const runtime::Value& position : *core::GR_DATOS.asArray()) {
            order.push_back(static_cast<int>(position.asNumber()));
        }
        applyDayOrder(*day, order);
    }
    // Runs with or without an answer, so no later GR_CONDATOS finds this dialog's positions.
    core::GR_LIMPIA();
}

}  // namespace vyr::accounting
