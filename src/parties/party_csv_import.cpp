/*
 * Imports customers or suppliers from a CSV file, adding a party per accepted line and an account
 * wherever the chart lacks it. The columns are declared first, then the file is asked for and
 * read, and the columns found are resolved once before the loop. All writing happens in one
 * function handed to data::wholeSave, whose false result abandons the import. Lines without an
 * account are a milder case: they are skipped, collected and listed after the save.
 */
#include "parties/party_csv_import.h"

#include <string_view>
#include <vector>

#include "accounting/operation_types.h"
#include "common/bulk_write_guard.h"
#include "common/csv.h"
#include "common/table_batches.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/marcaposicion.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "parties/clprnuevacuenta.h"
#include "parties/party_tables.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

using runtime::Symbol;
using runtime::Value;

// Declared column, its alternative names and the party field it fills ("" for
// the contact columns and the columns handled apart).
struct Column {
    const char* name;
    const char* alternatives;
    const char* field;
    // Such a column is neither declared to the reader nor written when suppliers are imported.
    bool customersOnly;
};

// A column that is copied unchanged into a party field needs just a row here. Nombre and Cuenta
// have no field because they also feed the account record, and the contact columns because they
// are merged into one memo.
const Column kColumns[] = {
    {"Nombre", "", "", false},
    {"Comercial", "", "COMERCIAL", false},
    {"Domicilio", "", "DOMICILIO", false},
    {"Localidad", "", "LOCALIDAD", false},
    {"CodPostal", "", "COD_POSTAL", false},
    {"ApCorreos", "", "AP_CORREOS", false},
    {"Provincia", "", "PROVINCIA", false},
    {"NIF", "", "NIF", false},
    {"Cuenta", "", "", false},
    {"BancoNombre", "", "BANCO_NOM", true},
    {"BancoSucursal", "", "BANCO_SUC", true},
    {"Banco24digitos", "", "BANCO_DIG", true},
    {"BancoTitular", "", "BANCO_TIT", true},
    {"Telefono", "Telefonos", "", false},
    {"Fax", "", "", false},
    {"Correo", "", "", false},
    {"Contacto", "", "", false},
};

// The contact lines, in the order the memo takes them.
const std::pair<const char*, char> kContacts[] = {
    {"TELEFONO", 'T'}, {"FAX", 'F'}, {"CONTACTO", 'P'}, {"CORREO", 'C'}};

Symbol key(const char* name) { return Symbol(common::CSV::COMOCLAVE(name)); }

}  // namespace

bool CSVIMPORTARPARTES(const PartySide& side, data::JSERVER& table, const std::string& file) {
    using core::TRADUCE_;
    common::CSV csv;
    for (const Column& c : kColumns) {
        if (c.customersOnly && !side.customer) continue;
        // Nombre alone gets true as the third argument. The string_view is needed because
        // comparing two char pointers would compare addresses, not text.
        csv.COLUMNA(c.name, c.alternatives, std::string_view(c.name) == "Nombre");
    }
    if (!csv.askAndRead(file)) return false;
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;
    csv.MENSIMPORTANDO();

    std::vector<const Column*> present;
    for (const Column& c : kColumns) {
        // The first character of an empty field name is the terminating zero, which leaves out the
        // columns handled apart.
        if (c.field[0] && (!c.customersOnly || side.customer) && csv.SICLAVE(key(c.name))) {
            present.push_back(&c);
        }
    }
    std::vector<std::pair<Symbol, char>> contacts;
    for (const auto& [name, code] : kContacts) {
        if (csv.SICLAVE(Symbol(name))) contacts.emplace_back(Symbol(name), code);
    }
    // Decided once for the whole file: when the column exists, a line with a blank account is
    // refused, not given a proposed one.
    const bool withAccount = csv.SICLAVE(Symbol("CUENTA"));
    std::string prefix;
    if (!withAccount) {
        const runtime::Array type = accounting::OPERACIONPORDEFECTO(std::string(1, side.kind));
        // The prefix is the fifth element of the default operation type; the side's own prefix
        // serves when that record is shorter.
        prefix =
            type.size() > 4 ? std::string(runtime::rtrim(type[4].asString())) : side.defaultPrefix;
        core::GR_LIMPIA();
    }
    CLPRNUEVACUENTA proposer(table, data::orders::terceros::kCuenta);
    auto& accounts = data::companyTable<data::FCUENTAS>(data::kCuentas);
    data::MARCAPOSICION accountsPosition(&accounts);
    // The seek by account in the loop depends on this order.
    accounts.SETORDER(data::orders::cuentas::kCuenta);
    std::vector<std::string> refused;
    // The whole file or nothing of it: a refused record (told), an error or
    // a killed program takes back the parties and accounts written before.
    const auto write = [&] {
        // The parties and their accounts go out in large steps; the proposer
        // and the seeks below read them through these same objects.
        common::TableBatches batches{&table, &accounts};
        csv.PONTEINICIO();
        while (csv.LEEREGISTRO()) {
            const std::string line = std::to_string(csv.LINEA());
            std::string account;
            if (withAccount) {
                // Trailing blanks are removed first, so an account made up of blanks counts as
                // missing.
                const std::string given(runtime::rtrim(csv.VALOR(Symbol("CUENTA"))));
                if (given.empty()) {
                    refused.push_back(core::_1(TRADUCE_("Línea %1"), line) + " : " +
                                      TRADUCE_("no tiene cuenta"));
                    continue;
                }
                account = core::XCUENTA(given);
            } else {
                account = proposer.CUENTA(prefix, false);
            }
            const std::string name = csv.VALOR(Symbol("NOMBRE"));
            // An account already in the chart keeps its text; the party's name goes to new ones. A
            // second line with the same account finds the one just created, yet still adds its own
            // party.
            if (!accounts.SEEK(Value(core::XCUENTA12(account)))) {
                if (!core::appendOrTell(accounts)) return false;
                accounts.CUENTA(account);
                accounts.TEXTO(name);
            }
            if (!appendParty(table, account)) return false;
            table.FIELDPUT("NOMBRE", Value(name));
            for (const Column* c : present)
                table.FIELDPUT(c->field, Value(csv.VALOR(key(c->name))));
            std::string memo;
            for (const auto& [column, code] : contacts) {
                // A column that is present but blank still gives a line: telephone 555 and an
                // empty fax become T555 and F, both ended by CR LF.
                memo += std::string(1, code) + csv.VALOR(column) + "\r\n";
            }
            if (!memo.empty()) table.FIELDPUT("CONTACTOS", Value(memo));
        }
        // Must come before the function reports success, so that the pending writes belong to the
        // save that wholeSave completes.
        batches.finish();
        return true;
    };
    const bool written = data::wholeSave(TRADUCE_("la importación de un fichero CSV"), write);
    // Restored whether or not the save succeeded, and before any message is shown.
    accountsPosition.RECUPERA();
    if (!written) return false;
    // Skipped lines do not make the import fail: they are reported and the result is still true.
    // After a failed save they are not listed, since nothing was imported.
    if (!refused.empty()) {
        std::string report = TRADUCE_("No se han importado estas líneas del fichero :");
        for (const std::string& r : refused) report += "\r\n" + r;
        core::MUESTRAERROR(report);
    }
    return true;
}

}  // namespace vyr::parties
