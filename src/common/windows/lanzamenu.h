#pragma once

#include <cstddef>

#include "runtime/value.h"

class QMenu;
class QWidget;

namespace vyr::common {

// Pop-up menus built from a menu item array: an ordered array whose elements
// are item texts or sub-arrays (a submenu: its title first, then its items).
// A text may begin with mark characters, removed before it is shown: "%" a
// separator before the item (once per "%"), "#" greyed, "=" ticked, "?" the
// danger picture, "[" the pencil picture (the last of "?" and "[" wins).
// Command items are numbered in depth-first order from the first command
// number; a submenu title takes no number, and on a title only "%" acts.

// A window that receives the command chosen in a pop-up menu.
class MenuCommandTarget {
public:
    virtual ~MenuCommandTarget() = default;
    virtual void menuCommand(int command) = 0;
};

// Shows the menu at the mouse position and answers the chosen command number
// (0 when cancelled). The chosen command also reaches `owner` when it is a
// MenuCommandTarget, before the call returns. The menus of the previous
// pop-up are destroyed first. Not re-entrant.
int LANZAMENU(QWidget* owner, const runtime::Array& items, int firstCommand);
// Builds one menu of the pop-up menu list from the array (skipping its title
// when `isSubmenu`), numbering command items from the running counter, and
// answers its position in the list (0 is the outer carrier menu).
std::size_t LANZAMENUUNO(const runtime::Array& items, bool isSubmenu);
// The number of command items of the array (titles not counted).
int LANZAMENUOPCIONULTIMA(const runtime::Array& items);
// Shows the danger picture on the item with that command number of an
// existing menu (searched in its submenus too).
void PONMENUPELIGRO(QMenu* menu, int command);

// The menus of the last pop-up (for the window framework and tests): the
// carrier first, then one per (sub)menu in the order of construction.
std::size_t popupMenuCount();
QMenu* popupMenu(std::size_t position);
// Sets the running command counter used by LANZAMENUUNO.
void setMenuCounter(int first);

}  // namespace vyr::common
