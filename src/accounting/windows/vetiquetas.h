#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/label_lists.h"
#include "platform/window_handle.h"
#include "settings/labels_and_marks.h"
#include "ui/grid_definition.h"
#include "ui/list_source.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::accounting {

// VETIQUETAS: the label-list editor's window over its in-memory table: the
// key, the label typed in place and, by choice, the colour (chosen with the
// colour dialog, the row painted in it) or a concept typed in place. The
// toolbar's "Aceptar" (5400) and "Cancelar" (5401) end it; SIACEPTAR tells
// which.
class VETIQUETAS : public ui::ListWindowCore {
public:
    VETIQUETAS(ui::ListSource& source, LabelListTable& rows);

    // The columns of the editor: "Clave", "Etiqueta" (15 wide with concepts,
    // 45 without), then "Color" or "Concepto".
    static std::shared_ptr<ui::GridDefinitions> columns(bool colours, bool concepts);
    // The layout key: 171 with colours, 170 with concepts, 169 with neither.
    static int layoutKey(bool colours, bool concepts);

    runtime::Value COLUMNA(runtime::Symbol key) override;
    void GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) override;
    // 400 accepts, 401 cancels.
    runtime::Value OTROS(int item) override;
    // The colour cell's editor: the colour dialog preset to the row's
    // colour; the row keeps its colour when the dialog is cancelled.
    runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key) override;
    // The colour dialog (the platform's by default; tests replace it).
    std::function<std::uint32_t(QWidget*, std::uint32_t)> chooseColour;

    bool SIACEPTAR = false;

private:
    LabelListTable& rows_;
};

// Edits `rows` in a modal label-list editor captioned `caption`; on
// "Aceptar" the rows are given back edited (labels and concepts without
// trailing blanks) and the answer is true; otherwise they are left as they
// were. The colour flag wins over the concept flag.
bool EDICIONETIQUETAS(QWidget* owner, std::vector<LabelListRow>& rows, bool colours, bool concepts,
                      const std::string& caption);

// The 99 format labels of the program-wide settings (`common`, keys "_G01"
// to "_G99") or of the company's ("_E01".."_E99"), edited with their
// concepts and rewritten on acceptance. True when accepted.
bool ETIFORMATOS(QWidget* owner, bool common);
// The same edit under another window title.
bool editFormatLabels(QWidget* owner, bool common, const std::string& caption);

// The settings pages' label rows (marks with colours, contact kinds'
// labels) edited with EDICIONETIQUETAS over `owner`.
bool editSettingsLabels(platform::WindowHandle owner, const std::string& title,
                        std::vector<settings::LabelRow>& rows, bool colours);

// Installs the label-list editor where the settings pages ask for it: the
// format labels and the label rows of marks and contact kinds. The other
// document editors stay with what was installed before.
void installLabelEditors();

}  // namespace vyr::accounting
