/*
 * Lets the user set up a print of the journal. The constructor looks up the controls of
 * dialogTable by id and lays a VIMPRIMIRDMDATOS page over the panel; SETUP2 has to follow before
 * the dialog is used, since it fills the lists and decides whether that page takes part. byPeriod_
 * carries the decision to CONTROLERRORES, which checks the choices, and to GRABADATOS_, which
 * packs them into core::GR_DATOS. The "Diario Resumen" box switches a second set of controls and
 * refills the page-break list, so a position in that list has a different meaning in each mode.
 */
#include "ledger/windows/vimprimirdiario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "accounting/account_groups.h"
#include "accounting/windows/account_groups_window.h"
#include "accounting/windows/accounting_date_range.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/field_formats.h"
#include "ledger/journal_kind_filter.h"
#include "ledger/journal_print_options.h"
#include "ledger/windows/vimprimirdmdatos.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ledger {

namespace {

using platform::ControlKind;
using platform::fromQString;
using platform::toQString;

// Handed to VIMPRIMIRDMDATOS as its placement: the page takes its position from the panel with
// this id.
constexpr int kPageArea = 111;
const platform::ControlFont kBold{"MS Sans Serif", 8, true};

// The ids are the link to the constructor, which looks each control up by number, so a change here
// needs the same change there. 106 is left free for the level field, which the constructor creates
// itself. Coordinates are dialog units, not pixels.
platform::DialogTemplate dialogTable() {
    using core::TRADUCE_;
    platform::DialogTemplate t;
    t.name = "vImprimirDiario";
    t.caption = TRADUCE_("Impresión del Diario");
    t.width = 288;
    t.height = 252;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {kPageArea, ControlKind::Panel, "PAGINA", 0, 0, 288, 160},
        {102, ControlKind::CheckBox, "SINCABECERAS", 28, 166, 105, 11, TRADUCE_("Formato clásico"),
         platform::ControlStyle::None, kBold},
        {105, ControlKind::StaticText, "FIXEDTEXT1", 138, 168, 54, 12, TRADUCE_("Saltar hoja :"),
         platform::ControlStyle::None, kBold},
        {100, ControlKind::ComboBox, "SALTARHOJA", 195, 166, 86, 80},
        {104, ControlKind::CheckBox, "SICONTROL", 28, 181, 117, 11,
         TRADUCE_("Control de descuadre"), platform::ControlStyle::None, kBold},
        {101, ControlKind::CheckBox, "DIARIORESUMEN", 28, 196, 98, 11, TRADUCE_("Diario Resumen"),
         platform::ControlStyle::None, kBold},
        {103, ControlKind::CheckBox, "RENUMERAR", 144, 196, 124, 11, TRADUCE_("Renumerar asientos"),
         platform::ControlStyle::None, kBold},
        {108, ControlKind::ComboBox, "DRTIPO", 54, 209, 46, 44},
        {107, ControlKind::StaticText, "DRNIVELTXT", 54, 225, 26, 13, TRADUCE_("Nivel :")},
        {110, ControlKind::Button, "DRROTULOSNIVEL", 103, 225, 53, 11, TRADUCE_("Editar grupos")},
        {109, ControlKind::CheckBox, "DRMISMALINEA", 54, 237, 214, 11,
         TRADUCE_("Debe y Haber en la misma línea")},
    };
    return t;
}

// Fills a drop-down list with {caption, value} items.
void fill(QComboBox* box, std::initializer_list<std::pair<const char*, const char*>> items) {
    // Clearing first lets DIARIORESUMEN call this again on a list already filled. The caption is
    // translated but the value is stored as given, so code that reads the value works in whatever
    // language is shown.
    box->clear();
    for (const auto& [caption, value] : items)
        box->addItem(toQString(core::TRADUCE_(caption)), QString::fromLatin1(value));
}

}  // namespace

