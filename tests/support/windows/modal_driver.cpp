#include "support/windows/modal_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace vyr::test {

void whenModalShows(std::function<void(QWidget*)> action, int timeoutMs, QWidget* skip) {
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, skip, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != skip && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    timer->start();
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
