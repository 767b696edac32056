// Treasury movements, their payment lines (direct accounts, transfers
// between banks, linked due dates) and the due dates of every document.

#include <algorithm>
#include <utility>
#include <vector>

#include "accounting/document_posting.h"
#include "accounting/source_documents.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/company_routines.h"
#include "common/dochtm.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "maintenance/check_tables.h"
#include "maintenance/data_checker.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_transfers.h"

namespace vyr::maintenance {

using core::TRADUCE_;

namespace {

// An amount as the table keeps it, with its two decimals.
std::string amountText(double amount) {
    // str pads the number on the left up to 20 characters, so alltrim has to strip the blanks:
    // 12.5 becomes "12.50".
    return std::string(runtime::alltrim(runtime::str(amount, 20, 2)));
}

// Names a row by its record number, for findings on rows whose own data leads to no bank or
// document that could label them.
std::string record(data::JSERVER& table) {
    return TRADUCE_("Registro") + " : " + std::to_string(table.RECNO());
}

// A remittance (-3) or compensation (-1) of due dates, or a movement of a
// bank, by the catalogue's text of its key ("%1" its text, "%2" its date);
// without a catalogue entry, the program's own wording.
std::string movementLabel(data::JSERVER& movements, const std::string& bankName) {
    const double bank = num(movements, "BANCO");
    const auto [key, wording] =
        bank == -1   ? std::pair{"LA_COMPENSACION", "la compensación %1 de %2"}
        : bank == -3 ? std::pair{"LA_REMESA", "la remesa %1 de %2"}
                     : std::pair{"EL_MOV_TESORERIA", "el mov. Tesorería %1 de %2"};
    // TRADUCE_ gives back its argument when the catalogue has no such entry, so getting the key
    // itself back means the fallback wording is translated instead.
    std::string text = TRADUCE_(key);
    if (text == key) text = TRADUCE_(wording);
    return bankName + " -> " +
           core::_2(text, trimmed(movements, "TEXTO"), dateText(date(movements, "FECHA")));
}

}  // namespace

// Walks the movements once, comparing each with the one before it and adding up its payment lines
// through a seek in the payments table. A missing bank is reported through INTERNOSERROR by record
// number; the row is still checked further, its label then starting with an empty bank name.
void CONTROLFICHEROS::MOVBANCOS() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de mov. de Tesorería"));
    SECCION = TRADUCE_("Mov. de Tesorería");
    // Starting from 0 makes a first movement numbered 0 a finding as well, reported against the
    // "número 0" label.
    double previous = 0;
    std::string previousLabel = TRADUCE_("Anterior = número 0");
    data::JSERVER& payments = checkTable(data::kPagos, 1);
    data::JSERVER& movements = checkTable(data::kMovBancos, 1);
    data::JSERVER& banks = checkTable(data::kBancos);
    core::MENSESPERATOTAL(movements.RECCOUNT());
    INTERNOSINICIO(movements);
    const std::string modify = TRADUCE_("modificarlo");
    walk(movements, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const double bank = num(movements, "BANCO");
        const std::string bankName = common::NOMBREBANCO(static_cast<int>(bank), banks);
        if (bankName.empty())
            INTERNOSERROR(record(movements), TRADUCE_("no existe el banco") + " " + digits(bank));
        const std::string label = movementLabel(movements, bankName);
        const double number = num(movements, "NUMERO");
        // Just the row before is compared, so repeats are found when equal numbers are adjacent,
        // which needs the walk to go in NUMERO order. Numbers 4, 5, 5 give one finding, on the
        // second 5, naming the first.
        if (number == previous)
            ERROR(label, TRADUCE_("está repetido con") + " " + previousLabel,
                  TRADUCE_("intentar borrar uno de las dos"));
        if (date(movements, "FECHA").empty()) ERROR(label, TRADUCE_("no tiene fecha"), modify);
        // An empty description is accepted when AUTOTEXT is not 0.
        if (blank(text(movements, "TEXTO")) && num(movements, "AUTOTEXT") == 0)
            ERROR(label, TRADUCE_("no tiene descripción"), modify);
        const double total = num(movements, "TOTAL");
        double rest = total;
        // The seek lands on the first payment line of the movement and the loop goes on while
        // NUMERO still matches, so the lines of one movement must be contiguous in the table's
        // order. A movement without lines leaves rest equal to total.
        for (bool more = payments.SEEK(runtime::Value(number));
             more && !payments.EOF_() && num(payments, "NUMERO") == number; more = payments.SKIP())
            rest -= num(payments, "IMPORTE");
        const bool remittance = bank == -3;
        // An ordinary movement balances when its lines use up the total: 100 less 60 and 40 leaves
        // 0. The lines of a remittance must cancel out among themselves instead, leaving rest at
        // the total: 100 less 100 and -100 is still 100. That is why its message shows both
        // amounts.
        if (remittance ? common::ESDISTINTO3(rest, total) : common::NOCERO3(rest))
            ERROR(label,
                  TRADUCE_("no está cuadrado") + " " + amountText(rest) +
                      (remittance ? "<>" + amountText(total) : std::string()),
                  modify);
        previous = number;
        previousLabel = label;
    });
    INTERNOSFINAL();
    closeCheckTables({data::kMovBancos, data::kPagos});
}

