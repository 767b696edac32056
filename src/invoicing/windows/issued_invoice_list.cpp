/*
 * Gives the shared invoice list what belongs to the issued book: its columns, its "Otros" menu,
 * its customer chooser and its own actions. issuedSide() describes the book, and both the window
 * and the start-up installation work from that one description. The menu and its handling are tied
 * by position: otrosMenu() builds the items, while issuedSide() and sideItem() refer to them by
 * number, so the three must change together. The printing and merge actions work on the table the
 * list shows, from its current record or along its current order.
 */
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

// Number of the last "Otros" item, which otrosMenu() appends after the marks.
constexpr int kFormatos = 21;

Value submenu(Array items) { return Value(std::make_shared<Array>(std::move(items))); }

// Built once, at the first call, and handed out by reference from then on, so nothing in it may
// depend on a particular window. Its menu numbers follow otrosMenu(): payments 19, marks 20,
// formats 21.
const InvoiceListSide& issuedSide() {
    static const InvoiceListSide side{
        "E",
        data::kEmitidas,
        data::kClientes,
        data::orders::emitidas::kFecha,
        data::orders::emitidas::kCnumero,
        &NCLIENTEEMITIDAS,
        &settings::RPARGEN::FONDOPTECOBRAR,
        EMI1EDITA,
        "emitidas",
        {"Podemos ordenar por nombre o por cuenta del cliente", "Acumulando datos de clientes",
         "Listado de Facturas por cliente", 208, "CLIENTE", "Cliente"},
        "Relación de cobros de facturas emitidas",
        233,
        {{"FREGISTRO", "Fecha Registro"}, {"FECHA", "Fecha de la factura"}},
        40,
        // Marks, payments and formats.
        20,
        19,
        kFormatos,
        "Edición de facturas Emitidas",
        "Elija una factura Emitida",
        "Si empieza por + o por -, hace una búsqueda por importe;Si empieza con * busca el importe "
        "sea positivo o negativo;Busqueda por fechas si se indica una fecha (ej.12/9/2);Por número "
        "de registro de factura en formato numero o numero/año;Si el texto está en el nombre del "
        "cliente",
        "Emitidas",
        6,
        VEMITIDAS::columns,
        VEMITIDAS::otrosMenu};
    return side;
}

}  // namespace

// The letter comes from the label's position, not from the number of columns added: labels "Obra",
// empty and "Zona" give the keys IAA and IAC, so a gap leaves the other keys unchanged.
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

// The base and invoices_ refer to the same table, so moving one moves the other. The member keeps
// the concrete type, which the actions below need for CLIENTE and FREGISTRO.
VEMITIDAS::VEMITIDAS(ui::ListSource& source, data::FEMITIDAS& invoices)
    : InvoiceList(source, invoices, issuedSide()), invoices_(invoices) {}

// Defined here because the header only declares EMIIMPRESION, and destroying formatRows_ needs the
// complete type.
VEMITIDAS::~VEMITIDAS() = default;

std::shared_ptr<ui::GridDefinitions> VEMITIDAS::columns() {
    namespace K = ui::GridKind;
    return invoiceListColumns(
        {ui::gridColumn("NUMFACTURA", K::Calculated, 15, "*" + TRADUCE_("Número"), 1),
         ui::gridColumn("FECHA", K::Date, 12, "*" + TRADUCE_("Fecha"), 1),
         ui::gridColumn("NOMCLIENTE", K::Calculated, 54, TRADUCE_("Cliente"), 2),
         ui::gridColumn("TOTAL", K::Amount, 15, TRADUCE_("Total"), 3),
         ui::gridColumn("PENDIENTE", K::Calculated, 15, TRADUCE_("Pendiente"), 3),
         ui::gridColumn("FREGISTRO", K::Date, 12, TRADUCE_("F.Registro"), 1)},
        false, data::kEmitidas, settings::programSettings().SIIAEMITIDAS);
}

