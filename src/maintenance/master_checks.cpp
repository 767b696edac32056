// The master tables documents refer to: operation and VAT types, customers,
// suppliers, banks, activities and the company's own reports.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

using core::TRADUCE_;

// Numbers and titles are checked by numberedTypes, which calls the lambda with the table placed on
// each type of the class. Classes "C" and "P" are not asked for an account.
void CONTROLFICHEROS::TIPOSOP(const std::string& kind, const std::string& title) {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de tipos de") + " " + title);
    SECCION = TRADUCE_("Tipos de") + " " + title + " :";
    numberedTypes(data::kTiposOperacion, kind, [&](data::JSERVER& types, const std::string& where) {
        if (kind != "C" && kind != "P" && !accountExists(text(types, "CUENTA")))
            ERROR(where, TRADUCE_("tiene una cuenta inexistente") + " = " + text(types, "CUENTA"),
                  TRADUCE_("crear la cuenta"));
    });
}

// Follows the same scheme as TIPOSOP with the VAT table. An account is demanded only for a rate
// other than zero, so an exempt type may go without one; the tax and its surcharge are tested
// separately.
void CONTROLFICHEROS::TIPOSIVA(const std::string& kind, const std::string& title) {
    const std::string& label = settings::companySettings().ETIIVA;
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de tipos de") + " " + label + " " +
                          title);
    SECCION = core::_1(TRADUCE_("Tipos de %1"), label) + " " + title + " :";
    numberedTypes(data::kTiposIva, kind, [&](data::JSERVER& types, const std::string& where) {
        // A type with IVA 21 and IVA_RE 0 needs CTA_IVA to exist, while its CTA_IVA_RE is not
        // looked at.
        if (num(types, "IVA") != 0 && !accountExists(text(types, "CTA_IVA")))
            ERROR(where,
                  TRADUCE_("tiene una cuenta de") + " " + label + " " + TRADUCE_("inexistente") +
                      " = " + text(types, "CTA_IVA"),
                  TRADUCE_("crear/cambiar la cuenta"));
        if (num(types, "IVA_RE") != 0 && !accountExists(text(types, "CTA_IVA_RE")))
            ERROR(where,
                  TRADUCE_("tiene una cuenta de req. eq. inexistente") + " = " +
                      text(types, "CTA_IVA_RE"),
                  TRADUCE_("crear/cambiar la cuenta"));
    });
}

// The types of one class in number order: repeated numbers and missing
// titles, then the accounts the kind of type demands.
void CONTROLFICHEROS::numberedTypes(
    int table, const std::string& kind,
    const std::function<void(data::JSERVER& types, const std::string& where)>& accounts) {
    data::JSERVER& types = checkTable(table, 1);
    // The same value as lower and upper limit confines the walk to one class, so equal numbers in
    // different classes are not taken for repeats.
    types.ORDERSCOPE(0, runtime::Value(kind));
    types.ORDERSCOPE(1, runtime::Value(kind));
    core::MENSESPERATOTAL(0);
    // Equal numbers have to be neighbours for this test. A first type numbered 0 matches the
    // starting value and is reported against the initial text.
    double previous = 0;
    std::string previousTitle = TRADUCE_("Anterior = número 0");
    walk(types, [&](std::int64_t) {
        const double number = num(types, "NUMERO");
        const std::string name = text(types, "TEXTO");
        const std::string where = TRADUCE_("el tipo") + " " + name;
        if (number == previous)
            ERROR(where, TRADUCE_("está repetido con") + " " + previousTitle,
                  TRADUCE_("intentar borrar uno de los dos"));
        // With the title blank, the number is what identifies the type in the message.
        if (blank(name))
            ERROR(TRADUCE_("el tipo") + " " + digits(number), TRADUCE_("le falta el título"),
                  TRADUCE_("ponerle el título"));
        // The callback reads the current record, so it must leave the table where it is for the
        // walk to go on.
        accounts(types, where);
        previous = number;
        previousTitle = name;
    });
    // The limits are lifted before closing because the table may stay open for another user; a
    // later search for a different class would otherwise find nothing.
    types.ORDERSCOPE(0, runtime::Value());
    types.ORDERSCOPE(1, runtime::Value());
    closeCheckTables({table});
}

