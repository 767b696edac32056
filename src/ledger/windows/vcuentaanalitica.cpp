/*
 * Lets the user distribute the amount of one account over the activities, editing one row per
 * activity in an in-memory table. REPARTECUENTADIALOGO builds the window and shows it, and each
 * amount stored makes SINREPARTIR rebuild the caption. Amounts are written straight to the
 * caller's table, while the global result only tells whether the user accepted.
 */
#include "ledger/windows/vcuentaanalitica.h"

#include <memory>

#include "core/globals.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "ledger/document_allocations.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/windows/jdlv.h"

namespace vyr::ledger {

namespace {

constexpr int kListKey = 138;

std::shared_ptr<ui::GridDefinitions> columns() {
    ui::GridDefinition activity =
        ui::gridEditColumn(runtime::Symbol("ACTIVIDAD"), ui::GridKind::Text, 36,
                           core::TRADUCE_("Actividad"), 2, ui::GridEdit::DisplayOnly);
    activity.DLV_COLOR_TEXTO = ui::gridRgb(255, 255, 255);
    activity.DLV_COLOR_FONDO = ui::gridRgb(128, 64, 64);
    activity.elements = 9;
    ui::GridDefinition amount =
        ui::gridEditColumn(runtime::Symbol("IMPORTE"), ui::GridKind::AmountZero, 12,
                           core::TRADUCE_("Importe"), ui::GridAlign::Right, ui::GridEdit::Text);
    amount.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FEIMPORTES>();
    amount.elements = 7;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{activity, amount});
}

}  // namespace

VCUENTAANALITICA::VCUENTAANALITICA(ui::ListSource& source, ui::JTABLA& amounts)
    : ListWindowCore(source), amounts_(amounts) {}

void VCUENTAANALITICA::SETUP2(const std::string& account, double total) {
    amounts_.GOTOP();
    MINLINEASRECCOUNT(1);
    SETUPVIDEO(std::to_string(kListKey), columns(), 2);
    // Column 2 is the amount, the only one of the two that can be typed in.
    if (grid()) grid()->COLUMNAACTIVA(2).SILINEACOMPLETA(false).SIEDITABLE(true);
    account_ = account;
    total_ = total;
    SINREPARTIR();
}

bool VCUENTAANALITICA::GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record,
                                    runtime::Symbol field, const runtime::Value& value) {
    const bool stored = ListWindowCore::GRIDPONVALOR(grid, record, field, value);
    // The caption is rebuilt after the base class has stored the value, so the new amount is part
    // of the sum.
    SINREPARTIR();
    return stored;
}

void VCUENTAANALITICA::SINREPARTIR() {
    // Summing moves the table the grid is showing, so the current record is saved and restored.
    // Amounts of 60 and 15 against a total of 100 give allocationCaption 75 as allocated.
    const long current = amounts_.RECNO();
    double allocated = 0.0;
    for (amounts_.GOTOP(); !amounts_.EOF_(); amounts_.SKIP(1))
        allocated += amounts_.FIELDGET(runtime::Value("IMPORTE")).asNumber();
    amounts_.GOTO(current);
    surface().setCaption(allocationCaption(account_, total_, allocated));
}

bool REPARTECUENTADIALOGO(QWidget* owner, ui::JTABLA& amounts, const std::string& account,
                          double total) {
    ui::MemoryListSource source(amounts);
    VCUENTAANALITICA logic(source, amounts);
    ui::JDLV window(owner, logic);
    // The toolbar is measured by the layout SETUP2 computes.
    logic.SETUPALT();
    window.buildToolbar();
    logic.SETUP2(account, total);
    // Cleared before showing, because data left by an earlier dialog would read as an acceptance.
    core::GR_LIMPIA();
    window.SHOW();
    if (!core::GR_CONDATOS()) return false;
    core::GR_LIMPIA();
    return true;
}

}  // namespace vyr::ledger
