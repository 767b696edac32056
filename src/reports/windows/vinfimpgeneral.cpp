/*
 * Lists the columns of a report about to be run, one per row, and lets the user change them singly
 * or all together. SETUP2 must run first: it keeps a pointer to the caller's columns, which has to
 * stay valid, and has states_ built with one entry per column at the same index. Flags, currency
 * and companies are changed straight in the caller's columns, while titles and periods wait in
 * states_ until GRABADATOS_ applies them. BASEACTUALIZA brings the states in line with the base
 * year, and ESCRIBELV redraws the rows from both after a change.
 */
#include "reports/windows/vinfimpgeneral.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <tuple>

#include "accounting/company_choice.h"
#include "accounting/windows/accounting_date_range.h"
#include "common/amount_texts.h"
#include "common/windows/bitmap_resources.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "platform/windows/page_templates.h"
#include "reports/windows/run_list_headers.h"
#include "reports/windows/vinfimpcol.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/jlistview.h"
#include "ui/windows/keldorsle.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"

namespace vyr::reports {

namespace {

using core::TRADUCE_;
using platform::ControlKind;
using runtime::Value;

const platform::ControlFont kBold{"MS Sans Serif", 8, true};

platform::DialogTemplate pageTable() {
    platform::DialogTemplate t = platform::pageTemplate("vInfImpGeneral", 300, 178);
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {102, ControlKind::StaticText, "FIXEDTEXT1", 6, 8, 44, 10, TRADUCE_("Año  base :"),
         platform::ControlStyle::Right, kBold},
        {104, ControlKind::StaticText, "FIXEDTEXT2", 92, 6, 176, 12,
         TRADUCE_("Columnas a imprimir"), platform::ControlStyle::Centered,
         platform::ControlFont{"MS Sans Serif", 10, true}},
        {101, ControlKind::ListView, "LV", 6, 22, 262, 112},
        {103, ControlKind::Button, "CAMBIAR", 274, 22, 20, 18},
        {106, ControlKind::Button, "NOIMPRIMIR", 274, 44, 20, 18},
        {107, ControlKind::Button, "EMPRESAS", 11, 150, 56, 16, TRADUCE_("Empresas"),
         platform::ControlStyle::None, kBold},
        {108, ControlKind::Button, "TIPOS", 70, 150, 74, 16, TRADUCE_("Tipos de asientos"),
         platform::ControlStyle::None, kBold},
        {105, ControlKind::Button, "PERIODOSCONTABLESTODAS", 147, 150, 74, 16,
         TRADUCE_("Periodos contables"), platform::ControlStyle::None, kBold},
        {110, ControlKind::Button, "MOVERPERIODOS", 224, 150, 66, 16, TRADUCE_("Mover periodos"),
         platform::ControlStyle::None, kBold},
        {109, ControlKind::GroupBox, "GROUPBOX1", 6, 138, 288, 34, TRADUCE_("Cambios globales"),
         platform::ControlStyle::None, platform::ControlFont{"Microsoft Sans Serif", 8, true}},
    };
    // Index 1 is the second entry above, the heading over the list. A control inserted before it
    // would take the colours instead.
    t.controls[1].textColor = 0xFFFFFF;
    t.controls[1].backgroundColor = 0x4A4A95;
    return t;
}

void tooltip(QWidget* w, const char* text) { w->setToolTip(platform::toQString(TRADUCE_(text))); }

}  // namespace

