#pragma once

#include <optional>
#include <vector>

#include "accounting/accounting_periods.h"
#include "ui/date_range.h"
#include "ui/windows/date_dialogs.h"

class QWidget;

namespace vyr::ui {
class CommandDialog;
class KELDORSLE;
}  // namespace vyr::ui

namespace vyr::accounting {

// The journal's date-range dialog: the plain date-range dialog plus the
// toolbar button "Periodos" (command 100), whose menu offers every
// accounting period and every quarter of the years they touch; choosing an
// item writes its first and last day into the two date fields.
class VDESDEHASTACONTA : public ui::VDESDEHASTA {
    Q_OBJECT

public:
    explicit VDESDEHASTACONTA(QWidget* owner);

    // The periods the menu offers.
    std::vector<PeriodoContable> APERIODOS;

protected:
    // 100: the period menu over the dialog; a number above 1004: that menu
    // item's dates into the fields. Other numbers do nothing.
    void TOOLS(int command) override;
};

// Asks for an accounting date range, proposing the last period's start and
// end for empty dates: the accepted {start, end}, or nothing when the user
// cancels. The result array is emptied afterwards.
std::optional<ui::DateRange> LEEDESDEHASTACONTA(QWidget* owner, runtime::Date desde = {},
                                                runtime::Date hasta = {});

// The command of the "Periodos" button.
inline constexpr int kComandoPeriodos = 100;

// Adds the "Periodos" button (command 100, picture 42) to a dialog's
// toolbar.
void PERIODOSCONTABLESTOOL(ui::CommandDialog& dialog);

// Shows the period menu of `periods` over `owner`, items numbered from
// `firstCommand`; answers the chosen number, 0 when dismissed or when there
// is no period.
int PERIODOSCONTABLESMENU(QWidget* owner, const std::vector<PeriodoContable>& periods,
                          int firstCommand = kPrimerComandoPeriodos);

// Writes the dates of menu item `command` into the two fields; nothing for a
// number that names no item.
void PERIODOSCONTABLESESCRIBE(int command, const std::vector<PeriodoContable>& periods,
                              ui::KELDORSLE& desde, ui::KELDORSLE& hasta);

// Lets the user choose one whole accounting period: taken without asking
// when there is only one, offered in a pick list otherwise; nothing when
// cancelled, and "No hay datos en contabilidad" when there is none.
std::optional<ui::DateRange> LEEPERIODOCONTABLE(QWidget* owner);

}  // namespace vyr::accounting