void CONTROLFICHEROS::CLIENTES() { parties(false); }

void CONTROLFICHEROS::PROVEEDORES() { parties(true); }

// Walks customers or suppliers with one body, testing number, name, accounts and assigned types.
// Nothing is written: what is found goes to ERROR under the section set here.
void CONTROLFICHEROS::parties(bool supplier) {
    const std::string& label = settings::companySettings().ETIIVA;
    core::MENSESPERATEXTO(TRADUCE_(supplier ? "Comprobando el fichero de Proveedores"
                                            : "Comprobando el fichero de Clientes"));
    SECCION = TRADUCE_(supplier ? "Proveedores" : "Clientes");
    const std::string the = TRADUCE_(supplier ? "el proveedor" : "el cliente");
    const std::string to = TRADUCE_(supplier ? "al proveedor" : "al cliente");
    const std::string edit =
        TRADUCE_(supplier ? "editar el proveedor y cambiarlo" : "editar el cliente y cambiarlo");
    data::JSERVER& vatTypes = checkTable(data::kTiposIva, 1);
    data::JSERVER& opTypes = checkTable(data::kTiposOperacion, 1);
    data::JSERVER& table = checkTable(supplier ? data::kProveedores : data::kClientes, 1);
    core::MENSESPERATOTAL(table.RECCOUNT());
    // Repeats are found between neighbours, which needs order 1 to run by number. The starting 0
    // makes a first record numbered 0 count as a match.
    double previous = 0;
    std::string previousName = TRADUCE_("Anterior = número 0");
    walk(table, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const double number = num(table, "NUMERO");
        const std::string name = text(table, "NOMBRE");
        const std::string where = the + " " + name;
        if (number == previous) {
            // A customer that matches with number 0 is told it has no internal number. A supplier
            // in the same position is reported as repeated, against the initial text when it is
            // the first record.
            if (number > 0 || supplier)
                ERROR(where, TRADUCE_("está repetido con") + " " + previousName,
                      TRADUCE_(supplier ? "intentar borrar uno de los dos"
                                        : "intente borrar uno de los dos"));
            else
                ERROR(where, TRADUCE_("no tiene número interno"), TRADUCE_("intente borrarlo"));
        }
        if (blank(name))
            ERROR(to + " " + digits(number), TRADUCE_("le falta el nombre"),
                  TRADUCE_("ponerle el título"));
        if (!accountExists(text(table, "CUENTA")))
            ERROR(where, TRADUCE_("tiene una cuenta inexistente") + " = " + text(table, "CUENTA"),
                  TRADUCE_("crear/cambiar la cuenta"));
        // The IRPF account exists for suppliers alone and may be blank; the main account above has
        // no such exemption.
        if (supplier && !blank(text(table, "CTAIRPF")) && !accountExists(text(table, "CTAIRPF")))
            ERROR(where,
                  TRADUCE_("tiene una cuenta IRPF inexistente") + " " + text(table, "CTAIRPF"),
                  TRADUCE_("crear/cambiar la cuenta"));
        const double vat = num(table, "IVA");
        // Zero means no VAT type is assigned. The class letters are "S" for suppliers and "R" for
        // customers, but the operation types below use "R" for suppliers and "E" for customers, so
        // the two keys are not interchangeable.
        if (vat > 0 && !vatTypes.SEEK(runtime::Value(typedKey(supplier ? "S" : "R", vat, 3))))
            ERROR(where, TRADUCE_("tiene un tipo de") + " " + label + " " + TRADUCE_("erróneo"),
                  edit);
        const double operation = num(table, "OPERACION");
        if (operation > 0 &&
            !opTypes.SEEK(runtime::Value(typedKey(supplier ? "R" : "E", operation, 3))))
            ERROR(where, TRADUCE_("tiene un tipo de Factura asignado erróneo"), edit);
        previous = number;
        previousName = name;
    });
    closeCheckTables(
        {supplier ? data::kProveedores : data::kClientes, data::kTiposIva, data::kTiposOperacion});
}

