// The chart of accounts and the journal: repeated codes, code lengths,
// default banks and payment forms, balances after each closing, treasury
// accounts outside bank movements, and entries that do not balance.

#include <algorithm>
#include <vector>

#include "accounting/entry_services.h"
#include "accounting/journal_row.h"
#include "accounting/journal_texts.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/payment_terms.h"

namespace vyr::maintenance {

using core::TRADUCE_;

void CONTROLFICHEROS::CUENTAS() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de cuentas"));
    SECCION = TRADUCE_("Cuentas");
    INTERNOSINICIO(*DBCUENTAS);
    data::JSERVER& banks = checkTable(data::kBancos);
    core::MENSESPERATOTAL(DBCUENTAS->RECCOUNT());
    std::string previous;
    const auto width = static_cast<std::size_t>(core::NDIGITOSCUENTA);
    walk(*DBCUENTAS, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const std::string code = trimmed(*DBCUENTAS, "CUENTA");
        const std::string name = trimmed(*DBCUENTAS, "TEXTO");
        const std::string account = TRADUCE_("cuenta") + " " + code;
        if (code == previous) INTERNOSERROR(account + " " + name, TRADUCE_("está repetida"));
        if (code.size() != width)
            ERROR(account + " " + name,
                  TRADUCE_("no tiene") + " " + std::to_string(width) + " " + TRADUCE_("dígitos"),
                  TRADUCE_("borrarla o cambiar el nº de cuenta"));
        if (name.empty())
            ERROR(account, TRADUCE_("le falta el texto descriptivo"),
                  TRADUCE_("escribir el texto"));
        const double bank = num(*DBCUENTAS, "PENTIDAD");
        if (bank > 0 && common::NOMBREBANCO(static_cast<int>(bank), banks).empty())
            ERROR(account, TRADUCE_("tiene una entidad de pago asociada por defecto inexistente"),
                  TRADUCE_("modificarla"));
        const double form = num(*DBCUENTAS, "PTIPO");
        if (form > 0 && treasury::LEETIPOVTO(form).record == 0)
            ERROR(account, TRADUCE_("tiene una forma de pago por defecto inexistente"),
                  TRADUCE_("modificarla"));
        previous = code;
    });
    INTERNOSFINAL();
}

void CONTROLFICHEROS::DIARIOCUENTAS() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el cuadre de cuentas con el diario"));
    SECCION = TRADUCE_("Cuadre de Cuentas");
    data::JSERVER& journal = checkTable(data::kDiario, 3);
    core::MENSESPERATOTAL(journal.RECCOUNT());
    // A closed year nets to zero: at the end of the day of each closing
    // entry every account's balance is zero, whether the closing has a line
    // on it or not (an entry dated in the year after its closing leaves the
    // closing short on its accounts, or without them). The closings' head
    // rows come first in this order (their account is blank), by date.
    std::vector<runtime::Date> closings;
    std::string group;
    double balance = 0;
    std::size_t next = 0;  // the first closing the account's walk has not passed
    const auto passClosings = [&](runtime::Date before) {
        for (; next < closings.size() && (before.empty() || closings[next] < before); ++next) {
            if (!common::NOCERO3(balance)) continue;
            ERROR(TRADUCE_("cuenta") + " " + group,
                  core::_2(TRADUCE_("el saldo tras el cierre al %1 es %2"),
                           dateText(closings[next]), common::PNUMERO(balance)) +
                      " " + TRADUCE_("y debiera ser cero"),
                  TRADUCE_("revise los movimientos de esta cuenta, para encontrar la causa"));
            balance = 0;
        }
    };
    walk(journal, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const std::string account = text(journal, "CUENTA");
        const runtime::Date day = date(journal, "FECHA");
        if (visited == 1 || account != group) {
            if (!blank(group)) passClosings({});
            group = account;
            balance = 0;
            next = 0;
        }
        if (blank(account)) {
            if (text(journal, "TPASIENTO") == "Z" && (closings.empty() || closings.back() != day))
                closings.push_back(day);
            return;
        }
        passClosings(day);
        balance += num(journal, "IMPORTE");
    });
    if (!blank(group)) passClosings({});

    core::MENSESPERATEXTO(TRADUCE_("Comprobando cuentas de tesorería en el diario"));
    SECCION = TRADUCE_("Cuentas de tesorería incorrectamente utilizadas");
    auto& rows = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kFecha);
    auto& texts = data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt);
    core::MENSESPERATOTAL(rows.RECCOUNT());
    std::vector<std::string> treasury;
    data::JSERVER& banks = checkTable(data::kBancos);
    walk(banks, [&](std::int64_t) {
        if (num(banks, "NUMERO") > 0) treasury.push_back(text(banks, "CUENTA"));
    });
    closeCheckTables({data::kBancos});
    walk(rows, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const std::string account = text(rows, "CUENTA");
        const std::string kind = text(rows, "TIPO");
        const std::string entry = text(rows, "TPASIENTO");
        if (std::find(treasury.begin(), treasury.end(), account) == treasury.end() || kind == "B" ||
            (kind == "X" && (entry == "A" || entry == "Z")))
            return;
        const std::string document = kind == "R"   ? TRADUCE_("la factura recibida")
                                     : kind == "E" ? TRADUCE_("la factura emitida")
                                     : kind == "X" ? TRADUCE_("el movimiento extra")
                                                   : kind;
        ERROR(TRADUCE_("cuenta de tesorería") + " " + account,
              TRADUCE_("incorrectamente usada en") + " " + document + " : " +
                  accounting::TEXTOMAYOR(rows, texts) + " " + TRADUCE_("de fecha") + " " +
                  dateText(date(rows, "FECHA")),
              TRADUCE_("modificar el movimiento"));
    });
    closeCheckTables({data::kDiario});
}

