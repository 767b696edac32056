/*
 * Puts the template list's dialogs on screen and turns their results into plain values for the
 * caller. The editor and the ordering dialog report through the shared array GR_DATOS, which is
 * tested right after SHOW returns; the multiple choice returns its result directly. ESCRIBELV
 * stands apart: it copies the control's ready-made columns and rows into a list view.
 */
#include "accounting/windows/entry_template_windows.h"

#include <QFontMetrics>
#include <QTreeWidget>

#include "accounting/entry_template_list.h"
#include "accounting/windows/vectaplantillas.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vordenar.h"

namespace vyr::accounting {

using runtime::Array;
using runtime::Value;

bool EntryTemplateWindows::editTemplate(platform::WindowHandle owner, CTAPLANTILLAS& plantilla,
                                        bool running, runtime::Date fecha, bool pagos) {
    VECTAPLANTILLAS dialog(platform::widgetOf(owner));
    dialog.SETUP(162, std::nullopt, std::nullopt, running ? "CtaPlantEjecutar" : "CtaPlantEditar");
    dialog.SETUP2(plantilla, running, fecha, pagos);
    if (running) dialog.setWindowTitle(platform::toQString(core::TRADUCE_("Asiento")));
    dialog.SHOW();
    // The template is edited through the reference; the return value just tells whether the dialog
    // left data in GR_DATOS.
    return core::GR_CONDATOS();
}

std::optional<std::vector<long>> EntryTemplateWindows::orderTemplates(
    platform::WindowHandle owner, const std::vector<std::string>& conceptos) {
    ui::VORDENAR dialog(platform::widgetOf(owner));
    dialog.setWindowTitle(platform::toQString(core::TRADUCE_("Reordenación de plantillas")));
    dialog.SETUP(102, std::nullopt, std::nullopt, "Ordenar");
    dialog.CABECERAS({{core::TRADUCE_("Plantilla"), 50}});
    for (const std::string& concepto : conceptos) dialog.NUEVOREGISTRO({concepto});
    dialog.SHOW();
    // No value means the dialog gave no result, which the caller can tell apart from an empty
    // order.
    if (!core::GR_CONDATOS()) return std::nullopt;
    std::vector<long> order;
    for (const Value& position : *core::GR_DATOS.asArray())
        order.push_back(long(position.asNumber()));
    return order;
}

std::vector<long> EntryTemplateWindows::chooseTemplates(platform::WindowHandle owner,
                                                        const std::vector<std::string>& conceptos) {
    const Array rows(conceptos.begin(), conceptos.end());
    return ui::ALTLISTAMULTIPLE(platform::widgetOf(owner), rows, Value(60),
                                core::TRADUCE_("Elija plantillas a importar"));
}

void installEntryTemplateWindows() {
    // Static, because its address is handed over and must stay valid after this function returns.
    static EntryTemplateWindows windows;
    installTemplateDialogs(&windows);
}

void ESCRIBELV(ui::JLISTVIEW& vista, const CTAPLANTILLASCONTROL& plantillas, long seleccion) {
    const TemplateListView content = plantillas.ESCRIBELV(seleccion);
    // Converts widths from characters to pixels: at an average of 6 pixels, a column of 10
    // characters becomes 10 * 6 + 8 = 68.
    const int character = QFontMetrics(vista.control()->font()).averageCharWidth();
    std::vector<ui::ListViewHeader> headers;
    for (const TemplateListView::Column& c : content.columns)
        headers.emplace_back(c.caption, c.width * character + 8, c.alignment);
    vista.CABECERAS(headers);
    long row = 0;
    for (const std::vector<std::string>& cells : content.rows) {
        // Counted before the comparison, so content.selected is a row number from 1.
        ++row;
        vista.NUEVOREGISTRO(Array(cells.begin(), cells.end()),
                            row == content.selected ? std::optional<bool>(true) : std::nullopt);
    }
}

}  // namespace vyr::accounting
