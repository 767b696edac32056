/*
 * Replaces the texts of a window with their translations, in place. W_ picks the getter and setter
 * by widget type and sends each text through translated, which converts it for TRADUCE_ and back.
 * A second call on the same window would look up texts that are already translated.
 */
#include "core/windows/window_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include "core/traduce.h"
#include "platform/system_text.h"

namespace vyr::core {

namespace {

QString translated(const QString& text) {
    if (text.isEmpty()) return text;
    return platform::toQString(TRADUCE_(platform::fromQString(text)));
}

}  // namespace

void W_(QWidget* window) {
    if (!window || TRADUCCIONES().empty()) return;
    // findChildren searches recursively, so controls inside group boxes and tab pages are reached
    // too.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(child)) {
            label->setText(translated(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            button->setText(translated(button->text()));
        } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
            group->setTitle(translated(group->title()));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setTabText(i, translated(tabs->tabText(i)));
            }
        }
        // Stands outside the type chain, so widgets of other kinds get their tooltip translated as
        // well.
        child->setToolTip(translated(child->toolTip()));
    }
    window->setWindowTitle(translated(window->windowTitle()));
}

}  // namespace vyr::core
