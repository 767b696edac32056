#include "invoicing/windows/issued_invoice_list.h"

#include <algorithm>

#include "accounting/document_numbering.h"
#include "accounting/document_renumbering.h"
#include "accounting/inter_company_transfer.h"
#include "accounting/journal_print_services.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "accounting/windows/accounting_date_range.h"
#include "accounting/windows/marca_otros.h"
#include "accounting/windows/vreferencias.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/number_format.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/field_formats.h"
#include "data/fterceros.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/additional_information.h"
#include "invoicing/invoice_deletion.h"
#include "invoicing/invoice_lookups.h"
#include "invoicing/issued_invoice_batch.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/invoice_list_common.h"
#include "invoicing/windows/invoice_register.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/related_entity_columns.h"
#include "invoicing/windows/vautofacturas.h"
#include "output/xfusion.h"
#include "parties/party_side.h"
#include "parties/windows/party_window_services.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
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

constexpr int kDefaultColumns = 6;
constexpr int kFacturar = kInvoiceFromNewNote;
constexpr int kAsociar = kInvoiceFromChosenNotes;
constexpr int kFormatos = 21;
constexpr int kListJob = 4;
constexpr int kListadoPorClientes = 208;

Value submenu(Array items) { return Value(std::make_shared<Array>(std::move(items))); }

}  // namespace

void PONETIQUETASDLV(int table, ui::GridDefinitions& columns) {
    const std::string kind = CTIPOINFOADICIONAL(table);
    if (kind.empty()) return;
    const CLINFOADICIONAL info(kind, 0);
    for (std::size_t n = 0; n < info.AETIQUETAS().size(); ++n) {
        const std::string& label = info.AETIQUETAS()[n];
        if (label.empty()) continue;
        ui::GridDefinition d =
            ui::gridEditColumn(Symbol("IA" + std::string(1, char('A' + n))),
                               ui::GridKind::Calculated, 20, label, 2, ui::GridEdit::Text);
        d.DLV_EDICION_VARIOS.fieldSpec = std::make_shared<data::C64>();
        columns.push_back(std::move(d));
    }
}

VEMITIDAS::VEMITIDAS(ui::ListSource& source, data::FEMITIDAS& invoices)
    : printing::XDLV(source), invoices_(invoices), information_(data::kEmitidas) {}

VEMITIDAS::~VEMITIDAS() = default;

unsigned VEMITIDAS::declaredGridHooks() const {
    return printing::XDLV::declaredGridHooks() | CambiaOrden;
}

std::shared_ptr<ui::GridDefinitions> VEMITIDAS::columns() {
    namespace K = ui::GridKind;
    auto d = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("NUMFACTURA", K::Calculated, 15, "*" + TRADUCE_("Número"), 1),
        ui::gridColumn("FECHA", K::Date, 12, "*" + TRADUCE_("Fecha"), 1),
        ui::gridColumn("NOMCLIENTE", K::Calculated, 54, TRADUCE_("Cliente"), 2),
        ui::gridColumn("TOTAL", K::Amount, 15, TRADUCE_("Total"), 3),
        ui::gridColumn("PENDIENTE", K::Calculated, 15, TRADUCE_("Pendiente"), 3),
        ui::gridColumn("FREGISTRO", K::Date, 12, TRADUCE_("F.Registro"), 1)});
    d->push_back(invoiceTickColumn("PUNTEADO", "Pdo.", "Punteado"));
    d->push_back(invoiceTickColumn("CCAJA", "CC", "Criterio Caja"));
    appendInvoiceListTail(*d, data::kEmitidas, settings::programSettings().SIIAEMITIDAS);
    return d;
}

Array VEMITIDAS::otrosMenu() {
    Array items = invoiceListMenu("Clientes", "Facturas de un Cliente",
                                  "Acumular importes por Cliente", "Listado por Clientes", true);
    for (Value item :
         {Value("%" + TRADUCE_("Nueva Autofactura de Operación intracomunitaria")),
          submenu({Value("%" + TRADUCE_("Fusion")), Value(TRADUCE_("Realizar la fusión")),
                   Value("%" + TRADUCE_("Ver lista de claves"))}),
          Value("%" + TRADUCE_("Impresión continua de facturas con albarán")),
          Value("%" + TRADUCE_("Relación de cobros de las facturas actuales"))})
        items.push_back(std::move(item));
    accounting::MARCA_SUBMENU(items);
    printing::XDLV::MASFORMATOS(items);
    return items;
}

