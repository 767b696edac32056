// A line edit inside a shown top-level window, both placed where the test
// says; the mouse pointer is put back where it was when the pair goes.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QRect>
#include <QWidget>

namespace vyr::test {

struct FieldInWindow {
    FieldInWindow(const QRect& windowPlace, const QRect& fieldPlace) {
        window.setGeometry(windowPlace);
        field.setGeometry(fieldPlace);
        window.show();
        QApplication::processEvents();
    }
    ~FieldInWindow() { QCursor::setPos(pointerBefore); }
    FieldInWindow(const FieldInWindow&) = delete;
    FieldInWindow& operator=(const FieldInWindow&) = delete;

    const QPoint pointerBefore = QCursor::pos();
    QWidget window;
    QLineEdit field{&window};
};

}  // namespace vyr::test
