#pragma once

#include "platform/windows/dialog_template.h"

class QWidget;

namespace vyr::core {

// The about box ("AcercaDe", 263 x 137 dialog units, no caption bar): the
// product's name, the version, the data folder, a button that opens the web
// page in the browser, one that opens a new mail to the support address, and
// "SALIR". Its texts are translated as it opens.
class ACERCADE : public platform::TemplateDialog {
public:
    explicit ACERCADE(QWidget* owner);

    // Fills the version, folder, web and mail texts.
    void SETUP();
    // The buttons of the same names.
    void WEB();
    void MAIL();
    void SALIR();
};

// Shows the about box modally over `owner` (may be null).
void LANZAACERCADE(QWidget* owner);

}  // namespace vyr::core
