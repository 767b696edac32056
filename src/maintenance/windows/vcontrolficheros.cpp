/*
 * Builds the dialog where the user picks the checks, and runs the checker with that choice or with
 * one given by the caller. The template creates the boxes by control id, while the rest of the
 * code works by selection position; kControls joins the two. Stored defaults fill the boxes on
 * opening, and accepting copies them into SELECCION_, which stays empty otherwise. runDataCheck
 * then passes the selection to CONTROLFICHEROS and returns its answer and findings file, and the
 * VAT summary reaches the same path through installed callbacks.
 */
#include "maintenance/windows/vcontrolficheros.h"

#include <QCheckBox>
#include <QPushButton>

#include "core/mensaje.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "taxbooks/resumeniva.h"

namespace vyr::maintenance {

using core::TRADUCE_;
using platform::ControlKind;

namespace {

// The dialog control of each selection position.
constexpr int kControls[kCheckCount] = {115, 119, 118, 116, 117, 120, 100, 101, 102, 103, 104,
                                        105, 106, 107, 108, 109, 110, 111, 112, 121, 114, 113};

// Lays out the controls in code. The ids matter beyond this function: kControls, MARCAR, the
// button table and the box lookups all rely on them.
platform::DialogTemplate checksTable() {
    platform::DialogTemplate t;
    t.name = "VCONTROLFICHEROS";
    t.width = 372;
    t.height = 250;
    t.font = {"MS Shell Dlg", 8};
    const char* tables[] = {"Cuentas/Diario",
                            "Tipos de operación",
                            "Tipos de IVA",
                            "Clientes",
                            "Proveedores",
                            "Vencimientos",
                            "Facturas Emitidas",
                            "Facturas Recibidas",
                            "Fichero de importes de IVA",
                            "Movimientos Extras",
                            "Bancos",
                            "Movimientos de Tesorería",
                            "Libro de bienes de inversión",
                            "Actividades",
                            "Informes particulares"};
    const char* names[] = {"CUENTAS",     "TIPOSOPERACION", "TIPOSIVA", "CLIENTES",
                           "PROVEEDORES", "VENCIMIENTOS",   "EMITIDAS", "RECIBIDAS",
                           "ERIVA",       "EXTRAS",         "BANCOS",   "MOVBANCOS",
                           "LBI",         "ACTIVIDADES",    "INFORMES"};
    t.controls.push_back(
        {127, ControlKind::GroupBox, "", 4, 2, 300, 98, TRADUCE_("Ficheros a comprobar")});
    // tables and names are parallel arrays, and ids run from 100 to 114 in their order. Eight
    // boxes fill the first column and seven the second: i = 9 gives column 1, row 1, so x = 158
    // and y = 24.
    for (int i = 0; i < 15; ++i)
        t.controls.push_back({100 + i, ControlKind::CheckBox, names[i], 10 + (i / 8) * 148,
                              14 + (i % 8) * 10, 144, 10, TRADUCE_(tables[i])});
    t.controls.push_back({129, ControlKind::Button, "MARCAR", 310, 8, 58, 14, TRADUCE_("Marcar")});
    t.controls.push_back(
        {126, ControlKind::Button, "DESMARCAR", 310, 26, 58, 14, TRADUCE_("Desmarcar")});
    t.controls.push_back({123, ControlKind::GroupBox, "", 4, 102, 364, 64,
                          TRADUCE_("Opciones adicionales : mostrar error si ")});
    const struct {
        int id;
        const char* name;
        const char* text;
    } options[] = {
        {115, "SIIVA", "Facturas donde la suma de bases IVA + importe IVA es distinto al total"},
        {116, "SINUMEROSEMI", "Facturas emitidas con números discontinuos"},
        {117, "SINUMEROSREC", "Facturas recibidas con números discontinuos"},
        {118, "SIVTOSFACTURAS", "Facturas donde la suma de vencimientos es distinta al total"},
        {119, "SIVTOSEXTRAS",
         "Mov. extras donde la suma de vtos. es distinta al importe del apunte"},
    };
    // The ids come from the table because the boxes are not shown in id order: 118 sits below 117,
    // but 115 is position 0 of the selection and 119 is position 1.
    for (int i = 0; i < 5; ++i)
        t.controls.push_back({options[i].id, ControlKind::CheckBox, options[i].name, 10,
                              114 + i * 10, 354, 10, TRADUCE_(options[i].text)});
    t.controls.push_back(
        {128, ControlKind::GroupBox, "", 4, 168, 364, 60, TRADUCE_("Corrección de errores")});
    t.controls.push_back({120, ControlKind::CheckBox, "INTERNOS", 10, 180, 354, 10,
                          TRADUCE_("Eliminar errores internos")});
    t.controls.push_back({121, ControlKind::CheckBox, "CORRAPEXTRAS", 10, 190, 354, 10,
                          TRADUCE_("Corregir apuntes de movimientos extras repetidos")});
    t.controls.push_back({124, ControlKind::StaticText, "", 10, 202, 354, 10,
                          TRADUCE_("Usar esta opción con cuidado y preferiblemente tras haber "
                                   "comprobado en una primera pasada que existen")});
    t.controls.push_back({125, ControlKind::StaticText, "", 10, 212, 354, 10,
                          TRADUCE_("y no desaparecen reordenando los ficheros")});
    t.controls.push_back({122, ControlKind::Button, "GUARDAR", 4, 232, 160, 14,
                          TRADUCE_("Guardar como control por defecto")});
    return t;
}

}  // namespace

VCONTROLFICHEROS::VCONTROLFICHEROS(QWidget* owner) : JDDW(owner, checksTable()) {
    setWindowTitle(platform::toQString(TRADUCE_("Control de ficheros")));
    // MARCAR takes a bool, and a default argument is not part of a member pointer's type, so it
    // cannot go in this table. The null entry stands for it and the handler calls it directly.
    const struct {
        int id;
        void (VCONTROLFICHEROS::*action)();
    } buttons[] = {
        {129, nullptr}, {126, &VCONTROLFICHEROS::DESMARCAR}, {122, &VCONTROLFICHEROS::GUARDAR}};
    for (const auto& b : buttons) {
        auto* button = control<QPushButton>(b.id);
        // The action is captured by value because the buttons table is gone by the time a click
        // arrives.
        QObject::connect(button, &QPushButton::clicked, this, [this, action = b.action] {
            if (action)
                (this->*action)();
            else
                MARCAR();
        });
    }
    POSTINIT();
}

// The const_cast lets const callers such as selection() look up a box; the lookup itself changes
// no box.
QCheckBox* VCONTROLFICHEROS::box(CheckSwitch position) const {
    return const_cast<VCONTROLFICHEROS*>(this)->control<QCheckBox>(kControls[position]);
}

void VCONTROLFICHEROS::POSTINIT() {
    const CheckSelection stored = LEEPARAMCONTROLFICHEROS();
    // Each position is read by index, so the stored selection must hold at least kCheckCount
    // entries.
    for (std::size_t i = 0; i < kCheckCount; ++i)
        box(static_cast<CheckSwitch>(i))->setChecked(stored[i]);
    // This has to follow the loop, so that a stored default with a repair ticked cannot open the
    // dialog with it on.
    box(kInternos)->setChecked(false);
    box(kCorregirExtras)->setChecked(false);
    const settings::RPARAMETROS& company = settings::companySettings();
    if (!company.NOIVA) return;
    const auto relabel = [&](CheckSwitch position, const char* text) {
        // The text is translated with its "%1" still in place, since that is the form looked up,
        // and the tax name goes in afterwards. strtran replaces every occurrence, which the last
        // label needs as it has two.
        box(position)->setText(
            platform::toQString(runtime::strtran(TRADUCE_(text), "%1", company.ETIIVA)));
    };
    relabel(kTiposIva, "Tipos de %1");
    relabel(kImportesIva, "Fichero de importes de %1");
    relabel(kSumaIva, "Facturas con suma de bases %1 + el %1 es distinto al total");
}

void VCONTROLFICHEROS::MARCAR(bool on) {
    // Relies on the table boxes having contiguous ids; a new table box outside 100 to 114 would
    // not be reached by either button.
    for (int id = 100; id <= 114; ++id) control<QCheckBox>(id)->setChecked(on);
}

std::string VCONTROLFICHEROS::GUARDARC(const QCheckBox* box) {
    return box->isChecked() ? "S" : "N";
}

void VCONTROLFICHEROS::GUARDAR() {
    // Only informs the user: the boxes stay ticked on screen and still count if the dialog is
    // accepted for this run.
    if (box(kInternos)->isChecked() || box(kCorregirExtras)->isChecked())
        core::MENSAJE(TRADUCE_("La corrección de errores sólo se puede efectuar en modo manual") +
                      "\r\n" + TRADUCE_("por lo que esta opciones se guardan desactivadas"));
    settings::RPARGEN& program = settings::programSettings();
    program.PARAMCONTROL = storedChecks(selection());
    program.GRABAR();
}

CheckSelection VCONTROLFICHEROS::selection() const {
    // Fills the positions in the same order that POSTINIT reads them, so a saved selection comes
    // back to the same boxes.
    CheckSelection chosen(kCheckCount);
    for (std::size_t i = 0; i < kCheckCount; ++i)
        chosen[i] = box(static_cast<CheckSwitch>(i))->isChecked();
    return chosen;
}

bool VCONTROLFICHEROS::GRABADATOS_() {
    // The boxes are copied now because callers read the choice after the dialog has finished.
    SELECCION_ = selection();
    return true;
}

std::optional<CheckSelection> chooseChecks(QWidget* owner) {
    VCONTROLFICHEROS dialog(owner);
    dialog.SETUP(100);
    dialog.SHOW();
    return dialog.SELECCION();
}

DataCheckRun runDataCheck(platform::WindowHandle owner,
                          const std::optional<CheckSelection>& selection, runtime::Date from,
                          runtime::Date to) {
    DataCheckRun run;
    // A given selection skips the dialog, so owner is then used just by the checker.
    const std::optional<CheckSelection> chosen =
        selection ? selection : chooseChecks(platform::widgetOf(owner));
    // Cancelling returns the default run, answer 0 with an empty file name, before any checker is
    // created.
    if (!chosen) return run;
    CONTROLFICHEROS checker;
    run.answer = checker.PROCESA(owner, *chosen, from, to);
    // The file name is taken after PROCESA and copied into the result, as checker ends with this
    // function.
    run.file = checker.FICHERO();
    return run;
}

void installVatSummaryCheck() {
    // The services are held by reference, so these assignments change the shared object and must
    // be made before the VAT summary calls them.
    taxbooks::VatSummaryCheckServices& services = taxbooks::vatSummaryCheckServices();
    services.PROCESA = [](platform::WindowHandle owner, runtime::Date from, runtime::Date to) {
        // PARAMADMONIVA() is called at each check, not at installation, so later changes to what
        // it returns take effect.
        const DataCheckRun run = runDataCheck(owner, PARAMADMONIVA(), from, to);
        return taxbooks::VatSummaryCheckServices::Result{run.answer, run.file};
    };
    services.MUESTRA = [](const std::string& file) { core::desktopOpen(file); };
}

}  // namespace vyr::maintenance
