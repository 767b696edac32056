/*
 * Shows the item table in a window for maintaining items or for choosing some, and hands a choice
 * back in core::GR_DATOS. EDICIONARTICULOS builds an ItemList, which puts the table in name order,
 * prepares a VARTICULOS over it and shows the window. From then on the list's events and menu
 * commands work on that one shared table and its current record, so the walks over it here save
 * the position first and put it back afterwards. Ticks are kept apart from the table, as item
 * numbers in chosen_. The numbers of Entry tie menu() to OTROS, so the three have to change
 * together.
 */
#include "commerce/windows/varticulos.h"

#include <algorithm>

#include "accounting/inter_company_transfer.h"
#include "accounting/record_marks.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/marca_fr.h"
#include "accounting/windows/marca_otros.h"
#include "commerce/item_changes.h"
#include "commerce/item_csv_import.h"
#include "commerce/item_editing.h"
#include "commerce/item_prices.h"
#include "commerce/item_reports.h"
#include "commerce/items.h"
#include "commerce/stock_card_report.h"
#include "commerce/stock_counters.h"
#include "commerce/windows/stock_card_window.h"
#include "commerce/windows/vearticulos.h"
#include "commerce/windows/vfamilias.h"
#include "common/amount_tests.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/number_format.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/farticulos.h"
#include "data/field_formats.h"
#include "data/marcaposicion.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/windows/related_entity_columns.h"
#include "parties/party_list.h"
#include "parties/party_types.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/edicionclientes.h"
#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "printing/jprint.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/grid_core.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"

namespace vyr::commerce {

namespace {

using runtime::Symbol;
using runtime::Value;

// The browser's "Otros" entries in menu order, each with what it runs.
enum Entry {
    // The numbers count the selectable entries of menu() from top to bottom, through its submenus;
    // a submenu's title takes no number. "Exportar" and "Importar", both inside the transfer
    // submenu, are therefore 3 and 4, and the CSV import after them is 5. An entry inserted in one
    // place and not in the other would make every later command run its neighbour.
    kMostrarTodos = 1,
    kRecalcular,
    kExportar,
    kImportar,
    kImportarCsv,
    kPresupuestos,
    kMovimientos,
    kMovimientosTodos,
    kMovimientosFechas,
    kMovimientosTodosFechas,
    kResumen,
    kRehacerDctos,
    // MARCA_SUBMENU adds its part between the two halves of menu(). It has one number here, 13, so
    // the global changes start at 14.
    kMarcas,
    kPrecioCompra,
    kPrecioVenta,
    kVentaDesdeCompra,
    kDctoCompra1,
    kDctoCompra2,
    kDctoCompra3,
    kDctoVenta1,
    kDctoVenta2,
    kDctoVenta3,
    kIvaCompras,
    kIvaVentas,
};

// Without a core::clred() object the right counts as granted. ItemList uses the answer for the
// purchase columns and, joined with editAllowed, in SETUP; BOTONDERECHO asks again at each call.
bool purchaseRight() { return !core::clred() || core::clred()->USUARIO.LARTICULOS; }

// The printed list: the item columns, the mark, the item's supplier (its
// own columns, positioned on the supplier of each item) and the
// characteristics.
class PrintedItems : public ItemListReport {
public:
    explicit PrintedItems(data::FARTICULOS& items) : ItemListReport(items) {}

