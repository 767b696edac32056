/*
 * Exports one issued invoice to a temporary text file of bracketed sections and key=value lines,
 * and starts an external script on it. The object notes the invoice's record when it is built,
 * GRABAR writes the sections in a fixed order, and CERRAR closes the file and launches the script.
 * The data comes from shared company tables, so reading one section can move the invoice table;
 * SITUATE brings it back to the noted record. Lists such as VAT lines or payments are written as
 * repeated sections with the same name, and nesting is expressed only by their order in the file.
 */
#include "invoicing/invoice_script_data.h"

#include <cmath>
#include <cstdio>

#include "accounting/account_code.h"
#include "accounting/document_numbering.h"
#include "accounting/due_date_set.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "common/ficherotxt.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/fbancos.h"
#include "data/fdiario.h"
#include "data/ffacturas.h"
#include "data/ftesoreria.h"
#include "data/party_lookup.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "invoicing/vat_lines.h"
#include "invoicing/vat_types.h"
#include "output/xfusion.h"
#include "parties/contact_memo.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::invoicing {

namespace {

using runtime::Value;

std::string dateText(runtime::Date date) {
    if (date.empty()) return {};
    char text[16];
    const bool century = settings::programSettings().SIGLO;
    // The program setting chooses four or two year digits: 5 March 2024 becomes 05/03/2024 or
    // 05/03/24. The asterisk in the format takes its width from the argument before the year.
    std::snprintf(text, sizeof text, "%02d/%02d/%0*d", date.day(), date.month(), century ? 4 : 2,
                  century ? date.year() : date.year() % 100);
    return text;
}

// Plain numbers: whole ones without decimals, others with two.
std::string numberText(double number) {
    // The tolerance absorbs floating-point residue: 12.00000001 is written "12", while 12.5 is
    // written "12.50".
    const bool whole = std::abs(number - std::round(number)) < 0.0000001;
    return std::string(runtime::alltrim(runtime::str(number, 20, whole ? 0 : 2)));
}

// A value that is not a string gives an empty text instead of being converted.
std::string textOf(const Value& value) {
    return value.isString() ? value.asString() : std::string();
}

}  // namespace

std::vector<std::string> issuedInvoiceScripts() {
    const std::string folder = core::CARPETABIN + "exten\\internas\\Emitidas\\";
    std::vector<std::string> scripts;
    for (const platform::DirEntry& entry : platform::listDirectory(folder + "*.py")) {
        // Leaves out a file named just ".py", which has no name of its own. The paths returned
        // include the folder, ready to be passed on as the script to run.
        if (entry.name.size() > 3) scripts.push_back(folder + entry.name);
    }
    return scripts;
}

// Keeps each value on one physical line, since a line break would otherwise end the entry. A
// carriage return and line feed become the four characters \r\n, and backslashes are doubled so
// that a reader can tell an escaped break from a literal backslash.
std::string scriptValue(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (const char c : value) {
        if (c == '\\') {
            text += "\\\\";
        } else if (c == '\r') {
            text += "\\r";
        } else if (c == '\n') {
            text += "\\n";
        } else {
            text += c;
        }
    }
    return text;
}

// text_ is built from fileName_ and record_ from invoices_. Members are initialized in the order
// the class declares them, not the order written here, so that declaration order matters.
INFOEMITIDA::INFOEMITIDA(std::string script)
    : script_(std::move(script)),
      fileName_(platform::FICHEROTEMPORALBASE(core::CARPETATMP, "TXT")),
      text_(std::make_unique<common::FICHEROTXT>(fileName_)),
      invoices_(data::companyTable<data::FEMITIDAS>(data::kEmitidas)),
      record_(invoices_.RECNO()) {
    text_->ESCRIBIR();
}

INFOEMITIDA::~INFOEMITIDA() = default;

void INFOEMITIDA::WRITE(std::string_view key, std::string_view value) {
    text_->WRITELN(scriptValue(key) + "=" + scriptValue(value));
}

void INFOEMITIDA::section(const char* name) { text_->WRITELN("[" + std::string(name) + "]"); }

// Returns by record number, so it works whatever order the table has been left in.
void INFOEMITIDA::SITUATE() { invoices_.GOTO(record_); }

// The invoice is selected again between steps because the next section reads its fields from the
// shared table. The last call leaves the table on the invoice for whoever uses it next.
INFOEMITIDA& INFOEMITIDA::GRABAR() {
    EMPRESA();
    SITUATE();
    CLIENTE();
    EMITIDA();
    SITUATE();
    IVA();
    SITUATE();
    VENCIMIENTOS();
    SITUATE();
    CUENTAS();
    SITUATE();
    FACTURACION();
    SITUATE();
    return *this;
}

