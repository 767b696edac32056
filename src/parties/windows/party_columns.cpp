/*
 * Builds the column sets of the customer and supplier lists from constant row tables, and works
 * out the calculated columns for the record the list's table stands on. Four row tables feed one
 * builder, which turns a row into a CLCOLREPORT and, for the standard sets, adds grid attributes
 * matched by key. The key joins both halves: IMPFUNCION compares it with the spellings used in the
 * tables, so a calculated column renamed in one place alone comes back nil. Several lookups are
 * bracketed by MARCAPOSICION and RECUPERA, because the next column reads the same current record.
 */
#include "parties/windows/party_columns.h"

#include <memory>

#include "accounting/account_code.h"
#include "accounting/operation_types.h"
#include "accounting/record_marks.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ftipovtos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "parties/clrecibos.h"
#include "parties/contact_memo.h"
#include "parties/party_lookups.h"
#include "parties/vat_type_services.h"
#include "printing/clcolreport.h"
#include "runtime/text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

namespace {

using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;

// Widths that follow the account-digit count, and texts that follow the
// company's VAT label.
constexpr double kAccountWidth = -1;
// These three markers are recognised by pointer, not by text. A row must name the constant itself;
// writing "@IVA" again as a literal in a row could give another address and be translated as
// ordinary text.
constexpr const char* kVatLabel = "@IVA";
constexpr const char* kVatTypeHeader = "@TIPOIVA";
// Marks the single row that build() expands into four quarter columns, T1 to T4.
constexpr const char* kQuarters = "@T";

// One source row of a column set, turned into a CLCOLREPORT by column(). `field` is false for
// columns calculated by IMPFUNCION; `type` is N, C or F, and N alone brings number formatting and
// a total. A negative `exported` makes the exported width follow the account digits, just as
// kAccountWidth does for `mm`.
struct Row {
    const char* key;
    const char* description;
    const char* header;
    bool field;
    char type;
    double mm;
    int exported;
    bool byDefault;
    char align;  // R, L, C
};

// One grid attribute row of the standard sets.
struct GridRow {
    // Has to equal a Row key, since build() pairs the two by key and not by position.
    const char* key;
    int width;  // 0: the account-digit count + 5
    const char* header;
    bool ordered;   // "*" before the header: the list can order by it
    int alignment;  // 0: derived
};

// The first seven rows are shared: FR_PROVEEDORES copies them by position for the suppliers.
// Inserting, removing or moving a row among them changes the suppliers' list too, and a
// customer-only column belongs after SALDOANTICIPOS.
const Row kCustomers[] = {
    {"NOMBRE", "NOMBRE", "Nombre", true, 'C', 70, 64, true, 'L'},
    {"CUENTA", "CUENTA", "Cuenta", false, 'C', kAccountWidth, -1, true, 'C'},
    {"COMERCIAL", "COMERCIAL", "Comercial", true, 'C', 52.5, 64, true, 'L'},
    {"NIF", "NIF", "NIF", true, 'C', 35, 20, false, 'L'},
    {"PENDIENTE", "IMPORTE PENDIENTE", "Pendiente", false, 'N', 24.5, 14, false, 'R'},
    {"SALDO", "SALDO", "Saldo actual", false, 'N', 24.5, 14, false, 'R'},
    {"SALDOANTICIPOS", "SALDO ANTICIPOS", "Saldo anticipos", false, 'N', 24.5, 14, false, 'R'},
    {"AP_CORREOS", "APDO. CORREOS", "AC", true, 'C', 8.8, 5, false, 'L'},
    {"BANCO_DIG", "BANCO 24 DIGITOS", "24 dígitos", false, 'C', 37, 24, false, 'L'},
    {"BANCO_NOM", "BANCO NOMBRE", "Banco", true, 'C', 52.5, 30, false, 'L'},
    {"BANCO_SUC", "BANCO SUCURSAL", "Sucursal", true, 'C', 35, 30, false, 'L'},
    {"COD_POSTAL", "CODIGO POSTAL", "C.P.", true, 'C', 8.8, 5, false, 'L'},
    {"PCONTACTO", "CONTACTO", "Contacto", false, 'C', 52.5, 64, false, 'L'},
    {"CORREO", "CORREO INTERNET", "E-Mail", false, 'C', 52.5, 64, false, 'L'},
    {"DOMICILIO", "DOMICILIO", "Domicilio", true, 'C', 70, 64, false, 'L'},
    {"FAX", "FAX", "Fax", false, 'C', 52.5, 30, false, 'L'},
    {"BRUTO", "IMPORTE BRUTO", "Bruto", false, 'N', 24.5, 14, false, 'R'},
    {"NETO", "IMPORTE NETO", "Neto", false, 'N', 24.5, 14, false, 'R'},
    {"IVA", kVatLabel, kVatLabel, false, 'N', 24.5, 14, false, 'R'},
    {"LOCALIDAD", "LOCALIDAD", "Localidad", true, 'C', 52.5, 64, false, 'L'},
    {"NOTAS", "NOTAS", "Notas", true, 'C', 17.5, 64, false, 'L'},
    {"PROVINCIA", "PROVINCIA", "Provincia", true, 'C', 35, 40, false, 'L'},
    {"TELEFONOS", "TELEFONOS", "Teléfonos", false, 'C', 52.5, 64, false, 'L'},
    {"TIPOIVA", "TIPO DE IVA POR DEFECTO", kVatTypeHeader, false, 'C', 35, 30, false, 'L'},
    {"TIPOOP", "TIPO DE OPER. POR DEFECTO", "Tipo de factura", false, 'C', 35, 30, false, 'L'},
    {"EP", "ENTIDAD PREV. COBRO", "Entidad prev. cobro", false, 'C', 52.5, 30, false, 'L'},
    {"CI", "COBRO INMED. FACT. NUEVAS", "C.I.", false, 'C', 3.5, 2, false, 'L'},
    {"FCOBRO", "FORMA COBRO", "Forma cobro", false, 'C', 35, 30, false, 'L'},
    {"CALCVTO", "CALCULO VTO", "Cálculo Vto", false, 'C', 35, 20, false, 'L'},
    {"FALTA", "FECHA DE ALTA", "Fecha de alta", false, 'F', 15.5, 10, false, 'C'},
    {"FBAJA", "FECHA DE BAJA", "Fecha de baja", false, 'F', 15.5, 10, false, 'C'},
};

// Holds just the suppliers' own 21 rows; the seven common ones are put in front by FR_PROVEEDORES.
// A key already among those seven must not be repeated here, or the set would carry it twice.
const Row kSuppliers[] = {
    {"AP_CORREOS", "APDO. CORREOS", "A.C.", true, 'C', 7, 4, false, 'L'},
    {"BRUTO", "IMPORTE BRUTO", "Bruto", false, 'N', 24.5, 14, false, 'R'},
    {"COD_POSTAL", "CODIGO POSTAL", "C.P.", true, 'C', 8.8, 5, false, 'L'},
    {"PCONTACTO", "CONTACTO", "Contacto", false, 'C', 52.5, 64, false, 'L'},
    {"CORREO", "CORREO INTERNET", "eMail", false, 'C', 52.5, 64, false, 'L'},
    {"DOMICILIO", "DOMICILIO", "Domicilio", true, 'C', 70, 40, false, 'L'},
    {"FAX", "FAX", "Fax", false, 'C', 52.5, 64, false, 'L'},
    {"IVA", kVatLabel, kVatLabel, false, 'N', 24.5, 14, false, 'R'},
    {"LOCALIDAD", "LOCALIDAD", "Localidad", true, 'C', 52.5, 30, false, 'L'},
    {"NETO", "IMPORTE NETO", "Neto", false, 'N', 24.5, 14, false, 'R'},
    {"NOTAS", "NOTAS", "Notas", true, 'C', 17.5, 64, false, 'L'},
    {"PROVINCIA", "PROVINCIA", "Provincia", true, 'C', 35, 20, false, 'L'},
    {"TELEFONOS", "TELEFONOS", "Teléfonos", false, 'C', 17.5, 64, false, 'L'},
    {"TIPOIVA", "TIPO DE IVA POR DEFECTO", kVatTypeHeader, false, 'C', 35, 30, false, 'L'},
    {"TIPOOP", "TIPO DE OPER. POR DEFECTO", "Tipo de operación", false, 'C', 35, 30, false, 'L'},
    {"EP", "ENTIDAD PREV. PAGO", "Entidad prev. pago", false, 'C', 52.5, 30, false, 'L'},
    {"PI", "PAGO INMED. FACT. NUEVAS", "PI", false, 'C', 3.5, 2, false, 'L'},
    {"FPAGO", "FORMA PAGO", "Forma pago", false, 'C', 35, 20, false, 'L'},
    {"CALCVTO", "CALCULO VTO", "Cálculo Vto", false, 'C', 35, 20, false, 'L'},
    {"FALTA", "FECHA DE ALTA", "Fecha de alta", false, 'F', 15.5, 10, false, 'C'},
    {"FBAJA", "FECHA DE BAJA", "Fecha de baja", false, 'F', 15.5, 10, false, 'C'},
};

// BRUTO, NETO and CUENTA are flagged as fields here, while the standard set has them calculated.
// The 27 rows give 30 columns because the quarters row becomes four. The default columns add up to
// a width of 280.8 (five amounts of 20, then 18, 45, 45, 8.8, 38 and 26), so widening one or
// making another default widens the whole row.
const Row kCustomersThreshold[] = {
    {"BRUTO", "IMPORTE BRUTO", "Bruto", true, 'N', 20, 14, true, 'R'},
    {kQuarters, "", "", false, 'N', 20, 14, true, 'R'},
    {"NIF", "NIF", "NIF", true, 'C', 18, 20, true, 'L'},
    {"NOMBRE", "NOMBRE", "Nombre", true, 'C', 45, 64, true, 'L'},
    {"DOMICILIO", "DOMICILIO", "Domicilio", true, 'C', 45, 64, true, 'L'},
    {"COD_POSTAL", "CODIGO POSTAL", "C.P.", true, 'C', 8.8, 5, true, 'C'},
    {"LOCALIDAD", "LOCALIDAD", "Localidad", true, 'C', 38, 30, true, 'L'},
    {"PROVINCIA", "PROVINCIA", "Provincia", true, 'C', 26, 20, true, 'L'},
    {"AP_CORREOS", "APDO. CORREOS", "A.C.", true, 'C', 8.8, 5, false, 'C'},
    {"BANCO_DIG", "BANCO 24 DIGITOS", "24 dígitos", true, 'C', 35, 24, false, 'L'},
    {"BANCO_NOM", "BANCO NOMBRE", "Banco", true, 'C', 52.5, 30, false, 'L'},
    {"BANCO_SUC", "BANCO SUCURSAL", "Sucursal", true, 'C', 35, 20, false, 'L'},
    {"COMERCIAL", "COMERCIAL", "Comercial", true, 'C', 52.5, 30, false, 'L'},
    {"PCONTACTO", "CONTACTO", "Contacto", false, 'C', 52.5, 30, false, 'L'},
    {"CORREO", "CORREO INTERNET", "eMail", false, 'C', 52.5, 30, false, 'L'},
    {"CUENTA", "CUENTA", "Cuenta", true, 'C', kAccountWidth, -1, false, 'C'},
    {"FAX", "FAX", "Fax", false, 'C', 52.5, 30, false, 'L'},
    {"NETO", "IMPORTE NETO", "Neto", true, 'N', 24.5, 14, false, 'R'},
    {"IVA", kVatLabel, kVatLabel, false, 'N', 24.5, 14, false, 'R'},
    {"NOTAS", "NOTAS", "Notas", true, 'C', 17.5, 64, false, 'L'},
    {"TELEFONOS", "TELEFONOS", "Teléfonos", false, 'C', 52.5, 30, false, 'L'},
    {"TIPOIVA", "TIPO DE IVA POR DEFECTO", kVatTypeHeader, false, 'C', 35, 20, false, 'L'},
    {"TIPOOP", "TIPO DE OPER. POR DEFECTO", "Tipo de factura", false, 'C', 35, 20, false, 'L'},
    {"FCOBRO", "FORMA COBRO", "Forma cobro", false, 'C', 35, 20, false, 'L'},
    {"CALCVTO", "CALCULO VTO", "Cálculo Vto", false, 'C', 35, 20, false, 'L'},
    {"FALTA", "FECHA DE ALTA", "Fecha de alta", false, 'F', 15.5, 10, false, 'C'},
    {"FBAJA", "FECHA DE BAJA", "Fecha de baja", false, 'F', 15.5, 10, false, 'C'},
};

// Same leading default columns and widths as the customers' threshold set, without the bank
// columns, and with FPAGO in place of FCOBRO. Its 24 rows give 27 columns.
const Row kSuppliersThreshold[] = {
    {"BRUTO", "BRUTO", "Bruto", true, 'N', 20, 14, true, 'R'},
    {kQuarters, "", "", false, 'N', 20, 14, true, 'R'},
    {"NIF", "NIF", "NIF", true, 'C', 18, 20, true, 'L'},
    {"NOMBRE", "NOMBRE", "Nombre", true, 'C', 45, 64, true, 'L'},
    {"DOMICILIO", "DOMICILIO", "Domicilio", true, 'C', 45, 40, true, 'L'},
    {"COD_POSTAL", "CODIGO POSTAL", "C.P.", true, 'C', 8.8, 5, true, 'C'},
    {"LOCALIDAD", "LOCALIDAD", "Localidad", true, 'C', 38, 30, true, 'L'},
    {"PROVINCIA", "PROVINCIA", "Provincia", true, 'C', 26, 20, true, 'L'},
    {"AP_CORREOS", "APDO. CORREOS", "A.C.", true, 'C', 7, 5, false, 'C'},
    {"COMERCIAL", "COMERCIAL", "Comercial", true, 'C', 52.5, 64, false, 'L'},
    {"PCONTACTO", "CONTACTO", "Contacto", false, 'C', 52.5, 64, false, 'L'},
    {"CORREO", "CORREO INTERNET", "eMail", false, 'C', 52.5, 64, false, 'L'},
    {"CUENTA", "CUENTA", "Cuenta", true, 'C', kAccountWidth, -1, false, 'C'},
    {"FAX", "FAX", "Fax", false, 'C', 52.5, 64, false, 'L'},
    {"IVA", kVatLabel, kVatLabel, false, 'N', 24.5, 14, false, 'R'},
    {"NETO", "NETO", "Neto", true, 'N', 24.5, 14, false, 'R'},
    {"NOTAS", "NOTAS", "Notas", true, 'C', 17.5, 64, false, 'L'},
    {"TELEFONOS", "TELEFONOS", "Teléfonos", false, 'C', 17.5, 64, false, 'L'},
    {"TIPOIVA", "TIPO DE IVA POR DEFECTO", kVatTypeHeader, false, 'C', 35, 20, false, 'L'},
    {"TIPOOP", "TIPO DE OPER. POR DEFECTO", "Tipo de operación", false, 'C', 35, 20, false, 'L'},
    {"FPAGO", "FORMA PAGO", "Forma pago", false, 'C', 35, 20, false, 'L'},
    {"CALCVTO", "CALCULO VTO", "Cálculo Vto", false, 'C', 35, 20, false, 'L'},
    {"FALTA", "FECHA DE ALTA", "Fecha de alta", false, 'F', 15.5, 10, false, 'C'},
    {"FBAJA", "FECHA DE BAJA", "Fecha de baja", false, 'F', 15.5, 10, false, 'C'},
};

// One entry for each of the seven leading keys of the standard sets. Columns without an entry
// leave build() with their DLV_ attributes untouched.
const GridRow kGrid[] = {
    {"NOMBRE", 40, "Empresa", true, 0},
    {"CUENTA", 0, "Cuenta", true, 0},
    {"COMERCIAL", 37, "Nombre comercial", true, 0},
    // Wide enough for the longest intra-community number (14 characters):
    // a tax id one digit short reads as another.
    {"NIF", 15, "NIF", false, 0},
    {"PENDIENTE", 12, "Pendiente", false, 0},
    {"SALDO", 12, "Saldo", false, 6},
    {"SALDOANTICIPOS", 12, "S.Anticipos", false, 6},
};

// Read from the global at each use rather than kept, so a set built after the digit count changes
// gets the new widths.
int digits() { return core::NDIGITOSCUENTA; }

// Turns one row into a column. The label is passed in so that build() fetches it once per set
// instead of once per row.
CLCOLREPORT column(const Row& row, const std::string& vatLabel) {
    CLCOLREPORT c;
    c.SICAMPO = row.field;
    c.SCLAVE = Symbol(row.key);
    auto text = [&](const char* literal) -> std::string {
        // The company's label is used as it stands; it is data, not a text to look up in the
        // translations.
        if (literal == kVatLabel) return vatLabel;
        // With the label "IVA" and no translation this gives "Tipo de IVA".
        if (literal == kVatTypeHeader) return core::TRADUCE_("Tipo de") + " " + vatLabel;
        return core::TRADUCE_(literal);
    };
    c.CDESCRIPCION = text(row.description);
    c.CCABECERA = text(row.header);
    c.CTIPO = std::string(1, row.type);
    const int d = digits();
    c.DANCHO = row.mm == kAccountWidth ? printing::digitColumnWidth(d) : row.mm;
    // The exported account width has a floor of 7: a 5-digit account is exported with width 7, a
    // 10-digit one with width 10.
    c.NANCHODBF = row.exported < 0 ? (d <= 7 ? 7 : d) : row.exported;
    c.SIPORDEFECTO = row.byDefault;
    // Codes for right, left and centre in that order; a letter other than R or L falls into
    // centre.
    c.NALINEACION = row.align == 'R' ? 1 : row.align == 'L' ? 2 : 3;
    // Text and date columns keep CLCOLREPORT's own values for these three members, so they are not
    // summed.
    if (row.type == 'N') {
        c.NDECIMALES = -1;
        c.SIPUNTOS = true;
        c.SISUMAR = true;
    }
    return c;
}

// Creates the columns in row order, then adds the grid attributes if asked. The result owns its
// contents, so `rows` need only live for the duration of the call, which FR_PROVEEDORES relies on.
std::vector<CLCOLREPORT> build(const Row* rows, std::size_t count, bool grid) {
    const std::string vatLabel = settings::companySettings().ETIIVA;
    std::vector<CLCOLREPORT> set;
    for (std::size_t i = 0; i < count; ++i) {
        const Row& row = rows[i];
        // Pointer comparison again: just the row written with kQuarters itself is expanded.
        if (row.key != kQuarters) {
            set.push_back(column(row, vatLabel));
            continue;
        }
        for (int q = 1; q <= 4; ++q) {
            const std::string name = std::to_string(q) + " " + core::TRADUCE_("Trimestre");
            CLCOLREPORT c = column(row, vatLabel);
            // Replaces the marker key with T1 to T4, the names IMPFUNCION looks for when it serves
            // a quarter. Description and header, empty in the row, both become for instance "1
            // Trimestre".
            c.SCLAVE = Symbol("T" + std::to_string(q));
            c.CDESCRIPCION = name;
            c.CCABECERA = name;
            set.push_back(c);
        }
    }
    // The threshold sets stop here, without grid attributes.
    if (!grid) return set;
    for (const GridRow& g : kGrid) {
        for (CLCOLREPORT& c : set) {
            // Matching by key lets a set order its columns freely. The loop goes on after a match,
            // so a repeated key would get the same attributes each time.
            if (c.SCLAVE != Symbol(g.key)) continue;
            // With 10 account digits the account column comes out 15 wide; the other entries state
            // their width.
            c.DLV_LONGITUD = Value(double(g.width ? g.width : digits() + 5));
            // The asterisk is added after translating, so the text looked up stays the plain
            // header.
            c.DLV_CABECERA = Value((g.ordered ? "*" : "") + core::TRADUCE_(g.header));
            // Zero leaves the alignment unset instead of storing a 0.
            if (g.alignment) c.DLV_ALINEACION = Value(double(g.alignment));
        }
    }
    return set;
}

// Takes the row count from the array type, so adding a row to a table needs no other change.
template <std::size_t N>
std::vector<CLCOLREPORT> build(const Row (&rows)[N], bool grid) {
    return build(rows, N, grid);
}

}  // namespace

