/*
 * Turns the VAT amounts collected in the chart of accounts into one extra movement that clears the
 * VAT accounts against a payable or a refund account. GENERAASIENTOIVA builds all lines in memory,
 * putting its questions and checking the setting accounts on the way, and only then writes the
 * movement and the due date of the payable line. It reads the DEBE and HABER amounts and the
 * NDEVOLVERANTERIOR that LEEDATOS leaves behind, so the collection must run first. If writing
 * fails, removeMovement takes the movement back.
 */
#include <cmath>

#include "accounting/account_code.h"
#include "accounting/due_date_set.h"
#include "accounting/entry_services.h"
#include "accounting/extra_list_tools.h"
#include "accounting/extra_writer.h"
#include "accounting/setting_accounts.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/date_routines.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "taxbooks/resumeniva.h"
#include "taxbooks/vat_settlement.h"
#include "treasury/due_date_rules.h"
#include "ui/desformatea.h"

namespace vyr::taxbooks {

namespace {

using core::TRADUCE_;
using runtime::Date;

// A static inside the function is created on first use, so the hook can be set at any moment of
// program start. It is empty unless someone sets it.
std::function<void()>& stepHook() {
    static std::function<void()> hook;
    return hook;
}

// Takes back a settlement whose writing failed: the movement with its
// lines, due dates and journal entry.
void removeMovement(double numero) {
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras, data::orders::extras::kNumero);
    // The deletion works on the current record, hence the seek; when the number is not found
    // nothing is deleted.
    if (extras.SEEK(runtime::Value(numero))) accounting::BORRAEXTRAACTUAL(false);
}

}  // namespace

std::string vatPeriodText(Date first, Date last, long periods) {
    const std::string year = std::to_string(last.year());
    // A quarter ending in June gives 6 / 3 = 2. The division drops remainders, so the number fits
    // periods that end with the quarter's last month.
    if (periods == 4)
        return core::_2(TRADUCE_("%1 TRIM/%2"), std::to_string(last.month() / 3), year);
    if (periods == 6)
        return core::_2(TRADUCE_("%1 BIMESTRE/%2"), std::to_string(last.month() / 2), year);
    // The difference leaves out the first day: 1 to 31 January gives 30 and still counts as one
    // month.
    if (last - first < 31 && first.month() == last.month())
        return runtime::upper(TRADUCE_(common::CMES(first.month()))) + "/" + year;
    return core::_2(TRADUCE_("DE %1 HASTA %2"), ui::dateText(first), ui::dateText(last));
}

Date vatDueDate(Date last, long periods, const std::vector<long>& days) {
    int period = 0;
    Date month;
    if (periods == 4) {
        // March gives (3 - 1) / 3 + 1 = 1, and so the first entry of days.
        period = (last.month() - 1) / 3 + 1;
        month = common::PRIMERDIAMES(treasury::VTOAUTOMATICO2FECHA("D= M= A= PT", last));
    } else {
        month = common::PRIMERDIAMES(treasury::VTOAUTOMATICO2FECHA("D= M+1 A=", last));
        // Other periods are numbered by the month that follows them, so month has to be worked out
        // first: a period ending in December uses entry 1, for January.
        period = periods == 6 ? (last.month() - 1) / 2 + 1 : month.month();
    }
    // The day counts from 1, so 20 adds 19 days to the first of the month. A list too short for
    // the period falls through to the default below.
    if (period >= 1 && period <= static_cast<int>(days.size()))
        return month.addDays(days[static_cast<std::size_t>(period - 1)] - 1);
    return treasury::VTOAUTOMATICO2FECHA("D=25 M+1 A=", last);
}

void setVatSettlementStepHook(std::function<void()> hook) { stepHook() = std::move(hook); }

