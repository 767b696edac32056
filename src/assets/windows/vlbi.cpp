/*
 * Runs the list window of the investment-goods book and connects it to the rest of the program.
 * EDICIONLBI opens the company table, wraps it in a list source and hands both to a VLBI, which
 * answers the grid's calls for columns, edits, deletion, reports and menu choices. These methods
 * share one table cursor, so work that moves it puts it back or returns to the top before the grid
 * is redrawn. Writes made directly here first obtain a company write lock or a bulk write guard
 * and give up when it is refused. The install functions at the end make the list and the asset
 * editor reachable from elsewhere.
 */
#include "assets/windows/vlbi.h"

#include "accounting/inter_company_transfer.h"
#include "accounting/windows/accounting_date_range.h"
#include "assets/asset_book.h"
#include "assets/depreciation_posting.h"
#include "assets/windows/velbi.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "core/entry_functions.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/flbi.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "invoicing/invoice_asset_services.h"
#include "platform/windows/window_handles.h"
#include "printing/jformreport.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "ui/grid_core.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/jdlv.h"

namespace vyr::assets {

namespace {

using core::TRADUCE_;
using runtime::Symbol;
using runtime::Value;

constexpr int kDefaultColumns = 7;

}  // namespace

VLBI::VLBI(ui::ListSource& source, data::FLBI& table) : printing::XDLV(source), table_(table) {}

// Adds the order-change hook to those the base class declares, to go with GRIDCAMBIAORDEN below;
// the base flags must stay in the union.
unsigned VLBI::declaredGridHooks() const {
    return printing::XDLV::declaredGridHooks() | CambiaOrden;
}

std::shared_ptr<ui::GridDefinitions> VLBI::columns() {
    namespace K = ui::GridKind;
    // The one column built as editable. Its key has to remain REGISTRO, because GRIDPONVALOR
    // compares against that symbol before it stores anything.
    ui::GridDefinition registry = ui::gridEditColumn(
        Symbol("REGISTRO"), K::Calculated, 12, TRADUCE_("Nº Registro"), 3, ui::GridEdit::Text);
    registry.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::FE8N>();
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("NOMBRE", K::Text, 40, "*" + TRADUCE_("Descripción"), 2),
        ui::gridColumn("CUENBIEN", K::Text, core::NDIGITOSCUENTA + 4, "*" + TRADUCE_("Cuenta"), 1),
        ui::gridColumn("IMPORTE", K::Calculated, 14, TRADUCE_("Importe"), 3),
        ui::gridColumn("AMORTIZADO", K::Calculated, 14, TRADUCE_("Amortizado"), 3),
        ui::gridColumn("PENDIENTE", K::Calculated, 14, TRADUCE_("Pendiente"), 3),
        ui::gridColumn("FECHA", K::Date, 12, "*" + TRADUCE_("Alta"), 1),
        ui::gridColumn("FBAJA", K::Date, 12, TRADUCE_("Baja"), 1),
        ui::gridColumn("RECIBIDA", K::Calculated, 12, TRADUCE_("Factura"), 2),
        ui::gridColumn("PROVEEDOR", K::Calculated, 40, TRADUCE_("Proveedor"), 2),
        ui::gridColumn("AMORTIZADOEXTRAS", K::Calculated, 14, TRADUCE_("Amort. Periodo"), 3),
        registry,
        ui::gridColumn("PENDIENTESI", K::Calculated, 14, TRADUCE_("Pendiente") + "/VR", 3)});
}

// The position of the entries matters: OTROS receives 1 for posting all assets, 2 for the export
// and 3 for the import. The submenu's heading takes no number, so an entry inserted before the end
// shifts the cases there.
runtime::Array VLBI::othersMenu() {
    return {Value("?" + TRADUCE_("Amortizar todos")),
            Value::array({Value("%" + TRADUCE_("Trasvase entre empresas")),
                          Value(TRADUCE_("Exportar")), Value("%?" + TRADUCE_("Importar"))})};
}

void VLBI::refresh() {
    if (grid()) grid()->REFRESH();
}

bool VLBI::BUSCA(const std::string& text) { return findAsset(table_, text); }

// editAsset gives 0 when nothing was saved, which becomes an empty Value here; a saved record 12
// comes back as the number 12.
Value VLBI::EDITA(std::uint32_t record) {
    const std::uint32_t saved = editAsset(owner(), record, true);
    return saved ? Value(double(saved)) : Value();
}

// Works on the record the table is standing on. The question comes before the lock, so the lock
// isn't held while the user decides; a refusal at either step returns false with the table
// untouched.
Value VLBI::BORRA() {
    if (!core::PREGUNTA(std::string(runtime::rtrim(table_.NOMBRE())) + "\r\n" +
                        TRADUCE_("¿ Borramos este registro ?")))
        return Value(false);
    common::CompanyWriteLock lock;
    if (!lock.held()) return Value(false);
    core::MENSESPERA(TRADUCE_("Borrando el registro..."));
    // A shared table cannot be packed: the blanked record is reused by the
    // next asset instead.
    const bool done = core::deleteOrTell(table_) && (table_.SHARED() || core::packOrTell(table_));
    core::FINMENSESPERA();
    return Value(done);
}

