#pragma once

#include "platform/windows/dialog_template.h"
#include "printing/box_generator.h"

class QWidget;

namespace vyr::printing {

// "Configuración recuadro": the parameters of the frame of a sheet's detail
// area, chosen by hand: the titles' row, alignment, font and style, the style
// and width of every line of the header and of the detail rows, and one
// title per detail column.
class VGENCUADRO : public platform::TemplateDialog {
public:
    VGENCUADRO(QWidget* owner, const FORMATOHOJA& sheet);

    // The "Todas igual" buttons: the first row's style and width to the
    // other four of the header lines or of the detail lines.
    void LCTODASIGUAL();
    void LATODASIGUAL();
    // The parameters as the dialog shows them.
    CLGENCUADRO parameters() const;

private:
    void copyFirstRow(int firstId);

    const FORMATOHOJA& sheet_;
};

// Runs the dialog for the sheet and generates the frame over all its detail
// columns when accepted. False for a sheet without detail columns and when
// cancelled.
bool GENERARCUADRO(QWidget* owner, FORMATOHOJA& sheet);

}  // namespace vyr::printing
