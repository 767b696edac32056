#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ledger/activity_movements.h"
#include "ledger/clanalitica.h"
#include "printing/report_provider.h"
#include "printing/windows/xdlv.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"

class QWidget;

namespace vyr::data {
class FACTIVIDAD;
}

namespace vyr::ledger {

// VACTIVIDADES: the list of the company's activities (table 45) in record
// order, edited in place; the new-record command adds an activity with its
// number, name and label; deletion is refused while an allocation uses the
// activity; "Otros" reorders the activities and prints their movements;
// the print button prints the plain list. The table must outlive the window.
class VACTIVIDADES : public printing::XDLV, public printing::ReportProvider {
public:
    VACTIVIDADES(ui::ListSource& source, data::FACTIVIDAD& activities);
    ~VACTIVIDADES() override;

    unsigned declaredListHooks() const override { return Imprime | ConfFiltro; }

    // Number, "Descripción", "Etiqueta" and the "Activa" check box.
    static std::shared_ptr<ui::GridDefinitions> columns();
    // "Ordenar las actividades" and the movement reports.
    static runtime::Array otrosMenu();
    // FR_: name and label, as printed.
    static std::vector<printing::CLCOLREPORT> FR_();

    runtime::Value COLUMNA(runtime::Symbol key) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;
    void IMPRIME() override;
    void ORDENAR();

    runtime::Value IMPNUEVOREGISTRO(bool first) override;

protected:
    // The list follows what other copies of the program write.
    bool hasNetwork() const override { return true; }
    // The new order of the rows (positions from 1) as the reordering dialog
    // answers it; nothing when the user kept the order.
    virtual std::optional<std::vector<int>> askOrder(const std::vector<Activity>& held);

private:
    void refresh();

    data::FACTIVIDAD& activities_;
    ActivityMovements movements_;
};

// EDICIONACTIVIDADES: the list over the registry's table 45 with `owner` as
// owner, for administrators only (the others are told why). Answers what
// showing the window answers, or false.
bool EDICIONACTIVIDADES(QWidget* owner);

}  // namespace vyr::ledger
