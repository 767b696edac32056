#pragma once

#include "exchange/account_conversion.h"
#include "platform/windows/dialog_template.h"

class QWidget;

namespace vyr::exchange {

// The dialog "Conversión de cuentas": the user confirms or edits the
// account-code conversion template of one transfer. It writes no table: an
// accepted template is left in CONVERSION_ACTUAL.
class VCONVERSIONCTAS : public platform::TemplateDialog {
public:
    explicit VCONVERSIONCTAS(QWidget* owner);

    // Fills the labels, the default template and the template's length for
    // the direction, between the company's digit count (NDIGITOSCUENTA) and
    // DIGITOSCONTAPLUS_ACTUAL; empties CONVERSION_ACTUAL. The template field
    // takes the focus with its text selected.
    void SETUP(bool isImport);
    // Checks the template: a wrong length or character keeps the dialog open
    // with a message; a good one becomes CONVERSION_ACTUAL and closes it.
    void ACEPTAR();
    // Closes the dialog, leaving no conversion.
    void CANCELAR();

    const ConversionSetup& setup() const { return setup_; }

private:
    ConversionSetup setup_;
};

// Asks for the template of one transfer (SETUP, then the dialog shown
// modally): true when the user accepted one, now in CONVERSION_ACTUAL.
bool PIDECONVERSION(QWidget* owner, bool isImport);

}  // namespace vyr::exchange