QWidget* VEMITIDAS::owner() const { return surface().widget(); }

void VEMITIDAS::refresh() {
    if (grid()) grid()->REFRESH();
}

bool VEMITIDAS::BUSCA(const std::string& text) {
    return BUSCAQERB(owner(), data::kEmitidas, text) || BUSCAERX(owner(), data::kEmitidas, text);
}

Value VEMITIDAS::EDITA(std::uint32_t record) {
    const auto edit = [this, record] {
        const std::uint32_t saved = EMI1EDITA(owner(), record);
        return saved > 0 ? Value(double(saved)) : Value();
    };
    if (record == 0 && SIFILTRANDO()) return XNUEVO(edit);
    return edit();
}

void VEMITIDAS::IMPRIME() { EMIIMPRESION(owner()).IMPRIME(kListJob, false); }

Value VEMITIDAS::BORRA() { return Value(BORRAER(owner(), "E", true, false)); }

std::string VEMITIDAS::AGENTE() { return issuedInvoiceParty(invoices_, true); }

void VEMITIDAS::BORRATODAS() {
    BORRATODASER(owner(), "E");
    invoices_.GOBOTTOM();
}

Value VEMITIDAS::COLUMNA(Symbol key) {
    const std::string& name = key.name();
    const double number = invoices_.NUMERO();
    if (name == "NUMFACTURA") {
        return Value(std::string(runtime::alltrim(
            settings::PLANTEMI(settings::companySettings(),
                               accounting::numbering(invoices_, invoices_.FREGISTRO())))));
    }
    if (name == "NOMCLIENTE") return Value(issuedInvoiceParty(invoices_));
    if (name == "PENDIENTE") return Value(common::PNUMERO(treasury::VTOS_PENDIENTE("E", number)));
    return invoiceListColumn(invoices_, "E", data::kEmitidas, name, information_);
    return {};
}

void VEMITIDAS::GRIDPREGUNTACOLOR(ui::GridCore& grid, bool currentRow) {
    if (currentRow) return;
    paintInvoiceRow(grid, invoices_, "E", data::kEmitidas,
                    settings::programSettings().FONDOPTECOBRAR);
}

bool VEMITIDAS::GRIDPONVALOR(Symbol, std::uint32_t record, Symbol field, const Value& value) {
    const std::string& name = field.name();
    if (writeInvoiceListCell(invoices_, record, name, value, information_)) return true;
    return writeInvoiceCell(invoices_, record, name, value);
}

void VEMITIDAS::GRIDCAMBIAORDEN(Symbol, Symbol field) {
    const std::string& name = field.name();
    if (name != "FECHA" && name != "NUMFACTURA") return;
    invoices_.SETORDER(name == "FECHA" ? data::orders::emitidas::kFecha
                                       : data::orders::emitidas::kCnumero);
    invoices_.GOBOTTOM();
    refresh();
}

std::optional<runtime::DateRange> VEMITIDAS::askRange() {
    return accounting::LEEDESDEHASTACONTA(owner());
}

std::optional<double> VEMITIDAS::askCustomer() { return chooseCustomer(owner()); }

void VEMITIDAS::customerInvoices() {
    const std::optional<double> customer = askCustomer();
    if (!customer) return;
    NCLIENTEEMITIDAS = *customer;
    showPartyInvoices(invoices_, "E", *customer, askRange());
    core::GR_LIMPIA();
}