// Checks each payment line against its movement, accounts, banks and due date in one walk, and
// gathers the transfer numbers on the way. Repeated transfers can be told only after the last
// line, so they are reported in a second loop, before INTERNOSFINAL.
void CONTROLFICHEROS::PAGOS() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de pagos de mov. de Tesorería"));
    SECCION = TRADUCE_("Pagos de mov. de Tesorería");
    const std::vector<accounting::BankEntry> bankList = accounting::ALISTABANCOS(false);
    data::JSERVER& banks = checkTable(data::kBancos, 1);
    data::JSERVER& movements = checkTable(data::kMovBancos, 1);
    data::JSERVER& dueDates = checkTable(data::kVencimientos, 1);
    data::JSERVER& payments = checkTable(data::kPagos);
    core::MENSESPERATOTAL(payments.RECCOUNT());
    bool wrongTransfer = false;
    INTERNOSINICIO(payments);
    std::vector<std::pair<double, std::vector<std::string>>> transfers;
    const std::string modify = TRADUCE_("modificar el movimiento");
    walk(payments, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        // This seek also places the movements table on the parent row, which the label and the
        // bank lookup below read. A line without a parent stops here and so takes no part in the
        // count of repeated transfers.
        if (!movements.SEEK(runtime::Value(num(payments, "NUMERO")))) {
            INTERNOSERROR(record(payments), TRADUCE_("no existe el mov. tesorería") + " " +
                                                digits(num(payments, "BANCO")));
            return;
        }
        // A bank that is not found just leaves the name empty here; MOVBANCOS is the check that
        // reports it.
        const std::string bankName = banks.SEEK(runtime::Value(num(movements, "BANCO")))
                                         ? trimmed(banks, "NOMBRE")
                                         : std::string();
        const std::string label =
            bankName + " " +
            core::_2(TRADUCE_("el mov. Tesorería %1 de %2"), trimmed(movements, "TEXTO"),
                     dateText(date(movements, "FECHA"))) +
            " (" + common::PNUMERO(num(movements, "TOTAL")) + ")";
        // An empty code means the line has no direct account. The bank accounts below go through
        // XCUENTA too, so that both sides are compared in the same form.
        const std::string code = core::XCUENTA(text(payments, "DIRSUBCTA"));
        const double transfer = num(payments, "NUMEROT");
        if (!code.empty()) {
            if (!accountExists(code))
                ERROR(label, TRADUCE_("directo a subcuenta, no existe la cuenta") + " " + code,
                      TRADUCE_("modificar movimiento o crear la cuenta"));
            const auto owner = std::find_if(
                bankList.begin(), bankList.end(),
                [&](const accounting::BankEntry& b) { return core::XCUENTA(b.account) == code; });
            // Paying straight into the account of a treasury bank is a finding only when the line
            // has no transfer number; with one, the same account is expected and is checked in the
            // next block.
            if (owner != bankList.end() && transfer == 0)
                ERROR(label,
                      TRADUCE_("directo a subcuenta") + " " + code + ", " +
                          TRADUCE_("y esta cuenta corresponde a otra entidad de tesorería") + " (" +
                          std::string(runtime::rtrim(owner->name)) + "), " +
                          TRADUCE_("debiéndose realizar este trasvase de fondos a través de la "
                                   "opción Otro banco"),
                      modify);
        }
        if (transfer > 0) {
            const double counterpart = num(payments, "BANCOT");
            const double bank = num(payments, "BANCO");
            // A transfer needs both a counterpart bank and an account. This test comes first
            // because the bank search below has no meaning without them.
            if (counterpart == 0 || code.empty()) {
                ERROR(label, TRADUCE_("transferencia con datos incorrectos"), modify);
            } else if (std::none_of(bankList.begin(), bankList.end(),
                                    [&](const accounting::BankEntry& b) {
                                        // The account must belong to one of the two banks of the
                                        // transfer. With BANCO 1 and BANCOT 2, the account of
                                        // either passes, while that of bank 3 is reported and
                                        // requests the rebuild at the end.
                                        return core::XCUENTA(b.account) == code &&
                                               (b.number == bank || b.number == counterpart);
                                    })) {
                ERROR(label, TRADUCE_("transferencia con datos incorrectos"), modify);
                wrongTransfer = true;
            }
            // Groups the labels by transfer number with a linear search, which keeps the groups in
            // the order they were first met. Lines reported just above as wrong are grouped as
            // well.
            auto group = std::find_if(transfers.begin(), transfers.end(),
                                      [&](const auto& g) { return g.first == transfer; });
            if (group == transfers.end())
                transfers.push_back({transfer, {label}});
            else
                group->second.push_back(label);
        }
        const double dueDate = num(payments, "VTO");
        // A VTO of 0 or less means no linked due date, so nothing is sought.
        if (dueDate > 0 && !dueDates.SEEK(runtime::Value(dueDate)))
            ERROR(label, TRADUCE_("no existe un vencimiento"), modify);
    });
    for (const auto& [number, labels] : transfers) {
        // A transfer number is expected on a single payment line. Lines numbered 7, 7 and 9 give
        // one finding, for 7, listing two labels.
        if (labels.size() < 2) continue;
        // One finding here covers several labels, so it is written straight to the document
        // instead of through ERROR. The section, the NERRORES count and the SIERRORES flag
        // therefore have to be handled by hand.
        openSection();
        ++NERRORES;
        DOCERRORES->ENCABEZADO(
            3, std::to_string(NERRORES) + ". " + TRADUCE_("Trasferencias entre bancos duplicadas"));
        DOCERRORES->IDENTAR(true);
        for (const std::string& label : labels) DOCERRORES->PARRAFO(label);
        DOCERRORES->PARRAFO("");
        DOCERRORES->PARRAFO(
            TRADUCE_("Solución propuesta :") + " " +
            TRADUCE_("borrar estos movimientos y crearlos de nuevo como corresponda") + ".");
        DOCERRORES->IDENTAR(false);
        SIERRORES = true;
    }
    INTERNOSFINAL();
    for (const int table : {data::kBancos, data::kMovBancos, data::kVencimientos, data::kPagos})
        closeCheckTables({table});
    // The rebuild needs both a mismatched account and the internal repairs switched on. It runs
    // after the check tables are closed, and the transfers are redone before the bank entries are
    // regenerated.
    if (wrongTransfer && INTERNOS) {
        treasury::REHACERTRASFERENCIAS();
        accounting::REGENERAASIENTOS().TODOSBANCOS();
    }
}

