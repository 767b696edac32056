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
// customers and suppliers, the common labels of formats and the coloured
// marks of thirteen tables. An accepted editor writes its labels into the
// settings object at once: the running program uses them from then on, the
// next write of the settings table stores them, and cancelling the dialog
// does not take them back.
class VPARGENETIMAR : public SettingsPage {
public:
    // `settings`: the object edited (not owned; it outlives the page).
    VPARGENETIMAR(QWidget* owner, RPARGEN& settings);

    // Runs the operation of a button of the page by its name ("MEMITIDAS").
    void pulsado(const std::string& button);

    void setEditor(LabelEditor editor) { editor_ = std::move(editor); }

private:
    void ETICLIPROV(const std::string& prefix, const std::string& name);
    void MARCA(const std::string& button, const std::string& caption);

    RPARGEN& settings_;
    LabelEditor editor_;
};

}  // namespace vyr::settings
