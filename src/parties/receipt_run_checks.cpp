/*
 * Proposes the month and dates of a receipt run and checks what was entered, stopping at the first
 * error.
 */
#include "parties/receipt_run_checks.h"

#include "common/date_routines.h"
#include "core/traduce.h"

namespace vyr::parties {

ReceiptRunProposal receiptRunProposal(runtime::Date today) {
    // Month and year are taken from the shifted date, so the year follows too: 10 January goes
    // back to 21 December and proposes 31 December of the year before.
    const runtime::Date day = today.day() < 15 ? today.addDays(-20) : today;
    const runtime::Date last = common::ULTIMODIAMES(day);
    return {last.month(), last.year(), last};
}

std::optional<ReceiptRunFailure> receiptRunErrors(int month, int year, runtime::Date emission,
                                                  runtime::Date registration) {
    // The dates are only tested for being present, not against the month and year.
    if (month < 1 || month > 12) return ReceiptRunFailure{"MES", core::TRADUCE_("Error en el mes")};
    if (year < 2000) return ReceiptRunFailure{"EJERCICIO", core::TRADUCE_("Error en el año")};
    if (emission.empty()) {
        return ReceiptRunFailure{"EMISION", core::TRADUCE_("Falta la fecha de emision")};
    }
    if (registration.empty()) {
        return ReceiptRunFailure{"REGISTRO", core::TRADUCE_("Falta la fecha de registro")};
    }
    return std::nullopt;
}

}  // namespace vyr::parties
