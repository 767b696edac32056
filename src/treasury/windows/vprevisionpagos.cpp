/*
 * Asks for the conditions of a cash forecast in a dialog with four tabs, gathers the forecast and
 * shows it in a list that can be edited and printed. PREVISIONPAGOS leads the way: the pages are
 * read into a ForecastOptions, checkForecast examines it, gatherForecast builds the CashForecast,
 * and ForecastList browses its table. The grid, the report and the balance calculation work on
 * that one table and move its cursor. Ticking a row in or out recalculates the balances.
 */
#include "treasury/windows/vprevisionpagos.h"
#include "platform/windows/page_templates.h"

#include <algorithm>

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "accounting/windows/account_filter_page.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/field_formats.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "parties/party_lookups.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using runtime::Symbol;
using runtime::Value;

// Turns a dialog into a plain child widget, without window frame or title, so that it can sit
// inside a tab.
void asPage(platform::TemplateDialog* page) {
    page->setWindowFlags(Qt::Widget);
    page->setWindowTitle({});
    core::W_(page);
}

// VPREVISIONPIGENERAL::read fetches the boxes and radio buttons by these numbers, so the two must
// change together. At the start everything is ticked except SINFECHA, and the order is by date.
// The period's two date fields are added by the constructor.
platform::DialogTemplate vPrevisionPIGeneral() {
    platform::DialogTemplate t;
    t.name = "VPREVISIONPIGENERAL";
    t.width = 300;
    t.height = 170;
    const platform::ControlFont bold{"MS Sans Serif", 8, true};
    t.controls = {
        {200, ControlKind::GroupBox, "GROUPBOX1", 6, 4, 140, 50, "Periodo"},
        {201, ControlKind::StaticText, "FIXEDTEXT1", 10, 18, 40, 12,
         "Desde :", platform::ControlStyle::Right},
        {202, ControlKind::StaticText, "FIXEDTEXT2", 10, 34, 40, 12,
         "Hasta :", platform::ControlStyle::Right},
        {203, ControlKind::GroupBox, "GROUPBOX2", 152, 4, 140, 50, "Vencimientos de "},
        {102, ControlKind::CheckBox, "RECIBIDAS", 158, 16, 64, 11, "F. Recibidas",
         platform::ControlStyle::Checked},
        {103, ControlKind::CheckBox, "EMITIDAS", 226, 16, 64, 11, "F. Emitidas",
         platform::ControlStyle::Checked},
        {104, ControlKind::CheckBox, "EXTRAS", 158, 34, 64, 11, "Mov. Extras",
         platform::ControlStyle::Checked},
        {120, ControlKind::CheckBox, "REMESAS", 226, 34, 64, 11, "Remesas",
         platform::ControlStyle::Checked},
        {204, ControlKind::GroupBox, "GROUPBOX3", 6, 58, 140, 60, "Mostrar"},
        {105, ControlKind::CheckBox, "COBROS", 12, 70, 60, 11, "Cobros",
         platform::ControlStyle::Checked},
        {106, ControlKind::CheckBox, "PAGOS", 76, 70, 60, 11, "Pagos",
         platform::ControlStyle::Checked},
        {107, ControlKind::CheckBox, "SALDOS", 12, 86, 110, 11, "Saldos de Bancos",
         platform::ControlStyle::Checked},
        {108, ControlKind::CheckBox, "SINFECHA", 12, 102, 70, 11, "Vtos Sin Fecha"},
        {205, ControlKind::GroupBox, "GROUPBOX4", 152, 58, 140, 60, "Ordenar por"},
        {110, ControlKind::Radio, "RBFECHA", 158, 70, 120, 11, "Fecha",
         platform::ControlStyle::Group | platform::ControlStyle::Checked},
        {109, ControlKind::Radio, "RBCUENTA", 158, 86, 120, 11, "Cuenta cobro/pago"},
        {119, ControlKind::Radio, "RBENTIDAD", 158, 102, 120, 11, "Entidad pagadora"},
        {206, ControlKind::GroupBox, "GROUPBOX5", 6, 124, 286, 34, "Muy importante"},
        {113, ControlKind::StaticText, "AVISO", 12, 138, 274, 12,
         "La previsión no recoge los pagos del IVA", platform::ControlStyle::Centered, bold},
    };
    return platform::withW1252Texts(t);
}

