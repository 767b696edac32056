/*
 * Prints received invoices as a list or as a register. The job number decides the columns and the
 * page orientation, CONDICIONES decides which invoices are taken and in what order, and
 * invoiceValue answers column by column for the invoice the table stands on. The column keys tie
 * the sets to invoiceValue: a new column that is not a table field needs a value there, among the
 * shared values or among the supplier's columns, or it comes out empty.
 */
#include "invoicing/windows/received_invoice_register.h"

#include <cmath>
#include <utility>

#include "accounting/document_numbering.h"
#include "accounting/windows/entry_print_protocol.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "invoicing/adjustment_lines.h"
#include "invoicing/windows/related_entity_columns.h"
#include "parties/party_lookups.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {

using core::TRADUCE_;
using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;
using namespace invoice_columns;

namespace {

constexpr int kListJob = 14;

// Marks a column as a field of the table itself. The parameter is a copy, so the caller's column
// stays as it was.
CLCOLREPORT fromTable(CLCOLREPORT c) {
    c.SICAMPO = true;
    return c;
}

// Both rates print under the same header, "%IRPF"; only the description tells IRPFP from IRPFPR
// when columns are chosen.
CLCOLREPORT withholdingRate(const char* key, const char* description) {
    return column(key, TRADUCE_(description), "%" + TRADUCE_("IRPF"), "C", 5, 8.8, 1, false);
}

}  // namespace

std::vector<CLCOLREPORT> FR_RECIBIDAS() {
    // The label is taken on each call and built into headers and descriptions, while the keys keep
    // "IVA" whatever it says. With the label "IGIC" and the words untranslated, TOTAL_IVA is
    // described as "TOTAL IGIC" and headed "Tot. IGIC".
    const std::string vat = vatLabel();
    CLCOLREPORT vatTotal =
        amount("TOTAL_IVA", TRADUCE_("TOTAL") + " " + vat, TRADUCE_("Tot.") + " " + vat);
    vatTotal.SISUMAR = false;
    return listSet(
        {
            registerNumber(),
            date("REGFECHA", "FECHA REGISTRO", "F.Reg.", 15.5, false),
            date("FECHA", "FECHA", "Fecha", 15.5, true),
            text("NUMREG", "NUMERO DE ORDEN DE ENTRADA", "N. Entrada", 20, 17.5, 1, true),
            text("PRFACTURA", "Nº FACTURA  PROVEEDOR", "Fact. prov.", 30, 22, 1, true),
            text("PROVEEDOR", "PROVEEDOR", "Proveedor", 64, 55, 2, true),
            text("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", 20, 48, 2, true),
            amount("TOTAL", "TOTAL", "Total", true),
            amount("PTE", "PENDIENTE", "Pendiente", true),
            amount("IVA", vat, vat),
        },
        // ListMiddle: the box's alignment, the base's header, the trade
        // name's width and header, the accounts, the address's widths, the fax's.
        {2, "Base", 30, "Nombre comercial",
         account("TOCUENTA", "CUENTA  DE LA OPERACION", "Cta. gasto"),
         account("PRCUENTA", "CUENTA  PROVEEDOR", "Cta.prov."), 30, 52.5, 17.5},
        {
            date("PRFECHA", "FECHA PROVEEDOR", "Fecha  prov.", 15.5, false),
            vatTotal,
            text("LOCALIDAD", "LOCALIDAD", "Localidad", 20, 35, 2),
            text("NIF", "NIF", "NIF", 20, 17.5, 2),
            text("NOTAS", "NOTAS", "Notas", 64, 52.5, 2),
            rate("PIVA", TRADUCE_("PORCENTAJE DE") + " " + vat, "%" + vat, false),
            rate("PRE", TRADUCE_("PORCENTAJE DE R.EQ."), "%" + TRADUCE_("RE"), false),
            text("PROVINCIA", "PROVINCIA", "Provincia", 20, 35, 2),
            amount("RE", "RECARGO EQUIVALENCIA", "RE"),
            text("TELEFONOS", "TELEFONOS", "Teléfonos", 64, 35, 2),
            text("VTO", "VENCIMIENTO", "Vencimiento", 10, 15.8, 3),
            withholdingRate("IRPFP", "IRPF %"),
            withholdingRate("IRPFPR", "IRPF % REDONDEADO (0-5)"),
            amount("IRPFI", "IRPF IMPORTE", "IRPF"),
        },
        20,
        // The cash-basis column keeps the word "IVA" whatever the company
        // calls its VAT.
        {text("CCAJA", "IVA CRITERIO CAJA", "IVA-Caja", 1, 20, 3)});
}