std::vector<CLCOLREPORT> FR_CLIENTES() { return build(kCustomers, true); }

std::vector<CLCOLREPORT> FR_PROVEEDORES() {
    // The first seven columns are the customers'; the suppliers have no bank.
    std::vector<Row> rows(kCustomers, kCustomers + 7);
    // Seven customer rows plus 21 supplier rows make the 28 columns. Copying a Row copies its
    // pointers, so the VAT markers are still recognised in the joined vector.
    rows.insert(rows.end(), std::begin(kSuppliers), std::end(kSuppliers));
    return build(rows.data(), rows.size(), true);
}

std::vector<CLCOLREPORT> FR_CLIENTES500() { return build(kCustomersThreshold, false); }
std::vector<CLCOLREPORT> FR_PROVEEDORES500() { return build(kSuppliersThreshold, false); }

std::vector<CLCOLREPORT> standardColumns(const PartySide& side) {
    return side.customer ? FR_CLIENTES() : FR_PROVEEDORES();
}

std::vector<CLCOLREPORT> thresholdColumns(const PartySide& side) {
    return side.customer ? FR_CLIENTES500() : FR_PROVEEDORES500();
}

namespace {

// The recurring-receipts reader of one party kind, made on its first use
// and kept for the run, read again for each party; it holds no table, only
// what it last read.
const CLRECIBOS& receiptsOf(char kind, double number) {
    // Both readers are shared by the whole program, and the returned reference shows the party
    // read last. A caller must copy what it needs before asking for another party of the same
    // kind.
    static std::unique_ptr<CLRECIBOS> customers, suppliers;
    std::unique_ptr<CLRECIBOS>& reader = kind == 'C' ? customers : suppliers;
    // The constructor is handed the number on first use; LEER serves the later parties.
    if (!reader)
        reader = std::make_unique<CLRECIBOS>(std::string(1, kind), number);
    else
        reader->LEER(number);
    return *reader;
}

}  // namespace

