#include "ui/windows/jtoolbar.h"

#include <QAction>
#include <QEvent>
#include <QLayout>
#include <QToolButton>
#include <QToolTip>

#include "platform/system_text.h"

namespace vyr::ui {

namespace {

// The property of a button's action that says it was given no tooltip.
constexpr const char* kWithoutTooltip = "vyrWithoutTooltip";

}  // namespace

JTOOLBAR::JTOOLBAR(QWidget* owner, Strip strip) : QToolBar(owner), strip_(strip) {
    setObjectName(QStringLiteral("toolbar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (!a->isSeparator() && target_) target_(a->data().toInt());
    });
}

QString JTOOLBAR::shownCaption(const std::string& caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') shown += '&', ++i;
            continue;
        }
        shown += caption[i];
    }
    // An "&" left in the text of a tool button would turn into a mnemonic.
    return platform::toQString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QAction* JTOOLBAR::addCommandButton(int image, int command, const std::string& caption,
                                    const std::string& tooltip) {
    const QString shown = shownCaption(caption);
    QAction* a = addAction(QIcon(toolbarImage(image, strip_)), shown);
    // Set explicitly: the icon text derived from the text would lose the
    // doubling and give the button a mnemonic.
    a->setIconText(shown);
    a->setData(command);
    a->setObjectName(QStringLiteral("cmd%1").arg(command));
    a->setToolTip(platform::toQString(tooltip));
    // A button given no tooltip shows none: Qt would show its caption.
    a->setProperty(kWithoutTooltip, tooltip.empty());
    if (QWidget* button = widgetForAction(a)) button->installEventFilter(this);
    return a;
}

bool JTOOLBAR::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* button = qobject_cast<QToolButton*>(watched);
        const QAction* a = button ? button->defaultAction() : nullptr;
        if (a && a->property(kWithoutTooltip).toBool()) {
            QToolTip::hideText();
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void JTOOLBAR::NUEVO(int image, int command, const std::string& caption, const std::string& tooltip,
                     bool separator) {
    tools_.push_back({image, command, caption, tooltip, separator});
    buttons_.push_back(addCommandButton(image, command, caption, tooltip));
    separators_.push_back(separator ? addSeparator() : nullptr);
}

void JTOOLBAR::ANUEVO(const std::vector<ToolEntry>& tools) {
    REINICIA();
    PONTOOLS(tools);
}

void JTOOLBAR::PONTOOLS(const std::vector<ToolEntry>& tools) {
    for (const ToolEntry& t : tools) NUEVO(t.image, t.command, t.caption, t.tooltip, t.separator);
}

void JTOOLBAR::removeOneSeparator(QAction* preferred, int position) {
    const QList<QAction*> all = actions();
    QAction* victim = preferred && all.contains(preferred) ? preferred : nullptr;
    // Without its own separator, the nearest separator before the button's
    // place goes, else the first after it.
    for (int i = std::min<int>(position, all.size()) - 1; !victim && i >= 0; --i)
        if (all[i]->isSeparator()) victim = all[i];
    for (int i = position; !victim && i < all.size(); ++i)
        if (all[i]->isSeparator()) victim = all[i];
    if (!victim) return;
    removeAction(victim);
    victim->deleteLater();
    for (QAction*& s : separators_)
        if (s == victim) s = nullptr;
}

void JTOOLBAR::REINICIA() {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        removeAction(buttons_[i]);
        buttons_[i]->deleteLater();
        if (separators_[i]) {
            removeAction(separators_[i]);
            separators_[i]->deleteLater();
        }
    }
    tools_.clear();
    buttons_.clear();
    separators_.clear();
}

void JTOOLBAR::BORRA(int command) {
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        if (tools_[i].command != command) continue;
        const int position = static_cast<int>(actions().indexOf(buttons_[i]));
        QAction* button = buttons_[i];
        QAction* separator = separators_[i];
        tools_.erase(tools_.begin() + static_cast<std::ptrdiff_t>(i));
        buttons_.erase(buttons_.begin() + static_cast<std::ptrdiff_t>(i));
        separators_.erase(separators_.begin() + static_cast<std::ptrdiff_t>(i));
        removeAction(button);
        button->deleteLater();
        removeOneSeparator(separator, position);
        return;
    }
}

void JTOOLBAR::NUEVOSEPARADOR() { addSeparator(); }

int JTOOLBAR::ANCHO() {
    const QList<QAction*> all = actions();
    if (all.isEmpty()) return 0;
    // Measured laid out at its full length: in a narrower bar the last items
    // sit in the overflow menu and their places say nothing of the width.
    const QSize shown = size();
    const QSize full = sizeHint();
    const bool widened = !isVisible() || shown.width() < full.width();
    if (widened) resize(full);
    if (layout()) layout()->activate();
    QWidget* w = widgetForAction(all.back());
    const int right = w ? w->geometry().right() + 1 : 0;
    if (widened && isVisible()) {
        resize(shown);
        if (layout()) layout()->activate();
    }
    return right;
}

QAction* JTOOLBAR::commandAction(int command) const {
    for (QAction* a : actions())
        if (!a->isSeparator() && a->data().toInt() == command) return a;
    return nullptr;
}

std::vector<int> JTOOLBAR::itemCommands() const {
    std::vector<int> out;
    for (QAction* a : actions()) out.push_back(a->isSeparator() ? 0 : a->data().toInt());
    return out;
}

}  // namespace vyr::ui
