#include "core/windows/error_focus.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/mensaje.h"

namespace vyr::core {

namespace {

// Selects an edit's whole text once its next focus-in has been handled, and
// then goes. An edit whose window is still being activated again (the box
// above it has just closed) only takes the focus then, and it may place its
// caret as it takes it (the masked fields do).
class SelectAfterFocusIn : public QObject {
public:
    explicit SelectAfterFocusIn(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == edit_ && event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, edit_, [edit = edit_] {
                if (edit) edit->selectAll();
            });
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QLineEdit> edit_;
};

}  // namespace

void focusControl(QWidget* control) {
    if (!control) return;
    control->setFocus(Qt::OtherFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit) return;
    edit->selectAll();
    if (!edit->hasFocus()) new SelectAfterFocusIn(edit);
}

void MUESTRAERRORF(const std::string& text, QWidget* control) {
    MUESTRAERROR(text);
    focusControl(control);
}

}  // namespace vyr::core
