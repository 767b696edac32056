#include "common/windows/lanzamenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <memory>
#include <vector>

#include "common/windows/bitmap_resources.h"
#include "platform/system_text.h"

namespace vyr::common {

namespace {

struct PopupState {
    std::vector<std::unique_ptr<QMenu>> menus;
    int counter = 0;
    std::unique_ptr<QIcon> danger;
    bool releaseRegistered = false;
};

void releaseAll();

// The menus and the icon are Qt objects: they must go with the application
// object, not with the static storage that outlives it. The state itself is
// never destroyed, so that an application object that is never deleted does
// not leave menus to the exit handlers, which run after Qt's own globals.
PopupState& state() {
    static PopupState& s = *new PopupState;
    if (!s.releaseRegistered) {
        qAddPostRoutine(releaseAll);
        s.releaseRegistered = true;
    }
    return s;
}

void releaseAll() {
    PopupState& s = state();
    s.menus.clear();
    s.danger.reset();
    // Qt forgets its post routines once run; a later application registers anew.
    s.releaseRegistered = false;
}

const QIcon& dangerIcon() {
    auto& s = state();
    if (!s.danger) s.danger = std::make_unique<QIcon>(BMPPELIGRO());
    return *s.danger;
}

void destroyMenus() { state().menus.clear(); }

}  // namespace

void setMenuCounter(int first) { state().counter = first; }

std::size_t popupMenuCount() { return state().menus.size(); }

QMenu* popupMenu(std::size_t position) {
    auto& menus = state().menus;
    return position < menus.size() ? menus[position].get() : nullptr;
}

std::size_t LANZAMENUUNO(const runtime::Array& items, bool isSubmenu) {
    auto& s = state();
    s.menus.push_back(std::make_unique<QMenu>());
    const std::size_t p = s.menus.size() - 1;
    QMenu* menu = s.menus[p].get();
    for (std::size_t i = isSubmenu ? 1 : 0; i < items.size(); ++i) {
        const runtime::Value& element = items[i];
        std::string text = element.isArray() && !element.asArray()->empty()
                               ? element.asArray()->front().asString()
                               : element.asString();
        bool grey = false, tick = false, danger = false, pencil = false;
        std::size_t marks = 0;
        for (; marks < text.size(); ++marks) {
            const char c = text[marks];
            if (c == '%') {
                menu->addSeparator();
            } else if (c == '#') {
                grey = true;
            } else if (c == '=') {
                tick = true;
            } else if (c == '?') {
                danger = true;
            } else if (c == '[') {
                pencil = true;
            } else {
                break;
            }
        }
        text.erase(0, marks);
        if (element.isArray()) {
            const std::size_t sub = LANZAMENUUNO(*element.asArray(), true);
            QMenu* submenu = s.menus[sub].get();
            submenu->setTitle(platform::toQString(text));
            menu->addMenu(submenu);
            // The other marks of a title address a command that does not
            // exist yet: they have no effect.
            continue;
        }
        QAction* action = menu->addAction(platform::toQString(text));
        action->setData(s.counter);
        if (tick) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        // The danger picture is applied first and the pencil after it, so
        // an item with both marks shows the pencil.
        if (danger) action->setIcon(dangerIcon());
        if (pencil) action->setIcon(QIcon(BMPESCRIBE()));
        if (grey) action->setEnabled(false);
        ++s.counter;
    }
    return p;
}

int LANZAMENUOPCIONULTIMA(const runtime::Array& items) {
    int count = 0;
    for (const auto& element : items) {
        count += element.isArray() ? LANZAMENUOPCIONULTIMA(*element.asArray()) - 1 : 1;
    }
    return count;
}

void PONMENUPELIGRO(QMenu* menu, int command) {
    if (!menu) return;
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            PONMENUPELIGRO(action->menu(), command);
        } else if (!action->isSeparator() && action->data().toInt() == command) {
            action->setIcon(dangerIcon());
        }
    }
}

int LANZAMENU(QWidget* owner, const runtime::Array& items, int firstCommand) {
    setMenuCounter(firstCommand);
    dangerIcon();
    destroyMenus();
    auto& s = state();
    s.menus.push_back(std::make_unique<QMenu>());
    const std::size_t content = LANZAMENUUNO(items, false);
    QMenu* popup = s.menus[content].get();
    popup->setTitle("base");
    s.menus.front()->addMenu(popup);
    QAction* chosen = popup->exec(QCursor::pos());
    const int command = chosen ? chosen->data().toInt() : 0;
    if (command != 0) {
        if (auto* target = dynamic_cast<MenuCommandTarget*>(owner)) target->menuCommand(command);
    }
    return command;
}

}  // namespace vyr::common
