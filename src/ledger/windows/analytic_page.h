#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "accounting/windows/vanalitica.h"
#include "ledger/document_allocations.h"
#include "ui/grid_definition.h"
#include "ui/grid_owner.h"
#include "ui/jtabla.h"

class QPushButton;

namespace vyr::platform {
class TemplateDialog;
}
namespace vyr::ui {
class JGRIDE;
}

namespace vyr::ledger {

// The "Actividades" page of a document editor: the accounts of the
// document's entry (debits first) with their debit or credit amount, the
// part not yet allocated and one editable column per activity. Nothing is
// written until the editor's save calls GRABA.
class AnalyticPage : public accounting::VANALITICA, public ui::GridOwner {
public:
    explicit AnalyticPage(QWidget* owner);
    ~AnalyticPage() override;

    // VANALITICA.
    void SETUP(const std::string& kind, double number) override;
    bool GRABA(double number) override;
    void ACTIVAGRID() override;

    // The account lines from the editor's entry as it stands.
    void REHAZDB();
    // The buttons.
    void TODOPARA();
    void ELIMINARREPARTOS();
    void ACTIVIDADES();
    void REPARTECUENTA();
    // The current line in the account allocation dialog.
    void REPARTECUENTAACTUAL();

    // GridOwner.
    unsigned declaredGridHooks() const override { return DobleClick | Configuracion; }
    runtime::Value COLUMNA(runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDDOBLECLICK(runtime::Symbol grid) override;
    // The grid's configuration menu, and one of its items (from 1): the
    // default layout, the header captions, saving the layout (only while
    // layouts are not saved on closing), then each column shown or hidden.
    void GRIDCONFIGURACION() override;
    void GRIDCONFIGURACION(int choice);
    // The first nine columns, each as wide as its characters.
    void PANTALLACOLDEFECTO();
    // The key of the page's layout: "046" and the company in three digits.
    const std::string& layoutKey() const { return layoutKey_; }

    const DocumentAllocations& allocations() const { return allocations_; }
    const std::vector<AccountLine>& lines() const { return lines_; }
    const std::vector<PageActivity>& activities() const { return activities_; }

    ui::JGRIDE* ODCDLV = nullptr;
    QPushButton* OCCTODOPARA = nullptr;
    QPushButton* OCCACTIVIDADES = nullptr;
    QPushButton* OCCELIMINARREPARTOS = nullptr;
    QPushButton* OCCREPARTECUENTA = nullptr;

private:
    void SETUPGRID();
    void refresh();
    // The line the grid stands on; null without one.
    const AccountLine* currentLine() const;
    std::vector<std::pair<int, int>> defaultLayout() const;
    std::vector<std::pair<int, int>> storedLayout() const;

    platform::TemplateDialog* form_ = nullptr;
    DocumentAllocations allocations_;
    std::vector<PageActivity> activities_;
    std::vector<AccountLine> lines_;
    ui::JTABLA table_;
    std::shared_ptr<ui::GridDefinitions> columns_;
    std::string layoutKey_;
};

// Makes the page the editors' "Actividades" page (analyticPageFactory).
void installAnalyticPage();

}  // namespace vyr::ledger
