#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "settings/rpargen.h"
#include "settings/windows/settings_page.h"

class QTreeWidget;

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

// "Emitidas/Recibidas": the yes/no options of invoice entry (filled by the
// dialog), the ten texts of the third-party declaration keys, the VAT
// payment day of each period with the period length, and the backgrounds of
// items pending collection and payment (loaded by LEER, read by the dialog
// when it saves). Every button click rebuilds the day rows from the days
// loaded when the page opened.
class VPARGENFACTURAS : public SettingsPage {
public:
    explicit VPARGENFACTURAS(QWidget* owner);
    void LEER(const RPARGEN& settings);
    // Unticks the four options.
    void DEFECTO();
    // The period length of the pressed period button (4, 6 or 12; pressing
    // "Trimestral" when none is) and the days of the rows shown.
    long periods();
    std::vector<long> DIASIVA();
    std::vector<std::string> DECLTERCEROS() const;
    std::uint32_t COLORFONDOPTECOBRAR = 0;
    std::uint32_t COLORFONDOPTEPAGAR = 0;

    void PONDIASIVA();
    // Chooses a colour starting from the current one (the colour dialog by
    // default); answers the current one when cancelled.
    void setColourChooser(std::function<std::uint32_t(std::uint32_t)> chooser) {
        chooser_ = std::move(chooser);
    }
    void CFONDOPAGAR();
    void CFONDOCOBRAR();
    void CFONDOPAGARQUITAR();
    void CFONDOCOBRARMENOS();

    QTreeWidget* declarations() const;
    QTreeWidget* days() const;

private:
    void showColour(const char* sample, std::uint32_t colour);
    std::vector<long> loadedDays_;
    std::function<std::uint32_t(std::uint32_t)> chooser_;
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