    std::vector<printing::CLCOLREPORT> FR_() {
        return ItemListReport::FR_([this](std::vector<printing::CLCOLREPORT>& columns) {
            accounting::MARCA_FR(columns);
            suppliers_.FR_(columns);
        });
    }
    // Keys that are not the supplier's go to the item report. For the others the supplier is
    // positioned at each call, because the report may have moved to another item since the last
    // one; without that step a row could show the supplier of an earlier item.
    Value IMPFUNCION(Symbol key) override {
        if (!suppliers_.SICLAVE(key)) return ItemListReport::IMPFUNCION(key);
        suppliers_.PONTE(items_.PROVEEDOR());
        return suppliers_.IMPFUNCION(key);
    }

private:
    invoicing::ZI_PROVEEDOR suppliers_;
};

// The supplier list as a chooser; `editing` lets suppliers be made and
// changed there.
std::optional<parties::ChosenType> chooseSupplier(QWidget* owner, bool editing) {
    // The answer comes through the global result, so it is read into `chosen` before GR_LIMPIA
    // empties it. The clearing matters to EDICIONARTICULOS, which opens the item list next and
    // tests the same global: a supplier record left there could be taken for a chosen item. A
    // cancelled list gives nullopt.
    parties::EDICIONPROVEEDORES(owner, editing, false, 0);
    std::optional<parties::ChosenType> chosen;
    if (core::GR_CONDATOS()) {
        const runtime::Array record = *core::GR_DATOS.asArray();
        chosen =
            parties::ChosenType{static_cast<int>(record.at(1).asNumber()), record.at(2).asString()};
    }
    core::GR_LIMPIA();
    return chosen;
}

}  // namespace

VARTICULOS::VARTICULOS(ui::ListSource& source, data::FARTICULOS& items)
    : parties::JDLVCONBOTONES(source), items_(items) {}

// The scope is stored as well as applied, so that INICIAFILTRO can set the same filter again later
// without its caller knowing the side or the supplier.
void VARTICULOS::setChooserScope(std::string side, double supplier) {
    side_ = std::move(side);
    supplier_ = supplier;
    setChooserFilter(items_, side_, supplier_);
}

void VARTICULOS::INICIAFILTRO() { setChooserFilter(items_, side_, supplier_); }

// An empty function tells the caller that the field has no chooser of its own. The one returned
// for the family captures `this`, so it must not be called once the list is gone.
std::function<std::optional<std::string>()> VARTICULOS::filterChoice(std::string_view field) {
    if (field != "FAMILIA") return {};
    return [this] { return familyFilterValues(surface().widget()); };
}

// Each Calculated column gets its text from COLUMNA under the same name, so a column added here
// needs a branch there. The four headings that begin with "*" are the four fields for which
// GRIDCAMBIAORDEN has an order.
std::shared_ptr<ui::GridDefinitions> VARTICULOS::columns(bool multiple, bool purchases) {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    auto all = std::make_shared<ui::GridDefinitions>();
    auto add = [&all](const char* field, int kind, int width, std::string header, int align) {
        all->push_back(ui::gridColumn(field, kind, width, std::move(header), align));
    };
    if (multiple) {
        ui::GridDefinition tick = ui::gridEditColumn(Symbol("ELEGIDO"), K::Calculated, 5, "Ele",
                                                     ui::GridAlign::CheckBox, ui::GridEdit::Switch);
        tick.DLV_ROTULO = TRADUCE_("Elegido");
        tick.elements = 10;
        all->push_back(std::move(tick));
    }
    add("NOMBRE", K::Text, 48, "*" + TRADUCE_("Descripción"), 2);
    add("CODIGO", K::Text, 14, "*" + TRADUCE_("Código"), 2);
    add("PVENTA", K::Calculated, 14, TRADUCE_("Precio Venta"), 3);
    add("STOCK", K::Calculated, 14, TRADUCE_("En stock"), 3);
    // The purchase columns are left out of the definitions altogether when the user lacks the
    // right, rather than shown empty.
    if (purchases) {
        add("PCOMPRA", K::Calculated, 14, TRADUCE_("Precio Compra"), 3);
        add("DCTOCOMPRA", K::Calculated, 14, TRADUCE_("Dcto Compra"), 1);
        add("DCTOCOMPRA1", K::Calculated, 14, TRADUCE_("Dcto 1 Compra"), 1);
        add("DCTOCOMPRA2", K::Calculated, 14, TRADUCE_("Dcto 2 Compra"), 1);
        add("DCTOCOMPRA3", K::Calculated, 14, TRADUCE_("Dcto 3 Compra"), 1);
        add("PNETOCOMPR", K::Calculated, 14, TRADUCE_("Neto Compra"), 3);
    }
    add("DCTOVENTA", K::Calculated, 14, TRADUCE_("Dcto Venta"), 1);
    add("DCTOVENTA1", K::Calculated, 14, TRADUCE_("Dcto 1 Venta"), 1);
    add("DCTOVENTA2", K::Calculated, 14, TRADUCE_("Dcto 2 Venta"), 1);
    add("DCTOVENTA3", K::Calculated, 14, TRADUCE_("Dcto 3 Venta"), 1);
    add("PROVEEDOR", K::Calculated, 30, "*" + TRADUCE_("Proveedor"), 2);
    add("FAMILIA", K::Calculated, 15, "*" + TRADUCE_("Familia"), 2);
    add("FINVENT", K::Calculated, 14, TRADUCE_("Fecha invent."), 1);
    add("QINVENT", K::Calculated, 14, TRADUCE_("Inv. inicial"), 3);
    add("QCOMPRAS", K::Calculated, 14, TRADUCE_("Compras"), 3);
    add("QVENTAS", K::Calculated, 14, TRADUCE_("Ventas"), 3);
    add("PVENTAIVA", K::Calculated, 14,
        TRADUCE_("Precio Vta+") + settings::companySettings().ETIIVA, 3);
    add("MINIMO", K::Calculated, 14, TRADUCE_("Mínimo"), 3);
    // Adds the mark's column, which COLUMNA, GRIDPONVALOR and GRIDPREGUNTACOLOR serve.
    accounting::MARCA_ADLV(*all, data::kArticulos);
    return all;
}

bool VARTICULOS::ticked(double number) const {
    return std::find(chosen_.begin(), chosen_.end(), number) != chosen_.end();
}

// Keeps chosen_ free of duplicates and in the order ticked; ticking a ticked item or unticking an
// unticked one changes nothing. An item unticked and ticked again goes to the end: ticking 7 and
// 3, then 7 off and on, leaves 3, 7. EDICIONARTICULOS returns the items in this order.
void VARTICULOS::setTicked(double number, bool on) {
    const auto found = std::find(chosen_.begin(), chosen_.end(), number);
    if (on && found == chosen_.end()) chosen_.push_back(number);
    if (!on && found != chosen_.end()) chosen_.erase(found);
}

// The company write lock is held just while the tick changes and goes with the local object on
// return. False means that the lock was refused and chosen_ is as before, so callers can skip the
// refresh or stop their walk.
bool VARTICULOS::tickLocked(double number, bool on) {
    const common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    setTicked(number, on);
    return true;
}

// Flips the tick of the table's current record; at the end of the table there is no item to tick.
void VARTICULOS::tick() {
    if (items_.EOF_()) return;
    if (tickLocked(items_.NUMERO(), !ticked(items_.NUMERO()))) refresh();
}

void VARTICULOS::MARCAR() {
    using core::TRADUCE_;
    const long choice = ui::ALTLISTASIMPLE(
        surface().widget(), {TRADUCE_("Marcar todos"), TRADUCE_("Desmarcar todos")}, 0);
    if (choice == 1) {
        data::MARCAPOSICION position(&items_);
        chosen_.clear();
        for (items_.GOTOP(); !items_.EOF_(); items_.SKIP()) chosen_.push_back(items_.NUMERO());
        position.RECUPERA();
    } else if (choice == 2) {
        chosen_.clear();
    }
    refresh();
}

// The space bar ticks in a multiple chooser and goes no further; in the other lists it is passed
// on like any other key.
void VARTICULOS::GRIDTECLAPULSADA(Symbol grid, int character, std::uint32_t record, Symbol field) {
    if (multiple_ && character == ' ') {
        tick();
        return;
    }
    ui::ListWindowCore::GRIDTECLAPULSADA(grid, character, record, field);
}

// In a nested array the first element is the submenu's title and the rest are its entries, which
// may be arrays again. The VAT label comes from the company settings, so the menu is built at each
// call.
runtime::Array VARTICULOS::menu() {
    using core::TRADUCE_;
    const std::string vat = settings::companySettings().ETIIVA;
    auto a = [](std::initializer_list<Value> items) { return Value::array(runtime::Array(items)); };
    runtime::Array items{
        Value(TRADUCE_("Mostrar todos")),
        Value("%" + TRADUCE_("Recalcular stocks")),
        a({Value("%" + TRADUCE_("Trasvase entre empresas")), Value("&" + TRADUCE_("Exportar")),
           Value("%&" + TRADUCE_("Importar"))}),
        Value("%" + TRADUCE_("Importar artículos de un proveedor (CSV)")),
        Value("%" + TRADUCE_("Lista de presupuestos del articulo actual")),
        a({Value("%" + TRADUCE_("Visualizar movimientos")), Value(TRADUCE_("Del artículo actual")),
           Value("%" + TRADUCE_("De todos los artículos")),
           a({Value("%" + TRADUCE_("Entre dos fechas")), Value(TRADUCE_("Del artículo actual")),
              Value("%" + TRADUCE_("De todos los artículos"))}),
           Value("%" + TRADUCE_("Resumen entre dos fechas"))}),
        Value("%" + TRADUCE_("Rehacer descuentos en base a las familias"))};
    accounting::MARCA_SUBMENU(items);
    items.push_back(
        a({Value("%" + TRADUCE_("Cambios globales")),
           a({Value(TRADUCE_("Variación de precios")), Value(TRADUCE_("En el precio de compra")),
              Value("%" + TRADUCE_("En el precio de venta")),
              Value("%" + TRADUCE_("En el precio de venta en base al precio de compra"))}),
           a({Value("%" + TRADUCE_("Variación de descuentos")),
              a({Value(TRADUCE_("De compra")), Value(TRADUCE_("Descuento 1")),
                 Value("%" + TRADUCE_("Descuento 2")), Value("%" + TRADUCE_("Descuento 3"))}),
              a({Value("%" + TRADUCE_("De venta")), Value(TRADUCE_("Descuento 1")),
                 Value("%" + TRADUCE_("Descuento 2")), Value("%" + TRADUCE_("Descuento 3"))})}),
           a({Value("%" + core::_1(TRADUCE_("Variación de los tipos de %1"), vat)),
              Value(TRADUCE_("De compra")), Value("%" + TRADUCE_("De venta"))})}));
    return items;
}

void VARTICULOS::GRIDCAMBIAORDEN(Symbol, Symbol field) {
    static constexpr std::pair<const char*, int> kOrders[] = {
        {"CODIGO", data::orders::articulos::kCodigo},
        {"PROVEEDOR", data::orders::articulos::kProveedor},
        {"FAMILIA", data::orders::articulos::kFamilia},
        {"NOMBRE", data::orders::articulos::kNombre}};
    // -1 stands for a heading without an order, which leaves the table untouched. The tick column
    // uses 0, which passes the test below, so after ELIGEGLOBAL the list goes to order 0 and its
    // first record whatever was answered there.
    int order = -1;
    if (field.name() == "ELEGIDO") {
        ELIGEGLOBAL();
        order = 0;
    }
    for (const auto& [name, number] : kOrders)
        if (field.name() == name) order = number;
    if (order < 0) return;
    items_.SETORDER(order);
    items_.GOTOP();
    refresh();
}

// Answer 0 leaves everything as it is, 1 ticks all, 3 inverts and any other unticks. With item 5
// ticked and item 6 not, 3 leaves 6 ticked and 5 not. Each item takes the lock for itself, so a
// refusal halfway keeps the changes already made.
void VARTICULOS::ELIGEGLOBAL() {
    const int choice = common::NELIGEGLOBAL();
    if (choice == 0) return;
    data::MARCAPOSICION position(&items_);
    for (items_.GOTOP(); !items_.EOF_(); items_.SKIP()) {
        const double number = items_.NUMERO();
        // A refused lock has been told once; the rest stay as they are.
        if (!tickLocked(number, choice == 1 || (choice == 3 && !ticked(number)))) break;
    }
    position.RECUPERA();
    refresh();
}

// The grid may not exist yet, for instance when a method runs before the window has built it,
// hence the test.
void VARTICULOS::refresh() {
    if (grid()) grid()->REFRESH();
}

bool VARTICULOS::BUSCA(const std::string& text) { return BUSCAARTICULO(items_, text); }

// Just the first letter of the text counts, and the grid is redrawn when the search reports
// success. An empty text must stop here, since letter[0] would hold no letter.
void VARTICULOS::BUSCAAZ(const std::string& letter) {
    if (!letter.empty() && parties::BUSCAAZCAMPOS(items_, letter[0], {"NOMBRE"})) refresh();
}

// Buttons 1 to 26 are the letters A to Z: 64 + 1 is 'A' and 64 + 26 is 'Z' in ASCII. Other numbers
// are ignored. The focus goes back to the grid, so the keyboard works on the list again after the
// click.
void VARTICULOS::PULSADOBOTON(int n) {
    if (n < 1 || n > 26) return;
    BUSCAAZ(std::string(1, char(64 + n)));
    surface().focusGrid();
}

void VARTICULOS::LAPRIMERAVEZ() {
    if (grid()) grid()->SIPREGUNTACOLOR(true);
}

void VARTICULOS::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool) {
    accounting::MARCA_PONCOLOR(grid, &items_, data::kArticulos);
}

