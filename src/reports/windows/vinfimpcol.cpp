/*
 * Edits the run settings of one report column on a private copy, which the caller fetches once
 * accepted() is true. SETUP2 must come before the dialog is shown, because it takes the copy and
 * fills the currency list. ACTUALIZA brings the copy to the screen and goes through PULSADO for
 * the radio pairs, the same path a click takes. The print box and the companies change the copy at
 * once, while the currency, the typed title and the typed dates stay in their controls until
 * GRABADATOS_ collects them.
 */
#include "reports/windows/vinfimpcol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "accounting/company_choice.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/paths.h"
#include "platform/system_text.h"
#include "reports/windows/run_list_headers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"

namespace vyr::reports {

namespace {

using platform::ControlKind;
namespace Style = platform::ControlStyle;
using core::TRADUCE_;

// The radio buttons of each pair come one after the other, so that each pair
// is a group of its own.
platform::DialogTemplate dialogTable() {
    platform::DialogTemplate t;
    t.name = "vInfImpCol";
    t.caption = TRADUCE_("Datos para la elaboración del informe");
    t.width = 250;
    t.height = 212;
    t.font = {"MS Shell Dlg", 8};
    // The numbers matter beyond finding a control: ACTUALIZA hides 105 to 117, except 114, for a
    // calculated column. A control added within that range disappears with them.
    t.controls = {
        {100, ControlKind::CheckBox, "NOIMPRIMIR", 8, 6, 110, 12, TRADUCE_("No imprimir"),
         Style::None, platform::ControlFont{"MS Sans Serif", 10}},
        {117, ControlKind::ComboBox, "MONEDA", 150, 6, 92, 60},
        {101, ControlKind::Radio, "TITULOPORDEFECTO", 8, 34, 55, 10, TRADUCE_("Por defecto :"),
         Style::Group},
        {103, ControlKind::Radio, "TITULOCAMBIARA", 10, 50, 52, 10, TRADUCE_("Cambiar a :")},
        {102, ControlKind::StaticText, "CTITULOPORDEFECTO", 64, 34, 178, 10, "", Style::Border},
        {104, ControlKind::Edit, "CTITULOCAMBIARA", 64, 48, 178, 12},
        {105, ControlKind::Radio, "PERIODOPORDEFECTO", 8, 82, 55, 10, TRADUCE_("Por defecto :"),
         Style::Group},
        {107, ControlKind::Radio, "PERIODOCAMBIARA", 10, 98, 52, 10, TRADUCE_("Cambiar a :")},
        {106, ControlKind::StaticText, "CPERIODOPORDEFECTO", 64, 82, 178, 10, "", Style::Border},
        {110, ControlKind::Button, "PERIODOSCONTABLES", 176, 96, 16, 14},
        {111, ControlKind::ListView, "LVEMPRESAS", 10, 130, 208, 74},
        {113, ControlKind::Button, "MAS", 224, 130, 18, 16},
        {112, ControlKind::Button, "MENOS", 224, 150, 18, 16},
        {114, ControlKind::GroupBox, "GROUPBOX1", 4, 22, 242, 44,
         TRADUCE_("Rótulo de la cabecera")},
        {116, ControlKind::GroupBox, "GBPERIODO", 4, 70, 242, 44, TRADUCE_("Período")},
        {115, ControlKind::GroupBox, "GBEMPRESAS", 4, 118, 242, 90, TRADUCE_("Empresas")},
    };
    return t;
}

// The currency list and the rows of the company list both take their names from here, so the two
// agree.
std::string currencyName(bool euros) {
    const settings::RPARGEN& general = settings::programSettings();
    return euros ? general.MONEDA2 : general.MONEDA0;
}

}  // namespace

VINFIMPCOL::VINFIMPCOL(QWidget* owner, std::vector<settings::PeriodoContable> periods)
    : ui::JDDW(owner, dialogTable()), periods_(std::move(periods)) {
    setObjectName(QStringLiteral("VINFIMPCOL"));
    noPrint_ = control<QCheckBox>(100);
    currency_ = control<QComboBox>(117);
    titleDefault_ = control<QRadioButton>(101);
    titleChanged_ = control<QRadioButton>(103);
    titleDefaultText_ = control<QLabel>(102);
    titleChangedText_ = control<QLineEdit>(104);
    periodDefault_ = control<QRadioButton>(105);
    periodChanged_ = control<QRadioButton>(107);
    periodDefaultText_ = control<QLabel>(106);
    from_ = parties::maskedField(*this, "CPERIODODESDE", 64, 96, 52, data::D8());
    to_ = parties::maskedField(*this, "CPERIODOHASTA", 120, 96, 52, data::D8());
    setTabOrder(titleChangedText_, periodDefault_);
    // Qt tabs through widgets in the order they were created, so the date fields, made after the
    // template's controls, would come last. These calls put them right after the button that
    // enables them.
    setTabOrder(periodChanged_, from_);
    setTabOrder(from_, to_);
    companies_ = new ui::JLISTVIEW(control<QTreeWidget>(111));
    control<QTreeWidget>(111)->setSelectionMode(QAbstractItemView::SingleSelection);
    control<QPushButton>(110)->setIcon(QIcon(common::BMPINTERROGANTE{}));
    control<QPushButton>(110)->setToolTip(
        platform::toQString(TRADUCE_("Elegir un periodo contable")));
    control<QPushButton>(113)->setIcon(QIcon(common::BMPMAS{}));
    control<QPushButton>(113)->setToolTip(platform::toQString(TRADUCE_("Añade una empresa")));
    control<QPushButton>(112)->setIcon(QIcon(common::BMPMENOS{}));
    control<QPushButton>(112)->setToolTip(
        platform::toQString(TRADUCE_("Elimina la empresa activa")));
    // clicked fires for the user's action and not for setChecked, so PULSADO can set the buttons
    // without calling itself again. The lambda keeps only the pointer, which stays valid because
    // it points to a string literal.
    for (const char* name :
         {"TITULOPORDEFECTO", "TITULOCAMBIARA", "PERIODOPORDEFECTO", "PERIODOCAMBIARA"}) {
        QObject::connect(control<QRadioButton>(name), &QRadioButton::clicked, this,
                         [this, name] { PULSADO(name); });
    }
    QObject::connect(noPrint_, &QCheckBox::clicked, this, [this] { PULSADO("NOIMPRIMIR"); });
    parties::onClick(*this, "PERIODOSCONTABLES", [this] { PERIODOSCONTABLES(); });
    parties::onClick(*this, "MAS", [this] { MAS(); });
    parties::onClick(*this, "MENOS", [this] { MENOS(); });
    POSTINIT();
    core::W_(this);
}

VINFIMPCOL::~VINFIMPCOL() = default;

std::string VINFIMPCOL::periodText(const RunPeriod& period) const {
    return core::_2(TRADUCE_("De %1 a %2"), ui::dateText(period.first),
                    ui::dateText(period.second));
}

// The order of the two entries is a rule: index 0 is MONEDA0 and index 1 is MONEDA2, as ACTUALIZA
// and GRABADATOS_ assume. The list is emptied first so that a second call does not double it.
void VINFIMPCOL::SETUP2(const ReportColumn& column, const RunColumnState& state) {
    column_ = column;
    state_ = state;
    currency_->clear();
    currency_->addItem(platform::toQString(core::_1(TRADUCE_("En %1"), currencyName(false))));
    currency_->addItem(platform::toQString(core::_1(TRADUCE_("En %1"), currencyName(true))));
    ACTUALIZA();
}

void VINFIMPCOL::ACTUALIZA(bool onlyCompanies) {
    if (!onlyCompanies) {
        currency_->setCurrentIndex(column_.ENEUROSCOLUMNA ? 1 : 0);
        noPrint_->setChecked(!column_.IMPRIMIRCOLUMNA);
        PULSADO(state_.titleChanged ? "TITULOCAMBIARA" : "TITULOPORDEFECTO");
        // A column without a period leaves this pair unpressed. When both calls are made the
        // second has the last word on the focus, so a changed period takes it from a changed
        // title.
        if (state_.hasPeriod)
            PULSADO(state_.periodChanged ? "PERIODOCAMBIARA" : "PERIODOPORDEFECTO");
        const bool hide = calculatedColumn();
        for (int id = 105; id <= 117; ++id) {
            // 114 is the frame round the title, which a calculated column keeps. The currency,
            // 117, is hidden with the rest.
            if (id == 114) continue;
            if (QWidget* w = control(id)) w->setVisible(!hide);
        }
        // The date fields are not entries of the template, so the loop above does not reach them.
        from_->setVisible(!hide);
        to_->setVisible(!hide);
        if (hide) return;
    }
    companies_->CABECERAS({characterHeader(*this, TRADUCE_("Empresa"), 16),
                           characterHeader(*this, TRADUCE_("Núm"), 6, 2),
                           characterHeader(*this, TRADUCE_("Moneda"), 6, 2)});
    // Rows follow the order of EMPRESAS, and MENOS relies on it to turn the selected row into a
    // position.
    for (const ColumnCompany& company : column_.EMPRESAS) {
        companies_->NUEVOREGISTRO({runtime::Value(std::string(runtime::alltrim(company.name))),
                                   runtime::Value(std::to_string(company.number)),
                                   runtime::Value(currencyName(company.euros))});
    }
}

// Sets both buttons of the pair, so it serves for a click and for a call from code alike. The
// changed title or dates are loaded again from state_ each time, so text typed but not yet
// accepted gives way to the stored value.
void VINFIMPCOL::PULSADO(const std::string& name) {
    if (name == "TITULOPORDEFECTO" || name == "TITULOCAMBIARA") {
        const bool changed = name == "TITULOCAMBIARA";
        titleDefault_->setChecked(!changed);
        titleChanged_->setChecked(changed);
        state_.titleChanged = changed;
        titleDefaultText_->setText(platform::toQString(state_.defaultTitle));
        titleChangedText_->setEnabled(changed);
        if (changed) {
            titleChangedText_->setText(platform::toQString(state_.changedTitle));
            titleChangedText_->setFocus();
            titleChangedText_->selectAll();
        }
    } else if (name == "PERIODOPORDEFECTO" || name == "PERIODOCAMBIARA") {
        const bool changed = name == "PERIODOCAMBIARA";
        periodDefault_->setChecked(!changed);
        periodChanged_->setChecked(changed);
        state_.periodChanged = changed;
        periodDefaultText_->setText(platform::toQString(periodText(state_.defaultPeriod)));
        from_->setEnabled(changed);
        to_->setEnabled(changed);
        if (changed) {
            from_->VALUE__(runtime::Value(state_.changedPeriod.first));
            to_->VALUE__(runtime::Value(state_.changedPeriod.second));
            from_->setFocus();
            from_->selectAll();
        }
    } else if (name == "NOIMPRIMIR") {
        // The box says "do not print" while the field says "print", hence the negation. Storing it
        // at once lets it survive the full redraw that follows MENOS.
        column_.IMPRIMIRCOLUMNA = !noPrint_->isChecked();
    }
}

void VINFIMPCOL::PERIODOSCONTABLES() {
    if (periods_.empty()) return;
    runtime::Array items;
    for (const settings::PeriodoContable& p : periods_)
        items.push_back(runtime::Value(periodText({p.inicio, p.fin})));
    // A result of 0 means that no period was picked, and the fields stay as they are.
    if (const int command = common::LANZAMENU(this, items, kFirstPeriodCommand)) TOOLS(command);
}

void VINFIMPCOL::TOOLS(int command) {
    // Command 1005 gives k = 1 and 1007 gives k = 3, which is periods_[2]. Commands outside the
    // list are ignored.
    const int k = command - (kFirstPeriodCommand - 1);
    if (k < 1 || static_cast<std::size_t>(k) > periods_.size()) return;
    const settings::PeriodoContable& p = periods_[static_cast<std::size_t>(k) - 1];
    // The period is stored before PULSADO because that call fills the date fields from
    // changedPeriod.
    state_.changedPeriod = {p.inicio, p.fin};
    PULSADO("PERIODOCAMBIARA");
}

void VINFIMPCOL::MAS() {
    const std::optional<accounting::EmpresaElegida> chosen =
        accounting::ELIGEEMPRESA(this, false, true, true);
    if (!chosen) return;
    // A company whose data reordering is pending has no indexes to read.
    const std::filesystem::path folder(chosen->carpeta);
    if (platform::findPath(folder, "reindex.dat") || platform::findPath(folder, "retodo.dat")) {
        core::MUESTRAERROR(core::_1(
            TRADUCE_("No se puede añadir esta empresa %1%nEs necesario que la abra al menos una "
                     "vez para poder utilizarla en informes de otras empresas.La razón es que "
                     "tiene pendiente una reordenación de datos."),
            std::string(runtime::alltrim(chosen->nombre))));
        return;
    }
    MASEMPRESA({chosen->numero, chosen->nombre, chosen->euro});
}

// The number identifies a company, so one already in the list is skipped without a message, even
// under another name. Only the list is redrawn, which leaves a title or dates being typed
// untouched.
void VINFIMPCOL::MASEMPRESA(const ColumnCompany& company) {
    for (const ColumnCompany& c : column_.EMPRESAS)
        if (c.number == company.number) return;
    column_.EMPRESAS.push_back(company);
    ACTUALIZA(true);
}

void VINFIMPCOL::MENOS() {
    const int row = companies_->UNSELECCIONADO();
    // Rows count from 1 and anything lower means no selection. Row 2 erases begin() + 1; the last
    // company can be removed too, leaving the list empty.
    if (row < 1 || static_cast<std::size_t>(row) > column_.EMPRESAS.size()) return;
    column_.EMPRESAS.erase(column_.EMPRESAS.begin() + (row - 1));
    // The whole dialog is shown again from the copy, as when it opened.
    ACTUALIZA();
}

bool VINFIMPCOL::GRABADATOS_() {
    column_.ENEUROSCOLUMNA = currency_->currentIndex() == 1;
    // Going back to the default only clears the mark. changedTitle keeps its earlier text, which
    // PULSADO offers again if the user returns to the other button.
    if (titleDefault_->isChecked()) {
        state_.titleChanged = false;
    } else {
        state_.titleChanged = true;
        state_.changedTitle = platform::fromQString(titleChangedText_->text());
    }
    // The period controls of a calculated column are hidden, so its period state is left as it
    // came in.
    if (!calculatedColumn()) {
        if (periodDefault_->isChecked()) {
            state_.periodChanged = false;
        } else {
            state_.periodChanged = true;
            // The dates are taken as typed. VINFIMPGENERAL::CONTROLERRORES later refuses an empty
            // or reversed pair.
            state_.changedPeriod = {from_->dateValue(), to_->dateValue()};
        }
    }
    column_.IMPRIMIRCOLUMNA = !noPrint_->isChecked();
    accepted_ = true;
    return true;
}

}  // namespace vyr::reports
