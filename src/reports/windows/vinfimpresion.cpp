/*
 * Runs the window in which one report run is set up and hands back the choice made there. The
 * constructor fills the tab control with pages, SETUP2 adds the toolbar for the kind of run, and
 * an output button notes its number in output_ and asks for an accept. The accept is checked by
 * CONTROLERRORES, and GRABADATOS_ then gathers the pages into choice_. A cancel leaves choice_
 * empty, and runReportPrintDialog returns it as it is.
 */
#include "reports/windows/vinfimpresion.h"

#include <QTabWidget>
#include <QTimer>

#include "accounting/windows/account_filter_page.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "output/extensiones.h"
#include "platform/system_text.h"
#include "platform/windows/window_handles.h"
#include "reports/clprograma.h"
#include "reports/windows/veactividades.h"
#include "reports/windows/vinfimpgeneral.h"
#include "reports/windows/vinfimpopciones.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::reports {

namespace {

using core::TRADUCE_;
using platform::ControlKind;

platform::DialogTemplate dialogTable() {
    platform::DialogTemplate t;
    t.name = "vInfImpresion";
    t.caption = TRADUCE_("Datos para la elaboración del informe");
    t.width = 312;
    t.height = 200;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {{100, ControlKind::TabControl, "TC", 4, 4, 304, 192}};
    return t;
}

}  // namespace

VINFIMPRESION::VINFIMPRESION(QWidget* owner) : ui::JDDW(owner, dialogTable()) {
    setObjectName(QStringLiteral("VINFIMPRESION"));
    tabs_ = control<QTabWidget>(100);
    general_ = new VINFIMPGENERAL(this);
    options_ = new VINFIMPOPCIONES(this);
    accounts_ = new accounting::VCUENTASFILTRO(this);
    tabs_->addTab(general_, platform::toQString(TRADUCE_("Datos")));
    tabs_->addTab(options_, platform::toQString(TRADUCE_("Opciones")));
    tabs_->addTab(accounts_, platform::toQString(TRADUCE_("Cuentas")));
    if (settings::programSettings().SIANALITICA) {
        activities_ = new VEACTIVIDADES(this);
        tabs_->addTab(activities_, platform::toQString(TRADUCE_("Actividades")));
        // Every activity until the user chooses some.
        activities_->PONACTIVIDADES({});
    }
    tabs_->setCurrentIndex(0);
    general_->mayReact = [this] { return isActiveWindow() && !EJECUTANDOCOMANDO(); };
    // Connected only after the pages are in: adding the first tab already emits currentChanged,
    // and TABSELECT would then reach a general page that has no columns yet.
    QObject::connect(tabs_, &QTabWidget::currentChanged, this,
                     [this](int index) { TABSELECT(index); });
    POSTINIT();
}

VINFIMPRESION::~VINFIMPRESION() = default;

void VINFIMPRESION::SETUP2(const std::string& name, int mode, std::vector<ReportColumn>& columns,
                           const std::string& program) {
    // The buttons are listed in display order. A merge run (mode 2) gets merge and cancel; another
    // run gets the report's own script buttons, if it has a program, then print, export and
    // cancel.
    std::vector<ui::ToolButton> buttons;
    if (mode == 2) {
        buttons.push_back(
            {kMerge, 56, TRADUCE_("Fusionar"),
             TRADUCE_("Fusiona los datos de las claves del informe con un documento de texto")});
    } else {
        if (!program.empty()) {
            std::vector<ScriptButton> own;
            CLPROGRAMA(program).PONALTOPCIONES(own, kProgram);
            for (const ScriptButton& b : own)
                buttons.push_back({b.command, b.image, TRADUCE_(b.caption), TRADUCE_(b.tooltip)});
        }
        buttons.push_back({kPrint, 12, TRADUCE_("Imprimir"), TRADUCE_("Imprime el informe")});
        buttons.push_back({kExport, 125, TRADUCE_("Exportar"), TRADUCE_("Exportar resultados")});
    }
    buttons.push_back({kCancel, 10, TRADUCE_("Cancelar"), {}});
    SETUP(153, std::nullopt, buttons, "ContaInformesFecha");
    setWindowTitle(platform::toQString(std::string(runtime::alltrim(name))));
    // The page gets a function, not a copied text, so a default title made later sees the
    // activities selected at that moment.
    general_->SETUP2(columns, [this] { return ACTIVIDADES(); });
    options_->SETUP2();
}

std::string VINFIMPRESION::ACTIVIDADES() const {
    return activities_ ? activities_->DAMEACTIVIDADES() : std::string();
}

void VINFIMPRESION::LAPRIMERAVEZ() {
    tabs_->setCurrentIndex(0);
    general_->base()->setFocus();
}

// Only the first page reacts. The activities may have changed on another page, so the defaults are
// worked out again before the list is written from them.
void VINFIMPRESION::TABSELECT(int index) {
    if (index != 0) return;
    general_->BASEACTUALIZA();
    general_->ESCRIBELV();
}

// output_ is set at once and read by GRABADATOS_ when the delayed accept gets there. If the check
// refuses the accept, the next button simply overwrites it.
void VINFIMPRESION::acceptAs(int output) {
    output_ = output;
    // The button's own command is still running and would refuse the
    // accept: it follows once that command ends.
    QTimer::singleShot(0, this, [this] { COMANDO(ui::Cmd::Accept); });
}

void VINFIMPRESION::TOOLS(int command) {
    switch (command) {
        case kCancel:
            // Delayed for the same reason as in acceptAs: this button's command is still running.
            QTimer::singleShot(0, this, [this] { COMANDO(ui::Cmd::Cancel); });
            break;
        case kPrint:
            acceptAs(1);
            break;
        case kMerge:
            acceptAs(2);
            break;
        case kExport:
            EXPORTAR();
            break;
        case kProgram:
            acceptAs(4);
            break;
        default:
            break;
    }
}

void VINFIMPRESION::EXPORTAR() {
    const std::string script = output::PYEXTENSIONES(this, "VINFIMPRESION", "informes");
    // Without a script no accept is asked for and output_ keeps its value.
    if (script.empty()) return;
    script_ = script;
    acceptAs(3);
}

std::optional<bool> VINFIMPRESION::CONTROLERRORES() { return general_->CONTROLERRORES(); }

bool VINFIMPRESION::GRABADATOS_() {
    // Filled aside and moved into choice_ at the end, so that choice_ changes only once the pages
    // have delivered their data.
    ReportRunChoice c;
    c.year = general_->GRABADATOS_();
    options_->GRABADATOS_();
    c.filter = accounts_->AFILTRO();
    c.output = output_;
    // Keeps a script from an earlier refused export out of a later print: output_ is then 1, and
    // the field stays empty although script_ is still set.
    c.script = output_ == 3 ? script_ : std::string();
    c.activities = ACTIVIDADES();
    choice_ = std::move(c);
    return true;
}

std::optional<ReportRunChoice> runReportPrintDialog(platform::WindowHandle owner,
                                                    const std::string& name, int mode,
                                                    std::vector<ReportColumn>& columns,
                                                    const std::string& program) {
    // The engine's seam of the same name hides the class.
    class VINFIMPRESION dialog(platform::widgetOf(owner));
    // The columns are edited in the caller's vector, so the returned choice does not carry them.
    dialog.SETUP2(name, mode, columns, program);
    dialog.SHOW();
    return dialog.choice();
}

}  // namespace vyr::reports