// Takes the two cells handled here, the tick and the mark, and leaves the rest to the base class.
// False means that the value was not taken.
bool VARTICULOS::GRIDPONVALOR(Symbol grid, std::uint32_t record, Symbol field, const Value& value) {
    if (field == Symbol("ELEGIDO")) {
        // The tick is stored by item number, not by record number, so the table must stand on the
        // edited record before NUMERO is read. A value that is not logical counts as unticked.
        items_.GOTO(record);
        if (items_.EOF_()) return false;
        if (!tickLocked(items_.NUMERO(), value.isLogical() && value.asLogical())) return false;
        refresh();
        return true;
    }
    if (field != Symbol("MARCA"))
        return parties::JDLVCONBOTONES::GRIDPONVALOR(grid, record, field, value);
    // A value that is not text is written as one blank.
    return accounting::MARCA_GRABA(items_, record, value.isString() ? value.asString() : " ");
}

std::vector<printing::CLCOLREPORT> VARTICULOS::FR_() { return PrintedItems(items_).FR_(); }

// The report reads its rows from the same table as the grid, so the position is saved before and
// put back after; otherwise the list would be left wherever printing ended.
void VARTICULOS::IMPRIME() {
    data::MARCAPOSICION position(&items_);
    PrintedItems report(items_);
    printing::JFORMREPORT(surface().widget(), &items_, report, settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Listado de artículos"), data::kArticulos, report.FR_(),
                          false, false, printing::kLandscape);
    position.RECUPERA();
}