void INFOEMITIDA::EMPRESA() {
    const settings::RPARAMETROS& c = settings::companySettings();
    section("EMPRESA");
    const std::pair<const char*, const std::string*> fields[] = {
        {"EMP_NOMBRE", &c.IDNOMBRE},
        {"EMP_COMERCIAL", &c.IDCOMERCIAL},
        {"EMP_DOMICILIO", &c.IDDOMICILIO},
        {"EMP_LOCALIDAD", &c.IDLOCALIDAD},
        {"EMP_PROVINCIA", &c.IDPROVINCIA},
        {"EMP_COD_POSTAL", &c.IDCOD_POSTAL},
        {"EMP_AP_CORREOS", &c.IDAP_CORREOS},
        {"EMP_EMAIL", &c.IDEMAIL},
        {"EMP_TELEFONO", &c.IDTELEFONO},
        {"EMP_COLONIA", &c.IDCOLONIA},
        {"EMP_ESTADO", &c.IDESTADO},
        {"EMP_NIF", &c.IDNIF},
        {"EMP_ADMINISTRADOR", &c.IDADMINISTRADOR}};
    for (const auto& [key, value] : fields) WRITE(key, *value);
    // The language is deduced from a file: Catalan if its translation is in the active folder,
    // otherwise Spanish. The escape in the name is the single-byte code of the accented letter.
    const bool catalan =
        platform::findPath(core::CARPETABIN + "traduccion\\activos\\Catal\xE0.vyro").has_value();
    WRITE("EMP_IDIOMA", catalan ? "ca" : "es");
    // User labels: "name·value" with both parts.
    const auto labels = [this](const settings::BASEPARAMETROS& store, const char* prefix) {
        // Gaps are allowed: an empty or malformed entry is skipped and the search goes on up to
        // 99.
        for (int n = 1; n <= 99; ++n) {
            char key[8];
            std::snprintf(key, sizeof key, "%s%02d", prefix, n);
            const std::string value = store.VALORCOMANDO(key);
            const std::size_t dot = value.find('\xB7');
            // The separator must have text on both sides. "Zona·Norte" is written as
            // EMP_ZONA=Norte, with only the name put in capitals.
            if (dot == std::string::npos || dot == 0 || dot + 1 >= value.size()) continue;
            WRITE("EMP_" + runtime::upper(value.substr(0, dot)), value.substr(dot + 1));
        }
    };
    // Program labels go first and company ones after, so a name defined in both is written twice,
    // with the company's value last.
    labels(settings::programSettings(), "_G");
    labels(c, "_E");
}

void INFOEMITIDA::CLIENTE() {
    section("CLIENTE");
    const double customer = invoices_.CLIENTE();
    // No customer record: only a name is written, taken from the invoice's account and marked with
    // an asterisk.
    if (customer == 0) {
        WRITE("CL_NOMBRE", "* " + std::string(runtime::alltrim(
                                      textOf(accounting::LEECUENTA(invoices_.CLCUENTA(), 3)))));
        return;
    }
    // A negative number is a supplier's with the sign changed, so -12 reads supplier 12. Just the
    // name and NIF are written.
    if (customer < 0) {
        const runtime::Array supplier = data::LEEPROVEEDOR(-customer);
        auto& suppliers = data::companyTable<data::JSERVER>(data::kProveedores);
        // The field's position in the suppliers table is used directly as an index into the array
        // read above, so the two layouts have to agree.
        WRITE("CL_NOMBRE", core::TRADUCE_("Autofactura") + " : " +
                               std::string(runtime::alltrim(
                                   textOf(supplier[std::size_t(suppliers.FIELDPOS("NOMBRE"))]))));
        WRITE("CL_NIF", textOf(supplier[std::size_t(suppliers.FIELDPOS("NIF"))]));
        return;
    }
    // The result is dropped: the loop below reads the customers table itself and relies on this
    // call having left it on the right record.
    data::LEECLIENTE(customer);
    auto& customers = data::companyTable<data::JSERVER>(data::kClientes);
    for (const dbf::DbfField& field : customers.fields()) {
        const Value value = customers.FIELDGET(field.name);
        // The field type decides the format. Memos are skipped, numbers without decimals are
        // written plain, and the others go through PNUMERO. Fields added to the table are exported
        // without changes here.
        switch (field.type) {
            case 'M':
                continue;
            case 'D':
                WRITE("CL_" + field.name, dateText(value.asDate()));
                break;
            case 'N':
                WRITE("CL_" + field.name, field.dec == 0 ? numberText(value.asNumber())
                                                         : common::PNUMERO(value.asNumber()));
                break;
            default:
                WRITE("CL_" + field.name, textOf(value));
        }
    }
    const std::string contacts = textOf(customers.FIELDGET("CONTACTOS"));
    WRITE("CL_EMAIL", parties::MAILCONTACTO(contacts));
    WRITE("CL_TELEFONO", parties::TELEFONOCONTACTO(contacts));
}

