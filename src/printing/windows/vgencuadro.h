#pragma once

#include <optional>

#include "printing/box_generator.h"
#include "ui/windows/jddw.h"

class QWidget;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::printing {

// "Configuración recuadro": the parameters of the frame of a sheet's detail
// area, chosen by hand: the titles' row, alignment, font and style, the style
// and width of every line of the header and of the detail rows, and one
// title per detail column. A record-edit dialog (window number 115) whose
// accept leaves the parameters in accepted().
class VGENCUADRO : public ui::JDDW {
public:
    static constexpr int kDialogNumber = 115;
    VGENCUADRO(QWidget* owner, const FORMATOHOJA& sheet);

    // The "Todas igual" buttons: the first row's style and width to the
    // other four of the header lines or of the detail lines.
    void LCTODASIGUAL();
    void LATODASIGUAL();
    // The parameters as the dialog shows them.
    CLGENCUADRO parameters() const;
    // The parameters the dialog was accepted with; nothing before or when
    // cancelled.
    const std::optional<CLGENCUADRO>& accepted() const { return accepted_; }

    ui::KELDORSLE* FILA = nullptr;

protected:
    bool GRABADATOS_() override;

private:
    void copyFirstRow(int firstId);

    const FORMATOHOJA& sheet_;
    std::optional<CLGENCUADRO> accepted_;
};

// Runs the dialog for the sheet and generates the frame over all its detail
// columns when accepted. False for a sheet without detail columns and when
// cancelled.
bool GENERARCUADRO(QWidget* owner, FORMATOHOJA& sheet);

}  // namespace vyr::printing
