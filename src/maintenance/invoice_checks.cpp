// Issued and received invoices: unique numbers, dates, parties, operation
// types and accounts, the party account the invoice carries, VAT lines and
// their sum, due dates and the continuity of the visible numbers.

#include <cmath>

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "invoicing/adjustment_lines.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::maintenance {

using core::TRADUCE_;

namespace {

std::string invoiceLabel(const std::string& number, runtime::Date day) {
    return core::_2(TRADUCE_("la factura %1 de %2"), number, dateText(day));
}

}  // namespace

void CONTROLFICHEROS::EMITIDAS() { invoices(true); }

void CONTROLFICHEROS::RECIBIDAS() { invoices(false); }

// Checks one invoice table in a single walk, with the related tables kept open and sought for each
// invoice. Issued and received invoices share the code; the flag picks the tables, the fields, the
// key letters and the signs of the sums. Findings go to ERROR, and the one value this pass may
// rewrite is the party account.
void CONTROLFICHEROS::invoices(bool issued) {
    const settings::RPARAMETROS& company = settings::companySettings();
    const std::string& vat = company.ETIIVA;
    core::MENSESPERATEXTO(TRADUCE_(issued ? "Comprobando el fichero de facturas Emitidas"
                                          : "Comprobando el fichero de facturas Recibidas"));
    // These two live outside the walk so that the question about differing accounts is put once,
    // and its answer holds for the remaining invoices.
    bool asked = false;
    bool repair = false;
    // Largest accepted gap between a stored tax amount and the one computed from its base and
    // rate: 0.05 when the company works in euros, otherwise 5.
    const double tolerance = company.ENEUROS ? 0.05 : 5;
    SECCION = TRADUCE_(issued ? "Facturas Emitidas" : "Facturas Recibidas");
    // Repeats are found by comparing neighbours, so the walk depends on order 1 bringing equal
    // numbers together: 7, 8, 8 reports the second 8 against the first. Starting from 0 also
    // reports a first invoice numbered 0, and the initial label supplies the text for that case.
    double previous = 0;
    std::string previousLabel = TRADUCE_("Anterior = número 0");
    invoicing::BASEAPUNTESER adjustments(issued ? "E" : "R");
    data::JSERVER& opTypes = checkTable(data::kTiposOperacion, 1);
    data::JSERVER& dueDates = checkTable(data::kVencimientos, 2);
    data::JSERVER& vatLines = checkTable(data::kLineasIva, 1);
    // Stays null for received invoices, so it may be used only on paths that have tested issued.
    data::JSERVER* customers = issued ? &checkTable(data::kClientes, 1) : nullptr;
    data::JSERVER& suppliers = checkTable(data::kProveedores, 1);
    data::JSERVER& table = checkTable(issued ? data::kEmitidas : data::kRecibidas, 1);
    const std::string modify = TRADUCE_("modificar la factura");
    core::MENSESPERATOTAL(table.RECCOUNT());
    walk(table, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const double number = num(table, "NUMERO");
        const double party = num(table, issued ? "CLIENTE" : "PROVEEDOR");
        // A negative customer number marks a self-billed invoice and holds a supplier number with
        // its sign changed: CLIENTE -12 is looked up as supplier 12.
        const bool selfBilled = issued && party < 0;
        const runtime::Date day = date(table, "FECHA");
        std::string label =
            issued ? invoiceLabel(std::string(runtime::alltrim(issuedNumber(table))), day)
                   : invoiceLabel(receivedNumber(table), day);
        if (selfBilled) label += " (" + TRADUCE_("autofactura") + ")";
        const auto report = [&](const std::string& kind, const std::string& solution) {
            ERROR(label, kind, solution);
        };
        if (number == previous)
            report(TRADUCE_("está repetida con") + " " + previousLabel,
                   TRADUCE_("intentar borrar una de las dos y comprobar la otra"));
        if (day.empty())
            report(TRADUCE_(issued ? "no tiene fecha" : "no tiene fecha contable"), modify);
        // The party's record, rule 3; its account is compared with the
        // invoice's below.
        data::JSERVER* parties = nullptr;
        if (selfBilled || (!issued && party > 0)) {
            parties = &suppliers;
            if (!suppliers.SEEK(runtime::Value(std::fabs(party)))) {
                report(TRADUCE_("le falta el número de proveedor"), modify);
                parties = nullptr;
            }
        } else if (issued && party > 0) {
            parties = customers;
            if (!customers->SEEK(runtime::Value(party))) {
                report(TRADUCE_("le falta el número de cliente"), modify);
                parties = nullptr;
            }
        }
        // Zero means that no operation type is assigned, which is accepted. The class letter is
        // part of the key, so the same number in the other class does not satisfy the search.
        const double operation = num(table, "TIPOOP");
        if (operation > 0 &&
            !opTypes.SEEK(runtime::Value(typedKey(issued ? "E" : "R", operation, 3))))
            report(TRADUCE_("tiene un tipo de Factura asignado erróneo"), modify);
        const std::string partyField = issued ? "CLCUENTA" : "PRCUENTA";
        const std::string partyAccount = text(table, partyField);
        const std::string income = text(table, "TOCUENTA");
        // Self-billed invoices keep a supplier's account in CLCUENTA, so the messages have to
        // speak of a supplier although the field belongs to the customer.
        const bool supplierAccount = selfBilled || !issued;
        if (issued) {
            // An issued invoice may leave TOCUENTA blank. For a received one the same field is the
            // expense account, and its test further down makes no exception for blanks.
            if (!blank(income) && !accountExists(income))
                report(TRADUCE_("tiene una cuenta de ingreso inexistente") + " = " + income,
                       modify);
            if (!accountExists(partyAccount))
                report(TRADUCE_("tiene una cuenta de") + " " +
                           TRADUCE_(selfBilled ? "proveedor" : "cliente") + " " +
                           TRADUCE_("inexistente") + " = " + partyAccount,
                       modify);
        } else if (!accountExists(partyAccount)) {
            report(TRADUCE_("tiene una cuenta de proveedor inexistente") + " = " + partyAccount,
                   modify);
        }
        if (parties) {
            const std::string own = text(*parties, "CUENTA");
            if (own != partyAccount) {
                // The first difference settles the matter for the whole pass. Without INTERNOS no
                // question appears and repair stays false, so each difference is reported instead.
                // The wording for issued invoices follows the first one found, but the answer
                // covers customers and self-billed suppliers alike.
                if (!asked) {
                    asked = true;
                    repair =
                        INTERNOS &&
                        core::PREGUNTA(
                            TRADUCE_(issued ? "Hay facturas con una cuenta diferente a la asignada "
                                              "al cliente"
                                            : "Hay facturas con una cuenta diferente a la asignada "
                                              "al proveedor") +
                            "\r\n" +
                            TRADUCE_(!issued ? "¿ Ponemos la cuenta del proveedor a todas las "
                                               "facturas con el mismo problema ?"
                                     : selfBilled
                                         ? "¿ Ponemos la cuenta del cliente (o proveedor en "
                                           "autofacturas) a todas las facturas con el mismo "
                                           "problema ?"
                                         : "¿ Ponemos la cuenta del cliente a todas las facturas "
                                           "con el mismo problema ?"));
                }
                // A party without an account gives the invoice nothing to take.
                if (repair && !blank(own)) {
                    // A repaired invoice gets no report of the difference. The existence tests
                    // above have already run on the account it carried before.
                    table.FIELDPUT(partyField, runtime::Value(own));
                } else {
                    const char* whose = supplierAccount ? "proveedor" : "cliente";
                    report(TRADUCE_(supplierAccount ? "tiene una cuenta de proveedor"
                                                    : "tiene una cuenta de cliente") +
                               " = " + partyAccount + ", " +
                               TRADUCE_(std::string("diferente a la del ") + whose) + " = " + own,
                           modify);
                }
            }
        }
        if (!issued && !accountExists(income))
            report(TRADUCE_("tiene una cuenta de gasto inexistente") + " = " + income, modify);
        // Loads the adjustment lines of this invoice; both balances below take their sums from
        // them, so this has to come first.
        adjustments.LEE(number, true);
        const double total = num(table, "TOTAL");
        // Both limits are inclusive. An empty FECHADESDE lets every date through, even with
        // FECHAHASTA set; an empty FECHAHASTA leaves the period open at its end. Only the VAT
        // checks depend on this.
        const bool inPeriod =
            FECHADESDE.empty() || (FECHADESDE <= day && (FECHAHASTA.empty() || day <= FECHAHASTA));
        if (!selfBilled && inPeriod) {
            // What remains of the total after taking away base, tax and surcharge of each VAT
            // line, and zero when they agree: a total of 121 with one line of 100 plus 21 leaves
            // 0. Adjustments that affect VAT enter with opposite signs for issued and received
            // invoices.
            double rest =
                issued ? total + adjustments.SUMAAFECTAIVA() : total - adjustments.SUMAAFECTAIVA();
            // VAT lines use "R" for issued and "S" for received invoices, while operation types
            // and due dates use "E" and "R". The letter "R" therefore means opposite sides in
            // these tables, and the keys must not be shared.
            const std::string kind = issued ? "R" : "S";
            // The two kinds word their solution as two different texts.
            const std::string modifyVat = (issued ? TRADUCE_("modificar el") + " " + vat
                                                  : core::_1(TRADUCE_("modificar el %1"), vat)) +
                                          " " + TRADUCE_("factura");
            // SEEK lands on the first line of the invoice and SKIP goes on while kind and number
            // still match. This relies on the order opened above keeping the lines of one invoice
            // together.
            for (bool more = vatLines.SEEK(runtime::Value(typedKey(kind, number, 8)));
                 more && !vatLines.EOF_() && text(vatLines, "TIPO") == kind &&
                 num(vatLines, "FACTURA") == number;
                 more = vatLines.SKIP()) {
                const double base = num(vatLines, "BASE");
                const double rate = num(vatLines, "IVA");
                const double amount = num(vatLines, "IVA_TOTAL");
                const double surchargeRate = num(vatLines, "RE");
                const double surcharge = num(vatLines, "RE_TOTAL");
                rest -= base + amount + surcharge;
                // A base of 200 at 21% gives 42: with the tolerance of 0.05 a stored 42.04 passes
                // and 42.10 is reported.
                if (std::fabs(base * rate / 100 - amount) > tolerance)
                    report(TRADUCE_("el cálculo del") + " " + vat + " " +
                               TRADUCE_("no es correcto") + " (" + TRADUCE_("Base") + "=" +
                               common::PNUMERO0(base) + " x " + vat + "=" + common::PNUMERO(rate) +
                               "% " + TRADUCE_("es distinto a") + " " + common::PNUMERO0(amount) +
                               ")",
                           modifyVat);
                if (std::fabs(base * surchargeRate / 100 - surcharge) > tolerance)
                    report(TRADUCE_("el cálculo del Req. Equiv. no es correcto") + " (" +
                               TRADUCE_("Base") + "=" + common::PNUMERO0(base) +
                               " x RE=" + common::PNUMERO(surchargeRate) + "% " +
                               TRADUCE_("es distinto a") + " " + common::PNUMERO0(surcharge) + ")",
                           TRADUCE_("modificar el Req. Equiv. de la factura"));
            }
            // SIIVA switches off just this comparison of sums; the tests of each line above run
            // regardless of it.
            if (common::NOCERO3(rest) && SIIVA)
                report(core::_1(TRADUCE_("la suma de bases imponibles de %1"), vat) + " " +
                           TRADUCE_("mas el importe de") + " " + vat +
                           TRADUCE_(" no coinciden con el total de la factura (puede no ser un "
                                    "error)"),
                       TRADUCE_("modificar la factura si realmente es un error"));
        }
        if (!selfBilled) {
            // Due dates are balanced against the total whatever the period. The signs differ by
            // side: an issued total of 500 is cancelled by amounts of 300 and 200, a received one
            // by -300 and -200, which is why the loop subtracts in one case and adds in the other.
            double rest =
                issued ? total - adjustments.SUMATIPO("C") : total + adjustments.SUMATIPO("P");
            const std::string kind = issued ? "E" : "R";
            for (bool more = dueDates.SEEK(runtime::Value(typedKey(kind, number, 8)));
                 more && !dueDates.EOF_() && text(dueDates, "TIPO") == kind &&
                 num(dueDates, "TPNUMERO") == number;
                 more = dueDates.SKIP()) {
                // Due dates that carry an account of their own do not count towards the total. The
                // continue still runs the SKIP in the loop header, so the walk moves on.
                if (!blank(text(dueDates, "CUENTA"))) continue;
                rest += issued ? -num(dueDates, "IMPORTE") : num(dueDates, "IMPORTE");
            }
            if (common::NOCERO3(rest) && SIVTOSFACTURAS)
                report(TRADUCE_("la suma de vencimientos no coincide con el total (puede no ser "
                                "un error)"),
                       TRADUCE_("modificar la factura si realmente es un error"));
        }
        previous = number;
        previousLabel = label;
    });
    // Runs after the main walk because it puts the same table in another order, and before the
    // tables are closed.
    if (issued ? SINUMEROSEMI : SINUMEROSREC) invoiceNumbering(issued);
    closeCheckTables({issued ? data::kEmitidas : data::kRecibidas, data::kProveedores,
                      data::kTiposOperacion, data::kVencimientos, data::kLineasIva});
    if (issued) closeCheckTables({data::kClientes});
}

