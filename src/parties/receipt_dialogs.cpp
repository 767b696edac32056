/*
 * Proposes and checks the values of a receipt run, and passes requests for the two receipt windows
 * to callbacks kept in one shared object. The callbacks have to be set there before a window is
 * asked for.
 */
#include "parties/receipt_dialogs.h"

#include "common/date_routines.h"
#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::parties {

ReceiptRunProposal receiptRunProposal(runtime::Date today) {
    // Going back 20 days from day 1 to 14 lands in the previous month whatever its length: 14
    // March gives 22 February in a 28-day February, and the proposal is then 28 February.
    const runtime::Date day = today.day() < 15 ? today.addDays(-20) : today;
    const runtime::Date last = common::ULTIMODIAMES(day);
    return {last.month(), last.year(), last};
}

std::optional<ReceiptRunFailure> receiptRunErrors(int month, int year, runtime::Date emission,
                                                  runtime::Date registration) {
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

ReceiptDialogs& receiptDialogs() {
    static ReceiptDialogs dialogs;
    return dialogs;
}

std::optional<ReceiptRun> receiptGenerationDialog(std::string_view kind) {
    // Calling an empty std::function would throw, so its presence is tested first.
    if (!receiptDialogs().generation) {
        core::NODISPONIBLE(core::TRADUCE_("Generación de recibos"));
        return std::nullopt;
    }
    return receiptDialogs().generation(kind);
}

bool receiptLineDialog(std::vector<runtime::Array>& lines, int n) {
    if (!receiptDialogs().line) {
        core::NODISPONIBLE(core::TRADUCE_("Recibos"));
        return false;
    }
    return receiptDialogs().line(lines, n);
}

}  // namespace vyr::parties
