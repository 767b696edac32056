/*
 * Puts one column of the owner's ACOL on a set of tab pages for editing and takes it back when the
 * user accepts. The pages are built during construction, so ARRAY2VARIABLES_ can load them as soon
 * as the object exists. A ColumnForm carries the values both ways, and NCOLUMNA remembers between
 * load and save which entry is meant. Nothing in ACOL changes until GRABADATOS_ runs.
 */
#include "reports/windows/veunacolumna.h"

#include <QComboBox>
#include <QTabWidget>

#include "accounting/windows/account_filter_page.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "platform/system_text.h"
#include "reports/report_column_form.h"
#include "reports/windows/veactividades.h"
#include "reports/windows/veinformes.h"
#include "reports/windows/veunacoldatos.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::reports {

namespace {

using platform::ControlKind;
using platform::toQString;

platform::DialogTemplate vEUnaColumna() {
    platform::DialogTemplate t;
    t.name = "vEUnaColumna";
    t.width = 370;
    t.height = 284;
    t.controls = {
        {100, ControlKind::TabControl, "TC", 4, 4, 362, 276, "", platform::ControlStyle::None,
         platform::ControlFont{"MS Sans Serif", 8, true}},
    };
    return t;
}

bool analytic() { return settings::programSettings().SIANALITICA; }

}  // namespace

VEUNACOLUMNA::VEUNACOLUMNA(VEINFORMES& owner) : ui::JDDW(&owner, vEUnaColumna()), owner_(owner) {
    setObjectName(QStringLiteral("VEUNACOLUMNA"));
    POSTINIT();
}

void VEUNACOLUMNA::POSTINIT() {
    using core::TRADUCE_;
    core::W_(this);
    ODCTC = control<QTabWidget>(100);
    ODATOS = new VEUNACOLDATOS(*this);
    OCUENTAS = new accounting::VCUENTASFILTRO(this);
    ODCTC->addTab(ODATOS, toQString(TRADUCE_("Datos")));
    ODCTC->addTab(OCUENTAS, toQString(TRADUCE_("Cuentas")));
    // Without analytic accounting the pointer stays null, so loading and saving test it before
    // each use.
    if (analytic()) {
        OACTIVIDADES = new VEACTIVIDADES(this);
        ODCTC->addTab(OACTIVIDADES, toQString(TRADUCE_("Actividades")));
    }
    ODCTC->setCurrentIndex(0);
}

void VEUNACOLUMNA::ARRAY2VARIABLES_(std::size_t column) {
    NOEDITAR = owner_.NOEDITAR;
    if (NOEDITAR) {
        const std::string caption(runtime::alltrim(platform::fromQString(windowTitle())));
        setWindowTitle(toQString(caption + " " + core::TRADUCE_("[NO MODIFICABLE]")));
    }
    ODATOS->fillLists(owner_.ATIPOLC);
    NCOLUMNA = column;
    // Columns count from 1: with three columns, 3 loads ACOL[2], while 0 or 4 starts a new one.
    // NCOLUMNA goes back to 0 so that the save appends instead of indexing past the end.
    if (column == 0 || column > owner_.ACOL.size()) {
        NCOLUMNA = 0;
        NUEVO_();
        return;
    }
    const ColumnForm form = columnForm(owner_.ACOL[column - 1]);
    ODATOS->showForm(form);
    PONCONTENIDO();
    OCUENTAS->PONTEXTO(form.filter);
    if (OACTIVIDADES) OACTIVIDADES->PONACTIVIDADES(form.activities);
}

void VEUNACOLUMNA::NUEVO_() {
    ODATOS->showForm(newColumnForm());
    PONCONTENIDO();
    if (OACTIVIDADES) OACTIVIDADES->PONACTIVIDADES(std::string());
}

void VEUNACOLUMNA::PONCONTENIDO() {
    // currentIndex() is -1 with nothing chosen, which gives item 0 here. Item 1, the first entry,
    // uses the period; the others use the formula.
    const int item = ODATOS->ODCCONTENIDO->currentIndex() + 1;
    if (item == 0) return;
    const bool sums = item == 1;
    if (sums) ODATOS->ODCOPERACION->TEXTVALUE(std::string());
    ODATOS->ODCOPERACION->setEnabled(!sums);
    for (ui::KELDORSLE* field : ODATOS->period) {
        if (!sums) field->TEXTVALUE(std::string());
        field->setEnabled(sums);
    }
}

std::optional<bool> VEUNACOLUMNA::CONTROLERRORES() {
    const std::optional<ColumnFormError> error = checkColumnForm(ODATOS->form());
    if (!error) return true;
    // Only an error in the formula passes its control along with the message.
    if (error->field == ColumnFormError::Operation) {
        ui::KELDORSLE* operation = ODATOS->ODCOPERACION;
        core::MUESTRAERRORF(error->message, operation);
    } else {
        core::MUESTRAERROR(error->message);
    }
    return false;
}

bool VEUNACOLUMNA::GRABADATOS_() {
    if (NOEDITAR) return true;
    ColumnForm form = ODATOS->form();
    form.filter = OCUENTAS->CTEXTO();
    if (OACTIVIDADES) form.activities = OACTIVIDADES->DAMEACTIVIDADES();
    // The entry must exist before the write below, since NCOLUMNA - 1 would wrap round for 0. With
    // two columns the new one becomes number 3 and is written to ACOL[2]; a further save then
    // rewrites it rather than appending again.
    if (NCOLUMNA == 0) {
        owner_.ACOL.emplace_back(14);
        NCOLUMNA = owner_.ACOL.size();
    }
    writeColumnForm(form, owner_.ACOL[NCOLUMNA - 1], analytic());
    return true;
}

}  // namespace vyr::reports