VINFIMPGENERAL::VINFIMPGENERAL(QWidget* owner) : platform::TemplateDialog(pageTable(), owner) {
    // A dialog is a window of its own by default; this flag makes it an ordinary child widget that
    // can sit inside its owner.
    setWindowFlags(Qt::Widget);
    setWindowTitle({});
    setObjectName(QStringLiteral("VINFIMPGENERAL"));
    base_ = parties::maskedField(*this, "BASE", 52, 6, 30, data::FE4N());
    // The filter lets eventFilter see the year field lose the focus, which is what brings the
    // defaults up to date.
    base_->installEventFilter(this);
    // The year field is created after the template's controls, so without this it would come last
    // in the tab order.
    setTabOrder(base_, control(101));
    auto* tree = control<QTreeWidget>(101);
    list_ = new ui::JLISTVIEW(tree);
    // One column is changed at a time.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Qt counts columns from 0 and DOBLECLICK from 1: a double click on column 4 arrives as "C5",
    // the print cell.
    QObject::connect(
        tree, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem*, int column) { DOBLECLICK("C" + std::to_string(column + 1)); });
    control<QPushButton>(103)->setIcon(QIcon(common::BMPCAMBIAR{}));
    control<QPushButton>(106)->setIcon(QIcon(common::BMPMENOS{}));
    tooltip(control(103), "Cambia los parámetros de impresión de la columna");
    tooltip(control(106), "Determina si se imprime o no la columna");
    tooltip(control(107), "Asigna una empresa o mas empresas");
    tooltip(control(108), "Cambia los tipos de asiento utilizados en todas las columnas");
    tooltip(control(105), "Pone el mismo periodo a todas las columnas.");
    tooltip(control(110), "Cambia todos los periodos un número de meses determinado.");
    parties::onClick(*this, "CAMBIAR", [this] { CAMBIAR(); });
    parties::onClick(*this, "NOIMPRIMIR", [this] { NOIMPRIMIR(); });
    parties::onClick(*this, "EMPRESAS", [this] { EMPRESAS(); });
    parties::onClick(*this, "TIPOS", [this] { TIPOS(); });
    parties::onClick(*this, "PERIODOSCONTABLESTODAS", [this] { PERIODOSCONTABLESTODAS(); });
    parties::onClick(*this, "MOVERPERIODOS", [this] { MOVERPERIODOS(); });
    core::W_(this);
}

VINFIMPGENERAL::~VINFIMPGENERAL() = default;

void VINFIMPGENERAL::SETUP2(std::vector<ReportColumn>& columns,
                            std::function<std::string()> activities) {
    columns_ = &columns;
    activities_ = std::move(activities);
    // States left from an earlier call would carry its changed titles and periods over to these
    // columns.
    states_.clear();
    periods_ = settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    // The year proposed is the one in which the last accounting period of the list ends, or the
    // current year when there are no periods.
    const int year = periods_.empty() ? runtime::Date::today().year() : periods_.back().fin.year();
    base_->VALUE__(Value(double(year)));
    // This has to come before the drawing, because ESCRIBELV reads states_[i] for each column.
    BASEACTUALIZA();
    ESCRIBELV();
    base_->setFocus();
    base_->selectAll();
}

// The year in the field at this moment. year_ is the one last applied, and baseLeft compares the
// two to see whether anything has to be recalculated.
int VINFIMPGENERAL::typedYear() const { return static_cast<int>(base_->VALUE().asNumber()); }

// Here n counts from 0, unlike the row numbers used by the editing methods. Without an activities
// function the title is built with an empty text.
std::string VINFIMPGENERAL::CABECERACOLUMNA(std::size_t n) const {
    return columnDefaultTitle((*columns_)[n], year_, activities_ ? activities_() : std::string());
}

void VINFIMPGENERAL::BASEACTUALIZA() {
    if (!columns_) return;
    // year_ is set before the titles are built because CABECERACOLUMNA reads it.
    year_ = typedYear();
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < columns_->size(); ++i) titles.push_back(CABECERACOLUMNA(i));
    // The qualifier is needed: the plain name would find this member function and not the one in
    // the namespace.
    reports::BASEACTUALIZA(*columns_, states_, year_, titles);
}

std::string VINFIMPGENERAL::flagText(const std::string& flag) const {
    // Any value other than "S" shows as No, an empty one included.
    return flag == "S" ? TRADUCE_("Si") : TRADUCE_("No");
}

int VINFIMPGENERAL::selectedRow() const { return list_->UNSELECCIONADO(); }

