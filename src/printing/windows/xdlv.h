#pragma once

#include <functional>
#include <memory>

#include <vector>

#include "printing/clcolreport.h"
#include "printing/clfiltro.h"
#include "ui/grid_definition.h"
#include "ui/windows/list_window_core.h"

namespace vyr::printing {

// The list window of the main business lists: a list window whose table
// can be narrowed by the record filters of its kind (CLFILTRO). CONFFILTRO
// creates the filter once, after SETUPVIDEO and before SHOW; the toolbar's
// "Filtrar" (command 500) opens the filter menu and the commands after it
// apply the saved filters. A subclass adds its own hooks to
// declaredListHooks() beside ConfFiltro, and overrides INICIAFILTRO when it
// narrows the table itself (the filter runs it before it walks the table and
// after MOSTRARTODOS clears the filter).
class XDLV : public ui::ListWindowCore, public FilterOwner {
public:
    using ui::ListWindowCore::ListWindowCore;

    unsigned declaredListHooks() const override { return ConfFiltro; }

    // Creates the record filter of registry table `tableNumber` over the
    // source's table. Requires a source over a table.
    void CONFFILTRO(int tableNumber);
    CLFILTRO* OFILTRO() const { return filter_.get(); }
    bool SIFILTRANDO() const { return filter_ && filter_->SIFILTRANDO(); }

    // FilterOwner: the shown records changed.
    void filterChanged() override;

protected:
    // Commands 500 to 500 + the saved filters + 4 go to the filter.
    void OTROCOMANDO(int command) override;
    // A new record while a filter is active (XNUEVO): runs `edit` and lets
    // the records it added pass the filter, so that they stay visible.
    // Answers what `edit` answers.
    runtime::Value XNUEVO(const std::function<runtime::Value()>& edit);

private:
    std::unique_ptr<CLFILTRO> filter_;
};

// The grid columns of a column set, element by element as FR_ADLV derives
// them (symbol, kind, width, header, alignment, and the edit kind and
// colours a column sets).
ui::GridDefinitions gridDefinitions(const std::vector<CLCOLREPORT>& columns);

}  // namespace vyr::printing