void VARTICULOS::VERRESUMEN() {
    // Cancelling the dates ends the command before the warehouses are asked for.
    const std::optional<ui::DateRange> range = accounting::LEEDESDEHASTACONTA(surface().widget());
    if (!range) return;
    const CLRESUMENART summary(range->from, range->to, chooseWarehouses(surface().widget()));
    data::MARCAPOSICION position(&items_);
    ItemSummaryReport report(items_, summary);
    printing::JFORMREPORT(surface().widget(), &items_, report, settings::companySettings().IDNOMBRE,
                          core::TRADUCE_("Listado resumen de artículos"), 235,
                          ItemSummaryReport::FR_(accounting::MARCA_FR));
    position.RECUPERA();
}

// A record number of 0 from the editor means that nothing was saved and becomes an empty value.
Value VARTICULOS::EDITA(std::uint32_t record) {
    const std::uint32_t saved = editItem(surface().widget(), record, false);
    return saved ? Value(double(saved)) : Value();
}

Value VARTICULOS::BORRA() { return Value(BORRAARTICULO(items_)); }

void VARTICULOS::BOTONDERECHO() {
    using core::TRADUCE_;
    if (items_.EOF_() || !purchaseRight()) return;
    const long choice =
        ui::ALTLISTASIMPLE(surface().widget(),
                           {TRADUCE_("Modificar el registro actual"),
                            "%" + TRADUCE_("Crear nuevo registro, copia del actual")},
                           0);
    // The first choice edits the current record and the second passes true to start a copy of it;
    // any other answer opens nothing.
    if (choice == 1 || choice == 2) editItem(surface().widget(), items_.RECNO(), choice == 2);
    refresh();
}

