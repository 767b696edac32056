/*
 * Asks for accounting dates, either as a free range with a menu of periods to fill it in or as one
 * complete period. The company settings supply the periods; the menu answers a command number,
 * which is turned back into dates with the same list, so both steps must use identical periods.
 * The dialog's answer travels through the global GR_DATOS and is copied out before that is
 * emptied.
 */
#include "accounting/windows/accounting_date_range.h"

#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/jddw.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"

namespace vyr::accounting {

namespace {

constexpr int kDibujoPeriodos = 42;

}  // namespace

VDESDEHASTACONTA::VDESDEHASTACONTA(QWidget* owner) : ui::VDESDEHASTA(owner) {}

void VDESDEHASTACONTA::TOOLS(int command) {
    // The button's command is replaced by the chosen item's, then falls into the test below. A
    // dismissed menu gives 0, which fails that test and leaves the fields alone.
    if (command == kComandoPeriodos) {
        // The chosen item is written here: the dialog is still running the
        // button's command and would refuse a second one.
        command = PERIODOSCONTABLESMENU(this, APERIODOS, kPrimerComandoPeriodos);
    }
    if (command >= kPrimerComandoPeriodos) {
        PERIODOSCONTABLESESCRIBE(command, APERIODOS, *desdeField(), *hastaField());
    }
}

std::optional<ui::DateRange> LEEDESDEHASTACONTA(QWidget* owner, runtime::Date desde,
                                                runtime::Date hasta) {
    const std::vector<PeriodoContable> periods =
        settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    // Without periods there is nothing to propose or offer, so the plain dialog is used, with no
    // "Periodos" button.
    if (periods.empty()) return ui::LEEDESDEHASTA(owner, desde, hasta);
    // Each end is completed on its own from the last period: a given start with an empty end keeps
    // the start and takes that period's end.
    if (desde.empty()) desde = periods.back().inicio;
    if (hasta.empty()) hasta = periods.back().fin;
    std::optional<ui::DateRange> result;
    {
        VDESDEHASTACONTA dialog(owner);
        dialog.DESDE(desde);
        dialog.HASTA(hasta);
        dialog.SETUP(125, std::nullopt, std::nullopt, "LeeDesdeHasta");
        PERIODOSCONTABLESTOOL(dialog);
        // The periods must be in place before SHOW, since the button reads them while the dialog
        // runs.
        dialog.APERIODOS = periods;
        dialog.SHOW();
        if (core::GR_CONDATOS()) {
            const runtime::Array& data = *core::GR_DATOS.asArray();
            result = ui::DateRange{data[0].asDate(), data[1].asDate()};
        }
    }
    core::GR_LIMPIA();
    return result;
}

// Only adds the button; the dialog given must handle command 100 in its own TOOLS.
void PERIODOSCONTABLESTOOL(ui::CommandDialog& dialog) {
    dialog.NUEVATOOL(kComandoPeriodos, kDibujoPeriodos, core::TRADUCE_("Periodos"),
                     core::TRADUCE_("Permite elegir un periodo de contabilidad"));
}

int PERIODOSCONTABLESMENU(QWidget* owner, const std::vector<PeriodoContable>& periods,
                          int firstCommand) {
    if (periods.empty()) return 0;
    return common::LANZAMENU(owner, periodMenuItems(periods), firstCommand);
}

void PERIODOSCONTABLESESCRIBE(int command, const std::vector<PeriodoContable>& periods,
                              ui::KELDORSLE& desde, ui::KELDORSLE& hasta) {
    const std::optional<ui::DateRange> range = periodMenuRange(command, periods);
    if (!range) return;
    desde.VALUE__(runtime::Value(range->from));
    hasta.VALUE__(runtime::Value(range->to));
}

std::optional<ui::DateRange> LEEPERIODOCONTABLE(QWidget* owner) {
    const std::vector<PeriodoContable> periods =
        settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    if (periods.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay datos en contabilidad"));
        return std::nullopt;
    }
    // Choices count from 1, so 3 picks periods[2]. A single period keeps the initial 1 and skips
    // the list; anything outside 1 to the number of periods counts as cancelled.
    long chosen = 1;
    if (periods.size() > 1) chosen = ui::ALTLISTASIMPLE(owner, periodChoiceLines(periods), 0);
    if (chosen < 1 || chosen > static_cast<long>(periods.size())) return std::nullopt;
    return ui::DateRange{periods[chosen - 1].inicio, periods[chosen - 1].fin};
}

}  // namespace vyr::accounting