VIMPRIMIRDIARIO::VIMPRIMIRDIARIO(QWidget* owner) : ui::JDDW(owner, dialogTable()) {
    setObjectName(QStringLiteral("VIMPRIMIRDIARIO"));
    ODCSALTARHOJA = control<QComboBox>(100);
    ODCDIARIORESUMEN = control<QCheckBox>(101);
    ODCSINCABECERAS = control<QCheckBox>(102);
    ODCRENUMERAR = control<QCheckBox>(103);
    ODCSICONTROL = control<QCheckBox>(104);
    ODCDRNIVELTXT = control<QLabel>(107);
    ODCDRTIPO = control<QComboBox>(108);
    ODCDRMISMALINEA = control<QCheckBox>(109);
    ODCDRROTULOSNIVEL = control<QPushButton>(110);
    ODCDRROTULOSNIVEL->setToolTip(toQString(
        core::TRADUCE_("Permite cambiar los rótulos de cuentas de nivel inferior al normal")));
    ODCDRNIVEL = new ui::KELDORSLE(this);
    ODCDRNIVEL->setObjectName(QStringLiteral("DRNIVEL"));
    ODCDRNIVEL->setGeometry(units().toPixels(84, 223, 16, 12));
    ODCDRNIVEL->FIELDSPEC(data::FE2N());
    // The level field is created after the template's controls and would come last in the tab
    // order; these two calls put it between the type list and the groups button.
    setTabOrder(ODCDRTIPO, ODCDRNIVEL);
    setTabOrder(ODCDRNIVEL, ODCDRROTULOSNIVEL);
    OPAGINA = new VIMPRIMIRDMDATOS(this, kPageArea);
    OPAGINA->show();
    // clicked comes from the user's click and not from setChecked, so code that ticks this box
    // itself must also call DIARIORESUMEN.
    connect(ODCDIARIORESUMEN, &QCheckBox::clicked, this, [this] { DIARIORESUMEN(); });
    connect(ODCDRROTULOSNIVEL, &QPushButton::clicked, this, [this] { DRROTULOSNIVEL(); });
    POSTINIT();
}

void VIMPRIMIRDIARIO::SETUP2(std::vector<accounting::PeriodoContable> periods, bool byPeriod) {
    byPeriod_ = byPeriod;
    if (byPeriod) {
        OPAGINA->checkAll();
        OPAGINA->APERIODOS = std::move(periods);
        // The count is read from the page because periods has just been moved from. With 3 periods
        // this passes 1007, which PERIODO takes as item 3, the last one.
        OPAGINA->PERIODO(static_cast<int>(OPAGINA->APERIODOS.size()) + 1004);
    } else {
        // Without the page the dialog is 200 pixels lower; the options go
        // up as much, so they still show whole.
        OPAGINA->hide();
        // Counted in pixels, as move and height are, unlike the dialog units of the table. The
        // controls and the dialog's height change by the same amount, which keeps the margin under
        // the last row.
        constexpr int lift = 200;
        for (int id = 100; id <= 110; ++id) {
            if (id == kPageArea) continue;
            // The level field is not in the template, so control(106) could not find it; its own
            // pointer stands in, and it moves up with its label.
            QWidget* w = id == 106 ? ODCDRNIVEL : control(id);
            w->move(w->x(), w->y() - lift);
        }
        setFixedSize(width(), height() - lift);
    }
    ODCSINCABECERAS->setChecked(true);
    ODCSICONTROL->setChecked(true);
    // The list must be filled before DIARIORESUMEN runs, which looks for the value "T" in it.
    fill(ODCDRTIPO, {{"Trimestral", "T"}, {"Mensual", "M"}, {"Diario", "D"}});
    // The list's resource width cuts "Trimestral" in the native style.
    ODCDRTIPO->resize(std::max(ODCDRTIPO->width(), ODCDRTIPO->sizeHint().width()),
                      ODCDRTIPO->height());
    // Brings the controls into line with the box before the dialog is shown, and gives the
    // page-break list its first items.
    DIARIORESUMEN();
}

void VIMPRIMIRDIARIO::DIARIORESUMEN() {
    const bool summary = ODCDIARIORESUMEN->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ODCDRTIPO, ODCDRNIVEL, ODCDRNIVELTXT,
                                                      ODCDRMISMALINEA, ODCDRROTULOSNIVEL})
        w->setVisible(summary);
    if (summary) {
        // Each switch to the summary starts again from quarterly and the full account length,
        // dropping an earlier type or level. The search goes by stored value, so the translated
        // caption does not matter.
        ODCDRTIPO->setCurrentIndex(ODCDRTIPO->findData(QStringLiteral("T")));
        ODCDRNIVEL->TEXTVALUE(std::to_string(core::NDIGITOSCUENTA));
        // The items carry no value of their own: GRABADATOS_ stores the position, so their order
        // is part of the result.
        fill(ODCSALTARHOJA, {{"No saltar", ""}, {"Cada bloque", ""}});
        ODCSALTARHOJA->setCurrentIndex(1);
    } else {
        fill(ODCSALTARHOJA, {{"No saltar", ""},
                             {"Al final del mes", ""},
                             {"Al final del trimestre", ""},
                             {"Cada asiento", ""},
                             {"Cada día", ""}});
        ODCSALTARHOJA->setCurrentIndex(0);
    }
}