void VLBI::IMPRIME() {
    // The report reads its rows through IMPNUEVOREGISTRO and IMPFUNCION from this same table, so
    // the position is kept here and restored once printing ends.
    data::MARCAPOSICION position(&table_);
    printing::JFORMREPORTDBF(owner(), data::kBienesInversion, *this,
                             TRADUCE_("Bienes de inversión"), bookReportColumns());
    position.RECUPERA();
}

Value VLBI::IMPNUEVOREGISTRO(bool first) { return nextSourceRow(first); }

Value VLBI::IMPFUNCION(Symbol key) { return bookReportValue(table_, key); }

Value VLBI::OTROS(int item) {
    switch (item) {
        case 1:
            AMORTIZATODOS();
            break;
        case 2:
            accounting::TRASVASEEXPORTA(owner(), data::kBienesInversion,
                                        TRADUCE_("bienes de inversión"));
            refresh();
            break;
        case 3:
            accounting::TRASVASEIMPORTA(owner(), data::kBienesInversion,
                                        TRADUCE_("bienes de inversión"));
            table_.GOTOP();
            refresh();
            break;
        default:
            break;
    }
    return Value(true);
}

Value VLBI::COLUMNA(Symbol key) { return bookColumn(table_, key); }

// Returns true in every case, also for another field or when the lock is refused, so the result
// doesn't tell whether a number was stored. Typed text is converted first: "125" is stored as 125.
bool VLBI::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    if (field != Symbol("REGISTRO")) return true;
    common::CompanyWriteLock lock;
    if (!lock.held()) return true;
    setRegistryNumber(table_, record,
                      value.isNumber() ? value.asNumber() : runtime::val(value.asString()));
    return true;
}

void VLBI::GRIDCAMBIAORDEN(Symbol, Symbol field) {
    const int order = orderOfColumn(field);
    // Zero means the column has no order of its own, and the current order and position stay as
    // they are.
    if (order == 0) return;
    table_.SETORDER(order);
    table_.GOTOP();
    // Hands the chosen order to LBI_INDICE, the same function EDICIONLBI calls with -1 to get the
    // order for opening the table.
    LBI_INDICE(order);
    refresh();
}

// Each question can end the run before anything is posted: the warning, the confirmation, the date
// range and the entry date.
void VLBI::AMORTIZATODOS() {
    QWidget* window = owner();
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("crear los asientos de amortización"))) return;
    if (table_.RECCOUNT() == 0) return;
    if (!core::PREGUNTA(TRADUCE_("¿ Amortizamos todos los elementos ?"))) return;
    const std::optional<ui::DateRange> range = accounting::LEEDESDEHASTACONTA(window);
    if (!range) return;
    // Proposes the last day of the year in which the range ends: a range up to 30 June 2024
    // suggests 31 December 2024.
    const runtime::Date entry = ui::LEEFECHA(
        window, runtime::Date::fromYmd(range->to.year(), 12, 31), TRADUCE_("Fecha del asiento"));
    if (entry.empty()) return;
    // Taken after the last dialog, so that it covers the posting and not the time the user spends
    // answering.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return;
    depreciateAll(window, table_, range->from, range->to, entry, TRADUCE_("Amortizando"));
    table_.GOTOP();
    refresh();
}

// The source, the logic and the window are locals that refer to one another, so they must be
// declared in this order and last only until this function returns.
void EDICIONLBI(QWidget* owner) {
    auto& table = data::companyTable<data::FLBI>(data::kBienesInversion, LBI_INDICE(-1));
    table.GOTOP();
    ui::TableListSource source(table);
    VLBI logic(source, table);
    ui::JDLV window(owner, logic);
    logic.MINLINEASRECCOUNT(10);
    logic.AYUDABUSQUEDA(TRADUCE_("En el nombre del bien"));
    window.setCaption(TRADUCE_("Libro de Bienes de Inversión"));
    logic.SETUP(true, VLBI::othersMenu(), "LBI", true, true);
    window.buildToolbar();
    logic.SETUPVIDEO("26", VLBI::columns(), kDefaultColumns, false);
    logic.CONFFILTRO(data::kBienesInversion);
    window.SHOW();
}

void installAssetCommands(core::EntryFunctions& entries) {
    entries.install("CONTALBI", [](platform::WindowHandle owner, double) {
        EDICIONLBI(platform::widgetOf(owner));
    });
}

void installAssetWindows() {
    // Lets invoicing open the asset editor through a stored function. Record 0 asks for a new
    // asset and false leaves out the print and formats tools. The purchase values are matched by
    // position, so their order must follow InvoiceData: date, cost, VAT, account. The caller gets
    // the saved record number, or 0 if none was saved.
    invoicing::invoiceAssetServices().newAsset = [](platform::WindowHandle owner,
                                                    const invoicing::InvoicePurchase& purchase) {
        return editAsset(platform::widgetOf(owner), 0, false,
                         InvoiceData{purchase.date, purchase.cost, purchase.vat, purchase.account});
    };
}

}  // namespace vyr::assets
