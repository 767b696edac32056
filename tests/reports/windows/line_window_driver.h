#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/system_text.h"
#include "support/windows/modal_driver.h"
#include "ui/windows/framework.h"
#include "ui/windows/vjlee.h"

namespace vyr::reports::test {

// While it lives, every utility window the hot keys could open (the
// calculator, the reminders, the relaunch) is counted in opened() instead;
// the services are put back when it goes.
class UtilitiesCounted {
public:
    UtilitiesCounted() : saved_(ui::frameworkServices()) {
        ui::FrameworkServices& services = ui::frameworkServices();
        services.calculator = [this](QWidget*, QWidget*) { ++opened_; };
        services.reminders = [this](QWidget*) { ++opened_; };
        services.relaunchAllowed = [] { return true; };
        services.relaunch = [this](QWidget*) { ++opened_; };
    }
    ~UtilitiesCounted() { ui::frameworkServices() = saved_; }
    UtilitiesCounted(const UtilitiesCounted&) = delete;
    UtilitiesCounted& operator=(const UtilitiesCounted&) = delete;
    int opened() const { return opened_; }

private:
    const ui::FrameworkServices saved_;
    int opened_ = 0;
};

// Puts `text` in an input dialog and accepts it.
inline std::function<void(QWidget*)> inputAction(const std::string& text) {
    return [text](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr) << w->metaObject()->className();
        d->field()->TEXTVALUE(text);
        d->ACEPTAR();
    };
}

// Answers the next input dialog with `text` (accepted), or cancels it.
inline void answerInput(const std::string& text, QWidget* skip = nullptr) {
    vyr::test::whenModalShows(inputAction(text), 5000, skip);
}

// Runs each action on the modal window that opens after the previous one.
inline void answerModals(std::vector<std::function<void(QWidget*)>> actions,
                         QWidget* skip = nullptr) {
    if (actions.empty()) return;
    vyr::test::whenModalShows(
        [actions](QWidget* w) mutable {
            auto first = actions.front();
            actions.erase(actions.begin());
            answerModals(actions, w);
            first(w);
        },
        5000, skip);
}

inline void cancelInput(QWidget* skip = nullptr) {
    vyr::test::whenModalShows(
        [](QWidget* w) {
            auto* d = qobject_cast<ui::VJLEE*>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            d->reject();
        },
        5000, skip);
}

// The texts of the next pop-up menu's items are stored in `items`, then
// item `n` is chosen (0 dismisses the menu), then `then` runs.
inline void pickPopup(int n, QStringList* items = nullptr, std::function<void()> then = {}) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, n, items, then] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        if (items) {
            items->clear();
            for (QAction* a : menu->actions()) items->push_back(a->text());
        }
        if (n == 0) {
            menu->close();
        } else {
            QAction* item = menu->actions().at(n - 1);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        }
        if (then) then();
    });
    timer->start();
}

inline std::string shown(const QString& text) { return platform::fromQString(text); }

}  // namespace vyr::reports::test