// The result has two levels: nullopt means that the user cancelled, while a pair of empty dates
// means that no range was wanted. Callers must test the optional before using the dates, and must
// not take empty dates for a cancellation.
std::optional<std::pair<runtime::Date, runtime::Date>> VARTICULOS::movementRange(bool range) {
    if (!range) return std::pair<runtime::Date, runtime::Date>{};
    const std::optional<ui::DateRange> asked = accounting::LEEDESDEHASTACONTA(surface().widget());
    if (!asked) return std::nullopt;
    return std::pair{asked->from, asked->to};
}

// With a range, the card starts at the range's first date. Without one it starts at the date
// BUSCAULTINVTOTAL gives, and the two limits stay empty. An item numbered 0 has no card to show.
void VARTICULOS::VERMOVIMIENTOSUNO(bool range) {
    if (items_.EOF_() || items_.NUMERO() == 0) return;
    const auto dates = movementRange(range);
    if (!dates) return;
    showItemCard(surface().widget(), items_.NUMERO(), range ? dates->first : BUSCAULTINVTOTAL(),
                 std::string(runtime::rtrim(items_.NOMBRE())), dates->first, dates->second);
}

void VARTICULOS::VERMOVIMIENTOSTODOS(bool range) {
    using core::TRADUCE_;
    const auto dates = movementRange(range);
    if (!dates) return;
    // One card gathers the movements of all the items walked, and the report prints it once at the
    // end. Both questions, dates and warehouses, come before the waiting message, so no dialog
    // opens beneath it.
    CLSTOCK card(true);
    card.VISCREADB();
    const std::string warehouses = chooseWarehouses(surface().widget());
    const runtime::Date lastTotal = BUSCAULTINVTOTAL();
    std::string title = TRADUCE_("Movimientos de artículos") + " ";
    if (range) {
        title += core::_2(TRADUCE_("entre %1 y %2"), ui::dateText(dates->first),
                          ui::dateText(dates->second));
    } else if (!lastTotal.empty()) {
        title += core::_1(TRADUCE_("desde %1"), ui::dateText(lastTotal));
    }
    core::MENSESPERA(TRADUCE_("Leyendo datos..."));
    data::MARCAPOSICION position(&items_);
    for (items_.GOTOP(); !items_.EOF_(); items_.SKIP())
        card.VISTOMADATOS(items_.NUMERO(), range ? dates->first : lastTotal, true, items_.NOMBRE(),
                          warehouses, dates->first, dates->second);
    // The message is closed and the list's record restored before the report window opens, since
    // the report reads the filled card and no longer needs the item table.
    core::FINMENSESPERA();
    position.RECUPERA();
    StockCardReport report(card);
    printing::JFORMREPORT(surface().widget(), card.card(), report,
                          settings::companySettings().IDNOMBRE, title, 231,
                          StockCardReport::FR_NIVELES(), true, true, printing::kLandscape);
}

