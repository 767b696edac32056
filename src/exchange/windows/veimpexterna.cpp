/*
 * Lets the user choose a file, a converter script and two dates for a CLIMPEXTERNA, then uses that
 * dialog to supply statement texts to the treasury windows. The dialog edits the caller's import
 * through a reference, so the import must outlive it. SETUP2 copies the dates in, FICHEROORIGEN
 * stores the file as soon as it is chosen, and GRABADATOS_ writes the script and dates back. The
 * installed converter runs the whole chain: dialog, variables, import, reading the text.
 */
#include "exchange/windows/veimpexterna.h"

#include <QComboBox>
#include <QPushButton>

#include "common/file_pickers.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/windows/statement_import_windows.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/keldorsle.h"

namespace vyr::exchange {

namespace {

// The two date ids have no row in the control table; those fields are created by dateField and
// kept as pointers.
enum : int {
    kFechaInicio = 100,
    kRotuloFichero = 101,
    kRotuloPrograma = 102,
    kRotuloInicio = 103,
    kFichero = 104,
    kConversor = 105,
    kFechaFinal = 106,
    kRotuloFinal = 107,
};

constexpr int kWindowKey = 166;

platform::DialogTemplate importTemplate() {
    using platform::ControlKind;
    namespace style = platform::ControlStyle;
    platform::DialogTemplate t;
    t.name = "vEImpExterna";
    t.caption = "Importación de datos externos";
    t.width = 260;
    t.height = 76;
    t.controls = {
        {kRotuloFichero, ControlKind::StaticText, "FIXEDTEXT1", 4, 8, 90, 10,
         "Fichero a importar :", style::Right},
        {kFichero, ControlKind::Button, "FICHEROORIGEN", 98, 6, 158, 12, "?"},
        {kRotuloPrograma, ControlKind::StaticText, "FIXEDTEXT2", 4, 26, 90, 10,
         "Programa de importación :", style::Right},
        {kConversor, ControlKind::ComboBox, "CONVERSOR", 98, 24, 158, 60},
        {kRotuloInicio, ControlKind::StaticText, "FIXEDTEXT3", 4, 44, 90, 10,
         "Fecha inicial :", style::Right},
        {kRotuloFinal, ControlKind::StaticText, "FIXEDTEXT4", 4, 60, 90, 10,
         "Fecha final :", style::Right},
    };
    // The captions above are plain source literals, converted together here, so a row added to the
    // table needs no conversion of its own.
    return platform::withW1252Texts(t);
}

// The dialog is the field's parent and deletes it. Each field sits 2 units above its label's
// position, 42 against 44 and 58 against 60, so label and field must be moved together.
ui::KELDORSLE* dateField(platform::TemplateDialog* dialog, const char* name, int y) {
    auto* field = new ui::KELDORSLE(dialog);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(dialog->units().toPixels(98, y, 56, 12));
    field->FIELDSPEC(data::D8());
    ui::fitDateField(dialog, field);
    return field;
}

}  // namespace

VEIMPEXTERNA::VEIMPEXTERNA(QWidget* owner, CLIMPEXTERNA& import)
    : ui::JDDW(owner, importTemplate()),
      import_(import),
      start_(dateField(this, "FECHAINICIO", 42)),
      end_(dateField(this, "FECHAFINAL", 58)) {
    connect(control<QPushButton>(kFichero), &QPushButton::clicked, this,
            [this] { FICHEROORIGEN(); });
    POSTINIT();
}

void VEIMPEXTERNA::POSTINIT() { core::W_(this); }

QComboBox* VEIMPEXTERNA::scripts() const { return control<QComboBox>(kConversor); }

void VEIMPEXTERNA::SETUP2() {
    start_->VALUE__(runtime::Value(import_.DINICIO));
    end_->VALUE__(runtime::Value(import_.DFINAL));
    // Names are added to whatever the list holds, so a second call would show each script twice.
    for (const std::string& name : import_.scripts()) scripts()->addItem(platform::toQString(name));
    // With no scripts the index stays at -1, which CONTROLERRORES turns into a message.
    if (scripts()->count() > 0) scripts()->setCurrentIndex(0);
}

void VEIMPEXTERNA::FICHEROORIGEN() {
    settings::RPARGEN& general = settings::programSettings();
    // The folder is remembered under the import's own key; the root of C: serves until one has
    // been stored.
    std::string folder = general.VALORCOMANDO(import_.folderKey());
    if (folder.empty()) folder = "C:\\";
    const std::string chosen =
        common::CPIDEFICHERO(core::TRADUCE_("Fichero a convertir"), folder, {}, "", false);
    // A cancelled choice keeps the file chosen before, if there was one.
    if (chosen.empty()) return;
    if (!platform::findPath(chosen)) {
        core::MUESTRAERROR(core::_1(core::TRADUCE_("No existe el fichero %1"), chosen));
        return;
    }
    // Only a file that was found updates the remembered folder, so a mistyped name does not change
    // where the next choice starts.
    general.ESCRIBIRCOMANDO(import_.folderKey(), platform::FILEPATH(chosen));
    general.GRABAR();
    control<QPushButton>(kFichero)->setText(platform::toQString(chosen));
    // Written to the import at once, not in GRABADATOS_, so the chosen file remains there even if
    // the dialog is then cancelled.
    import_.CFICHDATOSBASE = chosen;
}

std::optional<bool> VEIMPEXTERNA::CONTROLERRORES() {
    if (import_.CFICHDATOSBASE.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta indicar el fichero a importar."));
        return false;
    }
    // Without a script for the kind nothing may run.
    if (scripts()->currentIndex() < 0) {
        // The "*" in place of a script name makes the message show where scripts are looked for
        // and under what pattern.
        core::MUESTRAERROR(
            core::_1(core::TRADUCE_("No hay programas de importación instalados (%1)."),
                     import_.scriptPath("*")));
        return false;
    }
    return true;
}

bool VEIMPEXTERNA::GRABADATOS_() {
    // The list shows bare names; scriptPath turns the selected one into the path the import needs.
    // It relies on CONTROLERRORES having made sure that something is selected.
    import_.CPROGCONVERSOR = import_.scriptPath(platform::fromQString(scripts()->currentText()));
    import_.DINICIO = start_->dateValue();
    import_.DFINAL = end_->dateValue();
    return true;
}

bool EDITA(CLIMPEXTERNA& import) {
    VEIMPEXTERNA dialog(platform::widgetOf(import.owner()), import);
    dialog.SETUP(kWindowKey, std::nullopt, std::nullopt, "ImpExterna");
    // Follows SETUP and precedes SHOW, so the dates and scripts are in place when the user sees
    // the dialog. SHOW answers 1 for an accepted dialog.
    dialog.SETUP2();
    return dialog.SHOW() == 1;
}

void installConverterImport() {
    treasury::statementConverter() = [](QWidget* owner, runtime::Date start,
                                        const std::string& account,
                                        const std::string& number) -> std::optional<std::string> {
        // A new import for each call, so no file or variable carries over from an earlier
        // statement. The start date is set before EDITA because SETUP2 copies it into the field,
        // where the user may change it.
        CLIMPEXTERNA import(owner, "B");
        import.DINICIO = start;
        // A cancelled dialog and a failed IMPORTA both give an empty result, which the caller
        // cannot tell apart.
        if (!EDITA(import)) return std::nullopt;
        import.GRABAVARIABLE("CUENTACON", account);
        import.GRABAVARIABLE("CUENTACTE", number);
        if (!import.IMPORTA()) return std::nullopt;
        import.LEEINICIO();
        // Copied between LEEINICIO and LEEFINAL, so the returned text no longer depends on the
        // import, which is destroyed on return.
        std::string text = import.content();
        import.LEEFINAL();
        return text;
    };
}

}  // namespace vyr::exchange
