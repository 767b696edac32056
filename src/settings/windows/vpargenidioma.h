#pragma once

#include <filesystem>
#include <vector>

#include "settings/languages.h"
#include "settings/windows/settings_page.h"

class QTreeWidget;

namespace vyr::settings {

// "Traducción": the translation sources of the program's folder, the active
// one ticked. Ticking a language unticks the others; unticking leaves none.
// Nothing changes on disk until the dialog saves (GRABAR), which builds or
// deletes the catalogues and reloads the translation.
class VPARGENIDIOMA : public SettingsPage {
public:
    // `binFolder`: the program folder holding "traduccion".
    VPARGENIDIOMA(QWidget* owner, std::filesystem::path binFolder);

    void LEER();
    void GRABAR();
    // The rows as shown.
    std::vector<Language> rows() const;
    // Ticks or unticks a row, as a click on its box does.
    void setActive(int row, bool active);
    QTreeWidget* grid() const;

private:
    std::filesystem::path binFolder_;
    bool filling_ = false;
};

}  // namespace vyr::settings
