#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "invoicing/automatic_adjustments.h"
#include "ui/list_source.h"
#include "ui/windows/list_window_core.h"

namespace vyr::ui {
class JTABLA;
}

namespace vyr::invoicing {

// VERVARIOS, the grid of automatic adjustment lines of a new invoice: a
// list window over an in-memory table {TEXTO C 30, IMPORTE N 14.2, VTO D,
// DH C 1, CUENTA C (account digits), CONTRA C 1, CAMBIOAS C 1, IVA L,
// DECLTERC L}, one row per line offered for editing (NOEDITAR "N"), every
// cell but the concept typed or chosen in place.
class VERVARIOS : public ui::ListWindowCore {
public:
    VERVARIOS(ui::ListSource& source, ui::JTABLA& rows);

    // The table of the lines offered for editing, in their order.
    static std::unique_ptr<ui::JTABLA> table(const std::vector<AutomaticLine>& lines);
    // The nine columns under layout key 138, at least one line, the amount
    // column active, cells selected one by one, caption "Ajustes en la
    // factura"; the list was set up as a dialog with accept and cancel
    // (SETUPALT) and its toolbar built.
    void SETUP2(std::string_view kind);
    // The text of a choice column's cell (side, counterpart, entry change).
    runtime::Value COLUMNA(runtime::Symbol field) override;
    // The account column's search.
    runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key) override;
    // The accounts chooser from the current row's account: the chosen
    // account's code, or nil when none was chosen.
    runtime::Value BUSCACUENTA();
    // Writes the rows back into the lines they were made from (`lines` is
    // the vector `table` was given).
    void takeRows(std::vector<AutomaticLine>& lines) const;

private:
    ui::JTABLA& rows_;
    std::vector<std::pair<std::string, std::string>> counterparts_;
};

// Installs VERVARIOS as the automatic-lines grid of new invoices.
void installAutomaticLinesGrid();

}  // namespace vyr::invoicing
