#pragma once

#include <QEvent>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QWidget;

namespace vyr::common {

// Small services over the program's windows.

// {red, green, blue}: the lowest, second and third byte of the colour number.
std::array<int, 3> INVRGB(std::uint32_t colour);
// The colour dialog preset to the colour; the chosen colour as red + green *
// 256 + blue * 65536, or the given colour when the user cancels.
std::uint32_t CAMBIACOLOR(QWidget* owner, std::uint32_t colour);

// The point of a window's outer rectangle a position code names: "C" the
// centre (halves dropping fractions), "DA" top right, "ID" bottom left, "DD"
// bottom right, anything else the top left.
QPoint cursorPoint(const QRect& outer, std::string_view code);
// Moves the mouse pointer to that point of the window.
void PONCURSOR(QWidget* window, std::string_view code);
// Posts a left-button press and release at 0, 0 to the control.
bool MOUSECLICK(QWidget* control);
// Gives the edit the focus and selects its whole text.
void SLEPRIMERO(QLineEdit* edit);

// The suite's main window, when one registers itself (none in this program).
void setMainWindow(QWidget* window);
// Restores (true) or minimises (false) the main window; nothing without one.
void VISUALIZASHELL(bool show);
// For a window that takes the main window with it: `event` is a change of
// `window`'s state; a minimised window minimises the main window, one
// restored from minimised restores it.
void followWindowState(const QWidget& window, const QEvent& event);

}  // namespace vyr::common
