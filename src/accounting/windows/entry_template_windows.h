#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounting/template_dialogs.h"

namespace vyr::ui {
class JLISTVIEW;
}

namespace vyr::accounting {

class CTAPLANTILLASCONTROL;

// The template list's dialogs as windows: the template editor
// (VECTAPLANTILLAS, dialog 162, help "CtaPlantEditar", or "CtaPlantEjecutar"
// and the caption "Asiento" when running), the row-ordering dialog
// "Reordenación de plantillas" (102, "Ordenar", one column "Plantilla" of
// width 50) and the multiple pick list "Elija plantillas a importar" (width
// 60).
class EntryTemplateWindows : public TemplateDialogs {
public:
    bool editTemplate(platform::WindowHandle owner, CTAPLANTILLAS& plantilla, bool running,
                      runtime::Date fecha, bool pagos) override;
    std::optional<std::vector<long>> orderTemplates(
        platform::WindowHandle owner, const std::vector<std::string>& conceptos) override;
    std::vector<long> chooseTemplates(platform::WindowHandle owner,
                                      const std::vector<std::string>& conceptos) override;
};

// Installs one EntryTemplateWindows as the template list's dialogs.
void installEntryTemplateWindows();

// Fills the list view with the templates (the list's ESCRIBELV): its
// columns (widths in characters of the view's font), one row per template,
// the row `seleccion` selected (-1 the last).
void ESCRIBELV(ui::JLISTVIEW& vista, const CTAPLANTILLASCONTROL& plantillas, long seleccion);

}  // namespace vyr::accounting
