/*
 * Shows a document's entry as a grid of account lines against activities and keeps the allocations
 * in memory until GRABA. SETUP loads them and builds the columns; REHAZDB derives lines_ from the
 * editor's entry and gives table_ one record per line, so a record number is the index in lines_
 * plus one. Typed cells arrive through GRIDPONVALOR, while the buttons and the double click change
 * the same allocations_. After a change refresh repaints the grid, whose calculated cells come
 * from COLUMNA.
 */
#include "ledger/windows/analytic_page.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "ledger/windows/vactividades.h"
#include "ledger/windows/vcuentaanalitica.h"
#include "platform/system_text.h"
#include "platform/user_interface.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/page_templates.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/video_captions.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jgride.h"
#include "ui/windows/list_window_core.h"
#include "ui/windows/vtrad.h"

namespace vyr::ledger {

namespace {

using platform::ControlKind;
using runtime::Symbol;
using runtime::Value;

// The control names are the keys by which the constructor finds the buttons, so both lists must
// agree. The grid is no control of this template: the constructor places it from 13 down over 183
// units, ending at 196, just above the first buttons at 206.
platform::DialogTemplate vAnalitica() {
    platform::DialogTemplate t = platform::pageTemplate("vAnalitica", 505, 235);
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {100, ControlKind::Button, "TODOPARA", 4, 206, 118, 11, "Asignar todo a una actividad"},
        {102, ControlKind::Button, "ACTIVIDADES", 404, 208, 97, 11, "Edición de actividades"},
        {103, ControlKind::Button, "ELIMINARREPARTOS", 133, 206, 117, 11, "Eliminar repartos"},
        {104, ControlKind::Button, "REPARTECUENTA", 4, 220, 118, 11, "Repartir una cuenta"},
    };
    return platform::withW1252Texts(t);
}

Value field(const char* name, const char* type, int width, int decimals) {
    return Value::array({Value(name), Value(type), Value(width), Value(decimals)});
}

// A cell's new value may come as a number or as the text typed; text goes through val.
double typedNumber(const Value& value) {
    return value.isNumber() ? value.asNumber() : runtime::val(value.asString());
}

}  // namespace

AnalyticPage::AnalyticPage(QWidget* owner) : VANALITICA(owner) {
    form_ = new platform::TemplateDialog(vAnalitica(), this);
    // Qt::Widget takes away the top-level window flags, so the form sits inside the page's layout
    // instead of opening as a window.
    form_->setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    ODCDLV = new ui::JGRIDE(form_, *this);
    ODCDLV->setObjectName(QStringLiteral("DLV"));
    ODCDLV->setGeometry(form_->units().toPixels(4, 13, 497, 183));
    const struct {
        const char* name;
        QPushButton** held;
        const char* tip;
        void (AnalyticPage::*run)();
    } buttons[] = {
        {"TODOPARA", &OCCTODOPARA, "Asigna todos los importes a una actividad",
         &AnalyticPage::TODOPARA},
        {"ACTIVIDADES", &OCCACTIVIDADES, "Creación y modificación de nombres de actividades",
         &AnalyticPage::ACTIVIDADES},
        {"ELIMINARREPARTOS", &OCCELIMINARREPARTOS, "", &AnalyticPage::ELIMINARREPARTOS},
        {"REPARTECUENTA", &OCCREPARTECUENTA, "", &AnalyticPage::REPARTECUENTA},
    };
    for (const auto& b : buttons) {
        QPushButton* button = form_->control<QPushButton>(b.name);
        *b.held = button;
        if (*b.tip) button->setToolTip(platform::toQString(core::TRADUCE_(b.tip)));
        // The member pointer is captured by value because the button table is a local that ends
        // with the constructor. The open cell is committed before the action, so that the action
        // sees the typed amount; when the commit is refused, the action does not run.
        QObject::connect(button, &QPushButton::clicked, this, [this, run = b.run] {
            if (ODCDLV->commitEdit()) (this->*run)();
        });
    }
    // The account field is at least one character wide, even while NDIGITOSCUENTA is 0.
    table_.PONSTRU(std::make_shared<runtime::Array>(
        runtime::Array{field("CUENTA", "C", std::max<int>(1, core::NDIGITOSCUENTA), 0),
                       field("IMPORTE", "N", 14, 2)}));
    core::W_(this);
}