void INFOEMITIDA::EMITIDA() {
    section("EMITIDA");
    // NUMFACTURA is the number as the company's template shows it; NUMERO, written next, is the
    // internal key by which the other sections find their data.
    WRITE("NUMFACTURA", runtime::alltrim(settings::PLANTEMI(
                            settings::companySettings(),
                            accounting::numbering(invoices_, invoices_.FREGISTRO()))));
    WRITE("NUMERO", numberText(invoices_.NUMERO()));
    WRITE("FECHA", dateText(invoices_.FECHA()));
    WRITE("FREGISTRO", dateText(invoices_.FREGISTRO()));
    WRITE("TOTAL", numberText(invoices_.TOTAL()));
    WRITE("CCAJA", invoices_.CCAJA());
    WRITE("REGISTRO", numberText(invoices_.REGISTRO()));
}

void INFOEMITIDA::IVA() {
    namespace L = vat_line;
    for (const runtime::Array& row : LEEIVAFACTURA("E", invoices_.NUMERO(), true)) {
        // Opened inside the loop, so an invoice with three VAT rows gives three IVA sections and
        // one without rows gives none.
        section("IVA");
        const auto number = [&row](int position) {
            return numberText(rowElement(row, position).asNumber());
        };
        WRITE("IVA_IVA", number(L::kIva));
        WRITE("IVA_RE", number(L::kRe));
        WRITE("IVA_BINVERSION", textOf(rowElement(row, L::kBInversion)));
        WRITE("IVA_NODEDU", textOf(rowElement(row, L::kNoDedu)));
        WRITE("IVA_IVA_TOTAL", number(L::kIvaTotal));
        WRITE("IVA_RE_TOTAL", number(L::kReTotal));
        WRITE("IVA_BASE", number(L::kBase));
    }
}

void INFOEMITIDA::VENCIMIENTOS() {
    accounting::CLVTOS dueDates("E", invoices_.NUMERO());
    // Loads the due dates; it must come before they are counted. They are then numbered from 1,
    // not 0.
    dueDates.LEE();
    auto& payments = data::companyTable<data::FPAGOS>(data::kPagos, data::orders::pagos::kVto);
    auto& movements =
        data::companyTable<data::FMOVBANCOS>(data::kMovBancos, data::orders::mov_bancos::kNumero);
    auto& banks = data::companyTable<data::FBANCOS>(data::kBancos);
    for (int i = 1; i <= dueDates.NUMVENCIMIENTOS(); ++i) {
        const accounting::DueDate& due = dueDates.UNVTO(i);
        section("VTO");
        WRITE("VTO_FECHA", dateText(due.FECHA));
        WRITE("VTO_IMPORTE", numberText(due.IMPORTE));
        // The table is in order by due date, so the seek lands on the first payment and the loop
        // ends when VTO changes. A due date with two payments gives VTO, PAGO, PAGO, and each PAGO
        // belongs to the last VTO before it.
        for (payments.SEEK(Value(due.NUMERO)); !payments.EOF_() && payments.VTO() == due.NUMERO;
             payments.SKIP(1)) {
            section("PAGO");
            // The payment's number leads to the bank movement that holds the date. If there is
            // none, the date is left empty but the payment is still written.
            const bool found = movements.SEEK(Value(payments.NUMERO()));
            WRITE("PAGO_FECHA", found ? dateText(movements.FECHA()) : std::string());
            WRITE("PAGO_IMPORTE", numberText(payments.IMPORTE()));
            WRITE("PAGO_BANCO", common::NOMBREBANCO(int(payments.BANCO()), banks));
        }
    }
}

void INFOEMITIDA::CUENTAS() {
    section("CUENTAS");
    const double number = invoices_.NUMERO();
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kNumero);
    // The key is the letter and the number padded to ten places, and must match the journal's
    // order by number exactly for the seek to find the first line.
    for (journal.SEEK(Value("E" + runtime::str(number, 10))); !journal.EOF_(); journal.SKIP(1)) {
        if (journal.TIPO() != "E" || journal.NUMERO() != number) break;
        const double amount = journal.IMPORTE();
        const std::string account(runtime::alltrim(journal.CUENTA()));
        // Lines of practically zero amount are left out. The rest are written one by one, not
        // added up, so an account posted twice appears twice.
        if (std::abs(amount) <= 0.001) continue;
        WRITE("CUENTA_" + core::XCUENTA(account), numberText(amount));
    }
}

