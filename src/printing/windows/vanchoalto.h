#pragma once

#include "platform/windows/dialog_template.h"

class QWidget;

namespace vyr::printing {

class JPRINTEXTRA;

// The dialog "Tamaño del papel": a width and a height in tenths of a
// millimetre. Accepting with either below 1 keeps the dialog open; a typed
// fraction is cut to its whole part.
class VANCHOALTO : public platform::TemplateDialog {
public:
    explicit VANCHOALTO(QWidget* owner);

    // The button: reads the two edits and closes when both are at least 1.
    void ACEPTAR();

    int ANCHO = 0;
    int ALTO = 0;
    bool SIACEPTADO = false;
};

// Lets the user choose a PDF paper from the table, or type one in
// VANCHOALTO; the destination becomes PDF. False when nothing was chosen.
bool ELIGEPDF(QWidget* owner, JPRINTEXTRA& destination);

// The printer set-up dialog over the destination's printing device (made
// for the default printer when it has none). False when no printer exists or
// the user cancels; nothing changes then.
bool SETUP(QWidget* owner, JPRINTEXTRA& destination);

}  // namespace vyr::printing
