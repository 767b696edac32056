/*
 * Supplies what the received book adds to the shared invoice list: a descriptor with its tables,
 * texts, menu numbers and factories, and a subclass with its columns, menu, print and supplier
 * chooser. EDICIONRECIBIDAS opens the window by passing the descriptor to the shared code; the
 * constructor and the start-up install use the same one. Printing goes through RECIMPRESION, a
 * temporary for the plain list and a kept member for the document formats.
 */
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
using runtime::Value;

// The initialiser is positional, so two neighbouring strings or numbers put in the wrong order
// still compile. NPROVEEDORRECIBIDAS is given by address, so the shared code works on the variable
// itself and not on a value taken when the descriptor is first built.
const InvoiceListSide& receivedSide() {
    static const InvoiceListSide side{
        "R",
        data::kRecibidas,
        data::kProveedores,
        data::orders::recibidas::kFecha,
        data::orders::recibidas::kCnumero,
        &NPROVEEDORRECIBIDAS,
        &settings::RPARGEN::FONDOPTEPAGAR,
        REC1EDITA,
        "facturas recibidas",
        {"Podemos ordenar por nombre o por cuenta del proveedor", "Acumulando datos de Proveedores",
         "Listado de Facturas por Proveedor", 209, "PROVEEDOR", "Proveedor"},
        "Relación de pagos de facturas recibidas",
        234,
        {{"REGFECHA", "Fecha de registro"},
         {"FECHA", "Fecha contable"},
         {"PRFECHA", "Fecha del proveedor"}},
        35,
        // Marks, payments and formats.
        15,
        14,
        16,
        "Edición de facturas Recibidas",
        "Elija una factura Recibida",
        "Si empieza por + o por -, hace una búsqueda por importe;Si empieza con * busca el importe "
        "sea positivo o negativo;Búsqueda por fechas si se indica con formato de fecha "
        "(ej.12/9/2);Por número de registro de factura en formato numero o numero/año;Si el texto "
        "está en el nombre del proveedor o su factura",
        "Recibidas",
        7,
        VRECIBIDAS::columns,
        VRECIBIDAS::otrosMenu};
    return side;
}

}  // namespace

VRECIBIDAS::VRECIBIDAS(ui::ListSource& source, data::FRECIBIDAS& invoices)
    : InvoiceList(source, invoices, receivedSide()), invoices_(invoices) {}

// Defaulted here and not in the header, where RECIMPRESION is only declared: destroying
// formatRows_ needs the complete type.
VRECIBIDAS::~VRECIBIDAS() = default;

// Order counts: the first seven columns are the ones shown at first and REGFECHA is the eighth, so
// a column inserted before it would push another out of view.
std::shared_ptr<ui::GridDefinitions> VRECIBIDAS::columns() {
    namespace K = ui::GridKind;
    return invoiceListColumns(
        {ui::gridColumn("FECHA", K::Date, 12, "*" + TRADUCE_("Fecha"), 1),
         ui::gridColumn("NUMFACTURA", K::Calculated, 12, "*" + TRADUCE_("Número"), 1),
         ui::gridColumn("PRFECHA", K::Date, 12, TRADUCE_("F.Proveedor"), 1),
         ui::gridColumn("PRFACTURA", K::Text, 17, TRADUCE_("Nº fact. Prov."), 1),
         ui::gridColumn("NOMPROVEEDOR", K::Calculated, 42, TRADUCE_("Proveedor"), 2),
         ui::gridColumn("TOTAL", K::Amount, 14, TRADUCE_("Total"), 3),
         ui::gridColumn("PENDIENTE", K::Calculated, 14, TRADUCE_("Pendiente"), 3),
         ui::gridColumn("REGFECHA", K::Date, 12, TRADUCE_("F.Registro"), 1)},
        true, data::kRecibidas, settings::programSettings().SIIARECIBIDAS);
}

Array VRECIBIDAS::otrosMenu() {
    Array items =
        invoiceListMenu("Proveedores", "Facturas de un Proveedor",
                        "Acumular importes por Proveedor", "Listado por Proveedores", false);
    // The descriptor numbers these entries payments 14, marks 15 and formats 16, in the order they
    // are appended here. An item inserted or moved has to be matched there, or a choice would
    // reach the wrong action.
    items.push_back(Value("%" + TRADUCE_("Relación de pagos de las facturas actuales")));
    accounting::MARCA_SUBMENU(items);
    printing::XDLV::MASFORMATOS(items);
    return items;
}

void VRECIBIDAS::IMPRIME() {
    // Must equal the list job of RECIMPRESION, which gives any other number the register's columns
    // and a landscape page.
    constexpr int kListJob = 14;
    RECIMPRESION(owner()).IMPRIME(kListJob, false);
}

std::optional<double> VRECIBIDAS::askParty() {
    const std::optional<Array> chosen = chooseSupplier(owner());
    if (!chosen) return std::nullopt;
    // The record array holds the record first and the number after it, so {12, 305, ...} gives
    // supplier 305. A cancelled choice has already returned nothing, which differs from any
    // number.
    return (*chosen)[1].asNumber();
}

void VRECIBIDAS::launchFormats() {
    // FMLANZA gets a bare pointer, so ownership stays in the member; the next launch replaces the
    // object and frees the previous one.
    formatRows_ = std::make_unique<RECIMPRESION>(owner());
    FMLANZA("RE", FR_RECIBIDAS(), formatRows_.get());
}

void SETUPRECIBIDAS(ui::JDLV& window, VRECIBIDAS& logic, bool editing, bool standAlone) {
    logic.setUpWindow(window, editing, standAlone);
}

void EDICIONRECIBIDAS(QWidget* owner, bool editing, bool standAlone, data::FRECIBIDAS* invoices,
                      double supplier) {
    // The shared function takes the supplier before the two flags, unlike this one. Both flags are
    // bool, so swapping them would still compile.
    showInvoiceList<VRECIBIDAS>(owner, invoices, receivedSide(), supplier, editing, standAlone);
}

void installReceivedInvoiceList() { installInvoiceList(receivedSide(), EDICIONRECIBIDAS, nullptr); }

}  // namespace vyr::invoicing
