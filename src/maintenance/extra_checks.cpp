// Extra movements and their lines: numbers, dates, descriptions, accounts,
// balance, VAT accounts outside invoices, due dates of the lines, and the
// renumbering of repeated lines.

#include <algorithm>

#include "common/amount_tests.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "invoicing/vat_types.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

using core::TRADUCE_;

// Walks the movements and, for each, its lines through order 2 of the lines table, sought by
// movement number. A number is compared only with the one before it, so finding repeats relies on
// order 1 bringing equal numbers together. `previous` starts at 0, so a first movement numbered 0
// is reported as well, against the label "Anterior = número 0".
void CONTROLFICHEROS::EXTRAS() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de mov. Extras"));
    SECCION = TRADUCE_("Mov. Extras");
    double previous = 0;
    std::string previousLabel = TRADUCE_("Anterior = número 0");
    data::JSERVER& lines = checkTable(data::kExapun, 2);
    data::JSERVER& extras = checkTable(data::kExtras, 1);
    const std::string modify = TRADUCE_("modificarlo");
    core::MENSESPERATOTAL(extras.RECCOUNT());
    walk(extras, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const double number = num(extras, "NUMERO");
        const std::string label = core::_2(TRADUCE_("el mov. Extra %1 de %2"), extraNumber(extras),
                                           dateText(date(extras, "FECHA")));
        if (number == previous)
            ERROR(label, TRADUCE_("está repetido con") + " " + previousLabel,
                  TRADUCE_("intentar borrar uno de las dos"));
        if (date(extras, "FECHA").empty()) ERROR(label, TRADUCE_("no tiene fecha"), modify);
        if (blank(text(extras, "TEXTO"))) ERROR(label, TRADUCE_("no tiene descripción"), modify);
        // Lines marked "D" add and the others subtract: D 100, H 60 and H 40 leave 0. A movement
        // without lines keeps its 0.
        double balance = 0;
        // The seek finds a line of this movement, but SKIP runs on into those of the next one, so
        // EXTRA is compared at each step to end the loop.
        for (bool more = lines.SEEK(runtime::Value(number));
             more && !lines.EOF_() && num(lines, "EXTRA") == number; more = lines.SKIP()) {
            const double amount = num(lines, "IMPORTE");
            balance += text(lines, "DH") == "D" ? amount : -amount;
            const std::string account = text(lines, "CUENTA");
            if (blank(text(lines, "AYUDA")))
                ERROR(label + " " + TRADUCE_("apunte") + " " + account,
                      TRADUCE_("no tiene descripción"), modify);
            if (!accountExists(account))
                ERROR(label + " " + TRADUCE_("apunte") + " " + text(lines, "AYUDA"),
                      TRADUCE_("tiene una cuenta inexistente") + " = " + account, modify);
        }
        if (common::NOCERO3(balance)) ERROR(label, TRADUCE_("no está cuadrado"), modify);
        previous = number;
        previousLabel = label;
    });
    closeCheckTables({data::kExtras, data::kExapun});
}

