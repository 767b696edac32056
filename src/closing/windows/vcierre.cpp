/*
 * Builds the closing window and its two pages from dialog templates held in code, and routes their
 * clicks. The first page forwards its buttons to the owning VCIERRE, which reads the date field
 * and hands the date to the closing steps. The second page works on its own template list and
 * needs the owner for the date and as parent of the dialogs it opens. POSTINIT joins the parts:
 * pages first, then the proposed date, then the template list. A step's true result ends the
 * window only for the three closing cases.
 */
#include "closing/windows/vcierre.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/entry_template_list.h"
#include "accounting/windows/entry_template_windows.h"
#include "accounting/windows/vextra.h"
#include "assets/windows/vlbi.h"
#include "closing/closing_services.h"
#include "closing/closing_steps.h"
#include "closing/closing_templates.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "data/servidores.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "runtime/codepage.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::closing {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogControl;
using platform::DialogTemplate;

namespace {

// The toolbar list in HAZCIERRECONTABLE and the switch in TOOLS share these numbers; a button
// whose number has no case there does nothing.
constexpr int kTerminar = 1000;
constexpr int kConsultaExtras = 1001;
constexpr int kConsultaBienes = 1002;

// Puts the arguments in the field order of DialogControl, where the caption comes after the
// geometry, and leaves the style at its default.
DialogControl button(int id, const char* name, const char* caption, int x, int y, int width,
                     int height) {
    return {id, ControlKind::Button, name, x, y, width, height, caption};
}

// Both pages take the same size, 320 by 172 units, which lies within the 326 by 186 tab control of
// windowResource and leaves 14 units of height for the tabs.
DialogTemplate pageResource(const char* name, std::vector<DialogControl> controls) {
    return platform::pageTemplate(name, 320, 172, std::move(controls));
}

// The constructor of TZ_PRINCIPAL finds the buttons by these names, so a name changed here must
// change there too. The three cases stand in columns at x 14, 114 and 214, each 92 wide, which
// leaves 8 units between them.
DialogTemplate principalResource() {
    return pageResource(
        "TZ_Principal",
        {button(103, "AMORTTODOS", "Amortizar los bienes de inversión", 20, 8, 280, 16),
         button(102, "REGULARIZACION", "Realizar la regularización de Ingresos y Gastos", 20, 30,
                280, 16),
         {101, ControlKind::GroupBox, "ODCGROUPBOX1", 6, 54, 308, 112, "Asiento de cierre"},
         {106, ControlKind::StaticText, "PRIMERCASO", 14, 68, 92, 10, "Primer caso",
          ControlStyle::Centered},
         button(100, "CIERREMISMA",
                "Realizar el asiento de cierre y apertura en este mismo apartado de empresa", 14,
                80, 92, 78),
         {107, ControlKind::StaticText, "SEGUNDOCASO", 114, 68, 92, 10, "Segundo caso",
          ControlStyle::Centered},
         button(104, "CIERRENUEVA",
                "Realizar el asiento de cierre y apertura en un NUEVO apartado de empresa", 114, 80,
                92, 78),
         {108, ControlKind::StaticText, "TERCERCASO", 214, 68, 92, 10, "Tercer caso",
          ControlStyle::Centered},
         button(105, "CIERREOTRA",
                "Realizar el asiento de cierre y apertura en OTRO apartado de empresa ya creado "
                "anteriormente con el segundo caso",
                214, 80, 92, 78)});
}

// The names are the keys by which TZ_OTROS connects its handlers and finds the list. The list ends
// at x 238 and the buttons start at 246.
DialogTemplate otrosResource() {
    return pageResource("TZ_Otros", {{107, ControlKind::ListView, "PLANTILLAS", 6, 6, 232, 160},
                                     button(100, "PLLANZAR", "Contabilizar", 246, 6, 68, 14),
                                     button(101, "PLNUEVA", "Nueva", 246, 30, 68, 14),
                                     button(102, "PLEDITAR", "Editar", 246, 48, 68, 14),
                                     button(103, "PLBORRAR", "Borrar", 246, 66, 68, 14),
                                     button(104, "PLIMPORTAR", "Importar", 246, 90, 68, 14),
                                     button(105, "PLORDENAR", "Ordenar", 246, 108, 68, 14),
                                     button(106, "PLDUPLICAR", "Duplicar", 246, 126, 68, 14)});
}

// The date field is not part of the template: the constructor of VCIERRE places it right of this
// label, which ends at x 72. The number 102 is what tabs() looks up.
DialogTemplate windowResource() {
    DialogTemplate t;
    t.name = "vCierre";
    t.caption = "Cierre contable";
    t.width = 332;
    t.height = 212;
    t.controls = {
        {101, ControlKind::StaticText, "ODCFIXEDTEXT1", 8, 8, 64, 10,
         "Fecha de cierre :", ControlStyle::Right},
        {102, ControlKind::TabControl, "TABCONTROL", 4, 24, 326, 186},
    };
    return t;
}

// A button's caption broken into lines that fit its width, as the long
// texts of the closing cases need.
void wrapCaption(QPushButton* b) {
    const QFontMetrics metrics(b->font());
    // Keeps 8 pixels of the button's width free of text. The width must be final by now, since a
    // later resize does not wrap the caption again.
    const int room = b->width() - 8;
    QString wrapped, line;
    for (const QString& word : b->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A line is closed when the next word would pass the room. The test for an empty line lets
        // a word wider than the button stand alone instead of putting an empty line before it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            wrapped += line + QLatin1Char('\n');
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is still pending when the loop ends, so it is added here, with no break after
    // it.
    b->setText(wrapped + line);
}

// A page shown inside the window's tab control.
void makePage(platform::TemplateDialog* page) {
    // A dialog is a top-level window by default; the plain widget flag lets the tab control embed
    // it.
    page->setWindowFlags(Qt::Widget);
    page->setWindowTitle({});
    core::W_(page);
}

// Every table of the registry is closed, so no order, scope or filter a
// step left stays behind.
void closeRegistryTables() {
    // Without a registry there is nothing to close.
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
}

}  // namespace

// The handlers reach the window through owner_, which is also the page's parent and so outlives
// it. The captions are wrapped after makePage, once their texts are settled.
TZ_PRINCIPAL::TZ_PRINCIPAL(VCIERRE* owner)
    : TemplateDialog(withW1252Texts(principalResource()), owner), owner_(owner) {
    makePage(this);
    for (const char* name : {"CIERREMISMA", "CIERRENUEVA", "CIERREOTRA"})
        wrapCaption(control<QPushButton>(name));
    parties::onClick(*this, "AMORTTODOS", [this] { owner_->AMORTTODOS(); });
    parties::onClick(*this, "REGULARIZACION", [this] { owner_->REGULARIZACION(); });
    parties::onClick(*this, "CIERREMISMA", [this] { CIERRE(1); });
    parties::onClick(*this, "CIERRENUEVA", [this] { CIERRE(2); });
    parties::onClick(*this, "CIERREOTRA", [this] { CIERRE(3); });
}

// The number is the case of the button pressed; other numbers do nothing.
void TZ_PRINCIPAL::CIERRE(int caso) {
    switch (caso) {
        case 1:
            owner_->CIERREMISMA();
            break;
        case 2:
            owner_->CIERRENUEVA();
            break;
        case 3:
            owner_->CIERREOTRA();
            break;
        default:
            break;
    }
}

// The templates are not read here: templates_ stays null until LEEPLANTILLAS runs, and the
// handlers use it without a test. POSTINIT therefore has to call LEEPLANTILLAS before the user can
// click.
TZ_OTROS::TZ_OTROS(VCIERRE* owner)
    : TemplateDialog(withW1252Texts(otrosResource()), owner), owner_(owner) {
    makePage(this);
    auto* view = control<QTreeWidget>("PLANTILLAS");
    view->setToolTip(platform::toQString(
        core::TRADUCE_("Haz un doble click con el ratón para elegir una plantilla")));
    list_ = std::make_unique<ui::JLISTVIEW>(view);
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, this, [this] { PLLANZAR(); });
    parties::onClick(*this, "PLLANZAR", [this] { PLLANZAR(); });
    parties::onClick(*this, "PLNUEVA", [this] { PLNUEVA(); });
    parties::onClick(*this, "PLEDITAR", [this] { PLEDITAR(); });
    parties::onClick(*this, "PLBORRAR", [this] { PLBORRAR(); });
    parties::onClick(*this, "PLIMPORTAR", [this] { PLIMPORTAR(); });
    parties::onClick(*this, "PLORDENAR", [this] { PLORDENAR(); });
    parties::onClick(*this, "PLDUPLICAR", [this] { PLDUPLICAR(); });
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and destroying them needs the full types.
TZ_OTROS::~TZ_OTROS() = default;

// Replaces the whole set, so edits must already be stored by the templates object when this is
// called again.
void TZ_OTROS::LEEPLANTILLAS() {
    templates_ = closingTemplates();
    ESCRIBELV(1);
}

void TZ_OTROS::ESCRIBELV(long row) { accounting::ESCRIBELV(*list_, *templates_, row); }

long TZ_OTROS::selected() const { return list_->UNSELECCIONADO(); }

// Each test stops the posting quietly on this side: a date the period check refuses, no selected
// row, or a template run that gives no result. The date is read once, so the check, the run and
// the posting all use the same one.
void TZ_OTROS::PLLANZAR() {
    const runtime::Date fecha = owner_->FECHA();
    if (!MIRAPERIODOSCONTABLES(fecha)) return;
    const long row = selected();
    if (row == 0) return;
    const auto run = templates_->EJECUTAR(owner_, row, fecha, 0);
    if (!run) return;
    // Nothing is told: "Consulta Extras" shows what was posted.
    std::string informe;
    PLCONTABILIZA(*run, fecha, informe);
    closeRegistryTables();
}

// Row 0 asks EDITAR for a new template; the list is refilled only when it answers true, with the
// last row selected.
void TZ_OTROS::PLNUEVA() {
    if (templates_->EDITAR(owner_, 0)) ESCRIBELV(-1);
}

void TZ_OTROS::PLEDITAR() {
    const long row = selected();
    if (row > 0 && templates_->EDITAR(owner_, row)) ESCRIBELV(row);
}

// The answer of BORRAR is not looked at, so the list is refilled either way, with the same row
// number selected.
void TZ_OTROS::PLBORRAR() {
    const long row = selected();
    if (row == 0) return;
    templates_->BORRAR(owner_, row);
    ESCRIBELV(row);
}

void TZ_OTROS::PLIMPORTAR() {
    templates_->IMPORTAR(owner_);
    ESCRIBELV(1);
}

void TZ_OTROS::PLORDENAR() {
    if (templates_->ORDENAR(owner_)) ESCRIBELV(1);
}

void TZ_OTROS::PLDUPLICAR() {
    const long row = selected();
    if (row == 0) return;
    templates_->DUPLICAR(row);
    ESCRIBELV(-1);
}

// POSTINIT comes last because it writes into date_, which must exist by then. Called from this
// constructor, the virtual call reaches the version of this class.
VCIERRE::VCIERRE(QWidget* owner) : JDDW(owner, withW1252Texts(windowResource())) {
    setObjectName(QStringLiteral("VCIERRE"));
    date_ = new ui::KELDORSLE(this);
    date_->setObjectName(QStringLiteral("FECHA"));
    // The position is given in template units, like the controls of windowResource, and converted
    // so that the field lines up with its label.
    date_->setGeometry(units().toPixels(76, 6, 48, 12));
    date_->FIELDSPEC(data::D8());
    POSTINIT();
}

QTabWidget* VCIERRE::tabs() const { return control<QTabWidget>(102); }

void VCIERRE::POSTINIT() {
    // The tab control's placeholder pages give way to the two real ones.
    tabs()->clear();
    principal_ = new TZ_PRINCIPAL(this);
    otros_ = new TZ_OTROS(this);
    tabs()->addTab(principal_,
                   platform::toQString(core::TRADUCE_("Asientos de cierre principales")));
    tabs()->addTab(otros_, platform::toQString(core::TRADUCE_("Otros asientos de cierre")));
    tabs()->setCurrentWidget(principal_);
    core::W_(this);
    // Without a proposal the field keeps the state it was created in, and the user types the date.
    if (const auto proposed = proposedClosingDate()) date_->VALUE__(runtime::Value(*proposed));
    otros_->LEEPLANTILLAS();
}

// Text that is no date gives the empty date, which the callers pass on unchanged; they make no
// test of their own.
runtime::Date VCIERRE::FECHA() const {
    const runtime::Value value = date_->VALUE();
    return value.isDate() ? value.asDate() : runtime::Date();
}

// The qualifier is needed here and in the methods below: inside the class the bare name finds the
// member, not the free function.
void VCIERRE::REGULARIZACION() { closing::REGULARIZACION(this, FECHA()); }

void VCIERRE::AMORTTODOS() { closing::AMORTTODOS(this, FECHA()); }

void VCIERRE::CIERREMISMA() {
    if (closing::CIERREMISMA(this, FECHA())) TERMINAR_();
}

// The step receives a callback that disables the window and decides itself when to call it.
// Enabling comes right after the step, whatever its answer, so a case that was not completed
// leaves a usable window.
void VCIERRE::CIERRENUEVA() {
    const bool done = closing::CIERRENUEVA(this, FECHA(), [this] { setEnabled(false); });
    setEnabled(true);
    if (done) TERMINAR_();
}

void VCIERRE::CIERREOTRA() {
    const bool done = closing::CIERREOTRA(this, FECHA(), [this] { setEnabled(false); });
    setEnabled(true);
    if (done) TERMINAR_();
}

void VCIERRE::TOOLS(int command) {
    switch (command) {
        case kTerminar:
            TERMINAR_();
            break;
        case kConsultaExtras:
            accounting::EDICIONEXTRAS(this, true, true);
            // The consultation may have moved or reordered the shared tables, so they are closed
            // before the next step opens its own.
            closeRegistryTables();
            break;
        case kConsultaBienes:
            assets::EDICIONLBI(this);
            closeRegistryTables();
            break;
        default:
            break;
    }
}

void HAZCIERRECONTABLE(QWidget* owner) {
    std::vector<ui::ToolButton> buttons = {
        {kTerminar, 52, core::TRADUCE_("Terminar"), {}},
        {kConsultaExtras, 60, core::TRADUCE_("Consulta Extras"),
         core::TRADUCE_("Consulta los movimientos extras, para comprobar los asientos realizados")},
        {kConsultaBienes, 84, core::TRADUCE_("Consulta Bienes Inversión"),
         core::TRADUCE_(
             "Consulta el Libro de Bienes de Inversión, para comprobar las amortizaciones")}};
    // Taken before the window opens, because a closing case can change the open company; the
    // comparison after SHOW tells whether the menu must be rebuilt. The menu service is optional
    // and is called only when set.
    const std::uint32_t company = settings::companySettings().NUMEMPRESA;
    VCIERRE window(owner);
    window.SETUP(174, std::nullopt, std::move(buttons), "CierreContable");
    window.SHOW();
    if (settings::companySettings().NUMEMPRESA != company)
        if (const auto& menu = closingServices().PONMENUEMPRESA) menu();
}

}  // namespace vyr::closing
