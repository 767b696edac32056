#include "support/windows/modal_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace vyr::test {

namespace {

// Every 10 ms asks `find` for a window; the first one found is given to
// `action` (once), inside whatever event loop is running. After `timeoutMs`
// without one the test fails with `missing`.
void whenFound(std::function<QWidget*()> find, std::function<void(QWidget*)> action, int timeoutMs,
               const char* missing) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, find, action, timeoutMs, missing] {
        if (QWidget* found = find()) {
            timer->stop();
            timer->deleteLater();
            action(found);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << missing;
        }
    });
    timer->start();
}

}  // namespace

void whenModalShows(std::function<void(QWidget*)> action, int timeoutMs, QWidget* skip) {
    // Guarded: a dialog made after the skipped one is gone may take its
    // address, and must not be skipped for it.
    const QPointer<QWidget> skipped(skip);
    whenFound(
        [skipped]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal != skipped.data() && modal->isVisible() ? modal : nullptr;
        },
        std::move(action), timeoutMs, "no modal window opened");
}

void whenActiveModal(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> action,
                     int timeoutMs) {
    whenFound(
        [matches]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && matches(modal) ? modal : nullptr;
        },
        std::move(action), timeoutMs, "no modal window of the kind awaited opened");
}

void pickPopupItem(int n, int timeoutMs) {
    whenFound(
        []() -> QWidget* {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible() ? menu : nullptr;
        },
        [n](QWidget* found) {
            auto* menu = static_cast<QMenu*>(found);
            QAction* item = menu->actions().at(n - 1);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        },
        timeoutMs, "no pop-up menu opened");
}

void clickButton(QWidget* window, const QString& objectName) {
    auto* button = window->findChild<QAbstractButton*>(objectName);
    if (!button) {
        ADD_FAILURE() << "no button \"" << objectName.toStdString() << "\" in "
                      << window->metaObject()->className();
        return;
    }
    button->click();
}

}  // namespace vyr::test
