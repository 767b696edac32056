#include "settings/windows/vpargenvideo.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "common/windows/bitmap_resources.h"
#include "common/windows/font_dialogs.h"
#include "common/windows/window_utilities.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"

namespace vyr::settings {

namespace {

using platform::ControlKind;
using platform::DialogControl;

// A sample text shows colours and the font as text on its background; a
// bordered sample shows a colour inside a frame.
DialogControl sample(int id, const char* name, const char* caption, int x, int y, int w, int h) {
    return DialogControl{id, ControlKind::StaticText, name, x, y, w, h, runtime::w1252(caption)};
}

DialogControl borderedSample(int id, const char* name, int x, int y, int w, int h) {
    DialogControl c = sample(id, name, "", x, y, w, h);
    c.style |= platform::ControlStyle::Border;
    return c;
}

DialogControl plainRadio(int id, const char* name, const char* caption, int x) {
    DialogControl c{id, ControlKind::Radio, name, x, 24, 47, 11, runtime::w1252(caption)};
    c.backgroundColor = kPageBrush;
    return c;
}

platform::DialogTemplate videoResource() {
    DialogControl headerButton =
        pageCheck(109, "ODCCABECERABOTON", "Como un botón", 218, 83, 80, 11);
    headerButton.font.reset();
    DialogControl group = pageGroup(125, "ODCGROUPBOX1", "Listas de registros", 6, 8, 371, 180);
    group.font = pageFont();
    // The font description is no row label: it keeps the dialog's font.
    DialogControl font = pageText(122, "ODCTIPODELETRA", "", 121, 116, 101, 12);
    font.font.reset();
    return pageResource(
        "vParGenVideo", 460, 223,
        {
            group,
            pageText(124, "ODCFIXEDTEXT1", "Posición Búsqueda :", 28, 24, 86, 12),
            plainRadio(100, "OCCPBABAJO", "Abajo", 133),
            plainRadio(101, "OCCPBARRIBA", "Arriba", 193),
            pageText(129, "ODCFIXEDTEXT3", "Color línea normal :", 28, 39, 86, 12),
            sample(120, "ODCEJEMPLOLINEANORMAL", "Normal", 121, 39, 85, 11),
            pageButton(102, "OCCCTEXTO", "Texto", 218, 39, 35, 12),
            pageButton(103, "OCCCFONDO", "Fondo", 262, 39, 34, 12),
            pageText(126, "ODCFIXEDTEXT5", "Color línea elegida :", 28, 54, 86, 13),
            sample(121, "ODCEJEMPLOLINEAELEGIDA", "Elegido", 121, 54, 85, 11),
            pageButton(104, "OCCCTEXTOELEGIDO", "Texto", 218, 54, 35, 13),
            pageButton(105, "OCCCFONDOELEGIDO", "Fondo", 262, 54, 34, 13),
            pageText(133, "ODCFIXEDTEXT9", "Color cabecera :", 28, 70, 86, 12),
            borderedSample(131, "ODCEJEMPLOCABECERARECUADRO", 120, 69, 85, 12),
            sample(132, "ODCEJEMPLOCABECERA", "Cabecera", 121, 70, 83, 10),
            pageButton(106, "OCCCTEXTOCABECERA", "Texto", 218, 70, 34, 12),
            pageButton(107, "OCCCFONDOCABECERA", "Fondo", 261, 70, 35, 12),
            pageButton(108, "OCCCRECUADRO", "Recuadro", 302, 70, 40, 12),
            headerButton,
            pageText(137, "ODCFIXEDTEXT11", "Color números negativos :", 13, 95, 101, 12),
            sample(136, "ODCEJEMPLONUMEROSNEGATIVOS", "-14.687,25", 121, 95, 85, 11),
            pageButton(110, "OCCCTEXTONUMEROSNEGATIVOS", "Texto", 218, 95, 34, 12),
            pageText(127, "ODCFIXEDTEXT6", "Tipo de letra :", 25, 116, 86, 12),
            font,
            pageButton(111, "OCCCTIPOLETRA", "Cambiar", 232, 116, 78, 12),
            pageText(130, "ODCFIXEDTEXT8", "Altura de línea (min 16 max 24) :", 9, 134, 154, 13),
            pageEdit(112, "ODCALTURA", 170, 134, 22, 13),
            pageCheck(113, "ODCSIICOCONF", "Con icono de Configuración", 231, 134, 123, 11),
            pageCheck(114, "ODCGRABARAUTOMATICO",
                      "Grabar cambios en posición de ventanas automáticamente", 28, 153, 242, 11),
            pageCheck(115, "ODCXPVISUALES",
                      "Activar temas visuales del escritorio (necesita reiniciar para realizar "
                      "el cambio)",
                      28, 171, 324, 11),
            pageText(128, "ODCFIXEDTEXT7", "Fondo general :", 9, 194, 101, 12),
            borderedSample(123, "ODCCOLORFONDOGENERAL", 114, 193, 69, 12),
            pageButton(116, "OCCCFONDOGENERAL", "C", 186, 193, 14, 12),
            pageText(135, "ODCFIXEDTEXT10", "Fondo punteados :", 210, 193, 101, 13),
            borderedSample(134, "ODCCOLORFONDOPUNTEADOS", 316, 193, 68, 12),
            pageButton(118, "OCCCFONDOPUNTEADOS", "C", 387, 192, 13, 12),
            pageCheck(117, "ODCSIBANDAPRINCIPAL", "Con banda estandar en el menú de empresa", 17,
                      207, 223, 12),
            pageCheck(138, "ODCSIMENUSNUMERADOS", "Menus numerados", 379, 151, 77, 37),
            pageButton(119, "OCCPORDEFECTO", "Valores por defecto", 381, 8, 73, 28),
        });
}

// The colour each button chooses.
std::uint32_t* colourOfButton(ScreenSettings& s, const std::string& button) {
    if (button == "CTEXTO") return &s.look.COLORTEXTO;
    if (button == "CFONDO") return &s.look.COLORFONDO;
    if (button == "CTEXTOELEGIDO") return &s.look.COLORTEXTOCA;
    if (button == "CFONDOELEGIDO") return &s.look.COLORFONDOCA;
    if (button == "CTEXTOCABECERA") return &s.look.COLORTEXTOH;
    if (button == "CFONDOCABECERA") return &s.look.COLORFONDOH;
    if (button == "CRECUADRO") return &s.look.COLORRECUADROH;
    if (button == "CTEXTONUMEROSNEGATIVOS") return &s.look.COLORNUMEROSNEGATIVOS;
    if (button == "CFONDOGENERAL") return &s.background;
    if (button == "CFONDOPUNTEADOS") return &s.dotted;
    return nullptr;
}

const char* const kButtons[] = {
    "CTEXTO",         "CFONDO",          "CTEXTOELEGIDO", "CFONDOELEGIDO",
    "CTEXTOCABECERA", "CFONDOCABECERA",  "CRECUADRO",     "CTEXTONUMEROSNEGATIVOS",
    "CFONDOGENERAL",  "CFONDOPUNTEADOS", "CTIPOLETRA"};

}  // namespace

VPARGENVIDEO::VPARGENVIDEO(QWidget* owner, std::filesystem::path binFolder)
    : SettingsPage(owner, videoResource(), "VPARGENVIDEO"), binFolder_(std::move(binFolder)) {
    colourChooser_ = [this](std::uint32_t now) { return common::CAMBIACOLOR(window(), now); };
    fontChooser_ = [this] { return common::MDCHOOSEWINFONT(window()); };
    numberField("ODCALTURA", data::FE2N());
    for (const char* b : kButtons) {
        const std::string name = b;
        operation("OCC" + name, [this, name] { pulsado(name); });
    }
    operation("OCCPORDEFECTO", [this] { PORDEFECTO(); });
    for (const char* search : {"OCCCFONDOGENERAL", "OCCCFONDOPUNTEADOS"})
        showPicture(search, common::BMPBUSCAR{});
    QObject::connect(control<QCheckBox>("ODCCABECERABOTON"), &QCheckBox::clicked, this,
                     [this](bool on) {
                         // Switching the box off changes no colour.
                         readControls();
                         if (on) state_.headerAsButton();
                         showSamples();
                     });
    for (const char* name :
         {"ODCEJEMPLOLINEANORMAL", "ODCEJEMPLOLINEAELEGIDA", "ODCEJEMPLOCABECERARECUADRO",
          "ODCEJEMPLOCABECERA", "ODCEJEMPLONUMEROSNEGATIVOS", "ODCCOLORFONDOGENERAL",
          "ODCCOLORFONDOPUNTEADOS"})
        control(name)->setAutoFillBackground(true);
    POSTINIT();
}

void VPARGENVIDEO::LEER(const RPARGEN& settings) {
    std::error_code ec;
    state_ = ScreenSettings::load(settings, defaultListOptions(),
                                  std::filesystem::exists(binFolder_ / kThemesFile, ec));
    MUESTRA();
}

void VPARGENVIDEO::readControls() {
    state_.look.SIBUSCAARRIBA = tick("OCCPBARRIBA");
    state_.look.SIGRABARAUTOMATICO = tick("ODCGRABARAUTOMATICO");
    state_.look.SIICOCONFIGURACION = tick("ODCSIICOCONF");
    state_.lineHeight = text("ODCALTURA");
    state_.headerButton = tick("ODCCABECERABOTON");
    state_.band = tick("ODCSIBANDAPRINCIPAL");
    state_.numberedMenus = tick("ODCSIMENUSNUMERADOS");
    state_.themes = tick("ODCXPVISUALES");
}

void VPARGENVIDEO::paint(const char* name, std::optional<std::uint32_t> text,
                         std::optional<std::uint32_t> background) {
    QWidget* w = control(name);
    QPalette palette = w->palette();
    if (text) palette.setColor(QPalette::WindowText, colourOfNumber(*text));
    if (background) palette.setColor(QPalette::Window, colourOfNumber(*background));
    w->setPalette(palette);
}

void VPARGENVIDEO::MUESTRA() {
    state_.headerButtonWhenEqual();
    const DLVCONFIGURACION& look = state_.look;
    setTick("OCCPBABAJO", !look.SIBUSCAARRIBA);
    setTick("OCCPBARRIBA", look.SIBUSCAARRIBA);
    setTick("ODCGRABARAUTOMATICO", look.SIGRABARAUTOMATICO);
    setTick("ODCSIICOCONF", look.SIICOCONFIGURACION);
    setText("ODCALTURA", state_.lineHeight);
    setTick("ODCCABECERABOTON", state_.headerButton);
    setTick("ODCSIBANDAPRINCIPAL", state_.band);
    setTick("ODCSIMENUSNUMERADOS", state_.numberedMenus);
    setTick("ODCXPVISUALES", state_.themes);
    showSamples();
}

void VPARGENVIDEO::showSamples() {
    const DLVCONFIGURACION& look = state_.look;
    setText("ODCTIPODELETRA", fontDescription(look));
    QFont font(platform::toQString(look.TIPOLETRA), static_cast<int>(look.TAMLETRA));
    font.setBold(look.SINEGRITA);
    font.setItalic(look.SICURSIVA);
    for (const char* name :
         {"ODCEJEMPLOLINEANORMAL", "ODCEJEMPLOLINEAELEGIDA", "ODCEJEMPLONUMEROSNEGATIVOS"})
        control(name)->setFont(font);
    paint("ODCEJEMPLOLINEANORMAL", look.COLORTEXTO, look.COLORFONDO);
    paint("ODCEJEMPLOLINEAELEGIDA", look.COLORTEXTOCA, look.COLORFONDOCA);
    paint("ODCEJEMPLONUMEROSNEGATIVOS", look.COLORNUMEROSNEGATIVOS, look.COLORFONDO);
    paint("ODCEJEMPLOCABECERARECUADRO", std::nullopt, look.COLORRECUADROH);
    paint("ODCEJEMPLOCABECERA", look.COLORTEXTOH, look.COLORFONDOH);
    paint("ODCCOLORFONDOGENERAL", std::nullopt, state_.background);
    paint("ODCCOLORFONDOPUNTEADOS", std::nullopt, state_.dotted);
}

void VPARGENVIDEO::pulsado(const std::string& button) {
    readControls();
    if (button == "CTIPOLETRA") {
        if (const auto choice = fontChooser_()) {
            state_.look.TIPOLETRA = choice->face;
            state_.look.TAMLETRA = choice->points;
            state_.look.SINEGRITA = choice->bold;
            state_.look.SICURSIVA = choice->italic;
        }
    } else if (std::uint32_t* colour = colourOfButton(state_, button)) {
        *colour = colourChooser_(*colour);
    }
    showSamples();
}

void VPARGENVIDEO::PORDEFECTO() {
    readControls();
    state_.defaults();
    MUESTRA();
}

void VPARGENVIDEO::GRABAR(RPARGEN& settings) {
    readControls();
    state_.save(settings, defaultListOptions());
    if (applyThemes(binFolder_, state_.themes))
        core::MENSAJE(
            core::TRADUCE_("El cambio en la configuración de los temas visuales del "
                           "escritorio se producirá la próxima vez que ejecute VYR."));
}

}  // namespace vyr::settings