void VARTICULOS::LISTAPRESUPUESTOS() {
    if (items_.EOF_() || items_.NUMERO() == 0) return;
    // Escape gives the empty date, which takes every quote line of the item.
    const runtime::Date since =
        ui::LEEFECHA(surface().widget(), {}, core::TRADUCE_("¿ Desde que fecha ?"));
    // Here the card and VISTOMADATOS both get false, where VERMOVIMIENTOSTODOS passes true to
    // both; this is what makes the card list quotes instead of movements.
    CLSTOCK card(false);
    card.VISCREADB();
    core::MENSESPERA(core::TRADUCE_("Leyendo datos..."));
    card.VISTOMADATOS(items_.NUMERO(), since, false, "", "");
    core::FINMENSESPERA();
    VISUALIZAR(surface().widget(), card, std::string(runtime::rtrim(items_.NOMBRE())));
}

// Runs the command numbered `item` in Entry. Commands set `changed` when the rows may look
// different, and the grid is redrawn once at the end; those that just show movements or quotes
// leave it false.
Value VARTICULOS::OTROS(int item) {
    using core::TRADUCE_;
    // In a chooser every number ends here, so its "Marcar" button cannot run a browser command
    // whatever number it sends.
    if (chooser_) {
        MARCAR();
        return {};
    }
    QWidget* owner = surface().widget();
    // The VAT types list as a chooser: the old type without editing, the new
    // one with it, so that it can be made there.
    auto vatTypes = [owner](bool purchases) {
        return [owner, purchases](bool second) {
            return parties::chooseVatTypeFromList(owner, purchases ? "S" : "R", second);
        };
    };
    bool changed = false;
    switch (item) {
        case kMostrarTodos:
            // When the list has a filter object, that object has to lift the filter itself; the
            // table's filter is cleared directly when there is none.
            if (OFILTRO()) {
                OFILTRO()->MOSTRARTODOS();
            } else {
                items_.CLEARFILTER();
            }
            items_.GOTOP();
            changed = true;
            break;
        case kRecalcular:
            if (core::PREGUNTA(core::TRADUCE_("¿ Recalculamos el stock de todos los artículos ?")))
                changed = recountAllItems();
            break;
        case kExportar:
            accounting::TRASVASEEXPORTA(owner, data::kArticulos, TRADUCE_("artículos"));
            changed = true;
            break;
        case kImportar:
            accounting::TRASVASEIMPORTA(owner, data::kArticulos, TRADUCE_("artículos"));
            // After an import the list goes back to name order and its first record, whatever
            // order was in use before.
            items_.SETORDER(data::orders::articulos::kNombre);
            items_.GOTOP();
            changed = true;
            break;
        case kImportarCsv:
            changed = CSVIMPORTARARTICULOS([owner] { return chooseSupplier(owner, true); });
            break;
        case kPresupuestos:
            LISTAPRESUPUESTOS();
            break;
        case kMovimientos:
            VERMOVIMIENTOSUNO(false);
            break;
        case kMovimientosFechas:
            VERMOVIMIENTOSUNO(true);
            break;
        case kMovimientosTodos:
            VERMOVIMIENTOSTODOS(false);
            break;
        case kMovimientosTodosFechas:
            VERMOVIMIENTOSTODOS(true);
            break;
        case kResumen:
            VERRESUMEN();
            break;
        case kRehacerDctos:
            changed = REHACERDCTOS(items_);
            break;
        case kMarcas:
            changed = accounting::MARCA_OTROS(owner, &items_, data::kArticulos);
            break;
        default:
            // Turns the menu number into the 1 to 11 that CAMBIOGLOBAL takes. kIvaCompras is 23
            // and kPrecioCompra 14, so 23 - 14 + 1 gives 10 and the VAT list opens with "S";
            // kIvaVentas gives 11 and "R". Moving an entry within this block changes these
            // numbers.
            if (item >= kPrecioCompra && item <= kIvaVentas) {
                const int number = item - kPrecioCompra + 1;
                // The value in a field of 10 places with 2 decimals, empty
                // at first, over the list.
                const auto askValue = [owner](const std::string& prompt, const std::string& title) {
                    return ui::LEENUMEROCAMPO(owner, title, prompt, std::nullopt, data::FE10_2());
                };
                changed = CAMBIOGLOBAL(items_, number, askValue, vatTypes(number == 10));
            }
            break;
    }
    if (changed) refresh();
    return {};
}

