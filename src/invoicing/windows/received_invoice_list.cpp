#include "invoicing/windows/received_invoice_list.h"

#include "accounting/document_numbering.h"
#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/marca_otros.h"
#include "accounting/windows/vreferencias.h"
#include "common/amount_texts.h"
#include "common/data_guards.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_lookups.h"
#include "invoicing/issued_invoice_batch.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/received_invoice_register.h"
#include "invoicing/windows/received_invoice_windows.h"
#include "parties/party_side.h"
#include "parties/windows/party_window_services.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/due_date_functions.h"
#include "ui/date_range.h"
#include "ui/grid_core.h"
#include "ui/windows/valtlista.h"

namespace vyr::invoicing {

namespace {

using core::TRADUCE_;
using runtime::Array;
using runtime::Symbol;
using runtime::Value;

constexpr int kDefaultColumns = 7;
constexpr int kFacturar = kInvoiceFromNewNote;
constexpr int kAsociar = kInvoiceFromChosenNotes;
constexpr int kRelacionPagos = 14;
constexpr int kMarcas = 15;
constexpr int kFormatos = 16;
constexpr int kListJob = 14;

}  // namespace

VRECIBIDAS::VRECIBIDAS(ui::ListSource& source, data::FRECIBIDAS& invoices)
    : printing::XDLV(source), invoices_(invoices), information_(data::kRecibidas) {}

VRECIBIDAS::~VRECIBIDAS() = default;

unsigned VRECIBIDAS::declaredGridHooks() const {
    return printing::XDLV::declaredGridHooks() | CambiaOrden;
}

std::shared_ptr<ui::GridDefinitions> VRECIBIDAS::columns() {
    namespace K = ui::GridKind;
    auto d = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, "*" + TRADUCE_("Fecha"), 1),
        ui::gridColumn("NUMFACTURA", K::Calculated, 12, "*" + TRADUCE_("Número"), 1),
        ui::gridColumn("PRFECHA", K::Date, 12, TRADUCE_("F.Proveedor"), 1),
        ui::gridColumn("PRFACTURA", K::Text, 17, TRADUCE_("Nº fact. Prov."), 1),
        ui::gridColumn("NOMPROVEEDOR", K::Calculated, 42, TRADUCE_("Proveedor"), 2),
        ui::gridColumn("TOTAL", K::Amount, 14, TRADUCE_("Total"), 3),
        ui::gridColumn("PENDIENTE", K::Calculated, 14, TRADUCE_("Pendiente"), 3),
        ui::gridColumn("REGFECHA", K::Date, 12, TRADUCE_("F.Registro"), 1)});
    d->push_back(invoiceTickColumn("CCAJA", "CC", "Criterio Caja"));
    d->push_back(invoiceTickColumn("PUNTEADO", "Pdo.", "Punteado"));
    appendInvoiceListTail(*d, data::kRecibidas, settings::programSettings().SIIARECIBIDAS);
    return d;
}

Array VRECIBIDAS::otrosMenu() {
    Array items =
        invoiceListMenu("Proveedores", "Facturas de un Proveedor",
                        "Acumular importes por Proveedor", "Listado por Proveedores", false);
    items.push_back(Value("%" + TRADUCE_("Relación de pagos de las facturas actuales")));
    accounting::MARCA_SUBMENU(items);
    printing::XDLV::MASFORMATOS(items);
    return items;
}

QWidget* VRECIBIDAS::owner() const { return surface().widget(); }

void VRECIBIDAS::refresh() {
    if (grid()) grid()->REFRESH();
}

bool VRECIBIDAS::BUSCA(const std::string& text) {
    return BUSCAQERB(owner(), data::kRecibidas, text) || BUSCAERX(owner(), data::kRecibidas, text);
}

Value VRECIBIDAS::EDITA(std::uint32_t record) {
    const auto edit = [this, record] {
        const std::uint32_t saved = REC1EDITA(owner(), record);
        return saved > 0 ? Value(double(saved)) : Value();
    };
    if (record == 0 && SIFILTRANDO()) return XNUEVO(edit);
    return edit();
}

Value VRECIBIDAS::BORRA() { return Value(BORRAER(owner(), "R", true, true)); }

void VRECIBIDAS::IMPRIME() { RECIMPRESION(owner()).IMPRIME(kListJob, false); }

std::string VRECIBIDAS::AGENTE() { return receivedInvoiceParty(invoices_, true); }

