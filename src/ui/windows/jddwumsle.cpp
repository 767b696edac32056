/*
 * Turns key presses in a dialog's edit fields into moves of the focus or dialog commands. An event
 * filter on each routed field translates the key to 13, 38 or 40 and hands it to the field's
 * window, which finds the field in the list taken at the first show. Before the last field the
 * focus moves; in the last one 13 accepts the dialog.
 */
#include "ui/windows/jddwumsle.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/system_text.h"

namespace vyr::ui {

namespace {

class NavigationKeys : public QObject {
public:
    NavigationKeys(QObject* parent, bool arrows) : QObject(parent), arrows_(arrows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* field = qobject_cast<QWidget*>(watched);
        // The window is looked up at each key press, so a field follows whichever window holds it
        // at that moment.
        auto* owner = field ? dynamic_cast<FieldNavigator*>(field->window()) : nullptr;
        if (!owner) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that the numeric pad's Enter counts, and Shift so that
        // Shift+Tab gets through; with Ctrl or Alt held the key stays with the field.
        const Qt::KeyboardModifiers mods =
            key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        if (mods != Qt::NoModifier) return false;
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
            case Qt::Key_Tab:
                owner->PULSADOENTER(field, shift && arrows_ ? 38 : 13);
                return true;
            case Qt::Key_Backtab:
                owner->PULSADOENTER(field, arrows_ ? 38 : 13);
                return true;
            case Qt::Key_Escape:
                owner->PULSADOESCAPE();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                owner->PULSADOENTER(field, 13);
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
                if (!arrows_) return false;
                owner->PULSADOENTER(field, key->key() == Qt::Key_Up ? 38 : 40);
                return true;
            default:
                return false;
        }
    }

private:
    bool arrows_;
};

}  // namespace

void routeNavigationKeys(QLineEdit* field, bool arrows) {
    // The field is the filter's parent, so the filter is deleted with it.
    field->installEventFilter(new NavigationKeys(field, arrows));
}

void JDDWUMSLE::LAPRIMERAVEZ() {
    fields_.clear();
    for (QObject* o : children())
        if (auto* edit = qobject_cast<QLineEdit*>(o)) fields_.push_back(edit);
    if (NCAMPOINICIAL >= 1 && std::size_t(NCAMPOINICIAL) <= fields_.size())
        fields_[std::size_t(NCAMPOINICIAL - 1)]->setFocus(Qt::OtherFocusReason);
}

void JDDWUMSLE::PULSADOENTER(QWidget* field, int key) {
    std::size_t p = 0;
    while (p < fields_.size() && fields_[p] != field) ++p;
    // A field outside the list moves nothing. This also covers an empty list, where size() - 1
    // below would wrap around.
    if (p == fields_.size()) return;
    const std::size_t last = fields_.size() - 1;
    // With three fields, 38 in the second focuses the first; 38 in the first moves nothing, yet
    // TRASPULSARENTER still runs.
    if (p < last) {
        if (key == 13 || key == 40)
            fields_[p + 1]->setFocus(Qt::TabFocusReason);
        else if (p > 0)
            fields_[p - 1]->setFocus(Qt::BacktabFocusReason);
        TRASPULSARENTER(platform::fromQString(field->objectName().toUpper()));
        return;
    }
    if (key == 13)
        COMANDO(Cmd::Accept);
    else if (key == 40)
        focusNextChild();
    else if (p > 0)
        fields_[p - 1]->setFocus(Qt::BacktabFocusReason);
}

}  // namespace vyr::ui
