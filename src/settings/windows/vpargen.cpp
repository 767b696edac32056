/*
 * Builds the settings dialog out of eleven pages and moves values between their controls and the
 * program settings object. Opening fills the pages by two routes: ticks, plain edits and the
 * decimal separator travel as one ProgramSettingsForm, while the invoice, screen, other
 * applications, language and multiuser pages also read values through their own LEER. Saving
 * collects from the same pages, writes the table and then refreshes the parts of the program that
 * keep their own copy. The function at the end wraps the dialog in the network lock.
 */
#include "settings/windows/vpargen.h"

#include <QApplication>
#include <QWidget>

#include "common/number_signs.h"
#include "core/carpeta_servidor.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "runtime/expression.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/windows/vpargen_pages.h"
#include "settings/windows/vpargenetimar.h"
#include "settings/windows/vpargenidioma.h"
#include "settings/windows/vpargenotras.h"
#include "settings/windows/vpargenred.h"
#include "settings/windows/vpargenvideo.h"

namespace vyr::settings {

namespace {

namespace fs = std::filesystem;

// Without a network object there is no user to restrict, so the answer is false; the null test has
// to come before USUARIO is read.
bool readOnlyUser() {
    core::CLRED* network = core::clred();
    return network && network->USUARIO.LSOLOLECTURA;
}

}  // namespace

VPARGEN::VPARGEN(QWidget* owner)
    : SettingsDialog(owner, settingsDialogResource(
                                "vParGen", core::TRADUCE_("Parámetros generales"), 473, 256)) {
    setObjectName(QStringLiteral("VPARGEN"));
    core::W_(this);
    const RPARAMETROS& company = companySettings();
    appendPage("VPARGENBASE", core::TRADUCE_("General"), new VPARGENBASE(this));
    appendPage("VPARGENMAS", core::TRADUCE_("Añadidos"), new VPARGENMAS(this));
    appendPage("VPARGENFACTURAS", core::TRADUCE_("Emitidas/Recibidas"), new VPARGENFACTURAS(this));
    appendPage("VPARGENMONEDA", core::TRADUCE_("Moneda"), new VPARGENMONEDA(this));
    appendPage("VPARGENIDIOMA", core::TRADUCE_("Traducción"),
               new VPARGENIDIOMA(this, fs::path(core::CARPETARAIZ) / "bin"));
    appendPage("VPARGENADVIERTE", core::TRADUCE_("Advertencias"),
               new VPARGENADVIERTE(this, company.NOIVA, company.ETIIVA));
    appendPage("VPARGENVIDEO", core::TRADUCE_("Pantalla"),
               new VPARGENVIDEO(this, fs::path(core::CARPETARAIZ) / "bin"));
    appendPage("VPARGENETIMAR", core::TRADUCE_("Etiquetas/Marcas"),
               new VPARGENETIMAR(this, programSettings()));
    appendPage("VPARGENCS", core::TRADUCE_("Copias Seguridad"), new VPARGENCS(this));
    appendPage("VPARGENOTRAS", core::TRADUCE_("Otras aplicaciones"), new VPARGENOTRAS(this));
    appendPage("VPARGENRED", core::TRADUCE_("Multiusuario"), new VPARGENRED(this));
    selectPage("VPARGENBASE");
    const ProgramSettingsForm loaded = loadProgramSettingsForm(programSettings());
    // Records which page holds each text control, taking a non-null control() as the sign that the
    // page has it. Were a name present on two of these pages, the later one in the list would win.
    // showForm() and form() walk this map, so it must be complete before the showForm() below.
    for (const auto& [control, text] : loaded.texts) {
        for (const char* pageName : {"VPARGENBASE", "VPARGENMONEDA", "VPARGENCS"}) {
            if (page(pageName)->control(control)) textControls_[control] = pageName;
        }
    }
    showForm(loaded);
    facturas()->LEER(programSettings());
    video()->LEER(programSettings());
    otras()->LEER();
    idioma()->LEER();
    red()->LEER(programSettings());
    // Kept so that GRABADATOS_() can tell whether the save itself moved the data.
    serverFolder_ = core::DAMECARPETASERVIDOR();
}

// Reads the controls afresh at each call, so unsaved edits are included. Ticks are found through
// tickSettings(), so an entry added there needs a control of that name on the page it names.
ProgramSettingsForm VPARGEN::form() const {
    ProgramSettingsForm f;
    for (const TickSetting& t : tickSettings()) f.ticks[t.control] = page(t.page)->tick(t.control);
    for (const auto& [control, pageName] : textControls_)
        f.texts[control] = page(pageName)->text(control);
    f.separator = static_cast<VPARGENMONEDA*>(page("VPARGENMONEDA"))->separator();
    return f;
}

void VPARGEN::showForm(const ProgramSettingsForm& f) {
    for (const TickSetting& t : tickSettings()) page(t.page)->setTick(t.control, f.tick(t.control));
    for (const auto& [control, pageName] : textControls_)
        page(pageName)->setText(control, f.text(control));
    static_cast<VPARGENMONEDA*>(page("VPARGENMONEDA"))->setSeparator(f.separator);
}

// The cast is unchecked: it holds because the constructor registers this type under this very
// name. The accessors below rest on the same pairing.
VPARGENOTRAS* VPARGEN::otras() const { return static_cast<VPARGENOTRAS*>(page("VPARGENOTRAS")); }

VPARGENFACTURAS* VPARGEN::facturas() const {
    return static_cast<VPARGENFACTURAS*>(page("VPARGENFACTURAS"));
}

VPARGENVIDEO* VPARGEN::video() const { return static_cast<VPARGENVIDEO*>(page("VPARGENVIDEO")); }

VPARGENRED* VPARGEN::red() const { return static_cast<VPARGENRED*>(page("VPARGENRED")); }

VPARGENIDIOMA* VPARGEN::idioma() const {
    return static_cast<VPARGENIDIOMA*>(page("VPARGENIDIOMA"));
}

std::optional<bool> VPARGEN::CONTROLERRORES() {
    const auto error = checkProgramSettingsForm(form(), readOnlyUser());
    if (!error) return true;
    if (!error->currencyPage) {
        core::MUESTRAERROR(error->message);
        return false;
    }
    // The page comes to the front first, as the focus is of no use on a control the user cannot
    // see.
    selectPage("VPARGENMONEDA");
    QWidget* field = page("VPARGENMONEDA")->control(error->control);
    core::MUESTRAERRORF(error->message, field);
    return false;
}

bool VPARGEN::GRABADATOS_() {
    RPARGEN& settings = programSettings();
    // A save that fails leaves the settings as they were, so that cancelling
    // afterwards changes nothing.
    const RPARGEN before = settings;
    // The print adjustments and the list options are not part of the RPARGEN copy above, so the
    // failure branch needs a snapshot of its own for them.
    const long width = AJUSTEANCHOIMPRESION, height = AJUSTEALTOIMPRESION;
    const DLVCONFIGURACION look = defaultListOptions();
    saveProgramSettingsForm(form(), settings);
    VPARGENFACTURAS* invoices = facturas();
    settings.DIASIVA = invoices->DIASIVA();
    settings.NTIPOIVA = invoices->periods();
    settings.DECLTERCEROS = invoices->DECLTERCEROS();
    settings.FONDOPTECOBRAR = invoices->COLORFONDOPTECOBRAR;
    settings.FONDOPTEPAGAR = invoices->COLORFONDOPTEPAGAR;
    video()->GRABAR(settings);
    otras()->GRABAR();
    // The language's catalogue files are written before the settings and
    // are not taken back if the settings cannot be written.
    idioma()->GRABAR();
    red()->GRABAR(settings);
    if (!settings.GRABAR()) {
        settings = before;
        AJUSTEANCHOIMPRESION = width;
        AJUSTEALTOIMPRESION = height;
        defaultListOptions() = look;
        return false;
    }
    // The current expression settings are read first and set back whole, so only the century flag
    // changes.
    runtime::ExpressionSettings expression = runtime::Expression::settings();
    expression.century = settings.SIGLO;
    runtime::Expression::setSettings(expression);
    common::MONEDAS(settings.MONEDA0, settings.MONEDA2, settings.CAMBIO02);
    // A page moved the data to another server folder: the program cannot go
    // on over the old one.
    if (core::DAMECARPETASERVIDOR() != serverFolder_) QApplication::quit();
    return true;
}

void EDITAPARGEN(QWidget* owner, const std::function<void()>& repaint) {
    core::CLRED* network = core::clred();
    if (network && !network->SIEXCLUSIVOTOTAL()) return;
    // Past this point the lock is held until DESBLOQUEAR() at the end; an early return added below
    // would keep it.
    if (network && !network->BLOQUEAR_SIUNICO()) return;
    // A reference, not a copy: once the dialog has closed it shows the saved colour, while the
    // three numbers keep the old one. Saving a FONDORED of 200 over 180 therefore triggers the
    // repaint.
    const RPARGEN& settings = programSettings();
    const int red = settings.FONDORED, green = settings.FONDOGREEN, blue = settings.FONDOBLUE;
    {
        // The inner block destroys the dialog and its pages before the repaint and the release of
        // the lock.
        VPARGEN dialog(owner);
        dialog.SETUP(104, std::nullopt, std::nullopt, "ParGen");
        dialog.SHOW();
    }
    if ((red != settings.FONDORED || green != settings.FONDOGREEN || blue != settings.FONDOBLUE) &&
        repaint)
        repaint();
    if (network) network->DESBLOQUEAR();
}

}  // namespace vyr::settings
