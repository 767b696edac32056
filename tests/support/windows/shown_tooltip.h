// The tooltip a person sees over a toolbar button.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "ui/windows/jtoolbar.h"

namespace vyr::test {

// What the button of `command` shows on a tooltip request: empty when it
// shows none. The bar must be shown.
inline QString shownTooltip(ui::JTOOLBAR& bar, int command) {
    QWidget* button = bar.widgetForAction(bar.commandAction(command));
    if (!button) return QStringLiteral("<no button>");
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(button, &request);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    return shown;
}

}  // namespace vyr::test