std::string CONTROLFICHEROS::DIARIOINFO(data::JSERVER& journal) {
    std::string info = accounting::DIARIOTEXTO(text(journal, "TIPO"), num(journal, "NUMERO"));
    for (const std::string& line : accounting::INFORMACIONDIARIO())
        info += ", " + runtime::strtran(line, "%");
    return info;
}

// Every entry of each period must balance and use accounts that exist. The
// rows of an entry share its date and number (the writer puts its head row
// between the debits and the credits), so an entry ends where that key
// changes; closing entries are passed over.
void CONTROLFICHEROS::DIARIO() {
    data::JSERVER& journal = checkTable(data::kDiario, 1);
    const std::vector<settings::PeriodoContable> periods =
        settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    if (periods.empty()) return;
    SECCION = TRADUCE_("Diario");
    const std::string solution = TRADUCE_(
        "editar el origen del asiento y corregirlo, también rehacer asientos "
        "(Contabilidad/Asientos/Rehacer)");
    for (const settings::PeriodoContable& period : periods) {
        core::MENSESPERATEXTO(core::_2(TRADUCE_("Comprobando cuadre del Diario entre %1 y %2"),
                                       dateText(period.inicio), dateText(period.fin)));
        core::MENSESPERATOTAL(period.fin - period.inicio + 1);
        double balance = 0;
        std::string entry;
        std::uint32_t last = 0;
        const auto close = [&] {
            if (last == 0 || !common::NOCERO3(balance)) return;
            const std::uint32_t here = journal.RECNO();
            journal.GOTO(last);
            ERROR(TRADUCE_("fecha") + " " + dateText(date(journal, "FECHA")),
                  TRADUCE_("asiento descuadrado") + " " + DIARIOINFO(journal), solution);
            journal.GOTO(here);
        };
        for (journal.SEEK(runtime::Value(period.inicio.dtos()), true);
             !journal.EOF_() && date(journal, "FECHA") <= period.fin; journal.SKIP()) {
            const runtime::Date day = date(journal, "FECHA");
            core::MENSESPERAPOSICION(day - period.inicio + 1);
            if (text(journal, "TPASIENTO") == "Z") continue;
            const std::string key = day.dtos() + digits(num(journal, "ASIENTO"));
            if (key != entry) {
                close();
                entry = key;
                balance = 0;
            }
            const std::string account = text(journal, "CUENTA");
            const double amount = num(journal, "IMPORTE");
            if (blank(account) && common::NOCERO3(amount)) {
                // Every reader takes a row without an account for a head row:
                // its amount is left out of the entry, which then does not
                // balance, and both are told.
                ERROR(
                    TRADUCE_("fecha") + " " + dateText(day),
                    core::_1(TRADUCE_("hay un apunte sin cuenta de %1"), common::PNUMERO(amount)) +
                        " " + TRADUCE_("al generarse el asiento") + " " + DIARIOINFO(journal),
                    solution);
            } else if (!blank(account) && !accountExists(account)) {
                ERROR(TRADUCE_("fecha") + " " + dateText(day),
                      TRADUCE_("no existe la cuenta") + " " + account + " " +
                          TRADUCE_("al generarse el asiento") + " " + DIARIOINFO(journal),
                      solution);
            } else {
                balance += amount;
            }
            last = journal.RECNO();
        }
        close();
    }
    closeCheckTables({data::kDiario});
}

}  // namespace vyr::maintenance
