/*
 * Gathers the collections of a remittance into a temporary data table, starts an external script
 * that turns them into a bank file, and serves the same remittance to the document printer.
 * EXPORTARREMESA settles the script and the destination first, then has the lines checked and
 * turned into rows, written to the table and described to the runner as parameters. Looking up a
 * row moves company tables that other code shares, so their positions are marked and restored
 * around it. The print protocol reads the live remittance and keeps one line counter, which its
 * start call resets and its row calls advance, so these calls must come in order.
 */
#include "treasury/remittance_export.h"

#include <filesystem>
#include <system_error>

#include "accounting/account_code.h"
#include "accounting/document_numbering.h"
#include "common/amount_texts.h"
#include "common/fichtemporal.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fbancos.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "dbf/dbserver.h"
#include "output/extensiones.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/plantillas.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/banks.h"
#include "treasury/due_date_variables.h"
#include "ui/desformatea.h"

namespace vyr::treasury {

// The function lives in a local static, built on the first call, so a program can install its own
// at startup whatever the order of other static objects. The returned reference is the shared one:
// assigning to it changes the text line for every later export.
RemittanceNoteLine& remittanceNoteLine() {
    static RemittanceNoteLine line;
    return line;
}

namespace {

using runtime::Value;

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

// The remainder keeps the last two digits, so the year 2025 gives "25", and a day 7 is padded to
// "07".
std::string twoDigits(int n) { return runtime::strZero(n % 100, 2); }

// The reason line `n` cannot go in the bank file, or "" when it can; the
// row is filled when it can.
std::string exportRow(const Remittance& r, int n, RemittanceExportRow& row) {
    using core::TRADUCE_;
    const PaymentLine& line = r.lines().line(n);
    // Lines posted straight to an account carry a VTO of 0, so they stop here before any table is
    // touched.
    if (line.VTO <= 0) return TRADUCE_("no cobra un vencimiento");
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    auto& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
    auto& customers = data::companyTable<data::FCLIENTES>(data::kClientes);
    // The three tables are shared with the rest of the program, so their positions are marked
    // before the orders change. From here on a refusal is kept in `reason` instead of returned at
    // once, so that each branch reaches RECUPERA at the end.
    data::MARCAPOSICION mark(&dueDates);
    mark.MARCA(&invoices);
    mark.MARCA(&customers);
    std::string reason;
    dueDates.SETORDER(data::orders::vencimientos::kNumero);
    invoices.SETORDER(data::orders::emitidas::kNumero);
    customers.SETORDER(data::orders::clientes::kNumero);
    // Each search leaves its table on the record that the next test reads: the due date gives the
    // invoice number, the invoice gives the customer. The tests can therefore not be reordered,
    // and the first that fails names the reason.
    if (!dueDates.SEEK(Value(line.VTO))) {
        reason = TRADUCE_("su vencimiento ya no existe");
    } else if (trimmed(dueDates.TIPO()) != "E") {
        reason = TRADUCE_("no es de una factura emitida");
    } else if (!invoices.SEEK(Value(dueDates.TPNUMERO()))) {
        reason = TRADUCE_("su factura ya no existe");
    } else if (!customers.SEEK(Value(invoices.CLIENTE()))) {
        reason = TRADUCE_("su cliente ya no existe");
    } else {
        row.CUENTA = customers.CUENTA();
        row.NOMBRE = trimmed(customers.NOMBRE());
        row.NIF = trimmed(customers.NIF());
        row.DOMICILIO = trimmed(customers.DOMICILIO());
        row.LOCALIDAD = trimmed(customers.LOCALIDAD());
        row.PROVINCIA = trimmed(customers.PROVINCIA());
        row.COD_POSTAL = trimmed(customers.COD_POSTAL());
        // The amount is the line's own, not the due date's: a due date of 100 collected here for
        // 60 goes to the bank as 60.
        row.IMPORTE = line.IMPORTE;
        row.BANCO_DIG = trimmed(customers.BANCO_DIG());
        row.BANCO_TIT = trimmed(customers.BANCO_TIT());
        row.MANDATO = trimmed(customers.MANDATO());
        row.F_MANDATO = customers.F_MANDATO();
        row.BIC = trimmed(customers.BIC());
        row.FEMISION = invoices.FECHA();
        row.FVTO = dueDates.FECHA();
        // The number is shaped by the company's template for issued invoices, and the %1 is filled
        // in after translation, so a translated text may place the number elsewhere.
        const std::string number = settings::PLANTEMI(
            settings::companySettings(), accounting::numbering(invoices, invoices.FREGISTRO()));
        row.TEXTO = runtime::strtran(TRADUCE_("FACTURA %1"), "%1", trimmed(number));
        if (const RemittanceNoteLine& noteLine = remittanceNoteLine())
            row.TEXTO1 = noteLine(invoices.NUMERO());
    }
    mark.RECUPERA();
    return reason;
}

// False, the user told, when a row could not be written.
bool writeTable(const std::string& file, const std::vector<RemittanceExportRow>& rows) {
    // The order of these 17 fields is a contract with the value list below, which writes by
    // position. A field added, moved or removed here needs the same change there, or values land
    // in the wrong columns.
    const auto path =
        dbf::DBSERVER::DBCREATE(platform::nativePath(file), {{"CUENTA", 'C', 12, 0},
                                                             {"NOMBRE", 'C', 64, 0},
                                                             {"NIF", 'C', 12, 0},
                                                             {"DOMICILIO", 'C', 40, 0},
                                                             {"LOCALIDAD", 'C', 30, 0},
                                                             {"PROVINCIA", 'C', 20, 0},
                                                             {"COD_POSTAL", 'C', 5, 0},
                                                             {"IMPORTE", 'N', 14, 2},
                                                             {"BANCO_DIG", 'C', 24, 0},
                                                             {"BANCO_TIT", 'C', 64, 0},
                                                             {"MANDATO", 'C', 35, 0},
                                                             {"F_MANDATO", 'D', 8, 0},
                                                             {"BIC", 'C', 11, 0},
                                                             {"FEMISION", 'D', 8, 0},
                                                             {"FVTO", 'D', 8, 0},
                                                             {"TEXTO", 'C', 64, 0},
                                                             {"TEXTO1", 'C', 128, 0}});
    dbf::DBSERVER table(path, false);
    for (const RemittanceExportRow& r : rows) {
        // A refused append gives up at once and leaves a partly filled table behind; the caller's
        // TableRemoval clears it away.
        if (!core::appendOrTell(table)) return false;
        int n = 0;
        // FIELDPUT counts fields from 1, hence the increment before use: CUENTA goes to field 1,
        // IMPORTE to field 8 and TEXTO1 to field 17.
        for (const Value& v :
             {Value(r.CUENTA), Value(r.NOMBRE), Value(r.NIF), Value(r.DOMICILIO),
              Value(r.LOCALIDAD), Value(r.PROVINCIA), Value(r.COD_POSTAL), Value(r.IMPORTE),
              Value(r.BANCO_DIG), Value(r.BANCO_TIT), Value(r.MANDATO), Value(r.F_MANDATO),
              Value(r.BIC), Value(r.FEMISION), Value(r.FVTO), Value(r.TEXTO), Value(r.TEXTO1)})
            table.FIELDPUT(++n, v);
    }
    // The rows are committed and the table closed before returning, because another program opens
    // the file next.
    if (!core::commitOrTell(table)) return false;
    table.CLOSE();
    return true;
}

// Removes the data table with the bank accounts it holds, whatever happens.
struct TableRemoval {
    std::string file;
    ~TableRemoval() {
        // The error_code form of remove reports failure without throwing a filesystem error, which
        // would end the program if it left a destructor. A file that was not created is no error
        // either.
        std::error_code ignored;
        std::filesystem::remove(platform::nativePath(file), ignored);
    }
};

}  // namespace

RemittanceExport remittanceExportRows(const Remittance& remittance) {
    RemittanceExport out;
    for (int n = 2; n <= remittance.lines().NUMPAGOS(); ++n) {
        RemittanceExportRow row;
        const std::string reason = exportRow(remittance, n, row);
        if (reason.empty())
            out.rows.push_back(std::move(row));
        else
            out.refused.push_back(core::TRADUCE_("Línea") + " " + std::to_string(n - 1) + ": " +
                                  reason);
    }
    return out;
}

std::vector<output::ParameterRow> remittanceParameters(const Remittance& remittance,
                                                       const std::string& script,
                                                       const std::string& destination,
                                                       const std::string& dataTable) {
    std::vector<output::ParameterRow> p{
        {"C", "ORIGEN", "C", 0, 0, script},
        {"C", "DESTINO", "C", 0, 0, destination},
        {"C", "DECIMALES", "N", double(settings::companySettings().DECIMALES), 0, {}},
        {"C", "FDATOS", "C", 0, 0, dataTable}};
    // Today's date stands only until a first due date is found; its date then replaces it, even
    // when no bank can be read.
    runtime::Date due = runtime::Date::today();
    if (remittance.dueDates().NUMVENCIMIENTOS() > 0) {
        const accounting::DueDate& first = remittance.dueDates().UNVTO(1);
        due = first.FECHA;
        // An entity below 1 names no bank, and readBank may find no record. Either way the bank
        // parameters are left out and the script still gets its FVTO.
        if (first.PENTIDAD >= 1) {
            if (const std::optional<BankRecord> bank = readBank(first.PENTIDAD)) {
                p.push_back({"D", "BANCO", "C", 0, 0, bank->NOMBRE});
                if (!bank->SUCURSAL.empty())
                    p.push_back({"D", "SUCURSAL", "C", 0, 0, bank->SUCURSAL});
                if (!bank->NUMCTA.empty())
                    p.push_back({"D", "NUMERO_CUENTA", "C", 0, 0, bank->NUMCTA});
            }
        }
    }
    p.push_back({"D", "FVTO", "C", 0, 0, ui::dateText(due)});
    return p;
}

// With the prefix "AB", 5 March 2025 gives "ABRM050325" before BIENNOMFICHERO adapts it.
std::string remittanceFileName(runtime::Date today) {
    return platform::BIENNOMFICHERO(trimmed(settings::companySettings().INICIALEXP) + "RM" +
                                    twoDigits(today.day()) + twoDigits(today.month()) +
                                    twoDigits(today.year()));
}

bool EXPORTARREMESA(platform::WindowHandle owner, const Remittance& remittance) {
    const std::string script = output::PYEXTENSIONES(owner, "VEREMESAS", "remesas");
    // An empty script name ends the export before anything is read or written.
    if (script.empty()) return false;
    const std::string folder = core::CARPETABIN + "exten\\internas\\Remesas\\";
    std::string destination;
    std::string descriptor = runtime::lower(script);
    // The last three characters are cut, which fits a ".py" ending: "Norma.py" becomes "norma.dat"
    // in the script folder. Only the descriptor's name is lowered; the script keeps its own
    // spelling.
    descriptor = folder + descriptor.substr(0, descriptor.size() - 3) + ".dat";
    // The destination is asked for only when the script has a descriptor beside it. Without one it
    // stays empty and the export goes on; with one, an empty answer ends the export.
    if (std::filesystem::exists(platform::nativePath(descriptor))) {
        destination = output::DESTINOEXTENSIONES(owner, descriptor,
                                                 remittanceFileName(runtime::Date::today()))
                          .file;
        if (destination.empty()) return false;
    }
    const RemittanceExport data = remittanceExportRows(remittance);
    // Refused lines do not stop the export: the user is told of them and the remaining rows go on,
    // even if none is left.
    if (!data.refused.empty()) {
        std::string text = core::TRADUCE_("Estas líneas no van en el fichero del banco:");
        for (const std::string& line : data.refused) text += "\r\n" + line;
        core::MENSAJE(text);
    }
    // Declared before the table is written, so its destructor runs on each way out below, a failed
    // write included. It also runs as soon as LANZA has returned, so the script must have finished
    // with the table by then.
    const TableRemoval table{common::DBFTEMPORAL()};
    // A bank file that would miss some of the collections is never made.
    if (!writeTable(table.file, data.rows)) return false;
    output::XFUSION runner(owner);
    if (!runner.CREAFICHERO()) return false;
    // Parameters of type "C" send their text and the others their number, so DECIMALES travels as
    // a number. The script goes with its folder, while the earlier steps used its bare name.
    for (const output::ParameterRow& p :
         remittanceParameters(remittance, folder + script, destination, table.file))
        runner.GRABA(p.clase, p.nombre, p.tipo, p.tipo == "C" ? Value(p.texto) : Value(p.numero),
                     p.decimales);
    runner.GRABACOMUNES();
    // The parameter file is closed before the launch, since the runner's script depends on its
    // complete content.
    runner.CIERRA();
    return runner.LANZA(destination);
}

std::vector<printing::CLAPUFORM> RemittancePrintProtocol::FMINITRABAJO(int) {
    // Without this reset a second print with the same object would go on from the last line of the
    // first.
    line_ = 0;
    std::vector<printing::CLAPUFORM> fields;
    // Only the titles are translated. The names are the keys that FMAPUNTE compares, so a new
    // column needs an entry in both places.
    for (const auto& [name, title] : {std::pair{"TIPO", "Tipo"},
                                      {"COBRO", "Cobro"},
                                      {"PAGO", "Pago"},
                                      {"NUMERO", "Número"},
                                      {"TEXTO", "Descripción"},
                                      {"FECHA", "Fecha"},
                                      {"FECHAVTO", "Vencimiento"}})
        printing::CLAPUFORMADD(fields, name, core::TRADUCE_(title));
    return fields;
}

std::vector<printing::FormatVariable> RemittancePrintProtocol::FMLISTAVARIABLES() {
    using core::TRADUCE_;
    std::vector<printing::FormatVariable> list{
        {TRADUCE_("Fecha"), "FECHA"},   {TRADUCE_("Concepto"), "TEXTO"},
        {TRADUCE_("Total"), "TOTAL"},   {TRADUCE_("Vencimiento"), "VENCIMIENTO"},
        {TRADUCE_("Cuenta"), "CUENTA"}, {TRADUCE_("Nombre de la cuenta"), "NOMBRECUENTA"}};
    // The editor's pages add their variables only when they have installed a function; calling an
    // empty std::function would throw.
    if (pages_.listInformation) pages_.listInformation(list);
    printing::FMLISNOTAS(list);
    if (pages_.listAccounts) pages_.listAccounts(list);
    return list;
}

int RemittancePrintProtocol::FMNUMAPUNTES() {
    // The account line is not printed: four payment lines give three rows. The max keeps a
    // remittance without lines at 0 instead of -1.
    return std::max(0, remittance_.lines().NUMPAGOS() - 1);
}

std::vector<std::string> RemittancePrintProtocol::FMAPUNTE(
    const std::vector<printing::SheetColumn>& columns, int) {
    // The row argument is ignored and the position comes from the counter alone, so rows must be
    // asked for once each and in sequence.
    ++line_;
    std::vector<std::string> texts;
    for (const printing::SheetColumn& c : columns) {
        // A column marked "S" moves on to the next payment line within the same sheet row, so one
        // row can show several collections side by side. Columns after it read that new line, and
        // the next row continues from there.
        if (c.changeRecord == "S") ++line_;
        // Past the last collection the column still gets an empty text, which keeps the result as
        // long as the column list.
        if (line_ > FMNUMAPUNTES()) {
            texts.emplace_back();
            continue;
        }
        const PaymentLineTexts t = remittance_.lines().IMPVARIABLES(line_ + 1);
        const std::string name = c.name.name();
        texts.push_back(name == "COBRO"      ? t.IMPCOBRO
                        : name == "PAGO"     ? t.IMPPAGO
                        : name == "TIPO"     ? t.IMPTIPO
                        : name == "NUMERO"   ? t.IMPNUMERO
                        : name == "TEXTO"    ? t.IMPTEXTO
                        : name == "FECHA"    ? t.IMPFECHA
                        : name == "FECHAVTO" ? t.IMPFECHAVTO
                                             : std::string());
    }
    return texts;
}

std::string RemittancePrintProtocol::FMVARIABLE(const std::string& variable) {
    const std::string name = runtime::upper(variable);
    // The prefix keeps its bar: "NOTA_3" splits into "NOTA_" and "3", while "FECHA" has no bar and
    // stays whole. Names are compared in upper case, so formats may use either.
    const std::size_t bar = name.find('_');
    const std::string prefix = bar == std::string::npos ? name : name.substr(0, bar + 1);
    const std::string suffix = bar == std::string::npos ? std::string() : name.substr(bar + 1);
    const Remittance& r = remittance_;
    if (name == "FECHA") return ui::dateText(r.date);
    if (name == "TEXTO") return r.text;
    if (name == "TOTAL") return common::PNUMERO(r.IMPORTE());
    if (name == "VENCIMIENTO") return FMVAR(r.dueDates(), 1, "FECHA");
    if (name == "CUENTA") return r.lines().NUMPAGOS() > 0 ? r.lines().line(1).DIRSUBCTA : "";
    if (name == "NOMBRECUENTA")
        return r.lines().NUMPAGOS() > 0
                   ? trimmed(accounting::NOMBRECUENTA(r.lines().line(1).DIRSUBCTA))
                   : std::string();
    if (prefix == "NOTA_")
        return printing::FMVARNOTA(r.notes, static_cast<int>(runtime::val(suffix)));
    // The information page receives only the part after the bar, the account page the whole name.
    // A family whose page is not installed falls through to the plus signs.
    if (prefix == "IA_" && pages_.information) return pages_.information(suffix);
    if (prefix == "CTA_" && pages_.account) return pages_.account(name);
    return std::string(18, '+');
}

}  // namespace vyr::treasury