// Finds the document that each due date hangs from, to label it, and then checks its number,
// amount and account. The five document tables are opened before the walk because any row may need
// any of them.
void CONTROLFICHEROS::VENCIMIENTOS() {
    core::MENSESPERATEXTO(TRADUCE_("Comprobando el fichero de vencimientos"));
    SECCION = TRADUCE_("Vencimientos");
    double previous = 0;
    std::string previousLabel = TRADUCE_("Anterior = número 0");
    data::JSERVER& lines = checkTable(data::kExapun, 1);
    data::JSERVER& extras = checkTable(data::kExtras, 1);
    data::JSERVER& received = checkTable(data::kRecibidas, 1);
    data::JSERVER& issued = checkTable(data::kEmitidas, 1);
    data::JSERVER& movements = checkTable(data::kMovBancos, 1);
    data::JSERVER& dueDates = checkTable(data::kVencimientos, 1);
    core::MENSESPERATOTAL(dueDates.RECCOUNT());
    INTERNOSINICIO(dueDates);
    walk(dueDates, [&](std::int64_t visited) {
        core::MENSESPERAPOSICION(visited);
        const std::string kind = text(dueDates, "TIPO");
        const runtime::Value document(num(dueDates, "TPNUMERO"));
        std::string label;
        // TIPO picks the table and TPNUMERO is the key in it. Since the seek is part of each
        // condition, an unknown type and a missing document both fall to the last branch. A
        // successful seek also leaves the table on the row that the label reads.
        if (kind == "E" && issued.SEEK(document)) {
            label = core::_2(TRADUCE_("la factura emitida %1 de %2"), issuedNumber(issued),
                             dateText(date(issued, "FECHA")));
        } else if (kind == "R" && received.SEEK(document)) {
            label = core::_2(TRADUCE_("la factura recibida %1 de %2"), receivedNumber(received),
                             dateText(date(received, "FECHA")));
        } else if (kind == "X" && lines.SEEK(document)) {
            // An extra movement is reached in two steps: TPNUMERO finds its line and the line's
            // EXTRA finds the movement. If the second step fails, the due date still counts as
            // assigned and its label has an empty number and date.
            const bool found = extras.SEEK(runtime::Value(num(lines, "EXTRA")));
            label = core::_2(TRADUCE_("el mov. Extra %1 de %2"),
                             found ? extraNumber(extras) : std::string(),
                             dateText(found ? date(extras, "FECHA") : runtime::Date()));
        } else if (kind == "B" && movements.SEEK(document)) {
            label = core::_2(TRADUCE_("el mov. Tesorería %1 de %2"), movementNumber(movements),
                             dateText(date(movements, "FECHA")));
        } else {
            INTERNOSERROR(record(dueDates), TRADUCE_("no asignado a facturas ni extras"));
            // Leaving here skips the update of previous, so the next row is compared with the last
            // due date that had a document.
            return;
        }
        const double number = num(dueDates, "NUMERO");
        if (number == previous)
            ERROR(label, TRADUCE_("está repetido en") + " " + previousLabel,
                  TRADUCE_("intentar borrar uno de los dos"));
        if (common::ESCERO3(num(dueDates, "IMPORTE")))
            ERROR(label, TRADUCE_("tiene un importe cero"), TRADUCE_("intentar borrarlo"));
        const std::string account = text(dueDates, "CUENTA");
        // The account is optional: a blank one passes, and one that is filled in must exist.
        if (!blank(account) && !accountExists(account))
            ERROR(label, TRADUCE_("tiene una cuenta asignada inexistente") + " = " + account,
                  TRADUCE_("modificar el vencimiento"));
        previous = number;
        previousLabel = label;
    });
    INTERNOSFINAL();
    for (const int table :
         {data::kRecibidas, data::kEmitidas, data::kExapun, data::kExtras, data::kVencimientos})
        closeCheckTables({table});
}

}  // namespace vyr::maintenance
