#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "common/win_fonts.h"
#include "settings/screen_settings.h"
#include "settings/windows/settings_page.h"

namespace vyr::settings {

// "Pantalla": the look of list windows (colours, font, line height, search
// box, automatic positions, configuration icon), the main window's and the
// dotted rows' backgrounds, the company menu band, numbered menus and the
// visual themes. Edits change a working copy; the settings, the global
// list-window look and the themes file change only in GRABAR, at the
// dialog's save.
class VPARGENVIDEO : public SettingsPage {
public:
    // `binFolder`: the program folder of the themes file.
    VPARGENVIDEO(QWidget* owner, std::filesystem::path binFolder);

    void LEER(const RPARGEN& settings);
    void GRABAR(RPARGEN& settings);
    // Shows the working state in every control and sample; a header whose
    // text and background colours are equal shows as a button.
    void MUESTRA();
    void PORDEFECTO();
    // Runs the colour (or font) button of that name ("CTEXTO").
    void pulsado(const std::string& button);

    const ScreenSettings& working() const { return state_; }
    void setColourChooser(std::function<std::uint32_t(std::uint32_t)> chooser) {
        colourChooser_ = std::move(chooser);
    }
    void setFontChooser(std::function<std::optional<common::FontChoice>()> chooser) {
        fontChooser_ = std::move(chooser);
    }

private:
    void readControls();
    // The samples and the font description as the working state has them.
    void showSamples();
    void paint(const char* sample, std::optional<std::uint32_t> text,
               std::optional<std::uint32_t> background);

    std::filesystem::path binFolder_;
    ScreenSettings state_;
    std::function<std::uint32_t(std::uint32_t)> colourChooser_;
    std::function<std::optional<common::FontChoice>()> fontChooser_;
};

}  // namespace vyr::settings