Value VRECIBIDAS::COLUMNA(Symbol key) {
    const std::string& name = key.name();
    if (name == "NUMFACTURA") {
        return Value(std::string(runtime::alltrim(settings::PLANTREC(
            settings::companySettings(), accounting::numbering(invoices_, invoices_.REGFECHA())))));
    }
    if (name == "NOMPROVEEDOR") return Value(receivedInvoiceParty(invoices_));
    // What is still owed is kept negative on a received invoice's due dates.
    if (name == "PENDIENTE")
        return Value(common::PNUMERO(-treasury::VTOS_PENDIENTE("R", invoices_.NUMERO())));
    return invoiceListColumn(invoices_, "R", data::kRecibidas, name, information_);
}

void VRECIBIDAS::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    if (currentRow) return;
    paintInvoiceRow(grid, invoices_, "R", data::kRecibidas,
                    settings::programSettings().FONDOPTEPAGAR);
}

bool VRECIBIDAS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    const std::string& name = field.name();
    if (writeInvoiceListCell(invoices_, record, name, value, information_)) return true;
    return writeInvoiceCell(invoices_, record, name, value);
}

void VRECIBIDAS::GRIDCAMBIAORDEN(Symbol, Symbol field) {
    const std::string& name = field.name();
    if (name != "FECHA" && name != "NUMFACTURA") return;
    invoices_.SETORDER(name == "FECHA" ? data::orders::recibidas::kFecha
                                       : data::orders::recibidas::kCnumero);
    invoices_.GOBOTTOM();
    refresh();
}

std::optional<runtime::DateRange> VRECIBIDAS::askRange() {
    return accounting::LEEDESDEHASTACONTA(owner());
}

std::optional<double> VRECIBIDAS::askSupplier() {
    const std::optional<Array> chosen = chooseSupplier(owner());
    if (!chosen) return std::nullopt;
    return (*chosen)[1].asNumber();
}

void VRECIBIDAS::supplierInvoices() {
    const std::optional<double> supplier = askSupplier();
    if (!supplier) return;
    NPROVEEDORRECIBIDAS = *supplier;
    showPartyInvoices(invoices_, "R", *supplier, askRange());
    core::GR_LIMPIA();
}

Value VRECIBIDAS::OTROS(int item) {
    QWidget* window = owner();
    switch (item) {
        case 1:
            showAllInvoices(invoices_, "R");
            NPROVEEDORRECIBIDAS = 0;
            break;
        case 2:
            if (const auto range = askRange()) {
                ui::FILTRADESDEHASTA(invoices_, *range);
                invoices_.GOBOTTOM();
            }
            break;
        case 3:
            supplierInvoices();
            break;
        case 4:
            MOSTRARIMPORTEPROVEEDORES();
            break;
        case 5:
            LISTADOPORPROVEEDORES();
            break;
        case 6:
            if (!accounting::CAMBIARNUMERACION(window, data::kRecibidas)) return Value();
            break;
        case 7:
            accounting::TRASVASEEXPORTA(window, data::kRecibidas, TRADUCE_("facturas recibidas"));
            break;
        case 8:
            accounting::TRASVASEIMPORTA(window, data::kRecibidas, TRADUCE_("facturas recibidas"));
            break;
        case 9:
            accounting::REFASIGNARTODOS(window, data::kRecibidas, "R");
            break;
        case 10:
            BORRATODASER(window, "R");
            invoices_.GOBOTTOM();
            break;
        case 11:
        case 12:
        case 13:
            CAMBIOFECHATODAS(item - 10);
            break;
        case kMarcas:
            if (!accounting::MARCA_OTROS(window, &invoices_, data::kRecibidas)) return Value();
            break;
        case kFacturar:
            FACTURAR();
            break;
        case kAsociar:
            ASOCIAR();
            break;
        case kFormatos:
            formatRows_ = std::make_unique<RECIMPRESION>(window);
            FMLANZA("RE", FR_RECIBIDAS(), formatRows_.get());
            break;
        case kRelacionPagos:
            printPaymentsOfList(window, invoices_, "R",
                                TRADUCE_("Relación de pagos de facturas recibidas"), 234);
            break;
        default:
            return Value();
    }
    refresh();
    return Value();
}

std::vector<std::string> VRECIBIDAS::askDateFields() {
    return chooseDateFields(owner(),
                            {{"REGFECHA", "Fecha de registro"},
                             {"FECHA", "Fecha contable"},
                             {"PRFECHA", "Fecha del proveedor"}},
                            35);
}

void VRECIBIDAS::CAMBIOFECHATODAS(int mode) {
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de fecha de facturas"))) return;
    if (const auto change = askDateChange(mode, askDateFields()))
        CAMBIAFECHASRECIBIDAS(invoices_, *change);
}

