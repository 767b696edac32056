#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/labels_and_marks.h"
#include "settings/windows/settings_page.h"

namespace vyr::settings {

// Edits rows of labels in a window titled `title` (with a colour per row when
// `colours`); true when accepted, the rows then edited.
using LabelEditor =
    std::function<bool(const std::string& title, std::vector<LabelRow>& rows, bool colours)>;

// The label editor of the settings pages: a list of key, label and (for
// marks) colour; the label is typed, the colour chosen with the colour
// dialog by a double click on it.
bool editLabels(QWidget* owner, const std::string& title, std::vector<LabelRow>& rows,
                bool colours);

// "Etiquetas/Marcas": buttons that edit the extra-field captions of
// customers and suppliers and the coloured marks of thirteen tables. What is
// edited is kept on the page and reaches the settings only when the dialog
// saves (GRABAR); cancelling the dialog drops it.
class VPARGENETIMAR : public SettingsPage {
public:
    VPARGENETIMAR(QWidget* owner, const RPARGEN& settings);

    // Runs the operation of a button of the page by its name ("MEMITIDAS").
    void pulsado(const std::string& button);
    void GRABAR(RPARGEN& settings) const { edits_.apply(settings); }

    void setEditor(LabelEditor editor) { editor_ = std::move(editor); }
    const LabelsAndMarks& edits() const { return edits_; }

private:
    void ETICLIPROV(const std::string& prefix, const std::string& name);
    void MARCA(const std::string& button, const std::string& caption);

    LabelsAndMarks edits_;
    LabelEditor editor_;
};

}  // namespace vyr::settings
