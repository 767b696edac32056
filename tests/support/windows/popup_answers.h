#pragma once

#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <vector>

namespace vyr::test {

// Answers each pop-up menu that opens while it lives, in turn, with the next
// entry of its queue (1 for the first entry; 0 or a number past the entries
// dismisses the menu), and keeps the entries each menu showed.
class PopupAnswers {
public:
    explicit PopupAnswers(std::deque<int> picks) : picks_(std::move(picks)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }
    std::vector<QStringList> shown;

private:
    void answer() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == last_ || picks_.empty()) return;
        last_ = menu;
        QStringList texts;
        for (QAction* action : menu->actions()) texts << action->text();
        shown.push_back(texts);
        const int pick = picks_.front();
        picks_.pop_front();
        if (pick < 1 || pick > int(menu->actions().size())) {
            menu->close();
            return;
        }
        QAction* action = menu->actions().at(pick - 1);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    std::deque<int> picks_;
    QMenu* last_ = nullptr;
    QTimer timer_;
};

}  // namespace vyr::test
