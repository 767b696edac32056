#include "core/windows/error_focus.h"

#include <QLineEdit>
#include <QWidget>

#include "core/mensaje.h"

namespace vyr::core {

void focusControl(QWidget* control) {
    if (!control) return;
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

void MUESTRAERRORF(const std::string& text, QWidget* control) {
    MUESTRAERROR(text);
    focusControl(control);
}

}  // namespace vyr::core
