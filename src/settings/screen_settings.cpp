/*
 * Copies the screen values from the two settings objects into an editable `ScreenSettings` and
 * back. `load` fills the copy, the default and header methods change just that copy, and `save`
 * writes it out in one go. The themes choice takes another path: `applyThemes` acts on the disk,
 * where the presence of the file is itself the setting.
 */
#include "settings/screen_settings.h"

#include "platform/file_routines.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace fs = std::filesystem;

ScreenSettings ScreenSettings::load(const RPARGEN& settings, const DLVCONFIGURACION& global,
                                    bool themesFile) {
    ScreenSettings s;
    s.look = global;
    s.background = RGB(settings.FONDORED, settings.FONDOGREEN, settings.FONDOBLUE);
    s.dotted = settings.FONDOPUNTEADOS;
    // Equal header colours are the stored mark of a button header, because `save` writes both as
    // 0. The look still holds that equal pair here; headerButtonWhenEqual puts the visible button
    // colours in.
    s.headerButton = global.COLORTEXTOH == global.COLORFONDOH;
    s.band = settings.SIBANDAPRINCIPAL;
    s.numberedMenus = settings.SIMENUSNUMERADOS;
    s.themes = themesFile;
    s.lineHeight = std::to_string(global.ALTURALINEA);
    return s;
}

void ScreenSettings::defaults() {
    look.PORDEFECTO();
    background = RGB(34, 67, 83);
    headerButton = false;
    band = true;
    // The text must follow the look: `save` takes the height from lineHeight and ignores
    // look.ALTURALINEA.
    lineHeight = std::to_string(look.ALTURALINEA);
}

void ScreenSettings::headerAsButton() {
    look.COLORTEXTOH = RGB(0, 0, 0);
    look.COLORFONDOH = RGB(191, 191, 191);
    look.COLORRECUADROH = RGB(255, 255, 255);
}

void ScreenSettings::headerButtonWhenEqual() {
    // Call this once per colour change. headerAsButton leaves black on grey, so a second call
    // would find unequal colours and clear the flag again.
    headerButton = look.COLORTEXTOH == look.COLORFONDOH;
    if (headerButton) headerAsButton();
}

void ScreenSettings::save(RPARGEN& settings, DLVCONFIGURACION& global) const {
    global.COLORTEXTO = look.COLORTEXTO;
    global.COLORFONDO = look.COLORFONDO;
    global.COLORTEXTOCA = look.COLORTEXTOCA;
    global.COLORFONDOCA = look.COLORFONDOCA;
    global.COLORTEXTOH = headerButton ? 0 : look.COLORTEXTOH;
    global.COLORFONDOH = headerButton ? 0 : look.COLORFONDOH;
    global.COLORRECUADROH = look.COLORRECUADROH;
    global.COLORNUMEROSNEGATIVOS = look.COLORNUMEROSNEGATIVOS;
    global.TIPOLETRA = look.TIPOLETRA;
    global.TAMLETRA = look.TAMLETRA;
    global.SICURSIVA = look.SICURSIVA;
    global.SINEGRITA = look.SINEGRITA;
    global.SIBUSCAARRIBA = look.SIBUSCAARRIBA;
    global.SIGRABARAUTOMATICO = look.SIGRABARAUTOMATICO;
    const long height = valueNumber(lineHeight);
    // The limits themselves are accepted: 16 and 24 are kept, 15 and 25 become 18. A text with no
    // leading number counts as 0 and so becomes 18 too.
    global.ALTURALINEA = height < 16 || height > 24 ? 18 : height;
    global.SIICOCONFIGURACION = look.SIICOCONFIGURACION;
    // RGB packs red in the lowest byte, then green, then blue. The default RGB(34, 67, 83) is
    // 0x534322, which splits into 0x22 = 34, 0x43 = 67 and 0x53 = 83.
    settings.FONDORED = static_cast<int>(background & 0xFF);
    settings.FONDOGREEN = static_cast<int>((background >> 8) & 0xFF);
    settings.FONDOBLUE = static_cast<int>((background >> 16) & 0xFF);
    settings.FONDOPUNTEADOS = dotted;
    settings.SIBANDAPRINCIPAL = band;
    settings.SIMENUSNUMERADOS = numberedMenus;
}

std::string fontDescription(const DLVCONFIGURACION& look) {
    return look.TIPOLETRA + ", " + std::to_string(look.TAMLETRA) + ", " +
           (look.SINEGRITA ? "n" : "") + (look.SICURSIVA ? "c" : "");
}

bool applyThemes(const fs::path& binFolder, bool wanted) {
    std::error_code ec;
    const fs::path file = binFolder / kThemesFile;
    // With an error code the test doesn't throw; a path that can't be examined counts as missing.
    const bool present = fs::exists(file, ec);
    if (wanted && !present) {
        platform::COPIAFICHERO((binFolder / "manifest").string(), file.string());
        return true;
    }
    if (!wanted && present) {
        platform::BORRAFICHERO(file.string());
        return true;
    }
    return false;
}

}  // namespace vyr::settings
