#pragma once

#include <initializer_list>
#include <string>

#include "runtime/value.h"
#include "ui/grid_definition.h"

namespace vyr::accounting {

// The pieces the journal windows build their grids and menus from.

// A column whose cells the window's COLUMNA computes: key, width in
// characters, caption as shown, alignment code.
ui::GridDefinition calculatedColumn(const std::string& key, int width, const std::string& caption,
                                    int align);
// A submenu of a pop-up menu array: its caption first, then its items.
runtime::Value menuOf(std::initializer_list<runtime::Value> items);
// A menu item: the pop-up menu marks ("%" separator before, "?" danger
// picture...) followed by the translated caption.
runtime::Value menuItem(const char* caption, const char* marks = "");

}  // namespace vyr::accounting
