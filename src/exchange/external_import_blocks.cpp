/*
 * Checks the blocks of an external import file and writes them as accounts, customers and
 * invoices. Each block class declares its keys in its constructor; its LEEBLOQUE runs BIENCLAVES,
 * which keeps the block and applies the common checks, and may then add checks of its own. GRABA
 * reads the kept block through raw and V, so LEEBLOQUE must have succeeded before it. Faults found
 * while reading come back as text, "" meaning none, while those met in writing are thrown. An
 * invoice needs its customer in the table when written, so new customers have to be written first.
 */
#include "exchange/external_import_blocks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "accounting/document_posting.h"
#include "accounting/due_date_set.h"
#include "accounting/numbering.h"
#include "accounting/operation_types.h"
#include "common/number_format.h"
#include "common/record_numbering.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/external_import_file.h"
#include "invoicing/eriva.h"
#include "invoicing/vat_types.h"
#include "parties/clprnuevacuenta.h"
#include "parties/party_tables.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace vyr::exchange {

namespace {

using runtime::Value;

// Bounds the numbered keys, IVA_ABR_1 to IVA_ABR_4 and their amounts. Declaring, checking and
// writing all loop up to it, so a change here reaches the three together.
constexpr int kVatLines = 4;

// A two-digit year is read within 1980 to 2079.
runtime::Date dateOf(const std::string& text) { return runtime::Date::fromText(text); }

// "1250,75" becomes "1250.75" before it is read. from_chars ignores the locale, so the point is
// the decimal sign under any regional setting; empty text leaves the value at 0.
double numberOf(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    const std::string_view trimmed = runtime::alltrim(text);
    double value = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}

// A number as the format writes it: an optional sign, digits and at most
// one decimal sign ("," or "."), no thousands signs; anything else would be
// read as another amount than the one meant.
bool isNumber(std::string_view text) {
    text = runtime::alltrim(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    int digits = 0;
    int signs = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == ',' || c == '.')
            ++signs;
        else
            return false;
    }
    // "1234,56" passes with one decimal sign; "1.234,56" has two and is refused, and a lone "-"
    // fails for want of digits.
    return digits > 0 && signs <= 1;
}

// Empty text fails, which lets isAccountCode look at front() once this test has passed.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isAccountCode(std::string_view text) {
    // In a company with eight digits "43000001" passes, while "03000001" fails for its leading
    // zero and "4300001" for its length.
    return allDigits(text) && text.front() != '0' &&
           text.size() == std::size_t(core::NDIGITOSCUENTA);
}

// A line end, a tab or any other control character has no place in a
// name, an address or a code of a single line (the escapes %n and %t, or a
// stray byte, would put one there).
bool hasControlCharacter(std::string_view text) {
    // Through the cast the letter 0xE1 counts as 225; as a signed char it would be negative and be
    // refused as a control character.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
}

std::string badAccount(const std::string& key, const std::string& value) {
    return key + " = " + value + " no es una cuenta correcta";
}

// vatKey("IVA_BAS_", 2) gives "IVA_BAS_2".
std::string vatKey(const char* name, int i) { return name + std::to_string(i); }

// A VAT abbreviation is stored three characters wide, blank-padded.
std::string abbreviation(const std::string& text) { return runtime::padr(text, 3); }

// The block keys copied as written into a customer field.
constexpr std::pair<const char*, const char*> kCustomerKeys[] = {{"NIF", "NIF"},
                                                                 {"COMERCIAL", "COMERCIAL"},
                                                                 {"DOMICILIO", "DOMICILIO"},
                                                                 {"LOCALIDAD", "LOCALIDAD"},
                                                                 {"CODPOSTAL", "COD_POSTAL"},
                                                                 {"PROVINCIA", "PROVINCIA"},
                                                                 {"APCORREOS", "AP_CORREOS"},
                                                                 {"BANCONOMBRE", "BANCO_NOM"},
                                                                 {"BANCOSUCURSAL", "BANCO_SUC"},
                                                                 {"BANCOTITULAR", "BANCO_TIT"},
                                                                 {"BANCO24DIGITOS", "BANCO_DIG"}};

