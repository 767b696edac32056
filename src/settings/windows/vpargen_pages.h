#pragma once

#include "settings/windows/settings_page.h"

namespace vyr::settings {

// The pages of the program-wide settings dialog whose controls the dialog
// fills and reads itself (by the control names of tickSettings() and of the
// form's texts). Each builds its resource, gives its buttons their
// operations and translates its captions.

// "General": display and entry habits, print adjustments.
class VPARGENBASE : public SettingsPage {
public:
    explicit VPARGENBASE(QWidget* owner);
    // Sets the controls to the usual values (the minuscule option stays).
    void DEFECTO();
};

// "Añadidos": the optional parts of the suite and their additional data.
class VPARGENMAS : public SettingsPage {
public:
    explicit VPARGENMAS(QWidget* owner);
    // Only invoicing on.
    void DEFECTO();
};

// "Emitidas/Recibidas": the yes/no options of invoice entry.
class VPARGENFACTURAS : public SettingsPage {
public:
    explicit VPARGENFACTURAS(QWidget* owner);
    // Unticks the four options.
    void DEFECTO();
};

// "Moneda": the two currencies, their symbols, rate and decimal sign.
class VPARGENMONEDA : public SettingsPage {
public:
    explicit VPARGENMONEDA(QWidget* owner);
    // The value of the decimal-sign list ("," or ".").
    std::string separator() const;
    void setSeparator(const std::string& value);
};

// "Advertencias": which warnings the program gives.
class VPARGENADVIERTE : public SettingsPage {
public:
    // `noVat` and `taxName`: the open company's settings; without VAT the
    // tax name replaces "IVA" in the caption of the last warning.
    VPARGENADVIERTE(QWidget* owner, bool noVat, const std::string& taxName);
    // Ticks every warning.
    void DEFECTO();
};

// "Copias Seguridad": internal copies and quick copies kept.
class VPARGENCS : public SettingsPage {
public:
    explicit VPARGENCS(QWidget* owner);
};

}  // namespace vyr::settings
