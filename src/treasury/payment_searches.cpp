#include "treasury/payment_searches.h"

#include <cmath>
#include <vector>
#include "accounting/company_tables.h"

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/due_date_functions.h"

namespace vyr::treasury {

namespace {

constexpr int kVtosPorDocumento = 2;
constexpr int kVtosPorFecha = 4;
constexpr int kPagosPorVto = 2;
constexpr int kMovimientosPorNumero = 1;

}  // namespace

PeriodPaymentSums PAGOSENUNPERIODO(std::string_view kind, double number, runtime::Date from,
                                   runtime::Date to) {
    auto& dueDates =
        accounting::companyTable<data::FVENCIMIENTOS>(data::kVencimientos, kVtosPorDocumento);
    auto& lines = accounting::companyTable<data::FPAGOS>(data::kPagos, kPagosPorVto);
    auto& movements =
        accounting::companyTable<data::FMOVBANCOS>(data::kMovBancos, kMovimientosPorNumero);
    PeriodPaymentSums sums;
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

double LEEPAGO(const std::string& caption, double initial, bool payment) {
    const AmountPreset preset = amountPreset(initial, payment);
    const std::optional<double> amount =
        platform::ui().askNumber(core::TRADUCE_("Importe :"), caption, preset.shown, 2);
    if (!amount || common::ESCERO3(*amount)) return 0;
    const std::optional<int> kind = platform::ui().askChoice(
        core::TRADUCE_("Importe :"), caption, {core::TRADUCE_("Cobro"), core::TRADUCE_("Pago")},
        preset.payment ? 1 : 0);
    if (!kind) return 0;
    return *kind == 1 ? -std::abs(*amount) : std::abs(*amount);
}

namespace {

std::string shownDueDate(runtime::Date date, double pending, std::string_view kind, double owner) {
    const DueDateOwner document = DAMETRFX(kind, owner);
    return date.text(runtime::Expression::settings().century) + "  " + common::PNUMERO(pending) +
           "  " + TIPO2TEXTO(kind) + " " + document.reference + " " + document.text;
}

}  // namespace

std::vector<PendingDueDate> pendingDueDatesOf(const std::string& account) {
    std::vector<PendingDueDate> found;
    const LISTAVTOS list;
    for (const LISTAVTOS::Row& row : list.rows(account))
        found.push_back({row.NUMERO, row.PENDIENTE,
                         shownDueDate(row.FECHA, row.PENDIENTE, row.TIPO, row.TPNUMERO)});
    return found;
}

std::vector<PendingDueDate> allPendingDueDates() {
    auto& dueDates = accounting::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION position(&dueDates);
    dueDates.SETORDER(kVtosPorFecha);
    dueDates.CLEARFILTER();
    struct Row {
        double number, pending, owner;
        runtime::Date date;
        std::string kind;
    };
    std::vector<Row> rows;
    for (dueDates.GOTOP(); !dueDates.EOF_(); dueDates.SKIP(1))
        if (!common::ESCERO3(dueDates.PENDIENTE()))
            rows.push_back({dueDates.NUMERO(), dueDates.PENDIENTE(), dueDates.TPNUMERO(),
                            dueDates.FECHA(), std::string(runtime::rtrim(dueDates.TIPO()))});
    position.RECUPERA();
    std::vector<PendingDueDate> found;
    for (const Row& r : rows)
        found.push_back({r.number, r.pending, shownDueDate(r.date, r.pending, r.kind, r.owner)});
    return found;
}

std::optional<PendingDueDate> choosePendingDueDate(const std::vector<PendingDueDate>& pending) {
    if (pending.empty()) {
        core::MENSAJE(core::TRADUCE_("No hay vencimientos pendientes"));
        return std::nullopt;
    }
    std::vector<std::string> items;
    for (const PendingDueDate& p : pending) items.push_back(p.shown);
    const std::optional<int> chosen = platform::ui().askChoice(
        core::TRADUCE_("Pendiente"), core::TRADUCE_("Relaci\xF3n de vencimientos"), items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(pending.size())) return std::nullopt;
    return pending[static_cast<std::size_t>(*chosen)];
}

std::optional<DueDateFound> BUSQUEDAPAGO(std::string_view kind, double number) {
    auto& dueDates =
        accounting::companyTable<data::FVENCIMIENTOS>(data::kVencimientos, kVtosPorDocumento);
    data::MARCAPOSICION position(&dueDates);
    const std::string key = runtime::padr(kind, 1) + runtime::str(number, 8, 0);
    std::vector<DueDateFound> found;
    std::vector<std::string> items;
    for (dueDates.SEEK(runtime::Value(key));
         !dueDates.EOF_() &&
         runtime::padr(dueDates.TIPO(), 1) + runtime::str(dueDates.TPNUMERO(), 8, 0) == key;
         dueDates.SKIP(1)) {
        found.push_back({dueDates.PENDIENTE(), dueDates.NUMERO(), dueDates.IMPORTE()});
        const runtime::Date date = dueDates.FECHA();
        items.push_back(date.text(runtime::Expression::settings().century) + "  " +
                        common::PNUMERO(dueDates.PENDIENTE()));
    }
    position.RECUPERA();
    if (found.empty()) return std::nullopt;
    if (found.size() == 1) return found.front();
    const std::optional<int> chosen = platform::ui().askChoice(
        core::TRADUCE_("Pendiente"), core::TRADUCE_("Relaci\xF3n de vencimientos"), items, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(found.size())) return std::nullopt;
    return found[static_cast<std::size_t>(*chosen)];
}

}  // namespace vyr::treasury
