/*
 * Adds columns about related customers, suppliers and invoices to a report and works out their
 * values. Each provider puts its own prefix (ZC_, ZP_, ZE_ or ZR_) before its keys, so a key alone
 * tells who answers for it. FR_ declares the columns first; then, for a row, ZI_::SICLAVE picks
 * the provider by prefix, moves its table onto the related record and keeps the value in value_.
 * IMPFUNCION reads whatever record the table stands on, so the positioning has to come before it.
 */
#include "invoicing/windows/related_entity_columns.h"

#include <cmath>
#include <set>

#include "accounting/account_code.h"
#include "accounting/document_numbering.h"
#include "accounting/journal_print_services.h"
#include "accounting/operation_types.h"
#include "accounting/record_marks.h"
#include "accounting/references.h"
#include "accounting/windows/marca_fr.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ffacturas.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/additional_information.h"
#include "invoicing/issued_invoice_list.h"
#include "invoicing/vat_types.h"
#include "parties/party_figures.h"
#include "parties/party_side.h"
#include "parties/windows/party_columns.h"
#include "parties/windows/party_menus.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

using core::TRADUCE_;
using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;

namespace {

// Amounts in the company's decimals, with thousands signs and totals.
void totalledAmounts(CLCOLREPORT& c) {
    c.NDECIMALES = -1;
    c.SIPUNTOS = true;
    c.SISUMAR = true;
}

CLCOLREPORT column(const char* key, const char* description, const char* header, const char* type,
                   int exportWidth, double printedWidth, int alignment) {
    CLCOLREPORT c = printing::reportColumn(key, TRADUCE_(description), TRADUCE_(header), type,
                                           false, exportWidth, printedWidth, alignment);
    // Type "N" alone decides this, so a numeric column needs no further set-up where it is
    // declared.
    if (c.CTIPO == "N") totalledAmounts(c);
    return c;
}

CLCOLREPORT accountColumn(const char* key, const char* description, const char* header) {
    // The zero widths only fill the arguments; the next call replaces them with widths that follow
    // the account length.
    CLCOLREPORT c = column(key, description, header, "C", 0, 0, 3);
    setAccountColumnWidths(c);
    return c;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Widths grow with the company's account length, from a minimum of 7 digits. Up to 7 digits give 7
// and 12.3. With 10 digits the export width is 10, and the printed one is 12.3 plus 1.75 * 3 =
// 5.25, rounded to 5.3, so 17.6.
void setAccountColumnWidths(CLCOLREPORT& column) {
    const int digits = core::NDIGITOSCUENTA;
    column.NANCHODBF = digits > 7 ? digits : 7;
    column.DANCHO = 12.3 + (digits > 7 ? std::round(1.75 * (digits - 7) * 10) / 10 : 0.0);
    // Type and alignment are set here too, so the function also suits a column that was not built
    // by accountColumn.
    column.CTIPO = "C";
    column.NALINEACION = 3;
}

// The table is kept by address and not owned: the provider moves it about but does not manage its
// lifetime.
RelatedEntityProvider::RelatedEntityProvider(std::string prefix, std::string_view title, int table)
    : prefix_(std::move(prefix)),
      title_("[" + TRADUCE_(title) + "]"),
      table_(&data::companyTable<data::JSERVER>(table)) {}

RelatedEntityProvider::~RelatedEntityProvider() = default;

void RelatedEntityProvider::FR_(std::vector<CLCOLREPORT>& columns) {
    // The list may already hold columns of the report or of other providers. Only those from this
    // index on are renamed; touching earlier ones would give them a second prefix. An index also
    // stays valid when the vector grows.
    const std::size_t first = columns.size();
    ownColumns(columns);
    for (std::size_t i = first; i < columns.size(); ++i) {
        CLCOLREPORT& c = columns[i];
        c.SICAMPO = false;
        c.CDESCRIPCION = title_ + " " + c.CDESCRIPCION;
        // A customer's "NIF" becomes "ZC_NIF" here, which keeps it apart from a supplier's
        // "ZP_NIF" in the same report.
        c.SCLAVE = Symbol(prefix_ + c.SCLAVE.name());
        c.SIPORDEFECTO = false;
    }
}

bool RelatedEntityProvider::SICLAVE(Symbol key) const { return startsWith(key.name(), prefix_); }

// Cuts the prefix by length alone, so the key must already have passed SICLAVE: "ZC_NIF" gives
// "NIF". A key no longer than the prefix gives an empty name.
std::string RelatedEntityProvider::field(Symbol key) const {
    const std::string& name = key.name();
    return name.size() > prefix_.size() ? name.substr(prefix_.size()) : std::string();
}

// values_ is built on *figures_, so figures_ must be declared before it in the class: members are
// initialised in order of declaration.
PartyColumnProvider::PartyColumnProvider(const parties::PartySide& side)
    : RelatedEntityProvider(side.customer ? "ZC_" : "ZP_", side.customer ? "CLIENTE" : "PROVEEDOR",
                            side.table),
      side_(side),
      figures_(std::make_unique<parties::PartyFigures>(side)),
      values_(std::make_unique<parties::PartyColumnValues>(side, table(), *figures_, side.table)) {}

PartyColumnProvider::~PartyColumnProvider() = default;

// Both sides share most keys; the flag picks the texts and widths that differ, and the few keys
// that exist on one side only. A key added here also needs a branch in IMPFUNCION, or its cells
// stay empty.
void PartyColumnProvider::ownColumns(std::vector<CLCOLREPORT>& columns) {
    const bool c = side_.customer;
    columns.push_back(column("NOMBRE", "NOMBRE", "Nombre", "C", 64, 70.0, 2));
    columns.push_back(accountColumn("CUENTA", "CUENTA", "Cuenta"));
    columns.push_back(column("COMERCIAL", "COMERCIAL", "Comercial", "C", 64, 52.5, 2));
    columns.push_back(
        column("AP_CORREOS", "APDO. CORREOS", c ? "AC" : "A.C.", "C", c ? 5 : 4, c ? 8.8 : 7.0, 2));
    // Bank columns belong to customers only, and IMPFUNCION repeats the same condition when it
    // answers them.
    if (c) {
        columns.push_back(column("BANCO_DIG", "BANCO 24 DIGITOS", "24 dígitos", "C", 24, 55.0, 3));
        columns.push_back(column("BANCO_NOM", "BANCO NOMBRE", "Banco", "C", 30, 52.5, 2));
        columns.push_back(column("BANCO_SUC", "BANCO SUCURSAL", "Sucursal", "C", 30, 35.0, 2));
    }
    columns.push_back(column("COD_POSTAL", "CODIGO POSTAL", "C.P.", "C", 5, 8.8, 2));
    columns.push_back(column("PCONTACTO", "CONTACTO", "Contacto", "C", 64, 52.5, 2));
    columns.push_back(
        column("CORREO", "CORREO INTERNET", c ? "E-Mail" : "eMail", "C", 64, 52.5, 2));
    columns.push_back(column("DOMICILIO", "DOMICILIO", "Domicilio", "C", c ? 64 : 40, 70.0, 2));
    columns.push_back(column("FAX", "FAX", "Fax", "C", c ? 30 : 64, 52.5, 2));
    columns.push_back(column("LOCALIDAD", "LOCALIDAD", "Localidad", "C", c ? 64 : 30, 52.5, 2));
    columns.push_back(column("NIF", "NIF", "NIF", "C", 20, 35.0, 2));
    columns.push_back(column("NOTAS", "NOTAS", "Notas", "C", 64, 17.5, 2));
    columns.push_back(column("PROVINCIA", "PROVINCIA", "Provincia", "C", c ? 40 : 20, 35.0, 2));
    columns.push_back(column("TELEFONOS", "TELEFONOS", "Teléfonos", "C", 64, c ? 52.5 : 17.5, 2));
    CLCOLREPORT vat = column("TIPOIVA", "TIPO DE IVA POR DEFECTO", "Tipo de", "C", 30, 35.0, 2);
    // The company's own tax label is appended after the translation, so it reaches the header
    // unchanged.
    vat.CCABECERA += " " + settings::companySettings().ETIIVA;
    columns.push_back(std::move(vat));
    columns.push_back(column("TIPOOP", "TIPO DE OPER. POR DEFECTO",
                             c ? "Tipo de factura" : "Tipo de operación", "C", 30, 35.0, 2));
    columns.push_back(column("EP", c ? "ENTIDAD PREV. COBRO" : "ENTIDAD PREV. PAGO",
                             c ? "Entidad prev. cobro" : "Entidad prev. pago", "C", 30, 52.5, 2));
    columns.push_back(column(c ? "CI" : "PI",
                             c ? "COBRO INMED. FACT. NUEVAS" : "PAGO INMED. FACT. NUEVAS",
                             c ? "C.I." : "PI", "C", 2, 3.5, 2));
    columns.push_back(column(c ? "FCOBRO" : "FPAGO", c ? "FORMA COBRO" : "FORMA PAGO",
                             c ? "Forma cobro" : "Forma pago", "C", c ? 30 : 20, 35.0, 2));
    columns.push_back(column("CALCVTO", "CALCULO VTO", "Cálculo Vto", "C", 20, 35.0, 2));
    columns.push_back(column("FALTA", "FECHA DE ALTA", "Fecha de alta", "F", 10, 15.5, 3));
    columns.push_back(column("FBAJA", "FECHA DE BAJA", "Fecha de baja", "F", 10, 15.5, 3));
    // The party lists' extra columns join before FR_ adds the prefix, so they are renamed like the
    // rest. IMPFUNCION hands names starting with "EX_" to values_.
    parties::FRCLIPROVEXTRA_(side_.table, columns);
}

Value PartyColumnProvider::IMPFUNCION(Symbol key) {
    // Fields printed as stored, then those the party lists compute the same
    // way; anything else is not a column of this set.
    static const std::set<std::string> stored{"NOMBRE",     "COMERCIAL", "AP_CORREOS",
                                              "COD_POSTAL", "DOMICILIO", "LOCALIDAD",
                                              "NIF",        "NOTAS",     "PROVINCIA"};
    static const std::set<std::string> computed{"CUENTA", "TIPOOP", "TELEFONOS", "PCONTACTO",
                                                "FAX",    "CORREO", "EP",        "CALCVTO",
                                                "FALTA",  "FBAJA"};
    const std::string name = field(key);
    const bool c = side_.customer;
    if (stored.count(name) || (c && (name == "BANCO_NOM" || name == "BANCO_SUC"))) {
        return Value(table().FIELDGET(name).asString());
    }
    if (name == "TIPOIVA") {
        const Value text =
            LEEIVA(std::string(1, side_.vatKind), int(table().FIELDGET("IVA").asNumber()), 4);
        // A result that is not a string becomes empty text, so this column yields text in every
        // case.
        return Value(text.isString() ? text.asString() : std::string());
    }
    // values_ gets the bare name, without this provider's prefix. The last two tests depend on the
    // side: "CI" is answered for customers and "PI" for suppliers, while the other side's key
    // falls through to the empty value.
    if (computed.count(name) || startsWith(name, "EX_") || (c && name == "BANCO_DIG") ||
        name == (c ? "CI" : "PI") || name == (c ? "FCOBRO" : "FPAGO")) {
        return values_->IMPFUNCION(Symbol(name));
    }
    return {};
}

// Goes from an invoice number to its party: finds the invoice, reads the party's number from
// partyField and seeks that in the party table. The invoice table returns to its place, since a
// report may be walking through it, but the party table stays on the party for IMPFUNCION to read.
void PartyColumnProvider::onPartyOfInvoice(int invoices, const char* partyField, double number) {
    auto& documents = data::companyTable<data::JSERVER>(invoices);
    data::MARCAPOSICION position(&documents);
    // SEEK searches by the order in force, so each table gets its order set just before the
    // search. The position was marked earlier, while the table was still unmoved.
    documents.SETORDER(data::orders::facturas::kNumero);
    if (documents.SEEK(Value(number))) {
        const double party = documents.FIELDGET(partyField).asNumber();
        table().SETORDER(data::orders::terceros::kNumero);
        table().SEEK(Value(party));
    }
    position.RECUPERA();
}

// Reaches the party by its account, because the extra movement's line is followed through CUENTA
// and not through a party number. True only when both the line and a party with that account are
// found; the party table then stands on that party.
bool PartyColumnProvider::PONTEEXTRA(double number) {
    auto& lines = data::companyTable<data::JSERVER>(data::kExapun);
    data::MARCAPOSICION position(&lines);
    lines.SETORDER(data::orders::exapun::kNumero);
    bool found = false;
    if (lines.SEEK(Value(number))) {
        found = PONTECUENTA(runtime::rtrim(lines.FIELDGET("CUENTA").asString()));
    }
    // Restored only after CUENTA has been read, as that field comes from the line just found.
    position.RECUPERA();
    return found;
}

// The account goes through XCUENTA before the search, so callers may pass it as they read it. The
// table stays where the search leaves it.
bool PartyColumnProvider::PONTECUENTA(std::string_view account) {
    table().SETORDER(data::orders::terceros::kCuenta);
    return table().SEEK(Value(core::XCUENTA(std::string(account))));
}

// Builds the list through FR_, so names and descriptions match the report's columns exactly. Each
// entry holds the description first and the prefixed key second, such as "ZC_NIF".
void PartyColumnProvider::FM_VARS(runtime::Array& variables) {
    std::vector<CLCOLREPORT> columns;
    FR_(columns);
    for (const CLCOLREPORT& c : columns) {
        variables.push_back(Value::array({Value(c.CDESCRIPCION), Value(c.SCLAVE.name())}));
    }
}

ZI_CLIENTE::ZI_CLIENTE() : PartyColumnProvider(parties::customerSide()) {}

void ZI_CLIENTE::PONTEEMITIDA(double number) {
    onPartyOfInvoice(data::kEmitidas, "CLIENTE", number);
}

ZI_PROVEEDOR::ZI_PROVEEDOR() : PartyColumnProvider(parties::supplierSide()) {}

void ZI_PROVEEDOR::PONTERECIBIDA(double number) {
    onPartyOfInvoice(data::kRecibidas, "PROVEEDOR", number);
}

// For callers that already know the supplier's number, with no invoice in between; the result
// tells whether the record exists.
bool ZI_PROVEEDOR::PONTE(double number) {
    table().SETORDER(data::orders::terceros::kNumero);
    return table().SEEK(Value(number));
}

InvoiceColumnProvider::InvoiceColumnProvider(bool issued)
    : RelatedEntityProvider(issued ? "ZE_" : "ZR_", issued ? "EMITIDA" : "RECIBIDA",
                            issued ? data::kEmitidas : data::kRecibidas),
      issued_(issued) {}

InvoiceColumnProvider::~InvoiceColumnProvider() = default;

// The two books differ in keys as well as texts: the registration date is FREGISTRO for issued
// invoices and REGFECHA for received ones. IMPFUNCION tests the book for such keys, so both places
// must change together.
void InvoiceColumnProvider::ownColumns(std::vector<CLCOLREPORT>& columns) {
    if (issued_) {
        columns.push_back(column("FECHA", "FECHA", "Fecha", "F", 10, 15.5, 3));
        columns.push_back(column("NUMREG", "NUMERO", "Número", "C", 20, 14.0, 1));
        columns.push_back(column("TOTAL", "TOTAL", "Total", "N", 14, 20.0, 1));
        columns.push_back(accountColumn("TOCUENTA", "CUENTA  DE GASTO", "Cuenta"));
        columns.push_back(column("NOTAS", "NOTAS", "Notas", "C", 64, 52.5, 2));
        columns.push_back(
            column("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", "C", 30, 52.5, 2));
        columns.push_back(
            column("FREGISTRO", "FECHA DE REGISTRO", "F. Registro", "F", 10, 15.5, 3));
        columns.push_back(column("REFERENCIA", "REFERENCIAS", "Referencias", "C", 12, 21.0, 2));
    } else {
        columns.push_back(column("FECHA", "FECHA", "Fecha", "F", 10, 15.5, 3));
        columns.push_back(
            column("NUMREG", "NUMERO DE ORDEN DE ENTRADA", "N. Entrada", "C", 20, 17.5, 1));
        columns.push_back(
            column("PRFACTURA", "Nº FACTURA  PROVEEDOR", "Fact. prov.", "C", 30, 22.0, 1));
        columns.push_back(
            column("TIPOOP", "TIPO DE OPERACION", "Tipo de operación", "C", 20, 48.0, 2));
        columns.push_back(accountColumn("PRCUENTA", "CUENTA  PROVEEDOR", "Cta.prov."));
        columns.push_back(column("TOTAL", "TOTAL", "Total", "N", 14, 20.0, 1));
        columns.push_back(accountColumn("TOCUENTA", "CUENTA  DE LA OPERACION", "Cta. gasto"));
        columns.push_back(column("PRFECHA", "FECHA PROVEEDOR", "Fecha  prov.", "F", 10, 15.5, 3));
        columns.push_back(column("REGFECHA", "FECHA REGISTRO", "F.Reg.", "F", 10, 15.5, 3));
        columns.push_back(column("NOTAS", "NOTAS", "Notas", "C", 64, 52.5, 2));
        columns.push_back(column("REFERENCIA", "REFERENCIAS", "Referencias", "C", 20, 21.0, 2));
        columns.push_back(column("DIFTOTALDECL", "DIFERENCIA DECLARAR-TOTAL", "Declarar-Total", "N",
                                 14, 20.0, 1));
    }
    // These shared groups are added for both books before FR_ adds the prefix. IMPFUNCION
    // recognises activity columns by "ACT_" and additional information by "IA".
    accounting::MARCA_FR(columns);
    activityColumns(columns);
    FRINFOADICIONAL(issued_ ? data::kEmitidas : data::kRecibidas, columns);
}

// Reads the invoice the table stands on, so PONTE has to run first. Names are compared without the
// prefix, and some are accepted for one book only.
Value InvoiceColumnProvider::IMPFUNCION(Symbol key) {
    const std::string name = field(key);
    const std::string kind = issued_ ? "E" : "R";
    const int tableNumber = issued_ ? data::kEmitidas : data::kRecibidas;
    // Activity amounts are not fields of the invoice: they are looked up by book and invoice
    // number.
    if (startsWith(name, "ACT_")) {
        return Value(
            activityAmount(activities_, kind, table().FIELDGET("NUMERO").asNumber(), name));
    }
    data::JSERVER& t = table();
    auto date = [&t](const char* f) { return Value(t.FIELDGET(f).asDate()); };
    if (name == "FECHA") return date("FECHA");
    if (issued_ && name == "FREGISTRO") return date("FREGISTRO");
    if (!issued_ && (name == "PRFECHA" || name == "REGFECHA")) return date(name.c_str());
    if (name == "TOTAL") return Value(t.FIELDGET("TOTAL").asNumber());
    if (name == "DIFTOTALDECL") {
        // Declared amount less total: 121 declared against a total of 100 gives 21, and a smaller
        // declared amount gives a negative figure.
        return Value(t.FIELDGET("TOTALDECL").asNumber() - t.FIELDGET("TOTAL").asNumber());
    }
    if (name == "TOCUENTA" || name == "NOTAS" || (!issued_ && name == "PRFACTURA") ||
        (!issued_ && name == "PRCUENTA")) {
        return Value(t.FIELDGET(name).asString());
    }
    const double number = t.FIELDGET("NUMERO").asNumber();
    if (issued_ && name == "NUMERO") return Value(number);
    // The printed number is composed, not stored as shown: numbering works from the registration
    // date, and the company's settings then give it its form. The typed table has the same table
    // number as table(), and its current record supplies the date.
    if (name == "NUMREG") {
        const settings::RPARAMETROS& company = settings::companySettings();
        if (issued_) {
            auto& issued = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
            return Value(
                settings::PLANTEMI(company, accounting::numbering(issued, issued.FREGISTRO())));
        }
        auto& received = data::companyTable<data::FRECIBIDAS>(data::kRecibidas);
        return Value(
            settings::PLANTREC(company, accounting::numbering(received, received.REGFECHA())));
    }
    if (name == "TIPOOP") {
        return Value(invoiceOperationText(kind, t.FIELDGET("TIPOOP").asNumber(),
                                          t.FIELDGET("TOCUENTA").asString()));
    }
    if (name == "REFERENCIA") return Value(accounting::LEEROTULOREF(kind, number));
    if (startsWith(name, "IA")) {
        // Created at the first such column and then kept for later rows, so a report without these
        // columns never builds it.
        if (!information_) {
            information_ = std::make_unique<CLINFOADICIONAL>(CTIPOINFOADICIONAL(tableNumber), 0);
        }
        return Value(information_->LEECAMPO(number, name));
    }
    if (name == "MARCA") {
        return Value(accounting::MARCA_IMPFUNCION(tableNumber, t.FIELDGET("MARCA").asString()));
    }
    // An unknown name gives empty text here, whereas the party provider answers with an empty
    // Value.
    return Value(std::string());
}

// Leaves the table on the sought invoice, because IMPFUNCION reads its fields from there; the
// former position is not restored.
void InvoiceColumnProvider::PONTE(double number) {
    table().SETORDER(data::orders::facturas::kNumero);
    table().SEEK(Value(number));
}

double activityAmount(accounting::ActivityCells& cells, std::string_view kind, double number,
                      std::string_view key) {
    // Without analytical accounting, or for a key of another kind, the amount is zero and the
    // cells are not consulted.
    if (!settings::programSettings().SIANALITICA || !startsWith(key, "ACT_")) return 0.0;
    return cells.LEEDLV(std::string(kind), number, std::string(key), 0.0);
}

void activityColumns(std::vector<CLCOLREPORT>& columns) {
    accounting::ANALITICA_MASCOL(columns, false, true);
}

// Builds only the providers asked for; the others stay null, which SICLAVE tests before using
// them. Columns are appended in a fixed order: customer, issued, supplier, received.
ZI_::ZI_(std::vector<CLCOLREPORT>& columns, bool customer, bool issued, bool supplier,
         bool received) {
    if (customer) {
        customer_ = std::make_unique<ZI_CLIENTE>();
        customer_->FR_(columns);
    }
    if (issued) {
        issued_ = std::make_unique<ZI_EMITIDA>();
        issued_->FR_(columns);
    }
    if (supplier) {
        supplier_ = std::make_unique<ZI_PROVEEDOR>();
        supplier_->FR_(columns);
    }
    if (received) {
        received_ = std::make_unique<ZI_RECIBIDA>();
        received_->FR_(columns);
    }
}

ZI_::~ZI_() = default;

namespace {

// A party's value: for its invoice kind after moving onto the invoice's
// party, for extra movements when the line's party is found.
template <class Position>
Value partyValue(PartyColumnProvider& provider, Symbol key, std::string_view kind,
                 std::string_view invoiceKind, double number, Position onInvoiceParty) {
    if (kind == invoiceKind) {
        // The move comes as a callable so that the tables are touched only when the row's kind
        // matches. It must run before the value is read.
        onInvoiceParty();
        return provider.IMPFUNCION(key);
    }
    // For kind "X" the party is sought through the line's account. If none is found, the cell
    // stays empty and does not show the party of an earlier row.
    if (kind == "X" && provider.PONTEEXTRA(number)) return provider.IMPFUNCION(key);
    return {};
}

Value invoiceValue(InvoiceColumnProvider& provider, Symbol key, std::string_view kind,
                   std::string_view invoiceKind, double number) {
    // An invoice column has a value only on rows of its own book; extra movements ("X") get an
    // empty one.
    if (kind != invoiceKind) return {};
    provider.PONTE(number);
    return provider.IMPFUNCION(key);
}

}  // namespace

// The result tells whether the key belongs to one of the providers, not whether a value was found.
// "ZC_NIF" on a row of kind "R" returns true with an empty value_, because the customer provider
// owns the key but a received invoice has no customer.
bool ZI_::SICLAVE(Symbol key, std::string_view kind, double number) {
    if (customer_ && customer_->SICLAVE(key)) {
        value_ = partyValue(*customer_, key, kind, "E", number,
                            [&] { customer_->PONTEEMITIDA(number); });
    } else if (issued_ && issued_->SICLAVE(key)) {
        value_ = invoiceValue(*issued_, key, kind, "E", number);
    } else if (supplier_ && supplier_->SICLAVE(key)) {
        value_ = partyValue(*supplier_, key, kind, "R", number,
                            [&] { supplier_->PONTERECIBIDA(number); });
    } else if (received_ && received_->SICLAVE(key)) {
        value_ = invoiceValue(*received_, key, kind, "R", number);
    } else {
        // Not a key of any provider built here, so the caller must answer it; value_ keeps what an
        // earlier key left and must not be read.
        return false;
    }
    return true;
}

void installRelatedEntityColumns() {
    // Constructing ZI_ already appends the chosen columns to the caller's list, so calling the
    // maker both declares the columns and returns the object that later answers for them.
    accounting::relatedEntityColumnsMaker() = [](std::vector<CLCOLREPORT>& columns, bool customer,
                                                 bool issued, bool supplier, bool received) {
        return std::unique_ptr<accounting::RelatedEntityColumns>(
            std::make_unique<ZI_>(columns, customer, issued, supplier, received));
    };
}

}  // namespace vyr::invoicing
