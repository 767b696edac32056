// The path of the keyboard focus through a shown, active window: the name of
// the control that has the focus, then of each one Tab moves it to.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

namespace vyr::test {

// `presses` Tab presses from where the focus is; an empty name stands for no
// focus at all (the walk stops there).
inline std::vector<std::string> tabWalk(int presses) {
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        QWidget* at = QApplication::focusWidget();
        names.push_back(at ? at->objectName().toStdString() : std::string());
        if (!at || i == presses) break;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return names;
}

}  // namespace vyr::test
