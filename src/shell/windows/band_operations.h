#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "shell/toolbar_bands.h"

class QLineEdit;
class QTableWidget;

namespace vyr::ui {
class JTOOLBAR;
}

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
class VBANDAS : public QDialog {
public:
    VBANDAS(SHELL& owner, const std::string& name, std::vector<BandItem> items,
            std::vector<ToolbarOption> options);

    void MENUCOMMAND(int command);
    void MENOS();
    void ARRIBA();
    void ABAJO();
    void ACEPTAR();
    void CAMBIAICONO(std::size_t position);
    void PONTOOLBAR();

    bool accepted = false;
    std::string name;
    std::vector<BandItem> items;

private:
    void refresh(int row);
    int currentRow() const;

    std::vector<ToolbarOption> options_;
    QLineEdit* nameField_ = nullptr;
    QTableWidget* grid_ = nullptr;
    ui::JTOOLBAR* preview_ = nullptr;
    bool filling_ = false;
};

// VBANDASIMG: the image chooser, the whole toolbar strip in rows of 20;
// answers the image clicked, 0 when closed.
int VBANDASIMG(QWidget* owner);

}  // namespace vyr::shell
