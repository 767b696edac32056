#pragma once

#include <memory>
#include <string>

#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::accounting {

// VEXPLANTILLAS: the list of the entry templates of extra movements (table
// 6 in title order) with its editor, quick search, copy, import, deletion
// and printing.
class VEXPLANTILLAS : public ui::ListWindowCore {
public:
    explicit VEXPLANTILLAS(ui::ListSource& source, QWidget* owner);

    // The one column "Plantilla".
    static std::shared_ptr<ui::GridDefinitions> columns();

    unsigned declaredListHooks() const override { return Busca | Imprime; }

    bool BUSCA(const std::string& text) override;
    runtime::Value EDITA(std::uint32_t record) override;
    runtime::Value BORRA() override;
    runtime::Value OTROS(int item) override;
    void IMPRIME() override;
    void COPIAPLANTILLA();

private:
    void refresh();

    QWidget* owner_;
};

// Opens the templates list: with `edit` the user may create, change and
// delete; with `browse` it is the maintenance list ("Edición de Plantillas
// para Mov. Extras"), otherwise a chooser ("Elija una Plantilla") that leaves
// the chosen template's record array in the result array.
void EDICIONEXPLANTILLAS(QWidget* owner, bool edit, bool browse);

}  // namespace vyr::accounting