void VINFIMPGENERAL::ESCRIBELV() {
    if (!columns_) return;
    // The selection is read before the rows are written again, so that the same row can be marked
    // afterwards. With no selection the first row is marked.
    const int selected = std::max(1, selectedRow());
    list_->CABECERAS({characterHeader(*this, TRADUCE_("Col"), 3, 1),
                      characterHeader(*this, TRADUCE_("Cabecera"), 15, 0),
                      characterHeader(*this, TRADUCE_("Periodo/Contenido"), 16, 2),
                      characterHeader(*this, TRADUCE_("Moneda"), 6, 2),
                      characterHeader(*this, TRADUCE_("Imprimir"), 6, 2),
                      characterHeader(*this, TRADUCE_("Empresas"), 11, 0),
                      characterHeader(*this, TRADUCE_("Apert"), 5, 2),
                      characterHeader(*this, TRADUCE_("Regul."), 5, 2),
                      characterHeader(*this, TRADUCE_("Cierre"), 5, 2),
                      characterHeader(*this, TRADUCE_("Resto"), 5, 2)});
    const settings::RPARGEN& general = settings::programSettings();
    const int current = static_cast<int>(settings::companySettings().NUMEMPRESA);
    for (std::size_t i = 0; i < columns_->size(); ++i) {
        const ReportColumn& c = (*columns_)[i];
        const RunColumnState& s = states_[i];
        // A column without a period shows its formula in this cell, and its companies cell further
        // on stays empty.
        const std::string period =
            s.hasPeriod ? core::_2(TRADUCE_("%1 a %2"), ui::dateText(s.activePeriod().first),
                                   ui::dateText(s.activePeriod().second))
                        : c.OPERACION;
        // The order of these cells fixes the names DOBLECLICK works with: the title is C2, the
        // period C3, printing C5, the companies C6 and the four flags C7 to C10.
        list_->NUEVOREGISTRO(
            {Value("C" + std::to_string(i + 1)), Value(s.activeTitle()), Value(period),
             Value(c.ENEUROSCOLUMNA ? general.MONEDA2 : general.MONEDA0),
             Value(c.IMPRIMIRCOLUMNA ? TRADUCE_("Si") : TRADUCE_("No")),
             Value(s.hasPeriod ? companiesText(c, current, TRADUCE_("ACTUAL")) : std::string()),
             Value(flagText(c.APERTURA)), Value(flagText(c.REGULARIZACION)),
             Value(flagText(c.CIERRE)), Value(flagText(c.RESTO))},
            int(i) + 1 == selected);
    }
}

void VINFIMPGENERAL::DOBLECLICK(const std::string& name) {
    const int n = selectedRow();
    if (n < 1 || !columns_) return;
    ReportColumn& c = (*columns_)[std::size_t(n) - 1];
    if (name == "C2") {
        CAMBIARTEXTO(n);
    } else if (name == "C3") {
        CAMBIARFECHA(n);
    } else if (name == "C5") {
        c.IMPRIMIRCOLUMNA = !c.IMPRIMIRCOLUMNA;
        ESCRIBELV();
    } else if (name == "C6") {
        EMPRESAS(n);
    } else if (name == "C7" || name == "C8" || name == "C9" || name == "C10") {
        // The reference is bound to the field of the caller's column, so the assignment below
        // changes that column directly. Cell C8, for example, switches REGULARIZACION.
        std::string& flag = name == "C7"   ? c.APERTURA
                            : name == "C8" ? c.REGULARIZACION
                            : name == "C9" ? c.CIERRE
                                           : c.RESTO;
        flag = CAMBIASN(flag);
        ESCRIBELV();
    } else {
        // The cells with no edit of their own, the column number and the currency, open the full
        // dialog.
        CAMBIAR();
    }
}

void VINFIMPGENERAL::CAMBIAR() {
    const int n = selectedRow();
    if (n < 1 || !columns_) return;
    const std::size_t i = std::size_t(n) - 1;
    VINFIMPCOL dialog(this, periods_);
    dialog.SETUP(151);
    dialog.SETUP2((*columns_)[i], states_[i]);
    dialog.SHOW();
    // The dialog worked on copies, so leaving here after a cancel changes nothing. On accept the
    // column and its state are replaced together, which keeps the pair consistent.
    if (!dialog.accepted()) return;
    (*columns_)[i] = dialog.column();
    states_[i] = dialog.state();
    ESCRIBELV();
}

