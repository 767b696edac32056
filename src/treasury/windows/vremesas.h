#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounting/journal_print_services.h"
#include "printing/jrepform.h"
#include "printing/windows/xdlv.h"
#include "treasury/windows/movement_table_scope.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// VREMESAS: the remittances (movements of the pseudo-entity -3) by date:
// their own due date, date, description, total, tick and record mark, and
// the additional-information and activity columns the settings show; new,
// edit, delete (the due dates they collected pending again), search (by
// amount, date or description), tick in place and tick or untick all
// listed, print, and the record filters of table 9 within the remittances.
class VREMESAS : public printing::XDLV {
public:
    VREMESAS(ui::ListSource& source, data::FMOVBANCOS& movements);

    unsigned declaredListHooks() const override {
        return printing::XDLV::declaredListHooks() | Busca | Imprime;
    }
    // The record filters act within the remittances: the table's scope.
    void INICIAFILTRO() override;
    static std::shared_ptr<ui::GridDefinitions> columns();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    // The printed list's records: per remittance of the list, from its first
    // in its order, scope and filter, its heading line, its payment lines and
    // its observations, each stored line of them cut into 80-character
    // pieces; a closing empty line. The wait window counts the remittances.
    std::vector<printing::FormLine> printLines();
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    // A ticked remittance's row in the ticked colour, then its mark's.
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;

protected:
    bool hasNetwork() const override { return true; }

private:
    data::FMOVBANCOS& movements_;
    // The activity cells' allocations, kept between cells.
    accounting::ActivityCells activities_;
};

// EDICIONREMESAS's window over table 9 scoped to the remittances, on the
// last one. The table's order and scopes are put back when it goes.
class RemittanceList {
public:
    explicit RemittanceList(QWidget* owner);
    VREMESAS& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    void SHOW() { window_.SHOW(); }

private:
    MovementTableScope scope_;
    ui::TableListSource source_;
    VREMESAS logic_;
    ui::JDLV window_;
};

void EDICIONREMESAS(QWidget* owner);

}  // namespace vyr::treasury
