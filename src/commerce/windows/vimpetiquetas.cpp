/*
 * Shows the caller's label table as a two-column grid, with the label count editable in place, and
 * answers whether the user accepted. The answer travels through the global result flag, which is
 * cleared before SHOW, read after it and cleared again.
 */
#include "commerce/windows/vimpetiquetas.h"

#include <algorithm>
#include <memory>

#include "commerce/document_labels.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/windows/window_handles.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/list_window_core.h"

namespace vyr::commerce {

bool VIMPETIQUETAS(QWidget* owner, ui::JTABLA& labels) {
    ui::MemoryListSource source(labels);
    ui::ListWindowCore logic(source);
    ui::JDLV window(owner, logic);
    window.setCaption(core::TRADUCE_("Indica los etiquetas a imprimir por cada artículo"));
    logic.SETUPALT();
    window.buildToolbar();
    ui::GridDefinition count =
        ui::gridColumn("NUMERO", 3, 12, core::TRADUCE_("Num etiquetas"), ui::GridAlign::Right);
    count.DLV_EDICION = ui::GridEdit::Text;
    count.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FE8N>();
    count.elements = 7;
    auto definitions = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        count, ui::gridColumn("ARTICULO", ui::GridKind::Text, 64, core::TRADUCE_("Artículo"), 2)});
    // As many lines as the table has rows, up to 15: 4 rows ask for 4 lines, 40 rows for 15.
    logic.MINLINEAS = static_cast<int>(std::min(labels.RECCOUNT(), 15L));
    logic.SETUPVIDEO("IME", definitions, 2);
    window.grid()->core().SIEDITABLE(true).SILINEACOMPLETA(false).COLUMNAACTIVA(1);
    labels.GOTOP();
    // A result left by an earlier dialog would otherwise be read below as this one's answer.
    core::GR_LIMPIA();
    window.SHOW();
    if (!core::GR_CONDATOS()) return false;
    core::GR_LIMPIA();
    return true;
}

void installLabelCountsDialog() {
    // The hook passes a platform handle, so it is turned back into the widget that owns the
    // window.
    labelCountsDialog() = [](platform::WindowHandle owner, ui::JTABLA& labels) {
        return VIMPETIQUETAS(platform::widgetOf(owner), labels);
    };
}

}  // namespace vyr::commerce