// Checks each line on its own, looking up its movement and its due dates by key. Repeated numbers
// are reported in any case, and renumbered only when CORRAPEXTRAS is on.
void CONTROLFICHEROS::EXAPUNTES() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de apuntes de mov. Extras"));
    SECCION = TRADUCE_("Apuntes de mov. Extras");
    double previous = 0;
    std::string previousLabel = TRADUCE_("Anterior = número 0");
    // Record numbers, not line numbers: repeated lines share their NUMERO, so only the record
    // number tells them apart later.
    std::vector<std::uint32_t> repeated;
    data::JSERVER& extras = checkTable(data::kExtras, 1);
    data::JSERVER& dueDates = checkTable(data::kVencimientos, 2);
    data::JSERVER& lines = checkTable(data::kExapun, 1);
    core::MENSESPERATOTAL(lines.RECCOUNT());
    // Stored codes can carry trailing blanks, so both sides of the later comparison are trimmed;
    // otherwise equal accounts of different padding would not match.
    std::vector<std::string> vatAccounts = invoicing::LISTACUENTASIVA();
    for (std::string& account : vatAccounts) account = std::string(runtime::rtrim(account));
    const std::string& vat = settings::companySettings().ETIIVA;
    walk(lines, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const double number = num(lines, "NUMERO");
        // A line of no movement reads the movement's fields as empty.
        const bool found = extras.SEEK(runtime::Value(num(lines, "EXTRA")));
        const std::string kind = found ? text(extras, "TIPO") : std::string();
        const std::string label =
            core::_2(TRADUCE_("el mov. Extra %1 de %2"),
                     found ? trimmed(extras, "TEXTO") : std::string(),
                     dateText(found ? date(extras, "FECHA") : runtime::Date())) +
            " " + TRADUCE_("apunte") + " " + trimmed(lines, "AYUDA");
        if (number == previous) {
            ERROR(label, TRADUCE_("está repetido con") + " " + previousLabel,
                  CORRAPEXTRAS
                      ? TRADUCE_("se corrige asignando nuevo número, comprobad posteriormente que "
                                 "los dos registros están correctos, en especial si han tenido "
                                 "vencimientos asignados")
                      : TRADUCE_("corregirlo usando la opción correspondiente en la pantalla de "
                                 "control manual"));
            if (CORRAPEXTRAS) repeated.push_back(lines.RECNO());
        }
        const std::string account = text(lines, "CUENTA");
        // Movements of type A, Z or P may use VAT accounts. A line without a movement has an empty
        // type and is therefore tested like the rest.
        if (kind != "A" && kind != "Z" && kind != "P" &&
            std::find(vatAccounts.begin(), vatAccounts.end(), runtime::rtrim(account)) !=
                vatAccounts.end())
            ERROR(
                label,
                core::_2(TRADUCE_("La cuenta %1 corresponde a una cuenta incluida en los tipos de "
                                  "%2, y sus movimientos deben anotarse a través de "
                                  "Emitidas/Recibidas."),
                         account, vat),
                TRADUCE_("modificarlo"));
        double amount = num(lines, "IMPORTE");
        // The sign follows the side of the entry, and the due dates are then taken off. A "D" line
        // of 100 with due dates of 60 and 40 ends at 0, while 60 and 30 leave 10 and are reported.
        // An "H" line of 100 starts at -100, so its due dates must add up to -100.
        if (text(lines, "DH") == "H") amount = -amount;
        const std::string key = typedKey("X", number, 8);
        // A line without due dates fails the seek and is not reported; only lines that have some
        // must match them.
        if (SIVTOSEXTRAS && dueDates.SEEK(runtime::Value(key))) {
            // Type and number are compared again because SKIP goes on past this line's due dates;
            // the sum also ends at the first one that holds an account in CUENTA.
            for (; !dueDates.EOF_() && text(dueDates, "TIPO") == "X" &&
                   num(dueDates, "TPNUMERO") == number && blank(text(dueDates, "CUENTA"));
                 dueDates.SKIP())
                amount -= num(dueDates, "IMPORTE");
            if (common::NOCERO3(amount))
                ERROR(label,
                      TRADUCE_("la suma de vencimientos no coincide con el total (puede no ser un "
                               "error)"),
                      TRADUCE_("modificar el apunte si realmente es un error"));
        }
        previous = number;
        previousLabel = label;
    });
    if (!repeated.empty()) {
        // The last record in this order supplies the highest number, and it is read before the
        // first change so that each new number lies above those in use.
        lines.GOBOTTOM();
        double last = num(lines, "NUMERO");
        for (const std::uint32_t record : repeated) {
            lines.GOTO(record);
            lines.FIELDPUT("NUMERO", runtime::Value(++last));
        }
    }
    closeCheckTables({data::kExtras, data::kExapun});
}

}  // namespace vyr::maintenance