void VIMPRIMIRDIARIO::DRROTULOSNIVEL() {
    // The groups object lives for this one call; the next click builds a new one.
    accounting::CLAPCUENTAS groups(true);
    accounting::EDITARAPCUENTAS(this, groups);
}

void VIMPRIMIRDIARIO::TOOLS(int command) {
    if (command == accounting::kComandoPeriodos) {
        // The dialog is still running the button's command and would refuse
        // the menu's as a second one: the choice is written here.
        command = accounting::PERIODOSCONTABLESMENU(this, OPAGINA->APERIODOS,
                                                    accounting::kPrimerComandoPeriodos);
    }
    // A direct menu command and a choice from the menu above both end here. 1006, for example,
    // names the second item, while a number up to 1004 leaves the dates alone.
    if (command > 1004) OPAGINA->PERIODO(command);
}

int VIMPRIMIRDIARIO::nivel() const {
    // The cast drops any fraction; CONTROLERRORES refuses a result of 0 or less.
    return static_cast<int>(runtime::val(ODCDRNIVEL->TEXTVALUE()));
}

std::optional<bool> VIMPRIMIRDIARIO::CONTROLERRORES() {
    using core::TRADUCE_;
    // Without the period page its boxes were never ticked by SETUP2 and say nothing about the
    // print, so they are not checked.
    if (byPeriod_) {
        if (const std::string error = journalKindsError(OPAGINA->KINDS()); !error.empty()) {
            core::MUESTRAERROR(error);
            return false;
        }
    }
    if (!ODCDIARIORESUMEN->isChecked()) return true;
    const std::string type = fromQString(ODCDRTIPO->currentData().toString());
    // With nothing selected the value is an empty text, which fails here as well.
    if (type != "T" && type != "M" && type != "D") {
        core::MUESTRAERROR(TRADUCE_("Falta indicar el tipo de Diario Resumen"));
        return false;
    }
    // The level is a number of account digits, so the company's account length is its upper limit:
    // with 8 digits, 1 to 8 pass and 9 is refused.
    if (nivel() <= 0 || nivel() > core::NDIGITOSCUENTA) {
        core::MUESTRAERROR(
            TRADUCE_("El nivel de desarrollo de cuentas del Diario resumen es erróneo : ha de "
                     "estar entre 1 y") +
            " " + std::to_string(core::NDIGITOSCUENTA));
        return false;
    }
    return true;
}

bool VIMPRIMIRDIARIO::GRABADATOS_() {
    JournalPrintOptions o;
    if (byPeriod_) {
        o.desde = OPAGINA->DESDE();
        o.hasta = OPAGINA->HASTA();
        o.filtro = journalKindFilter(OPAGINA->KINDS());
    } else {
        // Without the page the print is not narrowed by date, so a range wide enough for the whole
        // journal stands in, and filtro keeps its initial value.
        o.desde = runtime::Date::fromYmd(1900, 1, 1);
        o.hasta = runtime::Date::fromYmd(2100, 12, 31);
    }
    o.formatoClasico = ODCSINCABECERAS->isChecked();
    o.renumerar = ODCRENUMERAR->isChecked();
    o.controlDescuadre = ODCSICONTROL->isChecked();
    // Counted from 1, and to be read together with resumen: 2 is "Cada bloque" in the summary but
    // "Al final del mes" in the ordinary journal.
    o.saltoHoja = ODCSALTARHOJA->currentIndex() + 1;
    o.resumen = ODCDIARIORESUMEN->isChecked();
    // The summary's type, level and same-line option are written even when resumen is false,
    // although CONTROLERRORES checks type and level just for the summary.
    o.tipoResumen = fromQString(ODCDRTIPO->currentData().toString());
    o.nivel = nivel();
    o.mismaLinea = ODCDRMISMALINEA->isChecked();
    core::GR_DATOS = o.toResult();
    return true;
}

}  // namespace vyr::ledger