// n counts from 1 and must be an existing row, which DOBLECLICK has checked. An empty text that is
// accepted counts as a changed title.
void VINFIMPGENERAL::CAMBIARTEXTO(int n) {
    RunColumnState& s = states_[std::size_t(n) - 1];
    // A marker no typed text can be tells a cancel from an empty title.
    const std::string cancelled(1, '\0');
    const std::string text =
        ui::LEETEXTO(this, TRADUCE_("Cabecera de la columna"), TRADUCE_("Cabecera") + " :",
                     s.activeTitle(), 80, cancelled);
    if (text == cancelled) return;
    s.titleChanged = true;
    s.changedTitle = text;
    ESCRIBELV();
}

// With n above 0 this changes the period of that column; with 0 it gives one range to every column
// that has a period.
void VINFIMPGENERAL::CAMBIARFECHA(int n) {
    runtime::Date from, to;
    if (n > 0) {
        const RunColumnState& s = states_[std::size_t(n) - 1];
        // There are no dates to ask for here, so the full dialog opens for the selected row.
        if (!s.hasPeriod) {
            CAMBIAR();
            return;
        }
        std::tie(from, to) = s.activePeriod();
    } else {
        // For all columns the proposal is the whole base year: 2024 offers 1 January to 31
        // December 2024. A year of 0 is replaced by the current one.
        int year = typedYear();
        if (year == 0) year = runtime::Date::today().year();
        from = runtime::Date::fromYmd(year, 1, 1);
        to = runtime::Date::fromYmd(year, 12, 31);
    }
    const std::optional<ui::DateRange> range = accounting::LEEDESDEHASTACONTA(this, from, to);
    if (!range) return;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        RunColumnState& s = states_[i];
        // With n = 2 and three columns, i = 0 and i = 2 are skipped and only the second changes.
        // With n = 0 only the columns without a period are passed over.
        if ((n > 0 && i + 1 != std::size_t(n)) || !s.hasPeriod) continue;
        s.periodChanged = true;
        s.changedPeriod = {range->from, range->to};
    }
    ESCRIBELV();
}

// Does the same as a double click on the print cell, directly in the caller's column.
void VINFIMPGENERAL::NOIMPRIMIR() {
    const int n = selectedRow();
    if (n < 1 || !columns_) return;
    ReportColumn& c = (*columns_)[std::size_t(n) - 1];
    c.IMPRIMIRCOLUMNA = !c.IMPRIMIRCOLUMNA;
    ESCRIBELV();
}

void VINFIMPGENERAL::EMPRESAS(int n) {
    if (!columns_) return;
    const std::vector<accounting::EmpresaElegida> offered =
        accounting::companyChoices(false, true, true);
    runtime::Array names;
    // The names go in the same order as offered, because the answer comes back as positions in
    // this list.
    for (const accounting::EmpresaElegida& e : offered) names.push_back(Value(e.nombre));
    std::vector<ColumnCompany> chosen;
    for (const long p :
         ui::ALTLISTAMULTIPLE(this, names, Value(60.0), TRADUCE_("Elija empresas"))) {
        // Positions count from 1, so 3 stands for offered[2]; one outside the list is dropped.
        if (p < 1 || std::size_t(p) > offered.size()) continue;
        const accounting::EmpresaElegida& e = offered[std::size_t(p) - 1];
        chosen.push_back({e.numero, e.nombre, e.euro});
    }
    // An empty answer keeps the companies as they were, so this path cannot leave a column without
    // any.
    if (chosen.empty()) return;
    for (std::size_t i = 0; i < columns_->size(); ++i) {
        // The chosen list replaces the old one instead of adding to it. n = 0 covers all columns;
        // n = 2 touches index 1 only.
        if (n == 0 || i + 1 == std::size_t(n)) (*columns_)[i].EMPRESAS = chosen;
    }
    ESCRIBELV();
}

