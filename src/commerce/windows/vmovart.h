#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commerce/item_movements.h"
#include "printing/report_provider.h"
#include "printing/windows/xdlv.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"

class QWidget;

namespace vyr::invoicing {
class ZI_CLIENTE;
class ZI_PROVEEDOR;
}  // namespace vyr::invoicing

namespace vyr::commerce {

// VMOVART: every line of delivery notes and inventories that names an item,
// by date: the movement, document, item, prices, quantities, discounts,
// warehouse, family and party. It only consults; the record filter narrows
// it (also by the item's family and the document's customer or supplier)
// and it prints through the report window, with the customer's and the
// supplier's columns besides its own.
class VMOVART : public printing::XDLV, public printing::ReportProvider {
public:
    VMOVART(ui::ListSource& source, ItemMovements& movements);
    ~VMOVART() override;
    static std::shared_ptr<ui::GridDefinitions> columns();
    unsigned declaredListHooks() const override { return ConfFiltro | Imprime; }
    runtime::Value COLUMNA(runtime::Symbol key) override;

    // The record filter.
    void INICIAFILTRO() override { movements_.onlyItemLines(); }
    runtime::Value FILTRODAME(std::string_view field) override;
    std::vector<printing::ComputedField> computedFields() override;
    // The families marked in the family list chooser ("FAMILIA") and the
    // items ticked in the item chooser ("ARTICULO").
    std::function<std::optional<std::string>()> filterChoice(std::string_view field) override;

    // The report: the lines as the list shows them, its columns, then the
    // customer's and the supplier's.
    void IMPRIME() override;
    std::vector<printing::CLCOLREPORT> reportColumns();
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

private:
    ItemMovements& movements_;
    std::unique_ptr<invoicing::ZI_CLIENTE> customers_;
    std::unique_ptr<invoicing::ZI_PROVEEDOR> suppliers_;
};

class ItemMovementsWindow {
public:
    explicit ItemMovementsWindow(QWidget* owner);
    VMOVART& logic() { return logic_; }
    ui::JDLV& window() { return window_; }
    ItemMovements& movements() { return movements_; }

private:
    ItemMovements movements_;
    ui::TableListSource source_;
    VMOVART logic_;
    ui::JDLV window_;
};

// EDICIONMOVART: the window until it closes.
void EDICIONMOVART(QWidget* owner);

}  // namespace vyr::commerce