void INFOEMITIDA::FACTURACION() {
    const double number = invoices_.NUMERO();
    auto& notes = data::companyTable<data::FALBEMI>(data::kAlbaranesEmitidos,
                                                    data::orders::albaranes_emitidos::kFactura);
    auto& lines = data::companyTable<data::FAPUNTES>(data::kApuntesAlbaranes,
                                                     data::orders::apuntes_albaranes::kAlbaran);
    for (notes.SEEK(Value(number)); !notes.EOF_() && notes.FACTURA() == number; notes.SKIP(1)) {
        section("ALBARAN");
        WRITE("ALBARAN_NUMERO",
              settings::PLANTALB(settings::companySettings(), accounting::numbering(notes),
                                 data::kAlbaranesEmitidos));
        WRITE("ALBARAN_FECHA", dateText(notes.FECHA()));
        WRITE("ALBARAN_IMPORTE", numberText(notes.IMPORTE()));
        WRITE("ALBARAN_APUNTES", numberText(notes.APUNTES()));
        // Padded to eight places here, not ten as in the journal: number 57 gives "E", six spaces
        // and "57".
        const std::string key = "E" + runtime::str(notes.NUMERO(), 8);
        // The three conditions keep the walk inside one ALBARAN; without them it would run on into
        // the lines of the next.
        for (lines.SEEK(Value(key));
             !lines.EOF_() && lines.TALBARAN() == "E" && lines.ALBARAN() == notes.NUMERO();
             lines.SKIP(1)) {
            section("APUNTE");
            const double d1 = lines.DCTO1(), d2 = lines.DCTO2(), d3 = lines.DCTO3();
            // The three discounts applied one after the other.
            const double combined = runtime::roundHalfAway(
                100.0 * (1.0 - (1 - d1 / 100) * (1 - d2 / 100) * (1 - d3 / 100)), 2);
            const Value rate = LEEIVA("R", int(lines.TIVA()), 5);
            // A type without a numeric rate counts as 0, so the line is still written, with no
            // VAT.
            const double vat = rate.isNumber() ? rate.asNumber() : 0.0;
            WRITE("APUNTE_TIPO", lines.TIPO());
            WRITE("APUNTE_ARTICULO", numberText(lines.ARTICULO()));
            WRITE("APUNTE_TEXTO", lines.TEXTO());
            WRITE("APUNTE_TEXTO2", lines.TEXTO2());
            WRITE("APUNTE_TEXTO3", lines.TEXTO3());
            WRITE("APUNTE_DCTO1", numberText(d1));
            WRITE("APUNTE_DCTO2", numberText(d2));
            WRITE("APUNTE_DCTO3", numberText(d3));
            WRITE("APUNTE_DCTOS", numberText(combined));
            WRITE("APUNTE_CANTIDAD", numberText(lines.CANTIDAD()));
            WRITE("APUNTE_PRECIO", numberText(lines.PRECIO()));
            WRITE("APUNTE_IMPORTE", numberText(lines.IMPORTE()));
            WRITE("APUNTE_IVA", numberText(vat));
            // Worked out from the line's own amount: 21% of 50.25 is 10.5525, written as 10.55.
            // Being rounded line by line, these need not add up to the totals in the IVA sections.
            WRITE("APUNTE_IVA_TOTAL",
                  numberText(runtime::roundHalfAway(vat * lines.IMPORTE() / 100, 2)));
        }
    }
}

void INFOEMITIDA::CERRAR(platform::WindowHandle owner) {
    // Closed before anything is launched, so that the script finds the data complete. No section
    // can be written after this.
    text_->CLOSE();
    output::XFUSION runner(owner);
    // If the runner's own file cannot be created, nothing is launched and the caller is not told.
    if (!runner.CREAFICHERO()) return;
    // The runner receives two entries: ORIGEN with the script's path and FDATOS with the data file
    // written above.
    runner.GRABA("C", "ORIGEN", "C", Value(script_));
    runner.GRABA("C", "FDATOS", "C", Value(fileName_));
    // The parameters must be finished and closed before the launch that follows reads them.
    runner.CIERRA();
    runner.LANZAW({});
}

}  // namespace vyr::invoicing