// The contact keys and the kind letter of their line in CONTACTOS.
constexpr std::pair<const char*, char> kContactKeys[] = {
    {"TELEFONO", 'T'}, {"FAX", 'F'}, {"CONTACTO", 'P'}, {"CORREO", 'C'}};

}  // namespace

// The block is kept before the checks because raw reads from it, and it stays there for GRABA.
// Unknown keys are looked for first, then control characters, then each declared key in the order
// of its declaration; the first fault found is the one returned.
std::string IE_::BIENCLAVES(const common::CLLL_BLOQUE& block) {
    bloque_ = block;
    for (const auto& [key, value] : block.LISTACLAVESVALORES())
        if (!BUSCACLAVE(key)) return "La clave " + key + " no es v\xE1lida";
    for (const auto& [key, value] : block.LISTACLAVESVALORES())
        if (hasControlCharacter(value))
            return "La clave " + key +
                   " tiene caracteres de control (saltos de l\xEDnea, "
                   "tabuladores...)";
    for (const ICLAVE_& key : claves_) {
        const std::string v = raw(key.NOMBRE);
        // A key that is absent and one left empty look the same here. Either is a fault for a
        // mandatory key, while an optional one skips the checks of its kind.
        if (key.SIOBLIGATORIA && v.empty()) return "Falta la clave " + key.NOMBRE;
        if (v.empty()) continue;
        if (key.TIPO == "F" && dateOf(v).empty())
            return "La fecha " + key.NOMBRE + "  " + v + " es incorrecta";
        // A mandatory number may not be zero but an optional one may: TOTAL = 0 is refused,
        // IVA_REQ_1 = 0 passes.
        if (key.TIPO == "N" &&
            (!isNumber(v) || (key.SIOBLIGATORIA && std::fabs(common::VALPUNTOS(v)) < 0.001)))
            return "El valor de " + key.NOMBRE + "  " + v + " es incorrecto";
        if (key.TIPO == "CTA" && !isAccountCode(runtime::alltrim(v)))
            return badAccount(key.NOMBRE, v);
    }
    return {};
}

// The kinds with a meaning are "N" for a number, "F" for a date and "CTA" for an account.
// BIENCLAVES and V both go by them, and any other kind, such as "C", is handled as plain text.
void IE_::PONCLAVE(const std::string& name, const std::string& kind) {
    claves_.push_back({name, false, kind});
}

void IE_::PONCLAVEOBLIGATORIA(const std::string& name, const std::string& kind) {
    claves_.push_back({name, true, kind});
}

// Positions count from 1 so that 0 can mean an unknown key. Names are compared exactly, capitals
// included.
int IE_::BUSCACLAVE(std::string_view name) const {
    for (std::size_t i = 0; i < claves_.size(); ++i)
        if (claves_[i].NOMBRE == name) return int(i + 1);
    return 0;
}

std::string IE_::raw(std::string_view name) const { return bloque_.V(name).value_or(""); }

// Converts by the kind declared in the constructor; a name that was not declared gives an empty
// text. A declared number missing from the block becomes 0, which GRABAIVA counts on for amounts
// left out.
Value IE_::V(std::string_view name) const {
    const int position = BUSCACLAVE(name);
    if (!position) return Value(std::string());
    const std::string& kind = claves_[std::size_t(position - 1)].TIPO;
    const std::string v = raw(name);
    if (kind == "CTA") return Value(core::XCUENTA(std::string(runtime::alltrim(v))));
    if (kind == "F") return Value(dateOf(v));
    if (kind == "N") return Value(numberOf(v));
    return Value(v);
}

// A key without a value leaves the field as it was, so a block for an existing customer does not
// blank what it omits. With an empty `field` the key's own name is the field's name.
void IE_::GRABAC(data::JSERVER& table, std::string_view key, std::string_view field) const {
    const std::string text = raw(key);
    if (!text.empty()) table.FIELDPUT(field.empty() ? key : field, Value(text));
}

