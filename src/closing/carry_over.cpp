/*
 * Splits carried balances by due date, converts them to euros and merges them into opening lines.
 * The order matters: splitByDueDates links entries to due dates by position, convertToEuros
 * changes both lists in step, and openingLines follows the links, so the due dates must not be
 * reordered in between.
 */
#include "closing/carry_over.h"

#include <cmath>

#include "common/number_signs.h"
#include "core/globals.h"

namespace vyr::closing {

namespace {

double cents(double amount) { return std::round(amount * 100.0) / 100.0; }

}  // namespace

void splitByDueDates(std::vector<CarriedBalance>& saldos,
                     const std::vector<CarriedDueDate>& vencimientos,
                     const std::string& compensacion) {
    // The count is fixed before anything is appended, so the search below sees just the accounts'
    // own balances and never an entry added for a due date.
    const std::size_t own = saldos.size();
    for (std::size_t k = 0; k < vencimientos.size(); ++k) {
        const CarriedDueDate& due = vencimientos[k];
        const std::string account = core::XCUENTA(due.cuenta);
        saldos.push_back({account, due.pendiente, due.descripcion, k + 1});
        std::size_t found = 0;
        while (found < own && core::XCUENTA(saldos[found].cuenta) != account) ++found;
        if (found < own) {
            // A balance of 500.00 with 120.00 pending becomes 380.00 here plus the 120.00 entry.
            saldos[found].importe = cents(saldos[found].importe - due.pendiente);
        } else {
            saldos.push_back({account, -due.pendiente, compensacion + " " + due.descripcion, 0});
        }
    }
}

double convertToEuros(std::vector<CarriedBalance>& saldos,
                      std::vector<CarriedDueDate>& vencimientos) {
    double sum = 0;
    for (CarriedBalance& saldo : saldos) {
        saldo.importe = common::PTSEURO(saldo.importe);
        sum += saldo.importe;
    }
    for (CarriedDueDate& due : vencimientos) due.pendiente = common::PTSEURO(due.pendiente);
    return cents(sum);
}

std::vector<OpeningLine> openingLines(std::vector<CarriedBalance> saldos,
                                      const std::vector<CarriedDueDate>& vencimientos) {
    std::vector<OpeningLine> lines;
    for (const bool debits : {true, false}) {
        const auto qualifies = [debits](double amount) {
            return debits ? amount >= 0.001 : amount <= -0.001;
        };
        for (std::size_t i = 0; i < saldos.size(); ++i) {
            // Entries already merged were set to zero in this function's own copy, so they no
            // longer qualify and none is used twice.
            if (!qualifies(saldos[i].importe)) continue;
            OpeningLine line{core::XCUENTA(saldos[i].cuenta), 0, saldos[i].nombre, {}};
            for (std::size_t j = i; j < saldos.size(); ++j) {
                CarriedBalance& entry = saldos[j];
                // Signs are kept apart: 380.00 and -120.00 on one account give two lines.
                if (!qualifies(entry.importe) || core::XCUENTA(entry.cuenta) != line.cuenta ||
                    entry.nombre != line.texto)
                    continue;
                line.importe = cents(line.importe + entry.importe);
                if (entry.vencimiento > 0) {
                    // Link 1 means element 0, since 0 is kept for entries without a due date.
                    const CarriedDueDate& due = vencimientos[entry.vencimiento - 1];
                    line.vencimientos.emplace_back(due.fecha, due.pendiente);
                }
                entry.importe = 0;
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace vyr::closing