// Closing the editor keeps the page's layout when layouts are saved on
// closing.
AnalyticPage::~AnalyticPage() {
    // The key stays empty until SETUPGRID has run, so a page that was never set up saves no
    // layout.
    if (!layoutKey_.empty() && ui::ListWindowCore::defaults().SIGRABARAUTOMATICO)
        ui::saveGridLayout(this, ODCDLV->core(), layoutKey_);
}

void AnalyticPage::SETUP(const std::string& kind, double number) {
    // Must come before SETUPGRID, which reaches REHAZDB, and that asks allocations_ for the
    // document kind.
    allocations_.LEE(kind, number);
    SETUPGRID();
}

void AnalyticPage::SETUPGRID() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    activities_ = pageActivities();
    auto columns = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("CUENTA", K::Text, core::NDIGITOSCUENTA + 2, TRADUCE_("Cuenta"), 1),
        ui::gridColumn("NOMBRE", K::Calculated, 35, TRADUCE_("Nombre"), 2),
        ui::gridColumn("DEBE", K::Calculated, 10, TRADUCE_("Debe"), 3),
        ui::gridColumn("HABER", K::Calculated, 10, TRADUCE_("Haber"), 3),
        ui::gridColumn("SINREPARTO", K::Calculated, 10, TRADUCE_("Sin repartir"), 3)});
    for (const PageActivity& a : activities_) {
        // The field name carries the activity number without padding, so activity 12 becomes
        // "ACT12". GRIDPONVALOR recognises the "ACT" prefix and gets the number back with SYM2ACT,
        // so the two must change together.
        ui::GridDefinition column = ui::gridEditColumn(
            Symbol("ACT" + std::string(runtime::alltrim(runtime::str(a.numero, 10)))),
            K::Calculated, 10, a.etiqueta, ui::GridAlign::Right, ui::GridEdit::Text);
        column.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FEIMPORTES>();
        column.elements = 7;
        columns->push_back(std::move(column));
    }
    // Set before the captions and layouts are handled, since storedLayout and defaultLayout both
    // read columns_, and storedLayout looks up layoutKey_ as well.
    columns_ = columns;
    layoutKey_ = "046" + runtime::strZero(settings::companySettings().NUMEMPRESA, 3);
    if (ui::VideoCaptions* captions = ui::ListWindowCore::captions())
        captions->TRADDLV(*columns_, layoutKey_);
    std::vector<std::pair<int, int>> shown = storedLayout();
    if (shown.empty()) shown = defaultLayout();
    REHAZDB();
    table_.GOTOP();
    ODCDLV->SETUP(&table_, columns_, shown);
    ODCDLV->core().TAMCABECERA(19).TAMFILA(18).SIEDITABLE(true).SILINEACOMPLETA(false);
    ODCDLV->core().SIMOVCOLUMNAS(true).SITAMCOLUMNAS(true);
    ODCDLV->SETUPSIZE();
}

// Column numbers count from 1, hence the minus one on the index. With five fixed columns and six
// activities there are eleven, and the first nine take in four activities; with two activities all
// seven are shown.
std::vector<std::pair<int, int>> AnalyticPage::defaultLayout() const {
    std::vector<std::pair<int, int>> shown;
    for (int i = 1; i <= std::min<int>(9, static_cast<int>(columns_->size())); ++i) {
        const int characters = (*columns_)[static_cast<std::size_t>(i - 1)].DLV_LONGITUD;
        shown.emplace_back(i, ODCDLV->core().charactersToPixels(characters));
    }
    return shown;
}

// A layout stored before the company had activities shows none of them: it
// is not taken.
std::vector<std::pair<int, int>> AnalyticPage::storedLayout() const {
    // An empty result, whether from a missing store or from a layout with no "ACT" field, makes
    // SETUPGRID fall back on defaultLayout.
    ui::DATOSVIDEO* store = ui::datosVideo();
    if (!store) return {};
    const auto saved = store->LISTACAMPOS(layoutKey_);
    const bool activities = std::any_of(saved.begin(), saved.end(), [](const auto& entry) {
        return entry.first.rfind("ACT", 0) == 0;
    });
    return activities ? ui::savedColumns(*columns_, saved, ODCDLV->TAM10X())
                      : std::vector<std::pair<int, int>>{};
}