Array VEMITIDAS::otrosMenu() {
    Array items = invoiceListMenu("Clientes", "Facturas de un Cliente",
                                  "Acumular importes por Cliente", "Listado por Clientes", true);
    // These follow the 14 items of invoiceListMenu(): self-invoice 15, the two merge items 16 and
    // 17 (the title "Fusion" takes no number), continuous printing 18, collections 19. An item
    // inserted here shifts the numbers of those after it.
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

void VEMITIDAS::IMPRIME() {
    constexpr int kListJob = 4;
    EMIIMPRESION(owner()).IMPRIME(kListJob, false);
}

std::optional<double> VEMITIDAS::askParty() { return chooseCustomer(owner()); }

// True means the item was dealt with here; false leaves it to the caller.
bool VEMITIDAS::sideItem(int item) {
    QWidget* window = owner();
    switch (item) {
        case 14:
            // The copy changes registration dates, so it waits for confirmation. A refusal still
            // counts as handled.
            if (common::MOVIMIENTOPELIGROSO(TRADUCE_("cambio de fecha de facturas")))
                COPIAFECHAREGISTRO(invoices_);
            return true;
        case 15:
            AUTOFACTURA(window, 0);
            return true;
        case 16:
        case 17:
            FUSION(item == 17);
            return true;
        case 18:
            IMPRESIONCONTINUA();
            return true;
        default:
            return false;
    }
}

void VEMITIDAS::launchFormats() {
    // The new object replaces the previous one before FMLANZA receives its bare pointer. A local
    // object would be gone by the time the chosen format prints.
    formatRows_ = std::make_unique<EMIIMPRESION>(owner());
    FMLANZA("EM", FR_EMITIDAS(), formatRows_.get());
}

void VEMITIDAS::IMPRESIONCONTINUA() {
    const auto& printWithNotes = deliveryNoteServices().printWithNotes;
    // The printing is a service that may not be installed; the user is then told so and the table
    // does not move.
    if (!printWithNotes) {
        core::NODISPONIBLE(TRADUCE_("Impresión continua de facturas con albarán"));
        return;
    }
    // The count is that of the keys in the current order, before the walk below leaves out
    // invoices without a customer: with 12 keys and 2 such invoices the question says 12 and 10
    // are passed on.
    if (!core::PREGUNTA(core::_1(TRADUCE_("¿ Imprimimos estas %1 facturas ?"),
                                 std::to_string(invoices_.ORDERKEYCOUNT())))) {
        return;
    }
    // Record numbers are gathered first and printed afterwards, so the printing may move the table
    // without disturbing the walk.
    std::vector<std::uint32_t> records;
    const std::uint32_t current = invoices_.RECNO();
    for (invoices_.GOTOP(); !invoices_.EOF_(); invoices_.SKIP(1))
        if (invoices_.CLIENTE() > 0) records.push_back(invoices_.RECNO());
    // The walk ends past the last record, so the list returns to its own record before the
    // printing, and again after it. A position below 1 is no record to return to.
    if (current >= 1) invoices_.GOTO(current);
    if (!records.empty()) printWithNotes(owner(), records);
    if (current >= 1) invoices_.GOTO(current);
}

void VEMITIDAS::FUSION(bool keysOnly) {
    // Without a current invoice there is nothing to merge and no number for the title.
    if (invoices_.EOF_()) return;
    const std::vector<EMIIMPRESION::MergeKey> keys = EMIIMPRESION::IMPFUSIONCLAVES();
    output::XFUSION merge(owner());
    if (keysOnly) {
        std::vector<std::pair<std::string, std::string>> shown;
        for (const EMIIMPRESION::MergeKey& key : keys) shown.emplace_back(key.key, key.description);
        // The number is formatted by the company's template, under the numbering found for the
        // registration date.
        const std::string number(runtime::alltrim(settings::PLANTEMI(
            settings::companySettings(), accounting::numbering(invoices_, invoices_.FREGISTRO()))));
        merge.NOTEPADCLAVES(core::_2(TRADUCE_("Factura %1 de %2"), number, AGENTE()), shown, 0,
                            "?? ", {});
        return;
    }
    // A start that fails ends the merge here: rows are written and the process closed only after a
    // successful one.
    if (!merge.PROCESOINICIO()) return;
    EMIIMPRESION(owner()).IMPFUSIONGRABA(merge, keys);
    merge.PROCESOFINAL();
}

void SETUPEMITIDAS(ui::JDLV& window, VEMITIDAS& logic, bool editing, bool standAlone) {
    logic.setUpWindow(window, editing, standAlone);
}

void EDICIONEMITIDAS(QWidget* owner, bool editing, bool standAlone, data::FEMITIDAS* invoices,
                     double customer) {
    // The shared function takes the customer before the two flags, unlike this one.
    showInvoiceList<VEMITIDAS>(owner, invoices, issuedSide(), customer, editing, standAlone);
}

void installIssuedInvoiceList() {
    installInvoiceList(issuedSide(), EDICIONEMITIDAS, "Facturas recibidas");
    installRelatedEntityColumns();
}

}  // namespace vyr::invoicing
