#include "ui/windows/tool_accelerators.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <functional>
#include <utility>

#include "core/ayuda.h"
#include "core/clred.h"
#include "ui/windows/framework.h"

namespace vyr::ui {

namespace {

void addKey(QWidget* window, const QKeySequence& sequence, std::function<void()> run) {
    auto* action = new QAction(window);
    action->setShortcut(sequence);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, std::move(run));
    window->addAction(action);
}

}  // namespace

void addToolAccelerators(QWidget* window, const std::string& helpTopic) {
    addKey(window, QKeySequence(Qt::ALT | Qt::Key_1), [window] {
        if (frameworkServices().calculator) frameworkServices().calculator(window, nullptr);
    });
    addKey(window, QKeySequence(Qt::ALT | Qt::Key_2), [window] {
        if (frameworkServices().reminders) frameworkServices().reminders(window);
    });
    addKey(window, QKeySequence(Qt::ALT | Qt::Key_3), [] {
        if (core::CLRED* net = core::clred(); net && net->USUARIO.LALT3) net->MOSTRARESTADO();
    });
    addHelpKeys(window, helpTopic);
}

void addHelpKeys(QWidget* window, const std::string& helpTopic) {
    addKey(window, QKeySequence(Qt::ALT | Qt::Key_H), [helpTopic] { core::LANZAAYUDA(helpTopic); });
    addKey(window, QKeySequence(Qt::Key_F1), [helpTopic] { core::LANZAAYUDA(helpTopic); });
}

}  // namespace vyr::ui