void AnalyticPage::PANTALLACOLDEFECTO() {
    ODCDLV->SETUP(&table_, columns_, defaultLayout());
    refresh();
}

void AnalyticPage::GRIDCONFIGURACION() { GRIDCONFIGURACION(0); }

// Choice 0 opens the menu and calls this method again with the item picked; a number from 1
// carries out that item directly. Before SETUPGRID there are no columns and nothing happens.
void AnalyticPage::GRIDCONFIGURACION(int choice) {
    using core::TRADUCE_;
    if (!columns_) return;
    const bool automatic = ui::ListWindowCore::defaults().SIGRABARAUTOMATICO;
    const std::vector<int> shown = ODCDLV->core().ACOLUMNASN();
    if (choice == 0) {
        runtime::Array items{Value(TRADUCE_("Poner la configuración por defecto")),
                             Value("%" + TRADUCE_("Cambiar los rótulos de las cabeceras"))};
        if (!automatic) items.emplace_back("%" + TRADUCE_("Guardar la posición actual"));
        runtime::Array list{Value("%" + TRADUCE_("Columnas"))};
        for (std::size_t i = 0; i < columns_->size(); ++i) {
            // ACOLUMNASN holds column numbers from 1, while i counts from 0.
            const bool visible =
                std::find(shown.begin(), shown.end(), static_cast<int>(i) + 1) != shown.end();
            list.emplace_back((visible ? "=" : "") + (*columns_)[i].DLV_CABECERA);
        }
        items.emplace_back(Value::array(std::move(list)));
        const int chosen = common::LANZAMENU(this, items, 1);
        if (chosen >= 1) GRIDCONFIGURACION(chosen);
        return;
    }
    if (choice == 1) {
        // Returns at once because PANTALLACOLDEFECTO already refreshes the grid.
        PANTALLACOLDEFECTO();
        return;
    }
    if (choice == 2) {
        ui::VideoCaptions* captions = ui::ListWindowCore::captions();
        if (captions && ui::TRADEDITA(this, *captions, *columns_, layoutKey_))
            ODCDLV->core().RELEECABECERAS();
    } else if (choice == 3 && !automatic) {
        ui::saveGridLayout(this, ODCDLV->core(), layoutKey_);
    } else {
        // Columns are numbered straight after the fixed items, and the "Columnas" heading takes no
        // number. With automatic saving there are two fixed items, so choice 3 is column 1;
        // otherwise item 3 saves the layout and choice 4 is column 1. A change to the menu items
        // above must be matched here.
        const int column = choice - (automatic ? 2 : 3);
        if (column < 1 || column > static_cast<int>(columns_->size())) return;
        // The same item works as a switch: a column now shown is removed, a hidden one is added.
        if (std::find(shown.begin(), shown.end(), column) != shown.end())
            ODCDLV->core().BORRACOLUMNA(column);
        else
            ODCDLV->core().NUEVACOLUMNA(column);
    }
    refresh();
}

// Fills lines_ and table_ in the same order, which is what lets a record number lead to its line.
// Without an entry both end up empty. The allocations are not touched. The table is left on the
// last record appended, so the callers move it to the top when they are done.
void AnalyticPage::REHAZDB() {
    lines_ =
        CONTABILIDAD ? accountLines(allocations_.kind(), CONTABILIDAD) : std::vector<AccountLine>{};
    table_.ZAP();
    for (const AccountLine& line : lines_) {
        table_.APPEND();
        table_.FIELDPUT(Value("CUENTA"), Value(line.cuenta));
        table_.FIELDPUT(Value("IMPORTE"), Value(line.importe));
    }
}

void AnalyticPage::ACTIVAGRID() {
    // Rebuilt so that changes made to the entry since the last build show in the grid.
    REHAZDB();
    table_.GOTOP();
    ODCDLV->setFocus();
    refresh();
}

void AnalyticPage::refresh() {
    ODCDLV->core().REFRESH();
    ODCDLV->update();
}

// Gives a pointer into lines_, valid only until the next REHAZDB. An empty table, a position past
// the end or a record without a line gives null.
const AccountLine* AnalyticPage::currentLine() const {
    const long row = table_.RECNO();
    if (table_.EOF_() || row < 1 || row > static_cast<long>(lines_.size())) return nullptr;
    return &lines_[static_cast<std::size_t>(row - 1)];
}

