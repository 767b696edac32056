#pragma once

#include <QMenu>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QMenuBar;

namespace vyr::ui {

class JTOOLBAR;

// One toolbar entry collected by a JMENU.
struct DATTB {
    std::uint32_t NBASE = 0;  // carried for the main window's band set-up
    std::uint32_t NICON = 0;  // image in the toolbar strip
    std::string CROTULO;      // caption
    std::string CTIP;         // tooltip
};

// A menu built in code: command items and sub-menus added one by one (in a
// pop-up menu each after the first preceded by a separator; in a menu bar
// side by side), numbered mnemonics when the general setting asks for them,
// and a table of toolbar entries from which a matching toolbar is built.
// Each command item carries its command number (commandOf); the window that
// shows the menu routes QMenu::triggered to its command routine.
class JMENU : public QMenu {
public:
    explicit JMENU(bool menuBar = false, QWidget* parent = nullptr);

    void MASMENU(JMENU* submenu, const std::string& text);
    QAction* MASOPCION(int command, const std::string& text);
    // The text with its numbered mnemonic when numbering is on and the text
    // has no "&" of its own.
    std::string OPCION(const std::string& text);

    void MASTB(int command, std::uint32_t base, std::uint32_t image, const std::string& caption,
               const std::string& tooltip);
    void MASTBSEP();
    // A new toolbar without owner (the caller owns it) with the collected
    // entries: each button followed by a separator, {0} as a separator.
    JTOOLBAR* DAMETB() const;
    // The entry of a command (first match), or nothing.
    std::optional<DATTB> DATOSID(int command) const;

    // A menu bar holding this menu's items (a menu built with menuBar true).
    QMenuBar* menuBar(QWidget* parent) const;

    bool SIPRINCIPAL() const { return principal_; }
    int NOPCIONES() const { return options_; }
    // The command of an item; 0 for separators and sub-menus.
    static int commandOf(const QAction* action);

private:
    void beforeItem();

    bool start_ = true;
    std::vector<std::pair<int, DATTB>> entries_;  // command 0: separator
    bool principal_ = false;
    int options_ = 0;
};

}  // namespace vyr::ui