platform::DialogTemplate tickPage(const std::string& column, bool feminine) {
    platform::DialogTemplate t;
    t.name = feminine ? "VPREVISIONPIENTIDAD" : "VPREVISIONPITIPO";
    t.width = 300;
    t.height = 170;
    t.controls = {
        {100, ControlKind::ListView, "LISTA", 6, 6, 200, 156, column},
        {101, ControlKind::GroupBox, "GROUPBOX1", 214, 6, 78, 60, "Marcar"},
        {102, ControlKind::Button, "TODAS", 222, 20, 62, 14, feminine ? "Todas" : "Todos"},
        {103, ControlKind::Button, "NINGUNA", 222, 42, 62, 14, feminine ? "Ninguna" : "Ninguno"},
    };
    return platform::withW1252Texts(t);
}

platform::DialogTemplate vPrevisionPagosInicio() {
    return platform::tabbedDialog("VPREVISIONPAGOSINICIO", 312, 196, {2, 2, 308, 192});
}

}  // namespace

// Both dates start empty, so the period is open until the user types one.
VPREVISIONPIGENERAL::VPREVISIONPIGENERAL(QWidget* parent)
    : platform::TemplateDialog(vPrevisionPIGeneral(), parent) {
    from_ = parties::maskedField(*this, "DESDE", 54, 16, 60, data::D8());
    to_ = parties::maskedField(*this, "HASTA", 54, 32, 60, data::D8());
    from_->VALUE__(Value(runtime::Date()));
    to_->VALUE__(Value(runtime::Date()));
    asPage(this);
}

// Fills only the fields this page knows; the accounts, entities and types are added by
// VPREVISIONPAGOSINICIO::options.
void VPREVISIONPIGENERAL::read(ForecastOptions& o) const {
    o.from = from_->dateValue();
    o.to = to_->dateValue();
    const auto ticked = [this](int id) { return control<QCheckBox>(id)->isChecked(); };
    // The sources are appended letter by letter, so the text is emptied first. With only boxes 102
    // and 120 ticked the result is "RB".
    o.sources.clear();
    for (const auto& [id, letter] : {std::pair{102, 'R'}, {103, 'E'}, {104, 'X'}, {120, 'B'}})
        if (ticked(id)) o.sources += letter;
    o.collections = ticked(105);
    o.payments = ticked(106);
    o.balances = ticked(107);
    o.undated = ticked(108);
    // Order 1, by date, is the fallback when neither of the other two buttons is on, so button 110
    // is never asked.
    o.order = control<QRadioButton>(109)->isChecked()   ? 2
              : control<QRadioButton>(119)->isChecked() ? 3
                                                        : 1;
}

