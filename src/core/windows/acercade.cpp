/*
 * Builds the about box from a template made in code and runs it modally. LANZAACERCADE sets the
 * order: the constructor creates the controls, wires the three buttons and calls W_, SETUP then
 * writes the version, folder, web and mail texts, and exec blocks until the box ends. Since those
 * four texts are still empty when the constructor calls W_, SETUP puts them in as aboutTexts gives
 * them.
 */
#include "core/windows/acercade.h"

#include <QLabel>
#include <QPushButton>

#include "core/ayuda.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"

namespace vyr::core {

namespace {

using platform::ControlFont;
using platform::ControlKind;
using platform::DialogControl;
using platform::ControlStyle::Centered;

// Packs a colour as 0xRRGGBB, so rgb(128, 0, 0) gives 0x800000. Each part must lie in 0..255: a
// larger one would spill into its neighbour's bits.
constexpr std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>((r << 16) | (g << 8) | b);
}

DialogControl control(int id, ControlKind kind, const char* name, int x, int y, int w, int h,
                      const std::string& text, std::uint32_t style, ControlFont font,
                      std::optional<std::uint32_t> color = std::nullopt,
                      std::optional<std::uint32_t> background = std::nullopt) {
    DialogControl c(id, kind, name, x, y, w, h, text, style, font);
    c.textColor = color;
    c.backgroundColor = background;
    return c;
}

// The names given here are the keys by which the constructor and SETUP look the controls up, so a
// renamed control has to be renamed there too.
platform::DialogTemplate aboutTemplate() {
    const ControlFont arial36{"Arial", 36, true};
    const ControlFont arial12{"Arial", 12, true};
    const ControlFont arial9{"Arial", 9, true};
    const ControlFont sans8{"Microsoft Sans Serif", 8, true};
    const ControlFont sans10{"Microsoft Sans Serif", 10, true};
    platform::DialogTemplate t;
    t.name = "AcercaDe";
    t.width = 263;
    t.height = 137;
    t.captionBar = false;
    t.backgroundColor = rgb(239, 239, 239);
    t.controls = {
        control(100, ControlKind::StaticText, "PRODUCTO", 0, 0, 262, 37, aboutTexts().product,
                Centered, arial36, std::nullopt, rgb(125, 147, 125)),
        control(101, ControlKind::StaticText, "VERSION", 3, 42, 257, 12, "", Centered, arial12,
                rgb(128, 0, 0)),
        control(107, ControlKind::StaticText, "CARPETA", 3, 62, 257, 12, "", Centered, arial9,
                rgb(0, 64, 128)),
        control(102, ControlKind::Button, "WEB", 3, 77, 257, 12, "", 0, sans8),
        control(103, ControlKind::Button, "MAIL", 3, 92, 187, 13, "", 0, sans8),
        control(104, ControlKind::Button, "SALIR", 192, 91, 68, 28, "SALIR", 0, sans10),
    };
    return t;
}

}  // namespace

ACERCADE::ACERCADE(QWidget* owner) : TemplateDialog(aboutTemplate(), owner) {
    for (const char* name : {"WEB", "MAIL"}) control<QPushButton>(name)->setFlat(true);
    connect(control<QPushButton>("WEB"), &QPushButton::clicked, this, [this] { WEB(); });
    connect(control<QPushButton>("MAIL"), &QPushButton::clicked, this, [this] { MAIL(); });
    connect(control<QPushButton>("SALIR"), &QPushButton::clicked, this, [this] { SALIR(); });
    // Runs last, once the controls exist with their template texts.
    W_(this);
}

void ACERCADE::SETUP() {
    AboutTexts t = aboutTexts();
    control<QLabel>("VERSION")->setText(platform::toQString(t.version));
    control<QLabel>("CARPETA")->setText(platform::toQString(t.folder));
    // A "&" of an address must not become a mnemonic.
    auto plain = [](const std::string& text) {
        // "a&b" is set as "a&&b", which the button shows as "a&b".
        return platform::toQString(text).replace("&", "&&");
    };
    control<QPushButton>("WEB")->setText(plain(t.web));
    control<QPushButton>("MAIL")->setText(plain(t.mail));
}

void ACERCADE::WEB() { ACERCADE_WEB(); }

void ACERCADE::MAIL() { ACERCADE_MAIL(); }

// Ends the exec running in LANZAACERCADE, which does not read the result.
void ACERCADE::SALIR() { accept(); }

void LANZAACERCADE(QWidget* owner) {
    ACERCADE box(owner);
    box.SETUP();
    box.exec();
}

}  // namespace vyr::core