// Side, table and figures are kept as references, so they must outlive this object.
PartyColumnValues::PartyColumnValues(const PartySide& side, data::JSERVER& table,
                                     PartyFigures& figures, int tableNumber)
    : side_(side), table_(table), figures_(figures), tableNumber_(tableNumber) {}

PartyColumnValues::~PartyColumnValues() = default;

// Reads the current record, so the answer changes as the list moves; callers that look elsewhere
// first have to put the table back.
std::string PartyColumnValues::text(const char* field) { return table_.FIELDGET(field).asString(); }

// Looks up the accounting record of the party's account, trimmed of padding. IMPFUNCION uses
// element 5 as the bank number, 6 as the immediate payment flag and 7 as the due-date type. It is
// looked up again at each call.
runtime::Array PartyColumnValues::account() {
    data::MARCAPOSICION position(&table_);
    runtime::Array record = accounting::LEECUENTA(std::string(runtime::alltrim(text("CUENTA"))));
    position.RECUPERA();
    return record;
}

// Tests the key name against each known column in turn. Some keys depend on the side: CI and
// FCOBRO answer for customers, PI and FPAGO for suppliers, and BANCO_DIG for customers alone; on
// the wrong side they fall through to nil.
Value PartyColumnValues::IMPFUNCION(Symbol key) {
    const std::string name = key.name();
    if (name == "CUENTA") {
        return Value(
            settings::FCUENTA(settings::companySettings(), runtime::alltrim(text("CUENTA"))));
    }
    if (name == "TIPOOP") {
        data::MARCAPOSICION position(&table_);
        // Element 4 of the operation type is the text shown; a nil answer becomes an empty cell.
        const Value type = accounting::LEEOPERACION(
            std::string(1, side_.invoiceKind), int(table_.FIELDGET("OPERACION").asNumber()), 4);
        position.RECUPERA();
        return Value(type.isNil() ? std::string() : type.asString());
    }
    if (name == "BANCO_DIG" && side_.customer) return Value(FORM24DIGITOS(text("BANCO_DIG")));
    if (name == "TIPOIVA") {
        // The VAT types belong to the invoices' subsystem, which installs
        // its lookup; without it a party shows no type.
        const runtime::Array type =
            vatType(std::string(1, side_.vatKind), int(table_.FIELDGET("IVA").asNumber()));
        // The size is checked before element 3 is read, so an empty or short answer gives an empty
        // cell.
        return Value(type.size() > 3 ? type[3].asString() : std::string());
    }
    if (name == "BRUTO" || name == "NETO" || name == "IVA") {
        // Has to come before the two reads below, because the amounts are taken from the table's
        // own fields. The VAT is their difference: 121 gross and 100 net give 21.
        if (!figures_.SIDETBRUTONETO) figures_.DETBRUTONETO(table_);
        const double gross = table_.FIELDGET("BRUTO").asNumber();
        const double net = table_.FIELDGET("NETO").asNumber();
        return Value(name == "BRUTO" ? gross : name == "NETO" ? net : gross - net);
    }
    if (name == "SALDO") return Value(figures_.SALDO(text("CUENTA")));
    // Advances are kept on their own account, the ANTICIPO field, not on the CUENTA used for the
    // balance and the pending amount.
    if (name == "SALDOANTICIPOS") return Value(figures_.SALDOANTICIPOS(text("ANTICIPO")));
    if (name == "PENDIENTE") return Value(figures_.PENDIENTE(text("CUENTA")));
    if (name == "TELEFONOS" || name == "PCONTACTO" || name == "FAX" || name == "CORREO") {
        return Value(LEECONTACTO(text("CONTACTOS"), name));
    }
    // Starts-with test: "EX_MOVIL" asks the contacts memo for "MOVIL". None of the sets built
    // above has such a key, so these columns come from elsewhere.
    if (name.rfind("EX_", 0) == 0) return Value(LEECONTACTO(text("CONTACTOS"), name.substr(3)));
    if (name == (side_.customer ? "CI" : "PI")) {
        // Shows the translated "SI" when the flag is set and a blank otherwise, rather than a
        // "no".
        return Value(account()[6].asLogical() ? core::TRADUCE_("SI") : std::string());
    }
    if (name == "EP") {
        const double bank = account()[5].asNumber();
        // Number 0 means no bank entity, and the banks table is not touched.
        if (bank == 0) return Value(std::string());
        auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
        // The mark is on the banks table here, as that is the one handed to LEEBANCO; account()
        // has already dealt with the party table.
        data::MARCAPOSICION position(&banks);
        const Value bankName = common::LEEBANCO(int(bank), banks, 3);
        position.RECUPERA();
        return Value(bankName.isNil() ? std::string() : bankName.asString());
    }
    if (name == (side_.customer ? "FCOBRO" : "FPAGO") || name == "CALCVTO") {
        const runtime::Array type = LEETIPOVTO(account()[7].asNumber());
        // One due-date type record serves two columns: element 5 is the due-date calculation,
        // element 2 the payment form.
        return type[name == "CALCVTO" ? 5 : 2];
    }
    if (name == "FALTA" || name == "FBAJA") {
        const double number = table_.FIELDGET("NUMERO").asNumber();
        data::MARCAPOSICION position(&table_);
        const CLRECIBOS& receipts = receiptsOf(side_.kind, number);
        position.RECUPERA();
        // The date goes into the returned value at once, before the shared reader is read for
        // another party.
        return Value(name == "FALTA" ? receipts.ALTA : receipts.BAJA);
    }
    if (name == "MARCA") return Value(accounting::MARCA_COLUMNA(&table_, tableNumber_));
    // Accepts exactly T1 to T4; "T5" or "T12" goes on to the nil at the end.
    if (name.size() == 2 && name[0] == 'T' && name[1] >= '1' && name[1] <= '4') {
        const double number = table_.FIELDGET("NUMERO").asNumber();
        // Plain search by party number in which the first match wins; entries that are not arrays
        // are skipped.
        for (const Value& row : ATRIMESTRES) {
            if (!row.isArray()) continue;
            const runtime::Array& quarters = *row.asArray();
            if (!quarters.empty() && quarters[0].asNumber() == number) {
                // Element 0 is the party number, so the digit serves directly as the index: T3
                // reads element 3.
                const std::size_t q = std::size_t(name[1] - '0');
                return quarters.size() > q ? quarters[q] : Value(0.0);
            }
        }
        // A party without a row shows 0 instead of nil, which keeps the column numeric for its
        // total.
        return Value(0.0);
    }
    return {};
}

}  // namespace vyr::parties