IECUENTA::IECUENTA() {
    PONCLAVEOBLIGATORIA("NOMBRE", "C");
    // Declared as text and not as "CTA", so that the length and digit checks are made in
    // LEEBLOQUE, where a wrong length gets its own message.
    PONCLAVEOBLIGATORIA("CUENTA", "C");
}

std::string IECUENTA::LEEBLOQUE(const common::CLLL_BLOQUE& block, const IEXT&) {
    if (std::string error = BIENCLAVES(block); !error.empty()) return error;
    if (raw("CUENTA").size() != std::size_t(core::NDIGITOSCUENTA))
        return "Las cuentas han de ser de " + std::to_string(core::NDIGITOSCUENTA) + " d\xEDgitos";
    // An account code is digits: "57A0001" would make an account no entry
    // can ever name.
    if (!allDigits(raw("CUENTA"))) return badAccount("CUENTA", raw("CUENTA"));
    return {};
}

void IECUENTA::GRABA(data::FCUENTAS& accounts) const {
    const std::string code = core::XCUENTA(raw("CUENTA"));
    // After this step the current record is either the account found or the one just appended, and
    // the text below is written to whichever it is. Importing an existing account therefore
    // renames it.
    if (!accounts.SEEK(Value(core::XCUENTA12(code)))) {
        if (!accounts.APPEND()) throw std::runtime_error("No se puede crear la cuenta " + code);
        accounts.CUENTA(code);
    }
    accounts.TEXTO(runtime::upper(raw("NOMBRE")));
}

IECLIENTE::IECLIENTE() {
    PONCLAVEOBLIGATORIA("NOMBRE", "C");
    for (const char* key :
         {"CUENTA", "NIF", "COMERCIAL", "DOMICILIO", "LOCALIDAD", "APCORREOS", "CODPOSTAL",
          "PROVINCIA", "BANCONOMBRE", "BANCOSUCURSAL", "BANCOTITULAR", "BANCO24DIGITOS", "TELEFONO",
          "CONTACTO", "CORREO", "FAX"})
        PONCLAVE(key, "C");
}

std::string IECLIENTE::LEEBLOQUE(const common::CLLL_BLOQUE& block, const IEXT&) {
    if (std::string error = BIENCLAVES(block); !error.empty()) return error;
    // A given account is completed with zeros up to the company's digits:
    // only digits, and no more of them than the company has.
    const std::string code(runtime::alltrim(raw("CUENTA")));
    if (!code.empty() && (!allDigits(code) || code.front() == '0' ||
                          code.size() > std::size_t(core::NDIGITOSCUENTA)))
        return badAccount("CUENTA", raw("CUENTA"));
    return {};
}

// Both codes pass through XCUENTA, so a short code in the block matches the completed one. A block
// without an account matches nothing, as its code is chosen only in GRABA.
bool IECLIENTE::SICUENTA(const std::string& code) const {
    const std::string own(runtime::alltrim(raw("CUENTA")));
    return !own.empty() && core::XCUENTA(own) == core::XCUENTA(code);
}