// Banks are opened without asking for an order, and repeated numbers are not looked for; a number
// is tested only for being zero.
void CONTROLFICHEROS::BANCOS() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de Bancos"));
    SECCION = TRADUCE_("Bancos");
    data::JSERVER& banks = checkTable(data::kBancos);
    core::MENSESPERATOTAL(banks.RECCOUNT());
    walk(banks, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const std::string name = text(banks, "NOMBRE");
        if (num(banks, "NUMERO") == 0)
            ERROR(TRADUCE_("al banco") + " " + trimmed(banks, "NOMBRE"),
                  TRADUCE_("no tiene número interno"),
                  TRADUCE_("error interno, se debe de borrar"));
        // A bank without a name is identified by its record number in the table, since its own
        // number may be missing too.
        if (blank(name))
            ERROR(TRADUCE_("al banco en") + " " + std::to_string(banks.RECNO()),
                  TRADUCE_("le falta el nombre"), TRADUCE_("ponerle el nombre"));
        if (!accountExists(text(banks, "CUENTA")))
            ERROR(TRADUCE_("el banco") + " " + name,
                  TRADUCE_("tiene una cuenta inexistente") + " = " + text(banks, "CUENTA"),
                  TRADUCE_("crear/cambiar la cuenta"));
    });
    closeCheckTables({data::kBancos});
}

void CONTROLFICHEROS::ACTIVIDADES() {
    numberedList(data::kActividades, TRADUCE_("Comprobando las actividades"),
                 TRADUCE_("Actividades"));
}

// The company's own reports, whatever store the report windows last chose:
// the table is opened afresh without the folder prefix and closed after, so
// no later use meets it under another prefix; the prefix found is put back.
void CONTROLFICHEROS::INFORMES() {
    const std::string prefix = core::DAMEGSITUACION();
    // The registry may be null, in which case there is nothing to close.
    const auto close = [] {
        if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->DBFCIERRA(data::kInformes);
    };
    // Closing comes before the prefix changes, so that checkTable cannot pick up a table already
    // open from another folder.
    close();
    core::PONGSITUACION("");
    numberedList(data::kInformes, TRADUCE_("Comprobando los informes particulares"),
                 TRADUCE_("Informes particulares"));
    // numberedList may leave the table open, so it is closed here while the empty prefix is still
    // in force. Any return added above would also have to put the prefix back.
    close();
    core::PONGSITUACION(prefix);
}

// The first record of a number stays; every later one with that number is
// an internal error.
void CONTROLFICHEROS::numberedList(int number, const std::string& waitText,
                                   const std::string& section) {
    core::MENSESPERATEXTO(waitText);
    SECCION = section;
    data::JSERVER& table = checkTable(number);
    core::MENSESPERATOTAL(table.RECCOUNT());
    // INTERNOSINICIO and INTERNOSFINAL enclose the walk, and the INTERNOSERROR calls belong
    // between them; the table is closed after the final call.
    INTERNOSINICIO(table);
    // Remembers the first name met for each number, so repeats are found even when they are not
    // neighbours. With numbers 5, 3, 5 named A, B, C, record C is reported against A; a further 5
    // would be reported against A too, because repeats are not added.
    std::vector<std::pair<double, std::string>> seen;
    walk(table, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const double n = num(table, "NUMERO");
        const std::string name = trimmed(table, "NOMBRE");
        const auto same = std::find_if(seen.begin(), seen.end(),
                                       [&](const auto& pair) { return pair.first == n; });
        if (same != seen.end())
            INTERNOSERROR(name, core::_2(TRADUCE_("Tiene el mismo número (%1) que %2"), digits(n),
                                         same->second));
        else
            seen.emplace_back(n, name);
    });
    INTERNOSFINAL();
    closeCheckTables({number});
}

}  // namespace vyr::maintenance
