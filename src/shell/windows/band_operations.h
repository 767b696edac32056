#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "shell/toolbar_bands.h"
#include "ui/grid_owner.h"

class QLineEdit;

namespace vyr::ui {
class JGRIDE;
class JTABLA;
class JTOOLBAR;
}  // namespace vyr::ui

namespace vyr::shell {

class SHELL;

// CLOPBANDAS: what the main window does with toolbar bands: places the main
// band and the user's bands, shows the bands pop-up and carries out its
// entries, and creates, changes and deletes created bands. One object serves
// one command.
class CLOPBANDAS {
public:
    explicit CLOPBANDAS(SHELL& shell);

    // Reloads the bands for the signed-in user.
    void LEEBANDAS();
    // Adds the band to, or removes it from, the user's used-bands string and
    // saves the settings.
    void CAMBIOBANDA(bool add, bool standard, int number);
    void COLOCA();
    void COLOCABANDAPRINCIPAL();
    void COLOCATB(bool standard, std::size_t position);
    void COLOCASUBTB(bool standard, std::size_t position);
    // The pop-up of the bands command; the entry chosen arrives back as a
    // command 19400.. of the main window.
    void MENU();
    // The entries of that pop-up, as a menu item array.
    runtime::Array menuItems() const;
    void MENUEJECUTA(int position);
    // Opens the band editor on created band `position` (0 a new band) and
    // stores what it returns.
    void EDITAR(std::size_t position);
    // Deletes created band `position` after asking.
    void ELIMINAR(std::size_t position);

    const CLBANDAS& bands() const { return bands_; }

private:
    std::vector<BandItem> itemsOf(bool standard, std::size_t position) const;

    SHELL& shell_;
    CLBANDAS bands_;
};

// VBANDAS: the band editor. The main window's company menu adds options;
// the grid lists the buttons (tooltip, editable caption); three buttons
// remove and move the current one; the preview toolbar shows the band, and a
// click on one of its buttons chooses that button's image. Accepting leaves
// {name, items} in `result`.
// VBANDAS ("Barra de Herramientas"): the band editor. A copy of the main
// window's menu adds the option picked as a button; the grid (an in-place
// grid over an in-memory table, one row per item) shows each button's
// tooltip and its caption, edited in its cell; the pictured buttons remove
// the current item and move it up or down; the preview toolbar follows
// every change, and a click on one of its buttons chooses that button's
// image. "Grabar" accepts a named band of two items or more.
class VBANDAS : public QDialog, public ui::GridOwner {
public:
    VBANDAS(SHELL& owner, const std::string& name, std::vector<BandItem> items,
            std::vector<ToolbarOption> options);
    ~VBANDAS() override;

    void MENUCOMMAND(int command);
    void MENOS();
    void ARRIBA();
    void ABAJO();
    void ACEPTAR();
    void CAMBIAICONO(std::size_t position);
    void PONTOOLBAR();

    // The grid's hooks: the tooltip (TIPTEXT) or the caption of the current
    // row's item, the caption a cell edit starts from, and the edited
    // caption stored (trimmed; the preview rebuilt only when it changed).
    unsigned declaredGridHooks() const override { return TomaValor; }
    runtime::Value COLUMNA(runtime::Symbol field) override;
    std::string GRIDTOMAVALOR(runtime::Symbol grid, std::uint32_t record,
                              runtime::Symbol field) override;
    bool GRIDPONVALOR(runtime::Symbol grid, std::uint32_t record, runtime::Symbol field,
                      const runtime::Value& value) override;

    ui::JGRIDE* grid() const { return grid_; }
    // The table's current row (from 1), 0 when none.
    long currentRow() const;
    void goToRow(long row);

    bool accepted = false;
    std::string name;
    std::vector<BandItem> items;

private:
    // Refreshes the grid, gives it the focus and rebuilds the preview.
    void refresh();

    std::vector<ToolbarOption> options_;
    QLineEdit* nameField_ = nullptr;
    std::unique_ptr<ui::JTABLA> table_;
    ui::JGRIDE* grid_ = nullptr;
    ui::JTOOLBAR* preview_ = nullptr;
};

// VBANDASIMG: the image chooser, the whole toolbar strip in rows of 20;
// answers the image clicked, 0 when closed.
int VBANDASIMG(QWidget* owner);

}  // namespace vyr::shell
