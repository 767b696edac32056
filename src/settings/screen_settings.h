#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "settings/rpargen.h"

namespace vyr::settings {

// What the screen page edits: a working copy of the list-window look and the
// program-wide screen values. Nothing reaches the settings or the global
// look until `save`.
struct ScreenSettings {
    DLVCONFIGURACION look;
    std::uint32_t background = 0;  // the main window's background
    std::uint32_t dotted = 0;      // background of dotted rows
    bool headerButton = false;     // header drawn as a push button
    bool band = true;
    bool numberedMenus = false;
    bool themes = false;     // the visual-themes file is wanted
    std::string lineHeight;  // as typed

    // From the settings, the global look and whether the themes file exists.
    static ScreenSettings load(const RPARGEN& settings, const DLVCONFIGURACION& global,
                               bool themesFile);
    // The built-in look and main-window background; the box of the header
    // button off and the band on. Dotted rows, menus and themes stay.
    void defaults();
    // Header black on grey with a white frame (the button look).
    void headerAsButton();
    // A header whose text and background colours are equal is drawn as a
    // button: the box on and the button look; any other header the box off.
    void headerButtonWhenEqual();
    // Stores everything but the themes into the settings and the global
    // look. A button header is stored as both header colours 0; a line
    // height outside 16 to 24 as 18.
    void save(RPARGEN& settings, DLVCONFIGURACION& global) const;
};

// "Face, size, " followed by "n" when bold and "c" when italic.
std::string fontDescription(const DLVCONFIGURACION& look);

// The visual-themes file "vyr0.exe.manifest" of `binFolder`: copied from its
// model "manifest" when wanted and missing, deleted when present and not
// wanted. True when a copy or a deletion was attempted.
bool applyThemes(const std::filesystem::path& binFolder, bool wanted);
inline constexpr const char* kThemesFile = "vyr0.exe.manifest";

}  // namespace vyr::settings
