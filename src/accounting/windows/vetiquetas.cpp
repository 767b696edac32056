/*
 * Edits lists of labels in a modal grid and hands the result to the settings. EDICIONETIQUETAS
 * does the work: it wraps the caller's rows in a LabelListTable, shows a VETIQUETAS list over it
 * and copies the rows back on acceptance. editFormatLabels feeds it the format labels of a
 * settings store and writes them back, while editSettingsLabels does the same for rows owned by a
 * settings page. installLabelEditors hooks both uses into the settings module and must run before
 * those pages ask for an editor.
 */
#include "accounting/windows/vetiquetas.h"

#include "common/windows/window_utilities.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/windows/window_handles.h"
#include "settings/document_editors.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/jdlv.h"

namespace vyr::accounting {

namespace {

using runtime::Symbol;
using runtime::Value;

const Symbol kColor("COLOR");
const Symbol kCambiaColor("CAMBIACOLOR");

constexpr int kAceptar = 400;
constexpr int kCancelar = 401;

// Builds one grid column and attaches what its way of editing needs: a Text column gets a field
// specification for typing in place, an Owner column gets the operation that comes back through
// GRIDOPERACION. A column with E::None gets neither and stays read-only.
ui::GridDefinition column(const char* field, int kind, int width, std::string header, int alignment,
                          int edit) {
    ui::GridDefinition d = ui::gridColumn(field, kind, width, std::move(header), alignment);
    d.DLV_EDICION = edit;
    d.elements = 7;
    if (edit == ui::GridEdit::Text) d.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C64>();
    if (edit == ui::GridEdit::Owner) d.DLV_EDICION_VARIOS.operation = kCambiaColor;
    return d;
}

// The concept is left empty, because a settings row has just key, label and colour.
std::vector<LabelListRow> fromSettingsRows(const std::vector<settings::LabelRow>& rows) {
    std::vector<LabelListRow> out;
    for (const settings::LabelRow& r : rows) out.push_back({r.key, r.label, {}, r.colour});
    return out;
}

// The format labels' editor of the settings pages; the other document
// editors are those installed before.
class LabelEditors : public settings::ChainedDocumentEditors {
public:
    using ChainedDocumentEditors::ChainedDocumentEditors;

    bool ETIFORMATOS(platform::WindowHandle owner, std::vector<std::string>& valores,
                     bool comun) override {
        // The edit runs on rows built from `valores`, so a cancelled dialog leaves the caller's
        // values as they were.
        std::vector<LabelListRow> rows = formatLabelRows(valores);
        if (!accounting::EDICIONETIQUETAS(platform::widgetOf(owner), rows, false, true,
                                          formatsCaption(comun)))
            return false;
        valores = formatLabelValues(rows);
        return true;
    }
    static std::string formatsCaption(bool common) {
        return core::TRADUCE_(common ? "Etiquetas comunes de formatos"
                                     : "Etiquetas particulares de formatos");
    }
};

}  // namespace

VETIQUETAS::VETIQUETAS(ui::ListSource& source, LabelListTable& rows)
    : ui::ListWindowCore(source),
      chooseColour(
          [](QWidget* owner, std::uint32_t colour) { return common::CAMBIACOLOR(owner, colour); }),
      rows_(rows) {}

std::shared_ptr<ui::GridDefinitions> VETIQUETAS::columns(bool colours, bool concepts) {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    namespace E = ui::GridEdit;
    // Colour wins when both flags are set: (true, true) gives "Clave", "Etiqueta" 45 wide and
    // "Color", the same precedence as in layoutKey. The two must agree, or a layout key would be
    // used with another set of columns.
    concepts = concepts && !colours;
    auto d = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        column("CLAVE", K::Text, 5, TRADUCE_("Clave"), 1, E::None),
        column("ETIQUETA", K::Text, concepts ? 15 : 45, TRADUCE_("Etiqueta"), 2, E::Text)});
    if (colours) d->push_back(column("COLOR", K::Calculated, 5, "Color", 1, E::Owner));
    if (concepts) d->push_back(column("CONCEPTO", K::Text, 45, TRADUCE_("Concepto"), 2, E::Text));
    return d;
}

int VETIQUETAS::layoutKey(bool colours, bool concepts) {
    return colours ? 171 : concepts ? 170 : 169;
}

// Answers the one calculated column; the others are of kind Text and get an empty value here.
Value VETIQUETAS::COLUMNA(Symbol key) {
    return key == kColor ? Value(rows_.colourCell()) : Value();
}

// Colour 0 stands for no colour, so such a row keeps the grid's usual background.
void VETIQUETAS::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool) {
    if (const std::uint32_t colour = rows_.colour()) grid.TMPCOLORFONDO(colour);
}

// Both buttons end the window with the same "TERMINAR", so SIACEPTAR has to be set first for
// EDICIONETIQUETAS to tell them apart. The toolbar commands 5400 and 5401 arrive here less 5000.
Value VETIQUETAS::OTROS(int item) {
    if (item != kAceptar && item != kCancelar) return {};
    SIACEPTAR = item == kAceptar;
    return Value("TERMINAR");
}