// The visible numbers of one series and year follow one another; free-text
// numbers (series "9") are passed over.
void CONTROLFICHEROS::invoiceNumbering(bool issued) {
    // Neighbours are compared here too, so order 2 has to bring the numbers of one series and year
    // together in ascending order.
    data::JSERVER& table = checkTable(issued ? data::kEmitidas : data::kRecibidas, 2);
    const auto label = [&] {
        return invoiceLabel(issued ? issuedNumber(table) : receivedNumber(table),
                            date(table, "FECHA"));
    };
    // The first numbered invoice has nothing before it to compare with.
    bool started = false;
    double previous = 0;
    int previousYear = 0;
    std::string previousSeries;
    std::string previousLabel;
    walk(table, [&](std::int64_t) {
        const std::string series = text(table, "TIPONUM");
        // Returning before the previous values are updated keeps a free-text number from breaking
        // the chain around it.
        if (series == "9") return;
        const double number = num(table, "CNUMERO");
        const int year = date(table, "FECHA").year();
        const std::string current = label();
        // Any step other than 1 is reported, a repeat as well as a gap: after 14 and 15, both 17
        // and another 15 are reported against 15. A change of series or year starts a new chain,
        // whose first number is accepted whatever it is.
        if (started && series == previousSeries && number - previous != 1 && year == previousYear)
            ERROR(current, TRADUCE_("no es consecutiva con") + " " + previousLabel,
                  TRADUCE_("comprobar si es correcto"));
        started = true;
        previous = number;
        previousYear = year;
        previousSeries = series;
        previousLabel = current;
    });
    // A table that stays open after the check (someone holds it, or the
    // company write lock is on) goes back to the order of the main pass.
    table.SETORDER(1);
}

}  // namespace vyr::maintenance
