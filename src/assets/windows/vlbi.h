#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "printing/report_provider.h"
#include "printing/windows/xdlv.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"

class QWidget;

namespace vyr::core {
class EntryFunctions;
}

namespace vyr::data {
class FLBI;
}

namespace vyr::assets {

// VLBI: the investment-goods book (table 26), one row per asset with its
// derived amounts: the asset editor, deletion, search by name, the order of
// a column header remembered in "LBI_INDICE", the registry-book number typed
// in the grid, printing, "Amortizar todos" and the inter-company transfer.
class VLBI : public printing::XDLV, public printing::ReportProvider {
public:
    VLBI(ui::ListSource& source, data::FLBI& table);

    unsigned declaredListHooks() const override { return ConfFiltro | Busca | Imprime; }
    unsigned declaredGridHooks() const override;
    static std::shared_ptr<ui::GridDefinitions> columns();
    // {"?Amortizar todos", {"%Trasvase entre empresas", "Exportar",
    // "%?Importar"}}: danger pictures on the two that write.
    static runtime::Array othersMenu();

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    void IMPRIME() override;
    runtime::Value OTROS(int item) override;
    runtime::Value COLUMNA(runtime::Symbol key) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;
    void GRIDCAMBIAORDEN(runtime::Symbol grid, runtime::Symbol field) override;
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    // "Amortizar todos".
    void AMORTIZATODOS();

private:
    QWidget* owner() const { return surface().widget(); }
    void refresh();

    data::FLBI& table_;
};

// EDICIONLBI: the book over table 26 in the order last chosen, modal for
// `owner`.
void EDICIONLBI(QWidget* owner);

// The main window's command CONTALBI.
void installAssetCommands(core::EntryFunctions& entries);
// The asset editor where the received-invoice editor creates an asset.
void installAssetWindows();

}  // namespace vyr::assets