void IECLIENTE::GRABA(data::FCUENTAS& accounts, data::FCLIENTES& customers) const {
    std::string code(runtime::alltrim(raw("CUENTA")));
    if (code.empty()) {
        // Without an account the customer gets the next one of the group of
        // the customers' operation types (430 without one) that no customer
        // uses.
        const std::vector<std::string> prefixes = accounting::accountPrefixes("C");
        code = parties::CLPRNUEVACUENTA(customers, data::orders::clientes::kCuenta)
                   .CUENTA(prefixes.empty() ? "430" : prefixes.front(), false);
        if (code.empty())
            throw std::runtime_error("No quedan cuentas libres para el cliente " + raw("NOMBRE"));
    }
    // A code given in the block may be short; from here on both tables are searched with its
    // completed form.
    code = core::XCUENTA(code);
    // An account that already exists keeps its text; the customer's name is written only to one
    // created here, unlike in IECUENTA::GRABA.
    if (!accounts.SEEK(Value(core::XCUENTA12(code)))) {
        if (!accounts.APPEND()) throw std::runtime_error("No se puede crear la cuenta " + code);
        accounts.CUENTA(code);
        accounts.TEXTO(raw("NOMBRE"));
    }
    if (!parties::seekPartyAccount(customers, code)) {
        const int number = common::NUEVONUMERO(customers);
        // The number is worked out just before, and an answer other than that number is taken as a
        // failure to create the customer.
        if (parties::appendParty(customers, code) != number)
            throw std::runtime_error("No se puede crear el cliente de la cuenta " + code);
    }
    customers.NOMBRE(raw("NOMBRE"));
    for (const auto& [key, field] : kCustomerKeys) GRABAC(customers, key, field);
    // CONTACTOS is built as one line per contact given: TELEFONO = 123 and FAX = 456 make "T123"
    // and "F456", each ended by CR LF. The result replaces the whole field, but with no contact
    // key in the block the old contacts stay.
    std::string contacts;
    for (const auto& [key, kind] : kContactKeys)
        if (const std::string value = raw(key); !value.empty()) contacts += kind + value + "\r\n";
    if (!contacts.empty()) customers.FIELDPUT("CONTACTOS", Value(contacts));
}

IEEMITIDA::IEEMITIDA() {
    PONCLAVEOBLIGATORIA("FECHA", "F");
    PONCLAVEOBLIGATORIA("CLIENTE_CTA", "CTA");
    PONCLAVEOBLIGATORIA("TOTAL", "N");
    PONCLAVEOBLIGATORIA("FECHA_VTO", "F");
    PONCLAVE("NUMERO", "N");
    for (int i = 1; i <= kVatLines; ++i) {
        PONCLAVE(vatKey("IVA_ABR_", i), "C");
        PONCLAVE(vatKey("IVA_BAS_", i), "N");
        PONCLAVE(vatKey("IVA_IMP_", i), "N");
        PONCLAVE(vatKey("IVA_REQ_", i), "N");
    }
    PONCLAVE("IRPF", "N");
}

std::string IEEMITIDA::LEEBLOQUE(const common::CLLL_BLOQUE& block, const IEXT& file) {
    if (std::string error = BIENCLAVES(block); !error.empty()) return error;
    const std::string account = V("CLIENTE_CTA").asString();
    // A customer missing from the table is accepted when the import file itself brings it.
    if (!parties::seekPartyAccount(data::companyTable<data::FCLIENTES>(data::kClientes), account) &&
        !file.SINUEVOCLIENTE(account))
        return "No hay ning\xFAn cliente asociado a esta cuenta " + account;
    for (int i = 1; i <= kVatLines; ++i) {
        const std::string abr = raw(vatKey("IVA_ABR_", i));
        // The lookup uses the stored width, so "21" is sought as "21" and one blank.
        if (!abr.empty() && invoicing::BUSCAIVAABR("R", abbreviation(abr)).empty())
            return "No existe la abreviatura de IVA =" + abr;
    }
    return {};
}

