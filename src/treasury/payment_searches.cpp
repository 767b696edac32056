#include "treasury/payment_searches.h"

#include "accounting/company_tables.h"
#include "common/amount_tests.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::treasury {

namespace {

constexpr int kVtosPorDocumento = 2;
constexpr int kPagosPorVto = 2;
constexpr int kMovimientosPorNumero = 1;

}  // namespace

DocumentPayments PAGOSENUNPERIODO(std::string_view kind, double number, runtime::Date from,
                                  runtime::Date to) {
    auto& dueDates =
        accounting::companyTable<data::FVENCIMIENTOS>(data::kVencimientos, kVtosPorDocumento);
    auto& lines = accounting::companyTable<data::FPAGOS>(data::kPagos, kPagosPorVto);
    auto& movements =
        accounting::companyTable<data::FMOVBANCOS>(data::kMovBancos, kMovimientosPorNumero);
    DocumentPayments sums;
    const std::string key = runtime::padr(kind, 1) + runtime::str(number, 8, 0);
    for (dueDates.SEEK(runtime::Value(key));
         !dueDates.EOF_() &&
         runtime::padr(dueDates.TIPO(), 1) + runtime::str(dueDates.TPNUMERO(), 8, 0) == key;
         dueDates.SKIP(1)) {
        sums.dueTotal += dueDates.IMPORTE();
        const double due = dueDates.NUMERO();
        for (lines.SEEK(runtime::Value(due)); !lines.EOF_() && lines.VTO() == due; lines.SKIP(1)) {
            if (!movements.SEEK(runtime::Value(lines.NUMERO()))) continue;
            sums.paidTotal += lines.IMPORTE();
            const std::int32_t day = movements.FECHA().julian();
            if (day >= from.julian() && day <= to.julian()) sums.paidInPeriod += lines.IMPORTE();
        }
    }
    return sums;
}

AmountPreset amountPreset(double amount, bool payment) {
    if (!common::ESCERO3(amount) && amount < -0.001) return {-amount, true};
    return {amount, payment};
}

}  // namespace vyr::treasury