void VRECIBIDAS::MOSTRARIMPORTEPROVEEDORES() {
    std::optional<runtime::DateRange> range;
    if (invoices_.filterState().text.empty() && !invoices_.filterState().predicate) {
        range = askRange();
    }
    if (!ACUMULAIMPORTESPROVEEDORES(invoices_, range)) return;
    auto& suppliers = data::companyTable<data::FPROVEEDORES>(data::kProveedores);
    showPartiesByGross(suppliers, askGrossCondition(owner()),
                       [this, &suppliers] { showAccumulatedParties(owner(), suppliers, false); });
}

void VRECIBIDAS::LISTADOPORPROVEEDORES() {
    constexpr int kJob = 209;
    const bool byName =
        core::PREGUNTA(TRADUCE_("Podemos ordenar por nombre o por cuenta del proveedor") + "\r\n" +
                       TRADUCE_("¿ Ordenamos por nombre ?"));
    core::MENSESPERA(TRADUCE_("Acumulando datos de Proveedores"));
    const std::vector<printing::FormLine> lines = LINEASLISTADOPORPROVEEDORES(invoices_, byName);
    core::FINMENSESPERA();
    const auto set = [](Array columns) {
        return Value(std::make_shared<Array>(std::move(columns)));
    };
    printLines(lines, TRADUCE_("Listado de Facturas por Proveedor"),
               {set({printing::formColumn(15, "C", "C", "CUENTA", "Cuenta"),
                     printing::formColumn(40, "C", "I", "PROVEEDOR", "Proveedor"),
                     printing::formColumn(22, "N", "D", "TOTAL", "Total")}),
                set({printing::formColumn(16, "C", "I"),
                     printing::formColumn(15, "C", "D", "NUMERO", "Número"),
                     printing::formColumn(15, "F", "C", "FECHA", "Fecha"),
                     printing::formColumn(15, "C", "I", "NUMPROV", "Factura Proveedor"),
                     printing::formColumn(15, "N", "D", "IMPORTE", "Importe"),
                     printing::formColumn(15, "N", "D", "PENDIENTE", "Pendiente")})},
               kJob);
}

void VRECIBIDAS::FACTURAR() {
    invoicing::FACTURAR(owner(), "R", NPROVEEDORRECIBIDAS, [this](std::uint32_t record) {
        invoices_.GOTO(record);
        refresh();
    });
}

Value VRECIBIDAS::ASOCIAR() {
    const std::uint32_t record = invoicing::ASOCIAR(owner(), "R", NPROVEEDORRECIBIDAS);
    if (record == 0) return {};
    invoices_.GOTO(record);
    return Value(double(record));
}

void VRECIBIDAS::printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                            std::vector<Value> columnSets, int job) {
    constexpr int kWidth = 124;
    printing::printFormLines(owner(), title, kWidth, lines, std::move(columnSets), job);
}

void SETUPRECIBIDAS(ui::JDLV& window, VRECIBIDAS& logic, bool editing, bool standAlone) {
    setUpInvoiceList(
        window, logic,
        {data::kRecibidas, "Edición de facturas Recibidas", "Elija una factura Recibida",
         TRADUCE_("Si empieza por + o por -, hace una búsqueda por importe;Si empieza con * busca "
                  "el importe sea positivo o negativo;Búsqueda por fechas si se indica con "
                  "formato de fecha (ej.12/9/2);Por número de registro de factura en formato "
                  "numero o numero/año;Si el texto está en el nombre del proveedor o su factura"),
         "Recibidas", kDefaultColumns},
        VRECIBIDAS::columns(), editing ? VRECIBIDAS::otrosMenu() : Array{}, editing, standAlone);
}

void EDICIONRECIBIDAS(QWidget* owner, bool editing, bool standAlone, data::FRECIBIDAS* invoices,
                      double supplier) {
    showInvoiceList<VRECIBIDAS>(owner, invoices, data::kRecibidas, "R", NPROVEEDORRECIBIDAS,
                                supplier,
                                [editing, standAlone](ui::JDLV& window, VRECIBIDAS& logic) {
                                    SETUPRECIBIDAS(window, logic, editing, standAlone);
                                });
}

void installReceivedInvoiceList() {
    // Where the reference editor and the remittances choose an invoice.
    accounting::installCarrierChooser('R', [](QWidget* owner) {
        core::GR_LIMPIA();
        EDICIONRECIBIDAS(owner, false, false, nullptr, 0);
        return chosenInvoice(data::kRecibidas);
    });
    auto& services = parties::partyWindowServices();
    services.openInvoices = [previous = services.openInvoices](
                                QWidget* owner, const parties::PartySide& side,
                                data::JSERVER& invoices, double number) {
        auto* received = dynamic_cast<data::FRECIBIDAS*>(&invoices);
        if (!side.customer && received) {
            EDICIONRECIBIDAS(owner, true, true, received, number);
        } else if (previous) {
            previous(owner, side, invoices, number);
        }
    };
}

}  // namespace vyr::invoicing
