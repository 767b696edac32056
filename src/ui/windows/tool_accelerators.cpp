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

void addToolAccelerators(QWidget* window, const std::string& helpTopic) {
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::ALT | Qt::Key_1),
         [window] {
             if (frameworkServices().calculator) frameworkServices().calculator(window, nullptr);
         }},
        {QKeySequence(Qt::ALT | Qt::Key_2),
         [window] {
             if (frameworkServices().reminders) frameworkServices().reminders(window);
         }},
        {QKeySequence(Qt::ALT | Qt::Key_3),
         [] {
             if (core::CLRED* net = core::clred(); net && net->USUARIO.LALT3) net->MOSTRARESTADO();
         }},
        {QKeySequence(Qt::ALT | Qt::Key_H), [helpTopic] { core::LANZAAYUDA(helpTopic); }},
        {QKeySequence(Qt::Key_F1), [helpTopic] { core::LANZAAYUDA(helpTopic); }},
    };
    for (const auto& [sequence, run] : keys) {
        auto* action = new QAction(window);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, window, run);
        window->addAction(action);
    }
}

}  // namespace vyr::ui