std::vector<CLCOLREPORT> FR_IVASOP() {
    const std::string vat = vatLabel();
    CLCOLREPORT vatRate = rate("PIVA", TRADUCE_("PORCENTAJE DE") + " " + vat, "%" + vat, true);
    // The register totals the rate only when the user asks.
    vatRate.SISUMABLE = 0;
    // PRFACTURA, PRFECHA and REGFECHA are marked as table fields in this set but not in
    // FR_RECIBIDAS, so invoiceValue still has to answer them for the list.
    CLCOLREPORT registered = fromTable(date("REGFECHA", "FECHA REGISTRO", "F.Reg.", 15.5, false));
    registered.NALINEACION = 2;
    return {date("FECHA", "FECHA", "Fecha", 15.5, true),
            text("NUMREG", "NUMERO REGISTRO ENTRADA", "N. Entrada", 20, 17.5, 1, true),
            fromTable(text("PRFACTURA", "Nº FACTURA  PROVEEDOR", "Fact. prov.", 30, 22, 1, true)),
            text("PROVEEDOR", "PROVEEDOR", "Proveedor", 64, 52.5, 2, true),
            text("NIF", "NIF", "NIF", 20, 17.5, 2, true),
            amount("NETO", "BASE IMPONIBLE", "Base", true),
            vatRate,
            amount("IVA", vat, vat, true),
            amount("TOTAL", "TOTAL", "Total", true),
            text("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", 20, 35, 2, true),
            text("DOMICILIO", "DOMICILIO", "Domicilio", 30, 52.5, 2),
            text("LOCALIDAD", "LOCALIDAD", "Localidad", 20, 35, 2),
            text("PROVINCIA", "PROVINCIA", "Provincia", 20, 35, 2),
            fromTable(date("PRFECHA", "FECHA PROVEEDOR", "Fecha  prov.", 15.5, false)),
            registered,
            rate("PRE", TRADUCE_("PORCENTAJE DE R.EQ."), "%" + TRADUCE_("RE"), false),
            amount("RE", "RECARGO EQUIVALENCIA", "RE"),
            column("TIPOIVA", TRADUCE_("TIPO DE") + " " + vat, TRADUCE_("Tipo de") + " " + vat, "C",
                   20, 35, 2, false),
            withholdingRate("IRPFP", "IRPF %"),
            amount("IRPFI", "IRPF IMPORTE", "IRPF")};
}

// The rows come from the company's registered table 14, not from a table the caller passes.
RECIMPRESION::RECIMPRESION(QWidget* owner)
    : InvoicePrint(owner, data::companyTable<data::FRECIBIDAS>(data::kRecibidas), "R",
                   data::kRecibidas) {}

RECIMPRESION::~RECIMPRESION() = default;

// 1 is portrait and 2 landscape. The test has to stay in step with jobColumns, which chooses the
// column set by the same job number.
int RECIMPRESION::orientation(int job) const { return job == kListJob ? 1 : 2; }

// The supplier is looked up with the account stored in the invoice as well as with its number.
runtime::Array RECIMPRESION::readParty() {
    return parties::LEEPROVEEDORCUENTA(invoices_.PROVEEDOR(), invoices_.PRCUENTA());
}

int RECIMPRESION::partyTable() const { return data::kProveedores; }

std::vector<CLCOLREPORT> RECIMPRESION::jobColumns(int job) const {
    return job == kListJob ? FR_RECIBIDAS() : FR_IVASOP();
}

std::unique_ptr<PartyColumnProvider> RECIMPRESION::newPartyColumns() const {
    return std::make_unique<ZI_PROVEEDOR>();
}