void RESUMENIVA::GENERAASIENTOIVA() {
    const settings::RPARAMETROS& company = settings::companySettings();
    const settings::RPARGEN& program = settings::programSettings();
    if (!core::PREGUNTA(
            core::_1(TRADUCE_("¿ Creamos el asiento de Regularización del %1 en Mov. Extras ?"),
                     company.ETIIVA)))
        return;

    accounting::ExtraGenerado extra;
    // Adds a line to the movement, positive for debit and negative for credit. Without a text of
    // its own the line takes the account's title.
    const auto line = [&extra](const std::string& account, double amount,
                               const std::string& text = {}) {
        const runtime::Value title = accounting::LEECUENTA(account, 3);
        extra.lineas.push_back(
            {account, text.empty() && title.isString() ? title.asString() : text, amount});
    };
    double balance = 0;
    data::FCUENTAS& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP()) {
        const double net = chart.DEBE() - chart.HABER();
        if (!common::NOCERO3(net)) continue;
        line(chart.CUENTA(), net);
        // Holds the amount that would bring the lines to zero. Output VAT of 1000 and input VAT of
        // 600 stand as +1000 and -600, which leaves a balance of -400: 400 to pay.
        balance -= net;
    }
    if (extra.lineas.empty()) {
        core::MENSAJE(TRADUCE_("No hay datos para generar el asiento"));
        return;
    }
    extra.fecha = AFECHAS[1];
    extra.tipo = "P";
    extra.texto = core::_1(TRADUCE_("REGUL. %1"), company.ETIIVA) + " " +
                  vatPeriodText(AFECHAS[0], AFECHAS[1], program.NTIPOIVA);

    // The amount due and the line that owes it, when there is one.
    double due = 0;
    std::optional<std::size_t> payable;
    // The settlement's own accounts come from the company settings: an empty
    // one is refused before anything is written, naming where it is set.
    using accounting::AccountSetting;
    if (common::NOCERO3(balance)) {
        // More input than output VAT: the difference is debited to the refund account and no due
        // date arises.
        if (balance > 0) {
            const std::optional<std::string> refund =
                accounting::requireSettingAccount(AccountSetting::IvaDevolver);
            if (!refund) return;
            line(*refund, balance);
        } else {
            due = -balance;
            // Credit left from before the period. It is offset only if the user agrees; amounts
            // below 0.001 count as nothing.
            double carried = NDEVOLVERANTERIOR;
            if (carried > 0.001 &&
                !core::PREGUNTA(core::_2(TRADUCE_("La cuenta %1 tiene un saldo de %2%n%n¿ Lo "
                                                  "descontamos del importe a pagar en este "
                                                  "periodo ?"),
                                         company.IVADEBE, common::PNUMERO(carried))))
                carried = 0;
            if (carried < 0.001) {
                carried = 0;
            } else if (due - carried <= -0.001) {
                // The credit covers the whole debt, so only the part needed is used: with 400 due
                // and 500 carried, 400 is offset and nothing is payable. With 150 carried, 250
                // would remain due.
                carried = due;
                due = 0;
            } else {
                due -= carried;
            }
            if (due > 0.001) {
                const std::optional<std::string> toPay =
                    accounting::requireSettingAccount(AccountSetting::IvaPagar);
                if (!toPay) return;
                // The position is taken before the line is added, so it points at the payable line
                // itself.
                payable = extra.lineas.size();
                line(*toPay, -due);
            }
            if (carried > 0.001) {
                const std::optional<std::string> refund =
                    accounting::requireSettingAccount(AccountSetting::IvaDevolver);
                if (!refund) return;
                const runtime::Value title = accounting::LEECUENTA(*refund, 3);
                line(*refund, -carried,
                     std::string(runtime::rtrim(title.isString() ? title.asString() : "")) + "-" +
                         TRADUCE_("COMPENSACION"));
            }
            // Keeps what was really offset, which is 0 when the user declined.
            NDEVOLVERANTERIOR = carried;
        }
    }

    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return;
    accounting::ExtraMovementWriter writer;
    // Both numbers are read before writing: the movement's number to be able to take it back, the
    // line's to attach the due date. The payable line's number is the next free one plus its
    // position, so the lines must be written in the order of extra.lineas.
    const double numero = writer.nextExtra();
    const double payableLine = writer.nextLine() + static_cast<double>(payable.value_or(0));
    try {
        // A refused append has been told to the user by the writer; what it
        // wrote before it is taken back, and no due date is set for a line
        // that may not be there.
        if (writer.GRABA(extra) == 0) {
            removeMovement(numero);
            return;
        }
        if (stepHook()) stepHook()();
        if (payable) {
            accounting::CLVTOS dueDates("X", payableLine);
            // The amount carries the same negative sign as the payable line.
            dueDates.CREANUEVOSEGUNCUENTA(-due,
                                          vatDueDate(AFECHAS[1], program.NTIPOIVA, program.DIASIVA),
                                          extra.lineas[*payable].cuenta);
            // A due date that cannot be written becomes an exception, so the handler below removes
            // the movement as well.
            core::writtenOrThrow(dueDates.GRABA(payableLine), "LIQUIDACIONIVA");
        }
    } catch (...) {
        removeMovement(numero);
        // Passed on after the clean-up, so the caller still learns of the failure and the closing
        // message is not shown.
        throw;
    }
    core::MENSAJE(
        core::_2(TRADUCE_("Creado el asiento %1 nº %2"), extra.texto,
                 std::to_string(static_cast<long>(accounting::documentEntryNumber("X", numero)))));
}

}  // namespace vyr::taxbooks
