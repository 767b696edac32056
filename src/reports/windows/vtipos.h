#pragma once

#include "platform/windows/dialog_template.h"

class QWidget;

namespace vyr::reports {

// The chooser of a new report line's kind ("Elija un tipo"): one button per
// kind, and "Control", whose pop-up list picks a page break (6), a
// separation line (5) or a header text (7). The choice is left in the
// result array GR_DATOS as {kind}; {0} when nothing was chosen (Cancelar,
// the close box, Esc). Alt+H opens the help topic "ContaInformesAPTipos";
// the utility keys (Alt+1, Alt+2, Alt+3, Alt+9) do nothing here.
class VTIPOS : public platform::TemplateDialog {
public:
    explicit VTIPOS(QWidget* owner);

    void GRUPO() { choose(2); }
    void TOTALGRUPO() { choose(8); }
    void LISTA() { choose(3); }
    void LINEA() { choose(4); }
    // A cancelled pop-up list keeps the dialog open.
    void XCONTROL();
    void CANCELAR();
    // 7200 opens the help topic; other commands do nothing.
    void MENUCOMMAND(int command);

private:
    void POSTINIT();
    void choose(int kind);
};

}  // namespace vyr::reports
