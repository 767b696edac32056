/*
 * Converts colour numbers for the colour dialog, places the pointer, posts clicks, focuses edits
 * and carries one window's minimising over to the main window. The colour, pointer and edit
 * helpers keep no state. The window-state functions share one registered pointer, so setMainWindow
 * must run before they have an effect.
 */
#include "common/windows/window_utilities.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include "platform/system_text.h"

namespace vyr::common {

namespace {

// A QPointer turns null when its widget is destroyed, so a main window that has gone counts as
// none registered.
QPointer<QWidget>& mainWindow() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

std::array<int, 3> INVRGB(std::uint32_t colour) {
    return {int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF)};
}

std::uint32_t CAMBIACOLOR(QWidget* owner, std::uint32_t colour) {
    const auto [r, g, b] = INVRGB(colour);
    const QColor chosen = QColorDialog::getColor(QColor(r, g, b), owner);
    // Cancelling gives an invalid colour; the number then returns whole, including its top byte,
    // which a chosen colour leaves zero.
    if (!chosen.isValid()) return colour;
    return std::uint32_t(chosen.red()) + std::uint32_t(chosen.green()) * 256 +
           std::uint32_t(chosen.blue()) * 65536;
}

QPoint cursorPoint(const QRect& outer, std::string_view code) {
    const int left = outer.x(), top = outer.y(), width = outer.width(), height = outer.height();
    // For a rectangle at 100, 50 sized 201 x 100, "C" gives 200, 100 and "DD" gives 301, 150.
    if (code == "C") return {left + width / 2, top + height / 2};
    if (code == "DA") return {left + width, top};
    if (code == "ID") return {left, top + height};
    if (code == "DD") return {left + width, top + height};
    return {left, top};
}

void PONCURSOR(QWidget* window, std::string_view code) {
    if (!window) return;
    // A window's frame rectangle is on the screen; a control's is relative
    // to its parent (and has no frame), so it is mapped to the screen.
    const QRect outer = window->isWindow()
                            ? window->frameGeometry()
                            : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    QCursor::setPos(cursorPoint(outer, code));
}

bool MOUSECLICK(QWidget* control) {
    if (!control) return false;
    const QPointF origin(0, 0);
    // The event queue owns posted events and deletes them, so they must come from new; the control
    // handles them after this function has returned.
    QCoreApplication::postEvent(
        control, new QMouseEvent(QEvent::MouseButtonPress, origin, control->mapToGlobal(origin),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        control, new QMouseEvent(QEvent::MouseButtonRelease, origin, control->mapToGlobal(origin),
                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    return true;
}

void SLEPRIMERO(QLineEdit* edit) {
    if (!edit) return;
    edit->setFocus();
    edit->setSelection(0, int(edit->text().size()));
}

void setMainWindow(QWidget* window) { mainWindow() = window; }

void VISUALIZASHELL(bool show) {
    QWidget* w = mainWindow();
    if (!w) return;
    if (show) {
        w->showNormal();
    } else {
        w->showMinimized();
    }
}

void followWindowState(const QWidget& window, const QEvent& event) {
    if (event.type() != QEvent::WindowStateChange) return;
    // The type check above makes this cast valid. The event carries the old state while the window
    // already has the new one, so going from normal to maximised does nothing here.
    const auto& change = static_cast<const QWindowStateChangeEvent&>(event);
    if (window.isMinimized())
        VISUALIZASHELL(false);
    else if (change.oldState() & Qt::WindowMinimized)
        VISUALIZASHELL(true);
}

}  // namespace vyr::common