// The new colour is stored before the refresh, so that the repaint reads it through COLUMNA and
// GRIDPREGUNTACOLOR. With no chooser set, the present colour is simply stored again.
Value VETIQUETAS::GRIDOPERACION(Symbol operation, Symbol, int) {
    if (operation != kCambiaColor) return {};
    const std::uint32_t now = rows_.colour();
    const std::uint32_t chosen = chooseColour ? chooseColour(surface().widget(), now) : now;
    rows_.colour(chosen);
    if (grid()) grid()->REFRESH(2);
    return Value(double(chosen));
}

bool EDICIONETIQUETAS(QWidget* owner, std::vector<LabelListRow>& rows, bool colours, bool concepts,
                      const std::string& caption) {
    using core::TRADUCE_;
    LabelListTable table(rows, colours, concepts);
    ui::MemoryListSource source(table.table());
    VETIQUETAS logic(source, table);
    ui::JDLV window(owner, logic);
    window.setCaption(caption);
    // Raises the minimum number of lines to the number of rows, and never lowers it: 99 format
    // labels ask for at least 99.
    logic.MINLINEAS = std::max<int>(logic.MINLINEAS, static_cast<int>(rows.size()));
    logic.SETUPA(true, std::nullopt, {}, false, false,
                 {{9, 5400, TRADUCE_("Aceptar"), TRADUCE_("Grabamos los datos"), true},
                  {10, 5401, TRADUCE_("Cancelar"), {}, true}},
                 false);
    window.buildToolbar();
    // The flags are read back from the table, not from the parameters, so that key, columns and
    // rows follow the same choice.
    const int layout = VETIQUETAS::layoutKey(table.colours(), table.concepts());
    auto definitions = VETIQUETAS::columns(table.colours(), table.concepts());
    const int shown = static_cast<int>(definitions->size());
    logic.SETUPVIDEO(std::to_string(layout), std::move(definitions), shown);
    if (ui::GridCore* grid = logic.grid()) {
        grid->SIEDITABLE(true);
        grid->SILINEACOMPLETA(false);
        grid->SIPREGUNTACOLOR(true);
        // Columns count from 1 here: 2 is "Etiqueta", the first one that can be edited.
        grid->COLUMNAACTIVA(2);
    }
    window.SHOW();
    // SIACEPTAR starts false, so a window closed by other means than "Aceptar" counts as cancelled
    // and `rows` is not touched.
    if (!logic.SIACEPTAR) return false;
    rows = table.rows();
    return true;
}

bool ETIFORMATOS(QWidget* owner, bool common) {
    return editFormatLabels(owner, common, LabelEditors::formatsCaption(common));
}

bool editFormatLabels(QWidget* owner, bool common, const std::string& caption) {
    settings::BASEPARAMETROS& store =
        common ? static_cast<settings::BASEPARAMETROS&>(settings::programSettings())
               : static_cast<settings::BASEPARAMETROS&>(settings::companySettings());
    const std::string prefix = common ? "_G" : "_E";
    std::vector<LabelListRow> rows = formatLabelRows(store.TODASETIQUETAS());
    if (!EDICIONETIQUETAS(owner, rows, false, true, caption)) return false;
    const std::vector<std::string> values = formatLabelValues(rows);
    // Every label is written again, changed or not. The number is padded to two digits: index 0
    // gives "_G01", index 9 gives "_G10".
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        store.ESCRIBIRCOMANDO(prefix + (n < 10 ? "0" : "") + std::to_string(n), values[i]);
    }
    return true;
}

bool editSettingsLabels(platform::WindowHandle owner, const std::string& title,
                        std::vector<settings::LabelRow>& rows, bool colours) {
    std::vector<LabelListRow> edited = fromSettingsRows(rows);
    if (!EDICIONETIQUETAS(platform::widgetOf(owner), edited, colours, false, title)) return false;
    // Copies back by position and leaves the keys alone; the double bound keeps the loop inside
    // the shorter of the two lists.
    for (std::size_t i = 0; i < rows.size() && i < edited.size(); ++i) {
        rows[i].label = edited[i].label;
        rows[i].colour = edited[i].colour;
    }
    return true;
}

void installLabelEditors() {
    settings::installLabelListEditor(editSettingsLabels);
    static LabelEditors* editors = nullptr;
    // Later calls stop here, so the editors are chained once, to those found on the first call.
    if (editors) return;
    // The editors installed before (or the defaults) keep their own kinds.
    settings::DocumentEditors* previous = settings::installDocumentEditors(nullptr);
    // Static, because the settings go on using the editors through a pointer after this function
    // has returned.
    static LabelEditors installed(previous);
    editors = &installed;
    settings::installDocumentEditors(editors);
}

}  // namespace vyr::accounting
