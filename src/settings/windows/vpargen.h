#pragma once

#include <functional>
#include <map>
#include <string>

#include "settings/program_settings_form.h"
#include "settings/windows/settings_page.h"

namespace vyr::settings {

class VPARGENOTRAS;
class VPARGENIDIOMA;
class VPARGENVIDEO;
class VPARGENFACTURAS;
class VPARGENRED;

// The program-wide settings dialog ("vParGen"): a tab per page, the values of
// programSettings() copied into the pages when it opens and written back,
// with the settings table rewritten, when it is accepted. Cancelling writes
// nothing; only what a page puts into the settings object as it is edited
// (the labels and marks, the users) stays there, for the next write of the
// table.
//
// Accepting checks the currency page (names present, a rate of at least
// 0.00001; a failure shows that page with the focus on the control) and the
// user's right to save (a read-only user is told to cancel). The save then
// stores the values, rewrites the table (merged with what other copies saved
// meanwhile, by the store), and re-applies at once the four-digit year, the
// currencies and the print adjustments. A change of the server data folder
// during the save ends the program.
class VPARGEN : public SettingsDialog {
public:
    explicit VPARGEN(QWidget* owner);

    // The form the pages show now.
    ProgramSettingsForm form() const;
    void showForm(const ProgramSettingsForm& form);
    VPARGENOTRAS* otras() const;
    VPARGENIDIOMA* idioma() const;
    VPARGENVIDEO* video() const;
    VPARGENFACTURAS* facturas() const;
    VPARGENRED* red() const;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    std::string serverFolder_;
    // The edits the dialog fills: control name and the page holding it.
    std::map<std::string, std::string> textControls_;
};

// Opens the dialog modally over `owner` when this instance is, or becomes,
// the exclusive administrator and takes the write lock as the only running
// instance; releases the lock after. When the main window's background
// colour changed, `repaint` runs (the main window paints its background
// again).
void EDITAPARGEN(QWidget* owner, const std::function<void()>& repaint = {});

}  // namespace vyr::settings