Value VEMITIDAS::OTROS(int item) {
    QWidget* window = owner();
    switch (item) {
        case 1:
            showAllInvoices(invoices_, "E");
            NCLIENTEEMITIDAS = 0;
            break;
        case 2:
            if (const auto range = askRange()) {
                ui::FILTRADESDEHASTA(invoices_, *range);
                invoices_.GOBOTTOM();
            }
            break;
        case 3:
            customerInvoices();
            break;
        case 4:
            MOSTRARIMPORTECLIENTES();
            break;
        case 5:
            LISTADOPORCLIENTES();
            break;
        case 6:
            if (!accounting::CAMBIARNUMERACION(window, data::kEmitidas)) return Value();
            break;
        case 7:
            accounting::TRASVASEEXPORTA(window, data::kEmitidas, TRADUCE_("emitidas"));
            break;
        case 8:
            accounting::TRASVASEIMPORTA(window, data::kEmitidas, TRADUCE_("emitidas"));
            break;
        case 9:
            accounting::REFASIGNARTODOS(window, data::kEmitidas, "E");
            break;
        case 10:
            BORRATODAS();
            break;
        case 11:
        case 12:
        case 13:
        case 14:
            CAMBIOFECHATODAS(item - 10);
            break;
        case 15:
            AUTOFACTURA(window, 0);
            break;
        case 16:
        case 17:
            FUSION(item == 17);
            break;
        case 18:
            IMPRESIONCONTINUA();
            break;
        case kFacturar:
            FACTURAR();
            break;
        case kAsociar:
            ASOCIAR();
            break;
        case 20:
            if (!accounting::MARCA_OTROS(window, &invoices_, data::kEmitidas)) return Value();
            break;
        case kFormatos:
            formatRows_ = std::make_unique<EMIIMPRESION>(window);
            FMLANZA("EM", FR_EMITIDAS(), formatRows_.get());
            break;
        case 19:
            printPaymentsOfList(window, invoices_, "E",
                                TRADUCE_("Relación de cobros de facturas emitidas"), 233);
            break;
        default:
            return Value();
    }
    refresh();
    return Value();
}

void VEMITIDAS::MOSTRARIMPORTECLIENTES() {
    std::optional<runtime::DateRange> range;
    if (invoices_.filterState().text.empty() && !invoices_.filterState().predicate) {
        range = askRange();
    }
    if (!ACUMULAIMPORTESCLIENTES(invoices_, range)) return;
    const auto condition = askAmountCondition();
    showPartiesByGross(data::companyTable<data::FCLIENTES>(data::kClientes), condition,
                       [this] { showAccumulated(); });
}

std::optional<std::pair<std::string, double>> VEMITIDAS::askAmountCondition() {
    return askGrossCondition(owner());
}

void VEMITIDAS::showAccumulated() {
    showAccumulatedParties(owner(), data::companyTable<data::FCLIENTES>(data::kClientes), true);
}

void VEMITIDAS::LISTADOPORCLIENTES() {
    const bool byName =
        core::PREGUNTA(TRADUCE_("Podemos ordenar por nombre o por cuenta del cliente") + "\r\n" +
                       TRADUCE_("¿ Ordenamos por nombre ?"));
    core::MENSESPERA(TRADUCE_("Acumulando datos de clientes"));
    const std::vector<printing::FormLine> lines = LINEASLISTADOPORCLIENTES(invoices_, byName);
    core::FINMENSESPERA();
    printLines(lines, TRADUCE_("Listado de Facturas por cliente"),
               {submenu({printing::formColumn(15, "C", "C", "CUENTA", "Cuenta"),
                         printing::formColumn(40, "C", "I", "CLIENTE", "Cliente"),
                         printing::formColumn(22, "N", "D", "TOTAL", "Total")}),
                submenu({printing::formColumn(16, "C", "I"),
                         printing::formColumn(15, "C", "D", "NUMERO", "Número"),
                         printing::formColumn(15, "D", "C", "FECHA", "Fecha"),
                         printing::formColumn(15, "N", "D", "IMPORTE", "Importe"),
                         printing::formColumn(15, "N", "D", "PENDIENTE", "Pendiente")})},
               kListadoPorClientes);
}

void VEMITIDAS::printLines(const std::vector<printing::FormLine>& lines, const std::string& title,
                           std::vector<Value> columnSets, int job) {
    printing::printFormLines(owner(), title, 124, lines, std::move(columnSets), job);
}

std::vector<std::string> VEMITIDAS::askDateFields() {
    return chooseDateFields(
        owner(), {{"FREGISTRO", "Fecha Registro"}, {"FECHA", "Fecha de la factura"}}, 40);
}