void IEEMITIDA::GRABA(data::FEMITIDAS& invoices, data::FCLIENTES& customers,
                      accounting::REGENERAASIENTOS& poster) const {
    const runtime::Date date = V("FECHA").asDate();
    const std::string account = V("CLIENTE_CTA").asString();
    const double total = V("TOTAL").asNumber();
    const double number = common::NUEVONUMERO(invoices);
    if (!invoices.APPEND()) throw std::runtime_error("No se puede crear la factura");
    // The record is remembered because the numbering is given this same table and may leave it
    // elsewhere; the GOTO calls below return to the invoice before its fields are filled and
    // before it is posted.
    const std::uint32_t record = invoices.RECNO();
    invoices.NUMERO(number);
    invoices.FECHA(date);
    accounting::CLNUMERACION numbering;
    numbering.INIT(nullptr, data::kEmitidas, &invoices, data::orders::emitidas::kCnumero);
    // The tolerance keeps a rounding residue from counting as a negative total: -50 takes
    // NUEVOABONO, while 0 and -0.000001 take NUEVO.
    if (total < -0.00001)
        numbering.NUEVOABONO(date);
    else
        numbering.NUEVO("", date);
    numbering.GRABA();
    invoices.GOTO(record);
    // The search also makes this customer the current record, from which the number, the operation
    // and, in GRABAIVA, the VAT type are read.
    if (!parties::seekPartyAccount(customers, account))
        throw std::runtime_error("No hay ning\xFAn cliente asociado a esta cuenta " + account);
    invoices.CLIENTE(customers.NUMERO());
    invoices.CLCUENTA(account);
    const int operation = int(customers.OPERACION());
    // An operation of 0 means the customer has none set, so the default for "E" is used.
    const runtime::Array type = operation == 0
                                    ? accounting::OPERACIONPORDEFECTO("E")
                                    : *accounting::LEEOPERACION("E", operation).asArray();
    // The size tests here and below let a shorter array through: the type then becomes 0 and the
    // account an empty text.
    invoices.TIPOOP(type.size() > 2 ? type[2].asNumber() : 0);
    invoices.TOCUENTA(type.size() > 4 ? type[4].asString() : std::string());
    invoices.TOTAL(total);
    invoices.TOTALDECL(total);
    invoices.FREGISTRO(date);
    invoices.DECLTERC("B");
    GRABAIVA(customers, number, total);
    accounting::CLVTOS dueDates("E", 0);
    dueDates.PONCUENTADEVENGODEFECTO(account);
    dueDates.CREANUEVO(total, V("FECHA_VTO").asDate());
    if (!dueDates.GRABA(number))
        throw std::runtime_error("No se pueden grabar los vencimientos de la factura");
    // Posting comes last, once the VAT lines and due dates are stored, with the table back on the
    // invoice.
    invoices.GOTO(record);
    poster.UNAEMITIDA();
}

// `customers` must stand on the invoice's customer, as GRABA leaves it, because the fallback below
// reads its VAT type.
void IEEMITIDA::GRABAIVA(data::FCLIENTES& customers, double number, double total) const {
    invoicing::ERIVA lines("E", 0);
    bool first = true;
    for (int i = 1; i <= kVatLines; ++i) {
        const std::string abr = raw(vatKey("IVA_ABR_", i));
        if (abr.empty()) continue;
        const runtime::Array type = invoicing::BUSCAIVAABR("R", abbreviation(abr));
        const double base = V(vatKey("IVA_BAS_", i)).asNumber();
        const double vat = V(vatKey("IVA_IMP_", i)).asNumber();
        const double surcharge = V(vatKey("IVA_REQ_", i)).asNumber();
        // An abbreviation whose three amounts are all within 0.001 of zero adds no line. One
        // amount above that is enough to keep it, and negative amounts count by their size.
        if (std::fabs(base) <= 0.001 && std::fabs(vat) <= 0.001 && std::fabs(surcharge) <= 0.001)
            continue;
        lines.NUEVOREGISTRO(first, type, base, vat, surcharge);
        first = false;
    }
    // `first` still being true means that the block gave no usable line. The lines are then made
    // from the total, with the customer's VAT type or, when that is 0, the default one.
    if (first) {
        const int vatType = int(customers.IVA());
        const runtime::Array type = vatType == 0 ? invoicing::IVAPORDEFECTO("R")
                                                 : *invoicing::LEEIVA("R", vatType).asArray();
        lines.PONNUEVOSEGUNTOTAL(total, type);
    }
    if (!lines.GRABA(number))
        throw std::runtime_error("No se pueden grabar las l\xEDneas de IVA de la factura");
}

}  // namespace vyr::exchange