// Each row pairs a number with its text. The tree shows only the text, and ALISTA keeps the
// numbers at the same index, so rows must not be sorted, added or removed in the tree alone. Every
// row starts ticked, which means no restriction until the user changes something.
ForecastTickPage::ForecastTickPage(QWidget* parent, const std::string& column,
                                   const std::vector<std::pair<int, std::string>>& rows,
                                   bool feminine)
    : platform::TemplateDialog(tickPage(column, feminine), parent) {
    QTreeWidget* view = list();
    view->setColumnCount(1);
    view->setHeaderLabels({platform::toQString(column)});
    view->header()->setStretchLastSection(false);
    // Room for about 32 average characters, measured in the font in use rather than in fixed
    // pixels.
    view->setColumnWidth(0, 32 * view->fontMetrics().averageCharWidth());
    for (const auto& [number, text] : rows) {
        auto* item = new QTreeWidgetItem(view, {platform::toQString(text)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        ALISTA.push_back(number);
    }
    auto* all = control<QPushButton>(102);
    auto* none = control<QPushButton>(103);
    // Only the entities' buttons carry tooltips.
    if (feminine) {
        all->setToolTip(platform::toQString(core::TRADUCE_("Elige todas las entidades")));
        none->setToolTip(platform::toQString(core::TRADUCE_("Desmarca todas las entidades")));
    }
    QObject::connect(all, &QPushButton::clicked, this, [this] { MARCAR(2); });
    QObject::connect(none, &QPushButton::clicked, this, [this] { MARCAR(1); });
    asPage(this);
}

QTreeWidget* ForecastTickPage::list() const { return control<QTreeWidget>(100); }

// 2 ticks every row; any other value clears them all.
void ForecastTickPage::MARCAR(int state) {
    QTreeWidget* view = list();
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        view->topLevelItem(i)->setCheckState(0, state == 2 ? Qt::Checked : Qt::Unchecked);
}

// Gives the numbers in row order: with rows 3, 7 and 9 and the second one cleared, the result is 3
// and 9. It is empty when nothing is ticked.
std::vector<int> ForecastTickPage::ticked() const {
    std::vector<int> numbers;
    QTreeWidget* view = list();
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        if (view->topLevelItem(i)->checkState(0) == Qt::Checked)
            numbers.push_back(ALISTA[std::size_t(i)]);
    return numbers;
}

// The pages are created with a Qt parent and handed to the tab widget, so Qt deletes them with the
// dialog; the plain pointers kept here must not be deleted by hand. The two tick pages read their
// rows at this point, so later changes to entities or types do not show in an open dialog.
VPREVISIONPAGOSINICIO::VPREVISIONPAGOSINICIO(QWidget* owner)
    : ui::JDDW(owner, vPrevisionPagosInicio()) {
    using core::TRADUCE_;
    setObjectName(QStringLiteral("VPREVISIONPAGOSINICIO"));
    setWindowTitle(platform::toQString(TRADUCE_("Previsión de pagos")));
    general_ = new VPREVISIONPIGENERAL(this);
    accounts_ = new accounting::VCUENTASFILTRO(this);
    entities_ =
        new ForecastTickPage(this, TRADUCE_("Entidades de cobro/pago"), forecastEntities(), true);
    types_ = new ForecastTickPage(this, TRADUCE_("Tipos de vencimiento"), forecastTypes(), false);
    tabs()->addTab(general_, platform::toQString(TRADUCE_("General")));
    tabs()->addTab(accounts_, platform::toQString(TRADUCE_("Cuentas de cobro/pago")));
    tabs()->addTab(entities_, platform::toQString(TRADUCE_("Entidades de pago")));
    tabs()->addTab(types_, platform::toQString(TRADUCE_("Tipos Vencimiento")));
    tabs()->setCurrentIndex(0);
    POSTINIT();
}

VPREVISIONPAGOSINICIO::~VPREVISIONPAGOSINICIO() = default;

// The tab widget that vPrevisionPagosInicio lays out is found as control 100.
QTabWidget* VPREVISIONPAGOSINICIO::tabs() const { return control<QTabWidget>(100); }

// Reads the controls afresh on each call. CONTROLERRORES and GRABADATOS_ each ask for their own
// copy, so both work from what is on screen at that moment.
ForecastOptions VPREVISIONPAGOSINICIO::options() const {
    ForecastOptions o;
    general_->read(o);
    o.allAccounts = accounts_->SITODAS();
    o.accounts = accounts_->AFILTRO();
    o.entities = entities_->ticked();
    o.allEntities = entities_->all();
    o.types = types_->ticked();
    o.allTypes = types_->all();
    return o;
}

// An error on the entities page brings that page forward before the message, so the user sees what
// it refers to. For the closing date, the general page is opened and the field gets the focus
// after the message. If an error were marked as both, the general page would be the one left in
// front.
std::optional<bool> VPREVISIONPAGOSINICIO::CONTROLERRORES() {
    const std::optional<ForecastError> error = checkForecast(options());
    if (!error) return true;
    if (error->entitiesPage) tabs()->setCurrentWidget(entities_);
    core::MUESTRAERROR(error->message);
    if (error->toDate) {
        tabs()->setCurrentWidget(general_);
        general_->to()->setFocus();
    }
    return false;
}

// Gathers the forecast while the dialog still exists and keeps it for takeForecast. PREVISIONPAGOS
// takes a null forecast to mean that this step never ran.
bool VPREVISIONPAGOSINICIO::GRABADATOS_() {
    forecast_ = gatherForecast(options());
    core::GR_LIMPIA();
    return true;
}

// The forecast is held by reference and must outlive the list.
VPREVISIONPAGOS::VPREVISIONPAGOS(ui::ListSource& source, CashForecast& forecast)
    : ui::ListWindowCore(source), forecast_(forecast) {}

// COBRO, PAGO, ENTIDAD and TIPOVTO are calculated, and their keys must match those tested in
// COLUMNA. INCLUIR is the one editable column, and its changes arrive in GRIDPONVALOR.
std::shared_ptr<ui::GridDefinitions> VPREVISIONPAGOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridEditColumn(Symbol("INCLUIR"), 11, 4, TRADUCE_("Inc."), ui::GridAlign::CheckBox,
                           ui::GridEdit::Switch),
        ui::gridColumn("FECHA", K::DateNoEmpty, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("SALDO", K::Amount, 12, TRADUCE_("Saldo"), 3),
        ui::gridColumn("COBRO", K::Calculated, 12, TRADUCE_("Cobro"), 3),
        ui::gridColumn("PAGO", K::Calculated, 12, TRADUCE_("Pago"), 3),
        ui::gridColumn("TIPO", 1, 8, TRADUCE_("Tipo"), 2),
        ui::gridColumn("NUMERO", 1, 10, TRADUCE_("Número"), 2),
        ui::gridColumn("TEXTO", K::Text, 36, TRADUCE_("Descripción"), 2),
        ui::gridColumn("CUENTA", K::Text, 10, TRADUCE_("Cuenta"), 1),
        ui::gridColumn("ENTIDAD", K::Calculated, 20, TRADUCE_("Entidad de Pago"), 2),
        ui::gridColumn("TIPOVTO", K::Calculated, 15, TRADUCE_("Tipo Vencimiento"), 2)});
}

