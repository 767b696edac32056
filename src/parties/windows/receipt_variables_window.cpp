#include "parties/windows/receipt_variables_window.h"

#include <memory>

#include "core/globals.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "ui/grid_core.h"
#include "ui/jtabla.h"
#include "ui/list_source.h"
#include "ui/windows/jdlv.h"
#include "ui/windows/jgride.h"
#include "ui/windows/list_window_core.h"

namespace vyr::parties {

namespace {

constexpr ui::GridColour kShaded = ui::gridRgb(241, 245, 241);
constexpr int kLayoutKey = 165;

ui::GridDefinition shaded(const char* field, int width, std::string header) {
    ui::GridDefinition d = ui::gridColumn(field, ui::GridKind::Text, width, std::move(header), 0);
    d.DLV_COLOR_FONDO = kShaded;
    d.elements = 9;
    return d;
}

runtime::Value fieldRow(const char* name, int width) {
    return runtime::Value::array(
        {runtime::Value(name), runtime::Value("C"), runtime::Value(width), runtime::Value(0)});
}

}  // namespace

bool editReceiptVariables(QWidget* owner, std::vector<ReceiptVariableRow>& rows) {
    auto structure = std::make_shared<runtime::Array>(
        runtime::Array{fieldRow("TIPO", 8), fieldRow("CLAVE", 64), fieldRow("DATO", 64)});
    auto data = std::make_shared<runtime::Array>();
    for (const ReceiptVariableRow& row : rows)
        data->push_back(runtime::Value::array(
            {runtime::Value(row.TIPO), runtime::Value(row.CLAVE), runtime::Value(row.DATO)}));
    ui::JTABLA table(structure, data);
    ui::MemoryListSource source(table);
    ui::ListWindowCore logic(source);
    ui::JDLV window(owner, logic);
    window.setObjectName(QStringLiteral("ClavesRecibos"));
    window.setCaption(core::TRADUCE_("Claves de recibos"));
    logic.SETUPALT();
    window.buildToolbar();
    ui::GridDefinition value =
        ui::gridColumn("DATO", ui::GridKind::Text, 36, core::TRADUCE_("Valor"), 0);
    value.DLV_EDICION = ui::GridEdit::Text;
    value.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C64M>();
    value.elements = 7;
    auto definitions = std::make_shared<ui::GridDefinitions>(
        ui::GridDefinitions{shaded("TIPO", 12, core::TRADUCE_("Tipo")),
                            shaded("CLAVE", 24, core::TRADUCE_("Nombre de la clave")), value});
    logic.MINLINEAS = 3;
    logic.SETUPVIDEO(std::to_string(kLayoutKey), definitions, 3, true);
    window.grid()->core().SIEDITABLE(true).SILINEACOMPLETA(false).COLUMNAACTIVA(3);
    table.GOTOP();
    core::GR_LIMPIA();
    window.SHOW();
    if (!core::GR_CONDATOS()) return false;
    core::GR_LIMPIA();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        table.GOTO(static_cast<long>(i + 1));
        rows[i].DATO = table.FIELDGET(runtime::Value("DATO")).asString();
    }
    return true;
}

}  // namespace vyr::parties
