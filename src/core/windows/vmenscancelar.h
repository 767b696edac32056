#pragma once

#include "platform/windows/dialog_template.h"

class QKeyEvent;
class QWidget;

namespace vyr::core {

// The confirmation an edit dialog asks before an edit is abandoned
// ("vMensCancelar", 81 x 42 dialog units, caption "Comprobación"): the bold
// question "¿ Cancelamos ?" over the buttons "&SI" (the default) and "&NO".
// RESPUESTA starts true, so closing the box any other way than by "&NO"
// answers yes. Its texts are translated as it opens.
class VMENSCANCELAR : public platform::TemplateDialog {
public:
    explicit VMENSCANCELAR(QWidget* owner);

    // The buttons of the same names: set the answer and end the dialog.
    void SI();
    void NO();
    bool RESPUESTA() const { return respuesta_; }

protected:
    // "S" and "N" alone answer as Alt+S and Alt+N do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool respuesta_ = true;
};

// Shows VMENSCANCELAR modally over `owner` (may be null): false only when the
// user pressed "&NO".
bool runCancelConfirmation(QWidget* owner);

}  // namespace vyr::core
