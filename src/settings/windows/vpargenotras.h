#pragma once

#include <functional>
#include <string>

#include "settings/windows/settings_page.h"

class QTreeWidget;

namespace vyr::settings {

// "Otras aplicaciones": the 50 external programs the main window offers,
// each a name (typed) and the program to start (chosen with the file dialog
// and stored as chosen; never typed, never run from here). The page loads
// the list from the settings (LEER) and puts it back when the dialog saves
// (GRABAR); until then the settings keep their list.
class VPARGENOTRAS : public SettingsPage {
public:
    explicit VPARGENOTRAS(QWidget* owner);

    void LEER();
    void GRABAR();
    // Chooses the command of the current row with the file chooser.
    void GRIDCOMANDO();
    // Empties the current row; the rows are never renumbered.
    void MENOS();

    QTreeWidget* grid() const;
    // The file chooser; answers the chosen path or "" (the file dialog
    // starting in the folder remembered under "DIRPARGENOTRAS" by default).
    void setChooser(std::function<std::string()> chooser) { chooser_ = std::move(chooser); }

private:
    std::function<std::string()> chooser_;
};

}  // namespace vyr::settings