void VINFIMPGENERAL::TIPOS() {
    if (!columns_ || columns_->empty()) return;
    // The selected row, or the first when none is selected, provides the ticks shown at the start.
    // The answer still goes to all columns.
    const int n = std::max(1, selectedRow());
    const ReportColumn& reference = (*columns_)[std::size_t(n) - 1];
    const std::string* flags[] = {&reference.APERTURA, &reference.REGULARIZACION, &reference.CIERRE,
                                  &reference.RESTO};
    std::vector<double> ticked;
    // Flags are numbered 1 to 4 in the order of the items below. With "S" in APERTURA and RESTO
    // only, the list opens with 1 and 4 ticked.
    for (int k = 0; k < 4; ++k)
        if (*flags[k] == "S") ticked.push_back(k + 1);
    const runtime::Array marks(ticked.begin(), ticked.end());
    const runtime::Array items{
        Value(TRADUCE_("Asiento de apertura")), Value(TRADUCE_("Asiento regularización Ing/Gsts")),
        Value(TRADUCE_("Asiento de cierre")), Value(TRADUCE_("Resto de asientos"))};
    const std::vector<long> answer = ui::ALTLISTAMULTIPLE(
        this, items, Value(35.0), TRADUCE_("Elige los tipos de asientos"), Value::array(marks));
    // No answer leaves the flags alone, so this list cannot turn all four off at once.
    if (answer.empty()) return;
    const auto chosen = [&answer](long k) {
        return std::find(answer.begin(), answer.end(), k) != answer.end() ? "S" : "N";
    };
    // Each flag is overwritten in every column, also where a column differed from the one that
    // provided the ticks.
    for (ReportColumn& c : *columns_) {
        c.APERTURA = chosen(1);
        c.REGULARIZACION = chosen(2);
        c.CIERRE = chosen(3);
        c.RESTO = chosen(4);
    }
    ESCRIBELV();
}

void VINFIMPGENERAL::MOVERPERIODOS() {
    const long long months = common::LEENUMERO(this, TRADUCE_("Meses a añadir"), 6);
    // Zero months moves nothing, so the states and the list are left as they are.
    if (months == 0) return;
    moveRunPeriods(states_, static_cast<int>(months));
    ESCRIBELV();
}

void VINFIMPGENERAL::baseLeft() {
    // Without a mayReact function the change of year is always handled. When it answers false,
    // year_ keeps its old value until a later call to BASEACTUALIZA.
    if (mayReact && !mayReact()) return;
    // Leaving the field with the same year costs no recalculation or redraw.
    if (typedYear() == year_) return;
    BASEACTUALIZA();
    ESCRIBELV();
}

bool VINFIMPGENERAL::eventFilter(QObject* watched, QEvent* event) {
    // The base class handles the event first and its answer is returned unchanged, so the field
    // still processes its own loss of focus.
    const bool handled = platform::TemplateDialog::eventFilter(watched, event);
    if (watched == base_ && event->type() == QEvent::FocusOut) baseLeft();
    return handled;
}

bool VINFIMPGENERAL::CONTROLERRORES() {
    if (typedYear() < 1980) {
        core::MUESTRAERROR(TRADUCE_("El año indicado es erróneo"));
        base_->setFocus();
        base_->selectAll();
        return false;
    }
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const RunColumnState& s = states_[i];
        // Only periods changed by the user are checked; columns without a period or with the
        // default one are passed over.
        if (!s.hasPeriod || !s.periodChanged) continue;
        const auto& [from, to] = s.changedPeriod;
        // Both dates are required and the end may not come before the start. Equal dates are
        // accepted, as a period of one day.
        if (from.empty() || to.empty() || to < from) {
            core::MUESTRAERROR(
                TRADUCE_("No se han indicado correctamente las fechas de la columna") + " " +
                std::to_string(i + 1));
            return false;
        }
    }
    return true;
}

int VINFIMPGENERAL::GRABADATOS_() {
    // The year may have been typed without the field losing the focus, or mayReact may have held
    // the change back, so the defaults are brought up to date before they are applied. SETUP2 must
    // have run, since columns_ is dereferenced next.
    BASEACTUALIZA();
    applyRunColumns(*columns_, states_);
    return year_;
}

}  // namespace vyr::reports