// Gives the cell of the table's current record, so the caller must have placed the table on the
// row. Prices pass through PONDECP and quantities through PONDECQ to become display text. An
// unknown key gives an empty value. The stock is worked out, not stored: an opening count of 10
// with 5 bought and 3 sold shows 12.
Value VARTICULOS::COLUMNA(Symbol key) {
    const std::string k = key.name();
    if (k == "ELEGIDO") return Value(ticked(items_.NUMERO()));
    if (k == "PVENTA") return Value(PONDECP(items_.PVENTA()));
    if (k == "PCOMPRA") return Value(PONDECP(items_.PCOMPRA()));
    if (k == "STOCK")
        return Value(PONDECQ(items_.QINVENT() + items_.QCOMPRAS() - items_.QVENTAS()));
    if (k == "MINIMO") return Value(PONDECQ(items_.MINIMO()));
    if (k == "QINVENT") return Value(PONDECQ(items_.QINVENT()));
    if (k == "QCOMPRAS") return Value(PONDECQ(items_.QCOMPRAS()));
    if (k == "QVENTAS") return Value(PONDECQ(items_.QVENTAS()));
    if (k == "FINVENT") return Value(items_.FINVENT().text(true));
    // The three purchase discounts combined, shown under DCTOCOMPRA; the numbered columns show
    // each one alone.
    const double purchase = SUMA3DCTOS(items_.PCDCTO(), items_.PCDCTO2(), items_.PCDCTO3());
    if (k == "DCTOVENTA") return Value(itemSaleDiscountText(items_));
    if (k == "DCTOVENTA1") return Value(itemDiscountText(items_.DCTO()));
    if (k == "DCTOVENTA2") return Value(itemDiscountText(items_.DCTO2()));
    if (k == "DCTOVENTA3") return Value(itemDiscountText(items_.DCTO3()));
    if (k == "DCTOCOMPRA") return Value(itemDiscountText(purchase));
    if (k == "DCTOCOMPRA1") return Value(itemDiscountText(items_.PCDCTO()));
    if (k == "DCTOCOMPRA2") return Value(itemDiscountText(items_.PCDCTO2()));
    if (k == "DCTOCOMPRA3") return Value(itemDiscountText(items_.PCDCTO3()));
    // The net purchase price takes the first purchase discount only.
    if (k == "PNETOCOMPR")
        return Value(PONDECP(DESCUENTAPRECIO(items_.PCOMPRA(), items_.PCDCTO())));
    if (k == "PVENTAIVA") return Value(itemPriceWithVatText(items_));
    if (k == "MARCA") return Value(accounting::MARCA_COLUMNA(&items_, data::kArticulos));
    // Read each time: a family renamed in the family editor shows at once.
    if (k == "FAMILIA") return Value(LEEFAMILIA(static_cast<int>(items_.FAMILIA())).text);
    if (k == "PROVEEDOR") {
        const double supplier = items_.PROVEEDOR();
        // The record is noted before the supplier is read and set again after it, so that the
        // lookup cannot leave the item table on another row while the grid is still asking for
        // cells. An item without a supplier, number 0, shows an empty name.
        const std::uint32_t here = items_.RECNO();
        std::string name =
            supplier > 0 ? data::LEEPROVEEDOR(supplier, 3).asString() : std::string();
        items_.GOTO(here);
        return Value(name);
    }
    return {};
}

