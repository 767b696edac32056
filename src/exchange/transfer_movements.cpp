// The transfer of extra movements and of bank movements with their payment
// lines.

#include <cmath>
#include <cstdio>

#include "common/record_numbering.h"
#include "common/text_routines.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "exchange/trasvase.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/bank_balances.h"
#include "treasury/due_date_functions.h"

namespace vyr::exchange {

using runtime::Value;
using namespace data;

namespace {

constexpr const char* kDot = "\xB7";  // "·" in Windows-1252

// The import reads this text back with atof, so it holds a plain number without thousands signs:
// 1234.5 gives "1234.50".
std::string amountText(double amount) {
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", amount);
    return text;
}

// Both sides of an account comparison in IMPORTASOLOPAGOS go through here, so blanks around a code
// cannot make equal accounts differ.
std::string normalised(const std::string& code) {
    return core::XCUENTA(std::string(runtime::alltrim(code)));
}

// A due date paid by a line, known by its content since numbers differ
// between companies: kind, date, amount and both accounts. The date and
// the amount are written in fixed forms (DTOS, two decimals with a point),
// so two copies of the program with other date or number settings read
// each other's descriptors alike.
std::string paidDueDateDescriptor(const TransferRow& due) {
    // The five parts keep this order because IMPORTASOLOPAGOS reads them by position and ignores a
    // descriptor with any other number of parts. For 125.5 due on 15 March 2024 the second and
    // third parts are "20240315" and "125.50".
    return due.text("TIPO") + kDot + due["FECHA"].asDate().dtos() + kDot +
           amountText(due.number("IMPORTE")) + kDot + due.text("CUENTA") + kDot +
           due.text("CUENTADEF");
}

// IMPORTE carries no sign of its own; DH gives the side. Lines of 100 on "D" and 100 on "H" add up
// to 0, and any DH other than "H" counts as positive.
double signedAmount(const TransferRow& line) {
    return line.text("DH") == "H" ? -line.number("IMPORTE") : line.number("IMPORTE");
}

}  // namespace

// Export.

void TRASVASE::EXPORTAUNEXTRA() {
    // Works on the record the main table stands on, which EXPORTA has just moved to.
    const TransferRow extra = TransferRow::of(T(kExtras));
    F(kExtras).append(extra);
    const double number = extra.number("NUMERO");
    EXPORTAREFERENCIAS("X", number);
    JSERVER& lines = T(kExapun);
    lines.SETORDER(data::orders::exapun::kExtra);
    // SEEK lands on the first line of the movement and SKIP walks on in EXTRA order, so the first
    // line with another EXTRA ends the loop. A movement without lines is exported alone.
    for (bool more = lines.SEEK(Value(number)); more && !lines.EOF_(); more = lines.SKIP()) {
        const TransferRow line = TransferRow::of(lines);
        if (line.number("EXTRA") != number) break;
        F(kExapun).append(line);
        EXPORTAUNACUENTA(line.text("CUENTA"));
        // Due dates hang on the number of the line, whereas references and analytic rows hang on
        // the number of the movement.
        EXPORTAVENCIMIENTOS("X", line.number("NUMERO"));
    }
    EXPORTAANALITICA("X", number);
}

void TRASVASE::EXPORTAUNMOVBANCOS() {
    TransferRow movement = TransferRow::of(T(kMovBancos));
    // Cleared only in the row that goes to the file; the company's own record is not written.
    movement.set("AUTOTEXT", Value(0));
    F(kMovBancos).append(movement);
    const double number = movement.number("NUMERO");
    JSERVER& payments = T(kPagos);
    payments.SETORDER("NUMERO");
    JSERVER& dues = T(kVencimientos);
    for (bool more = payments.SEEK(Value(number)); more && !payments.EOF_();
         more = payments.SKIP()) {
        TransferRow line = TransferRow::of(payments);
        if (line.number("NUMERO") != number) break;
        std::string account = line.text("DIRSUBCTA");
        std::string descriptor;
        // A blank DIRSUBCTA means that the account has to come from the due date the line pays.
        // Otherwise the line names its own account and travels with an empty descriptor.
        if (runtime::alltrim(account).empty()) {
            dues.SETORDER(data::orders::vencimientos::kNumero);
            if (dues.SEEK(line["VTO"])) {
                const TransferRow due = TransferRow::of(dues);
                descriptor = paidDueDateDescriptor(due);
                // CUENTA wins when it is filled; CUENTADEF stands in for a blank one.
                account = runtime::alltrim(due.text("CUENTA")).empty() ? due.text("CUENTADEF")
                                                                       : due.text("CUENTA");
            }
            // The account is written into the line so that, if the target has no matching due
            // date, the imported payment still names one.
            line.set("DIRSUBCTA", Value(account));
        }
        // The due date's number means nothing in another company; the descriptor takes its place.
        // It is set after the append because it belongs to the file record just added.
        line.set("VTO", Value(0));
        F(kPagos).append(line);
        F(kPagos).paidDueDate(descriptor);
        EXPORTAUNACUENTA(account);
    }
    EXPORTAANALITICA("B", number);
}

// Import.

int TRASVASE::IMPORTASOLOEXTRAS() {
    // The movements go in first: the lines find their new EXTRA through the numbers that
    // importRows associates here. The count returned is of movements, not of lines.
    const int count = importRows({.table = kExtras,
                                  .text = core::TRADUCE_("Importando nuevos movimientos extra"),
                                  .numbered = "NUMERO",
                                  .posted = true});
    IMPORTASOLOEXAPUNTES();
    return count;
}

// The lines of one movement are converted together, the last one taking
// what rounding each amount lost, so that the converted movement balances
// as the source did.
int TRASVASE::IMPORTASOLOEXAPUNTES() {
    TransferFile& file = F(kExapun);
    // Lines wait in their group before they are appended, so the table cannot be asked for a new
    // number per line. The first number is taken once and counted on from here.
    double last = common::NUEVONUMERO(T(kExapun)) - 1;
    return eachGroup(
        kExapun, core::TRADUCE_("Importando movimientos extra(paso 2)"),
        [](const TransferRow& line) { return std::to_string(line.number("EXTRA")); },
        [&](TransferRow& line, RowGroup& group) {
            // The group key was worked out from the old EXTRA before this runs, so renumbering
            // does not split a group.
            line.set("EXTRA", Value(IMPORTAMIRANUMERO(kExtras, line["EXTRA"])));
            line.set("NUMERO", Value(++last));
            // Associated now, while the file still stands on this line; by the time the group is
            // appended the walk may have moved on.
            file.associate(last);
            if (LCONVERTIR) {
                // The source sum has to be taken before IMPORTE is overwritten with the converted
                // amount.
                group.sourceSum += signedAmount(line);
                line.set("IMPORTE", Value(convertToCents(line.number("IMPORTE"))));
                group.convertedSum += signedAmount(line);
            }
        },
        [&](RowGroup& group, double loss) {
            // At 166.386 pesetas to the euro, a debit of 1000 against two credits of 500 becomes
            // 6.01 against 3.01 and 3.01, a sum of -0.01. The loss is 0.01, so the last line goes
            // from -3.01 to -3.00 and is stored as "H" 3.00.
            if (loss != 0) {
                TransferRow& back = group.rows.back();
                const double amount = signedAmount(back) + loss;
                // The side is worked out again because a small last line can change sign: a debit
                // of 0.00 with a loss of -0.01 becomes "H" 0.01.
                back.set("DH", Value(amount < 0 ? "H" : "D"));
                back.set("IMPORTE", Value(runtime::roundHalfAway(std::fabs(amount), 2)));
            }
            for (const TransferRow& line : group.rows) appendTo(kExapun, line);
        });
}

int TRASVASE::IMPORTAEXTRAS() {
    // The list must exist before the movements are imported, since importRows notes records for
    // posting only when it finds one. Posting comes last, once the lines and the rows that hang on
    // them are in.
    OCONTABILIZAR = std::make_unique<common::LISTANUMEROS>(8, 0);
    IMPORTACUENTAS();
    const int count = IMPORTASOLOEXTRAS();
    IMPORTASOLOTIPOVTOS();
    IMPORTASOLOVENCIMIENTOS();
    IMPORTASOLOREFERENCIAS();
    IMPORTASOLOANALITICA();
    IMPORTACONTABILIZA();
    return count;
}

int TRASVASE::IMPORTAMOVBANCOS() {
    // As in IMPORTAEXTRAS, the list is made before the movements are appended and used up by the
    // posting at the end.
    OCONTABILIZAR = std::make_unique<common::LISTANUMEROS>(8, 0);
    IMPORTACUENTAS();
    const int count = IMPORTASOLOMOVBANCOS();
    IMPORTASOLOANALITICA();
    IMPORTACONTABILIZA();
    return count;
}

int TRASVASE::IMPORTASOLOMOVBANCOS() {
    // The target bank is the one the bank table stands on, which checkBeforeWriting has made sure
    // is a real record. The movements all go to it, whatever BANCO they carried in the source.
    const double bank = T(kBancos).FIELDGET("NUMERO").asNumber();
    const int count =
        importRows({.table = kMovBancos,
                    .text = core::TRADUCE_("Importando nuevos movimientos de tesorería"),
                    .numbered = "NUMERO",
                    .centAmounts = {"TOTAL"},
                    .posted = true},
                   [&](TransferRow& movement) { movement.set("BANCO", Value(bank)); });
    // The payments look up the new numbers of their movements, so they follow them; the balance is
    // worked out after both.
    IMPORTASOLOPAGOS(bank);
    core::MENSESPERATEXTO(core::TRADUCE_("Recalculando el saldo"));
    treasury::RECALCULASALDOBANCO(treasury::BalanceStart::FromFirst, bank);
    return count;
}

int TRASVASE::IMPORTASOLOPAGOS(double bank) {
    TransferFile& file = F(kPagos);
    JSERVER& dues = T(kVencimientos);
    // The target's due dates are read into memory once, since each payment line with a descriptor
    // searches them by content and no single index covers the five parts.
    std::vector<TransferRow> targetDues;
    dues.SETORDER("NUMERO");
    for (bool more = dues.GOTOP(); more && !dues.EOF_(); more = dues.SKIP())
        targetDues.push_back(TransferRow::of(dues));
    JSERVER& movements = T(kMovBancos);
    const int count = eachGroup(
        kPagos, core::TRADUCE_("Importando pagos"),
        [](const TransferRow& line) { return std::to_string(line.number("NUMERO")); },
        [&](TransferRow& line, RowGroup& group) {
            convertInGroup(line, "IMPORTE", group);
            line.set("NUMERO", Value(IMPORTAMIRANUMERO(kMovBancos, line["NUMERO"])));
            // Cleared before the descriptor is looked at, so that every early return below leaves
            // the line without a due date but with the account the export wrote in DIRSUBCTA.
            line.set("VTO", Value(0));
            const std::string descriptor(runtime::rtrim(file.paidDueDate()));
            if (descriptor.empty()) return;
            const std::vector<std::string> parts = common::ADIVPALABRAS(descriptor, kDot);
            if (parts.size() != 5) return;
            const runtime::Date date = runtime::Date::stod(parts[1]);
            double amount = std::atof(parts[2].c_str());
            // The descriptor holds the amount in the source's currency, while the target's due
            // dates are in its own.
            if (LCONVERTIR) amount = convertToCents(amount);
            const std::string account = normalised(parts[3]);
            const std::string fallback = normalised(parts[4]);
            for (const TransferRow& due : targetDues) {
                // Amounts are doubles with two decimals, so they are compared within 0.001 instead
                // of exactly. The first match in number order is taken.
                if (due.text("TIPO") == parts[0] && due["FECHA"].asDate() == date &&
                    std::fabs(due.number("IMPORTE") - amount) < 0.001 &&
                    normalised(due.text("CUENTA")) == account &&
                    normalised(due.text("CUENTADEF")) == fallback) {
                    line.set("VTO", due["NUMERO"]);
                    // A linked line goes back to a blank DIRSUBCTA, the form in which the account
                    // is taken from the due date.
                    line.set("DIRSUBCTA", Value(std::string()));
                    break;
                }
            }
        },
        [&](RowGroup& group, double loss) {
            takeLoss(group.rows.back(), "IMPORTE", loss);
            for (TransferRow& line : group.rows) {
                line.set("BANCO", Value(bank));
                if (line.number("BANCOT") > 0) {
                    // The counterpart movement of a transfer between banks
                    // stays behind: the line waits to be made again.
                    line.set("NUMEROT", Value(0));
                    line.set("BANCOT", Value(0));
                    line.set("DIRSUBCTA", Value(std::string()));
                    // The line already carries its new number, so this finds the movement that
                    // this run has appended.
                    movements.SETORDER("NUMERO");
                    if (movements.SEEK(line["NUMERO"])) {
                        const std::string text =
                            core::TRADUCE_("<PTE. REHACER>") + " " +
                            std::string(runtime::rtrim(movements.FIELDGET("TEXTO").asString()));
                        // FIELDPOS counts from 1 and the field list from 0.
                        const int width =
                            movements
                                .fields()[static_cast<std::size_t>(movements.FIELDPOS("TEXTO") - 1)]
                                .len;
                        // The prefix can make the text longer than the field, in which case its
                        // end is cut off.
                        movements.FIELDPUT("TEXTO", Value(text.substr(0, width)));
                    }
                }
                appendTo(kPagos, line);
            }
        });
    // The new payments point to due dates, so the figures of these are worked out again once all
    // lines are in.
    treasury::VTOS_RECALCULA(false);
    return count;
}

}  // namespace vyr::exchange