// Columns marked as coming from the table are read there by the report; the others are asked of
// IMPFUNCION by key. The vencimiento type has the key PTIPO here but TIPOVTO in the grid, so a
// renamed key must be followed in the matching function.
std::vector<printing::CLCOLREPORT> VPREVISIONPAGOS::FR_() {
    const auto column = [](const char* key, const char* description, const char* header,
                           const char* type, bool fromTable, int width, double paper,
                           int alignment) {
        return printing::reportColumn(key, core::TRADUCE_(description), core::TRADUCE_(header),
                                      type, fromTable, width, paper, alignment);
    };
    // SALDO is built without totals because it is a balance: adding it up row by row would give a
    // meaningless figure. COBRO and PAGO are single movements and do get a total.
    const auto amount = [&column](const char* key, const char* description, const char* header,
                                  bool fromTable, bool totals) {
        printing::CLCOLREPORT c = column(key, description, header, "N", fromTable, 14, 24.5, 1);
        c.NDECIMALES = -1;
        c.SIPUNTOS = true;
        c.SISUMABLE = totals ? 1 : 2;
        c.SISUMAR = totals;
        return c;
    };
    // The account column is at least 7 characters wide, so accounts of 5 digits get 7 and those of
    // 10 get 10. Its width on paper follows the number of digits alone.
    const int digits = core::NDIGITOSCUENTA;
    return {column("FECHA", "FECHA", "Fecha", "F", true, 10, 15.5, 3),
            amount("SALDO", "SALDO", "Saldo", true, false),
            amount("COBRO", "COBRO", "Cobro", false, true),
            amount("PAGO", "PAGO", "Pago", false, true),
            column("TIPO", "TIPO", "Tipo", "C", true, 20, 17.5, 3),
            column("NUMERO", "NUMERO", "Número", "C", true, 20, 17.5, 1),
            column("TEXTO", "DESCRIPCION", "Descripción", "C", true, 64, 52.5, 2),
            column("CUENTA", "CUENTA  COBRO/PAGO", "Cuenta", "C", true, std::max(7, digits),
                   printing::digitColumnWidth(digits), 3),
            column("ENTIDAD", "ENTIDAD DE PAGO", "Entidad de pago", "C", false, 30, 43.8, 2),
            column("PTIPO", "TIPO DE VENCIMIENTO", "Tipo vencimiento", "C", false, 30, 43.8, 2)};
}

// Reads the entity of the row the table stands on. Number 0 means no entity and gives an empty
// text without looking up a bank.
std::string VPREVISIONPAGOS::LAENTIDAD() {
    const int entity = static_cast<int>(forecast_.table().FIELDGET("ENTIDAD").asNumber());
    if (entity == 0) return {};
    return common::NOMBREBANCO(entity, data::companyTable<data::FBANCOS>(data::kBancos));
}

// As with the entity, type 0 gives an empty text with no lookup. Otherwise the name is the element
// at index 2 of what LEETIPOVTO returns, trimmed of its padding.
std::string VPREVISIONPAGOS::ELTIPO() {
    const double type = forecast_.table().FIELDGET("PTIPO").asNumber();
    if (type == 0) return {};
    return std::string(runtime::alltrim(parties::LEETIPOVTO(type).at(2).asString()));
}