bool RECIMPRESION::CONDICIONES(const RegisterPrintOptions& options, bool) {
    // Stored before the early return, so it holds this print's choice whichever way the method
    // ends.
    nonDeductible = options.nonDeductible;
    FINAL();
    if (options.all && !options.byDate && !options.groupSeries) return false;
    selectBy([&]() -> std::optional<std::string> {
        const runtime::Date date = invoices_.FECHA();
        // An invoice without a key is left out. The period is tested on FECHA, not REGFECHA, so an
        // invoice registered inside the period but dated outside it is not taken.
        if (!options.all && (date < options.from || date > options.to)) return std::nullopt;
        // padr keeps the series at exactly one character, a blank when there is none, so the date
        // starts at the same place in each key and text order is date order within a series. With
        // both options the key has 1 + 8 = 9 characters; with neither it is the same single blank
        // for each invoice, and only the period has an effect.
        std::string key = options.groupSeries ? runtime::padr(invoices_.TIPONUM(), 1) : " ";
        if (options.byDate) key += date.dtos();
        return key;
    });
    return true;
}

std::string RECIMPRESION::title(const RegisterPrintOptions& options, bool registerMode) {
    return titleOf(options, registerMode, TRADUCE_("Listado de Facturas Recibidas"),
                   TRADUCE_("Registro de Facturas Recibidas"), [] { return true; });
}

Value RECIMPRESION::withholding(const std::string& key) {
    BASEAPUNTESER adjustments("R");
    // A new object is loaded on each call with the current invoice's lines, so nothing from the
    // invoice before can reach this one.
    adjustments.LEE(invoices_.NUMERO());
    auto& suppliers = data::companyTable<data::JSERVER>(data::kProveedores);
    // The withholding account is found by its field name, so it follows the position CTAIRPF has
    // in the supplier table.
    const BASEAPUNTESER::Withholding withheld =
        adjustments.IRPF(vatBase(), partyText(std::size_t(suppliers.FIELDPOS("CTAIRPF"))), 0);
    if (key == "IRPFI") return Value(withheld.amount);
    // IRPFPR falls through to the rounded rate: a percentage of 14.98 gives 15.00, the nearest
    // multiple of 0.05. A further key sent here by invoiceValue would get this rate too unless it
    // is tested first.
    return Value(key == "IRPFP" ? withheld.percentage : withheld.tableRate);
}

// The book's own keys are tried first, then the values shared with the other prints, then the
// supplier's columns. The first answer wins, so a key handled here hides one of the same name
// further down.
Value RECIMPRESION::invoiceValue(Symbol key) {
    const std::string& name = key.name();
    if (name == "PRCUENTA") return Value(invoices_.PRCUENTA());
    if (name == "PRFECHA") return Value(invoices_.PRFECHA());
    if (name == "PRFACTURA") return Value(invoices_.PRFACTURA());
    if (name == "REGFECHA") return Value(invoices_.REGFECHA());
    if (name == "CCAJA") {
        // Any mark other than "S", a blank one included, gives an empty text and not a "no".
        return Value(runtime::alltrim(invoices_.CCAJA()) == "S" ? "S" : std::string());
    }
    if (name == "NUMREG") {
        // The entry number is worked out from the registration date and not from FECHA, so an
        // invoice dated in one year and registered in the next is numbered by the later date.
        return Value(settings::PLANTREC(settings::companySettings(),
                                        accounting::numbering(invoices_, invoices_.REGFECHA())));
    }
    if (name == "IRPFP" || name == "IRPFPR" || name == "IRPFI") return withholding(name);
    // An optional without a value means the key is not known there and the search goes on; an
    // empty Value inside it is an answer and ends the search.
    if (std::optional<Value> value = commonValue(key, "PROVEEDOR")) return *std::move(value);
    const double supplier = invoices_.PROVEEDOR();
    // Reading the supplier's record is left to a callback, so partyColumnValue decides when it is
    // needed. The number is captured by value and does not depend on the invoice table staying
    // where it is.
    if (std::optional<Value> value =
            partyColumnValue(key, supplier, [supplier] { data::LEEPROVEEDOR(supplier); }))
        return *std::move(value);
    // A key nobody knows prints as an empty cell instead of failing, so a misspelt key shows up
    // only as a blank column.
    return Value(std::string());
}

}  // namespace vyr::invoicing