// The grid passes only the field; the row is the one table_ stands on, so table_ has to be on the
// wanted record before the call. Without a line the cell is an empty text.
Value AnalyticPage::COLUMNA(Symbol field) {
    const AccountLine* line = currentLine();
    return line ? Value(allocations_.COLUMNA(*line, field.name())) : Value(std::string());
}

// Takes the line from the record number given, not from the position of table_. Record 0, a record
// beyond lines_ and a field that is no activity are refused with false and change nothing.
bool AnalyticPage::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    if (record < 1 || record > lines_.size() || field.name().rfind("ACT", 0) != 0) return false;
    allocations_.setAmount(lines_[record - 1], SYM2ACT(field.name()), typedNumber(value));
    // The whole grid is repainted because other calculated cells of the line, such as the part not
    // allocated, depend on the amount just set.
    refresh();
    return true;
}

void AnalyticPage::GRIDDOBLECLICK(Symbol) { REPARTECUENTAACTUAL(); }

void AnalyticPage::TODOPARA() {
    if (activities_.empty()) return;
    std::vector<std::string> labels;
    for (const PageActivity& a : activities_) labels.push_back(a.etiqueta);
    const std::optional<int> chosen =
        platform::ui().askChoice({}, core::TRADUCE_("Actividades"), labels, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(activities_.size())) return;
    // The choice is a position in the list, not an activity number: with activities 3 and 8,
    // picking the second gives 1, and the amounts go to activity 8.
    allocations_.allTo(lines_, activities_[static_cast<std::size_t>(*chosen)].numero);
    table_.GOTOP();
    refresh();
}

void AnalyticPage::ELIMINARREPARTOS() {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Quitamos todos los repartos ?"))) return;
    allocations_.clear();
    refresh();
}

void AnalyticPage::ACTIVIDADES() {
    // activities_ and the grid's columns are built only in SETUPGRID, so edits made in this list
    // do not reach the open page; the message says so.
    EDICIONACTIVIDADES(this);
    core::MENSAJE(
        core::TRADUCE_("Los cambios se mostrarán en la próxima edición de este registro"));
}

void AnalyticPage::REPARTECUENTA() {
    if (activities_.empty() || lines_.empty()) return;
    std::vector<std::string> items;
    for (const AccountLine& line : lines_)
        items.push_back(line.cuenta + " - " + allocations_.COLUMNA(line, "NOMBRE"));
    const std::optional<int> chosen =
        platform::ui().askChoice({}, core::TRADUCE_("Repartir una cuenta"), items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(lines_.size())) return;
    // Choices count from 0 and records from 1, so the first account is record 1.
    // REPARTECUENTAACTUAL works on the record table_ stands on, so the move must come first.
    table_.GOTO(*chosen + 1);
    refresh();
    REPARTECUENTAACTUAL();
}

void AnalyticPage::REPARTECUENTAACTUAL() {
    const AccountLine* current = currentLine();
    if (activities_.empty() || !current) return;
    // The line is copied and the record number kept because the dialog runs in between: the
    // pointer would not outlive a rebuild of lines_, and table_ may stand elsewhere when the
    // dialog closes.
    const AccountLine line = *current;
    const long row = table_.RECNO();
    std::unique_ptr<ui::JTABLA> amounts = accountAmounts(allocations_, line, activities_);
    // The dialog gets the amount without its sign, so a line of -250 is shared out from 250.
    // Cancelling leaves allocations_ as they were, since the typing went into the separate amounts
    // table.
    if (!REPARTECUENTADIALOGO(this, *amounts, line.cuenta, std::abs(line.importe))) return;
    table_.GOTO(row);
    allocations_.replaceAccount(line, typedAmounts(*amounts, activities_));
    refresh();
}

bool AnalyticPage::GRABA(double number) {
    // The open cell goes into allocations_ first, while its record number still matches lines_.
    // Only then are the lines rebuilt from the entry, so that the allocations are written against
    // the accounts and amounts as they stand at saving.
    ODCDLV->commitEdit();
    REHAZDB();
    const bool written = allocations_.GRABA(number, lines_);
    table_.GOTOP();
    refresh();
    return written;
}

void installAnalyticPage() {
    // Takes the place of a factory set before; each call makes a new page.
    accounting::analyticPageFactory() = [](QWidget* owner) { return new AnalyticPage(owner); };
}

}  // namespace vyr::ledger