// One signed amount feeds two columns: 120.5 is shown under COBRO with PAGO blank, and -80 is
// shown under PAGO as 80 with COBRO blank. An unknown key gives an empty value.
Value VPREVISIONPAGOS::COLUMNA(Symbol key) {
    const double amount = forecast_.table().FIELDGET("IMPORTE").asNumber();
    if (key == Symbol("COBRO"))
        return Value(amount > 0.001 ? common::PNUMERO(amount) : std::string());
    if (key == Symbol("PAGO"))
        return Value(amount > 0.001 ? std::string() : common::PNUMERO(-amount));
    if (key == Symbol("ENTIDAD")) return Value(LAENTIDAD());
    if (key == Symbol("TIPOVTO")) return Value(ELTIPO());
    return {};
}

// Refuses any field but INCLUIR. The table is first moved to the record being edited, and the tick
// is stored before the balances are recalculated so that they take it into account.
bool VPREVISIONPAGOS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    if (field != Symbol("INCLUIR")) return false;
    data::JSERVER& t = forecast_.table();
    t.GOTO(record);
    t.FIELDPUT("INCLUIR", Value(value.asLogical()));
    PREVISIONRECALCULASALDO(false, t, forecast_.order());
    // The whole grid is redrawn, not just the edited row, because the balances of other rows may
    // have changed too. There may be no grid yet, hence the test.
    if (grid()) grid()->REFRESH();
    return true;
}

// Here the report does receive the table, since several columns are read straight from it.
// Printing walks through its rows, so the current record is noted and restored.
void VPREVISIONPAGOS::IMPRIME() {
    data::JSERVER& t = forecast_.table();
    const std::uint32_t current = t.RECNO();
    printing::JFORMREPORT(surface().widget(), &t, *this, settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Previsión de Cobros y Pagos"), 203, FR_(), false, false,
                          2);
    t.GOTO(current);
}

// The first call rewinds and later ones advance one row; the answer turns false once the table has
// run past its last row.
Value VPREVISIONPAGOS::IMPNUEVOREGISTRO(bool first) {
    data::JSERVER& t = forecast_.table();
    if (first)
        t.GOTOP();
    else
        t.SKIP(1);
    return Value(!t.EOF_());
}

// Gives numbers where COLUMNA gives formatted text, because the report adds these columns up. The
// side that does not apply is 0.0 rather than blank: -80 gives COBRO 0.0 and PAGO 80.0.
Value VPREVISIONPAGOS::IMPFUNCION(Symbol key) {
    const double amount = forecast_.table().FIELDGET("IMPORTE").asNumber();
    if (key == Symbol("COBRO")) return Value(amount > 0 ? amount : 0.0);
    if (key == Symbol("PAGO")) return Value(amount < 0 ? -amount : 0.0);
    if (key == Symbol("ENTIDAD")) return Value(LAENTIDAD());
    if (key == Symbol("PTIPO")) return Value(ELTIPO());
    return {};
}

// The comma expression rewinds the table before the source is built on it, which could not wait
// for the constructor body.
ForecastList::ForecastList(QWidget* owner, CashForecast& forecast)
    : source_((forecast.table().GOTOP(), forecast.table())),
      logic_(source_, forecast),
      window_(owner, logic_) {
    // At least 3 lines are asked for: a forecast of 1 row gives 3, one of 40 rows gives 40.
    logic_.MINLINEASRECCOUNT(std::max(3, int(forecast.table().RECCOUNT())));
    window_.setCaption(core::TRADUCE_("Previsión de pagos"));
    logic_.SETUP(true, std::nullopt, "PrevisionPagos", false, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("PREV", VPREVISIONPAGOS::columns(), 11, false);
}

void PREVISIONPAGOS(QWidget* owner) {
    std::unique_ptr<CashForecast> forecast;
    {
        VPREVISIONPAGOSINICIO dialog(owner);
        dialog.SETUP(129, std::nullopt, std::nullopt, "PrevisionPagosInicio");
        dialog.SHOW();
        forecast = dialog.takeForecast();
    }
    // No forecast was gathered, so there is nothing to list.
    if (!forecast) return;
    // Declared after the forecast, the list is destroyed before it, as the references it holds
    // require.
    ForecastList list(owner, *forecast);
    list.SHOW();
}

}  // namespace vyr::treasury
