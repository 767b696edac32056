#pragma once

#include <functional>
#include <string>

#include "runtime/symbol.h"
#include "runtime/value.h"
#include "settings/windows/settings_page.h"
#include "ui/grid_owner.h"
#include "ui/jtabla.h"

namespace vyr::ui {
class JGRIDE;
}

namespace vyr::settings {

// "Otras aplicaciones": the 50 external programs the main window offers,
// each a name (typed) and the program to start (chosen with the file dialog
// and stored as chosen; never typed, never run from here). The page holds
// the list in an in-memory table (APLICACION, COMANDO; row n is entry n)
// shown in the framework's grid; it loads it from the settings (LEER) and
// puts it back when the dialog saves (GRABAR); until then the settings keep
// their list.
class VPARGENOTRAS : public SettingsPage, public ui::GridOwner {
public:
    explicit VPARGENOTRAS(QWidget* owner);

    void LEER();
    void GRABAR();
    // The edit of the command column: the file chooser; the chosen path, or
    // nil when it was cancelled (the cell keeps its value).
    runtime::Value GRIDCOMANDO(runtime::Symbol grid, int key);
    // Empties the current row; the rows are never renumbered.
    void MENOS();

    // GridOwner.
    runtime::Value GRIDOPERACION(runtime::Symbol operation, runtime::Symbol grid, int key) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    ui::JGRIDE* grid() const;
    const ui::JTABLA& table() const { return table_; }
    // The file chooser; answers the chosen path or "" (the file dialog
    // starting in the folder remembered under "DIRPARGENOTRAS" by default).
    void setChooser(std::function<std::string()> chooser) { chooser_ = std::move(chooser); }

private:
    std::string cell(long row, int field) const;

    std::function<std::string()> chooser_;
    ui::JTABLA table_;
};

}  // namespace vyr::settings