// C++ initialises members in the order they are declared, so order_ must stay declared ahead of
// source_: it has to read the table's order before the comma expression in source_ changes it to
// name order. The destructor relies on that saved value.
ItemList::ItemList(QWidget* owner, bool editAllowed, bool browser, const std::string& side,
                   double supplier, bool multiple)
    : items_(itemTable()),
      order_(items_.INDEXORD()),
      source_((items_.SETORDER(data::orders::articulos::kNombre), items_)),
      logic_(source_, items_),
      window_(owner, logic_) {
    using core::TRADUCE_;
    // The scope's filter is set before GOTOP, so that the list opens on the first item the filter
    // lets through.
    logic_.setChooserScope(side, supplier);
    items_.GOTOP();
    logic_.MINLINEAS = 15;
    logic_.AYUDABUSQUEDA(TRADUCE_("Por nombre"));
    window_.setCaption(TRADUCE_(browser ? "Edición de Artículos" : "Elija un Artículo"));
    const bool right = purchaseRight();
    logic_.SETUP(browser,
                 // The chooser's "Otros" offers nothing.
                 browser ? VARTICULOS::menu() : runtime::Array{}, "Articulos", editAllowed && right,
                 right,
                 browser ? std::vector<ui::ListToolButton>{}
                         : std::vector<ui::ListToolButton>{{95, 5001, TRADUCE_("Marcar"), {}}},
                 // The chooser's "Marcar" comes beside "Elegir" and "Cancelar".
                 true);
    // Ticks by space bar and the "Ele" column belong to a multiple chooser; a browser ignores
    // `multiple`. The same condition is used for columns() below, and the two must agree.
    logic_.setMultiple(!browser && multiple);
    logic_.setChooser(!browser);
    window_.buildToolbar();
    // The browser, the multiple chooser and the single chooser each pass a different name, as
    // their columns differ.
    logic_.SETUPVIDEO(browser ? "28" : (multiple ? "M28" : "X28"),
                      VARTICULOS::columns(!browser && multiple, right), browser ? 4 : 5);
    if (settings::programSettings().BUSQRAPCLPR) logic_.PONLETRAS();
    logic_.CONFFILTRO(data::kArticulos);
}

// The table is shared and outlives the list, so the filter and the order are undone here. The
// current record is not put back; a caller that needs it must save it.
ItemList::~ItemList() {
    items_.CLEARFILTER();
    items_.SETORDER(order_);
}

void EDICIONARTICULOS(QWidget* owner, bool editAllowed, bool browser, const std::string& side,
                      double supplier, bool multiple) {
    // A negative supplier asks the user for one first, and cancelling that returns without opening
    // the item list. Zero or more is used as it stands.
    if (supplier < 0) {
        const std::optional<parties::ChosenType> chosen = chooseSupplier(owner, false);
        if (!chosen) return;
        supplier = chosen->code;
    }
    std::vector<double> numbers;
    {
        // The numbers are copied out inside this block because the list, and chosen_ with it, is
        // destroyed at its end. A browser returns no choice, and a cancelled chooser leaves the
        // result empty.
        ItemList list(owner, editAllowed, browser, side, supplier, multiple);
        list.SHOW();
        if (browser || !core::GR_CONDATOS()) return;
        numbers = list.logic().AELEGIDOS();
    }
    // Read with the list closed: its filter no longer hides a ticked item.
    if (numbers.empty()) numbers.push_back((*core::GR_DATOS.asArray()).at(1).asNumber());
    runtime::Array items;
    for (double number : numbers) {
        const runtime::Value item = LEEARTICULO(number);
        // An item is kept if the record read carries the number asked for, which drops a number
        // that LEEARTICULO could not match. The result is an array of items even when a single one
        // was chosen.
        if ((*item.asArray())[item::kNumero - 1].asNumber() == number) items.push_back(item);
    }
    core::GR_DATOS = Value::array(items);
}

// Opens the multiple chooser without a side or a supplier and joins the chosen numbers with
// semicolons: items 12 and 40 give "12;40". Nullopt means that nothing was chosen. The global
// result is cleared once read, so that the next reader does not find these items.
std::optional<std::string> itemFilterValues(QWidget* owner) {
    EDICIONARTICULOS(owner, false, false, "", 0, true);
    if (!core::GR_CONDATOS()) return std::nullopt;
    std::string values;
    for (const Value& item : *core::GR_DATOS.asArray()) {
        const double number = (*item.asArray())[item::kNumero - 1].asNumber();
        values += (values.empty() ? "" : ";") + common::CNTRIM(static_cast<long long>(number));
    }
    core::GR_LIMPIA();
    return values;
}

}  // namespace vyr::commerce
