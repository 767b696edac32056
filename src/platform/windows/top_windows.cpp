/*
 * Lists the titles of visible top-level windows: this process's are read live from Qt, those of
 * other instances from what each has published. An event filter on the application watches windows
 * being shown, hidden, closed or retitled and restarts a timer, whose timeout publishes the
 * current titles. Publishing therefore happens only while the event loop runs.
 */
#include "platform/windows/top_windows.h"

#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/running_instances.h"
#include "platform/system_text.h"

namespace vyr::platform {

namespace {

std::vector<WindowTitle> ownWindows() {
    std::vector<WindowTitle> list;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->windowTitle().isEmpty())
            list.push_back({fromQString(w->windowTitle()), w, ::getpid()});
    }
    return list;
}

void showOnTop(QWidget& window) {
    window.showMaximized();
    window.raise();
    window.activateWindow();
}

// Publishes this process's titles once the events that changed them have
// run: one write for a burst of changes.
class TitlePublisher : public QObject {
public:
    explicit TitlePublisher(QObject* parent) : QObject(parent) {
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // The titles are read here and not in the filter, which runs before the window handles
            // the event: on a close event the window is still visible.
            std::vector<std::string> titles;
            for (const WindowTitle& w : ownWindows()) titles.push_back(w.title);
            entry_.publish(titles);
        });
        timer_.start();
        // Another instance that finds the suite open twice shows this
        // instance's window as it shows its own.
        entry_.onShowRequest([](const std::string& title) {
            for (const WindowTitle& w : ownWindows()) {
                if (w.title != title) continue;
                showOnTop(*w.window);
                return;
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::WindowTitleChange:
            case QEvent::Close:
                // An application filter also sees the events of child widgets; those cannot change
                // the list, so they start nothing.
                if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
                    timer_.start();
                break;
            default:
                break;
        }
        return false;
    }

private:
    InstanceEntry entry_;
    QTimer timer_;
};

}  // namespace

std::vector<WindowTitle> LISTWINDOWSTITLES() {
    std::vector<WindowTitle> list;
    bool ownListed = false;
    for (const RunningInstance& instance : runningInstances()) {
        if (instance.process == ::getpid()) {
            // Own windows come from Qt and not from the published titles, so they carry their
            // pointer and show a title not yet published.
            for (WindowTitle& w : ownWindows()) list.push_back(std::move(w));
            ownListed = true;
            continue;
        }
        for (const std::string& title : instance.titles) {
            if (!title.empty()) list.push_back({title, nullptr, instance.process});
        }
    }
    // A process that has not entered itself still has its own windows.
    if (!ownListed) {
        for (WindowTitle& w : ownWindows()) list.push_back(std::move(w));
    }
    return list;
}

void enterRunningInstances() {
    static TitlePublisher* publisher = nullptr;
    // Without an application the pointer stays null, so a later call can still install the
    // publisher, which the application then owns as its child.
    if (publisher || !QApplication::instance()) return;
    publisher = new TitlePublisher(QApplication::instance());
    QApplication::instance()->installEventFilter(publisher);
}

}  // namespace vyr::platform