void VEMITIDAS::CAMBIOFECHATODAS(int option) {
    if (!common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de fecha de facturas"))) return;
    if (option == 4) {
        COPIAFECHAREGISTRO(invoices_);
        return;
    }
    if (const auto change = askDateChange(option, askDateFields()))
        CAMBIAFECHASEMITIDAS(invoices_, *change);
}

void VEMITIDAS::FACTURAR() {
    invoicing::FACTURAR(owner(), "E", NCLIENTEEMITIDAS, [this](std::uint32_t record) {
        invoices_.GOTO(record);
        refresh();
    });
}

Value VEMITIDAS::ASOCIAR() {
    const std::uint32_t record = invoicing::ASOCIAR(owner(), "E", NCLIENTEEMITIDAS);
    if (record == 0) return {};
    invoices_.GOTO(record);
    return Value(double(record));
}

void VEMITIDAS::IMPRESIONCONTINUA() {
    const auto& printWithNotes = deliveryNoteServices().printWithNotes;
    if (!printWithNotes) {
        core::NODISPONIBLE(TRADUCE_("Impresión continua de facturas con albarán"));
        return;
    }
    if (!core::PREGUNTA(core::_1(TRADUCE_("¿ Imprimimos estas %1 facturas ?"),
                                 std::to_string(invoices_.ORDERKEYCOUNT())))) {
        return;
    }
    std::vector<std::uint32_t> records;
    const std::uint32_t current = invoices_.RECNO();
    for (invoices_.GOTOP(); !invoices_.EOF_(); invoices_.SKIP(1))
        if (invoices_.CLIENTE() > 0) records.push_back(invoices_.RECNO());
    if (current >= 1) invoices_.GOTO(current);
    if (!records.empty()) printWithNotes(owner(), records);
    if (current >= 1) invoices_.GOTO(current);
}

void VEMITIDAS::FUSION(bool keysOnly) {
    if (invoices_.EOF_()) return;
    const std::vector<EMIIMPRESION::MergeKey> keys = EMIIMPRESION::IMPFUSIONCLAVES();
    output::XFUSION merge(owner());
    if (keysOnly) {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const EMIIMPRESION::MergeKey& key : keys) shown.emplace_back(key.key, key.description);
        const std::string number(runtime::alltrim(settings::PLANTEMI(
            settings::companySettings(), accounting::numbering(invoices_, invoices_.FREGISTRO()))));
        merge.NOTEPADCLAVES(core::_2(TRADUCE_("Factura %1 de %2"), number, AGENTE()), shown, 0,
                            "?? ", {});
        return;
    }
    if (!merge.PROCESOINICIO()) return;
    EMIIMPRESION(owner()).IMPFUSIONGRABA(merge, keys);
    merge.PROCESOFINAL();
}

void SETUPEMITIDAS(ui::JDLV& window, VEMITIDAS& logic, bool editing, bool standAlone) {
    setUpInvoiceList(
        window, logic,
        {data::kEmitidas, "Edición de facturas Emitidas", "Elija una factura Emitida",
         TRADUCE_("Si empieza por + o por -, hace una búsqueda por importe;Si empieza con * busca "
                  "el importe sea positivo o negativo;Busqueda por fechas si se indica una fecha "
                  "(ej.12/9/2);Por número de registro de factura en formato numero o "
                  "numero/año;Si el texto está en el nombre del cliente"),
         "Emitidas", kDefaultColumns},
        VEMITIDAS::columns(), editing ? VEMITIDAS::otrosMenu() : Array{}, editing, standAlone);
}

void EDICIONEMITIDAS(QWidget* owner, bool editing, bool standAlone, data::FEMITIDAS* invoices,
                     double customer) {
    showInvoiceList<VEMITIDAS>(owner, invoices, data::kEmitidas, "E", NCLIENTEEMITIDAS, customer,
                               [editing, standAlone](ui::JDLV& window, VEMITIDAS& logic) {
                                   SETUPEMITIDAS(window, logic, editing, standAlone);
                               });
}

void installIssuedInvoiceList() {
    // Where the reference editor and the remittances choose an invoice.
    accounting::installCarrierChooser('E', [](QWidget* owner) {
        core::GR_LIMPIA();
        EDICIONEMITIDAS(owner, false, false, nullptr, 0);
        return chosenInvoice(data::kEmitidas);
    });
    installRelatedEntityColumns();
    auto& services = parties::partyWindowServices();
    services.openInvoices = [previous = services.openInvoices](
                                QWidget* owner, const parties::PartySide& side,
                                data::JSERVER& invoices, double number) {
        auto* issued = dynamic_cast<data::FEMITIDAS*>(&invoices);
        if (side.customer && issued) {
            EDICIONEMITIDAS(owner, true, true, issued, number);
        } else if (previous) {
            previous(owner, side, invoices, number);
        } else {
            core::NODISPONIBLE(TRADUCE_("Facturas recibidas"));
        }
    };
}

}  // namespace vyr::invoicing
