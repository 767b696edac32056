#include "treasury/payment_searches.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include "data/company_tables.h"

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "platform/user_interface.h"
#include "runtime/expression.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "treasury/due_date_functions.h"
#include "treasury/origin_describer.h"
#include "treasury/payment_terms.h"

namespace vyr::treasury {

void walkDocumentPayments(
    std::string_view kind, double number, const std::function<void(data::FVENCIMIENTOS&)>& dueDate,
    const std::function<void(data::FVENCIMIENTOS&, data::FPAGOS&, data::FMOVBANCOS&)>& paid) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos,
                                                             data::orders::vencimientos::kTipo);
    auto& lines = data::companyTable<data::FPAGOS>(data::kPagos, data::orders::pagos::kVto);
    auto& movements =
        data::companyTable<data::FMOVBANCOS>(data::kMovBancos, data::orders::mov_bancos::kNumero);
    const std::string key = runtime::padr(kind, 1) + runtime::str(number, 8, 0);
    for (dueDates.SEEK(runtime::Value(key));
         !dueDates.EOF_() &&
         runtime::padr(dueDates.TIPO(), 1) + runtime::str(dueDates.TPNUMERO(), 8, 0) == key;
         dueDates.SKIP(1)) {
        dueDate(dueDates);
        const double due = dueDates.NUMERO();
        for (lines.SEEK(runtime::Value(due)); !lines.EOF_() && lines.VTO() == due; lines.SKIP(1))
            if (movements.SEEK(runtime::Value(lines.NUMERO()))) paid(dueDates, lines, movements);
    }
}

PeriodPaymentSums PAGOSENUNPERIODO(std::string_view kind, double number, runtime::Date from,
                                   runtime::Date to) {
    PeriodPaymentSums sums;
    walkDocumentPayments(
        kind, number, [&sums](data::FVENCIMIENTOS& d) { sums.dueTotal += d.IMPORTE(); },
        [&](data::FVENCIMIENTOS&, data::FPAGOS& line, data::FMOVBANCOS& movement) {
            sums.paidTotal += line.IMPORTE();
            const std::int32_t day = movement.FECHA().julian();
            if (day >= from.julian() && day <= to.julian()) sums.paidInPeriod += line.IMPORTE();
        });
    return sums;
}

DueDateListWindow& dueDateListWindow() {
    static DueDateListWindow window;
    return window;
}

AmountPreset amountPreset(double amount, bool payment) {
    if (!common::ESCERO3(amount) && amount < -0.001) return {-amount, true};
    return {amount, payment};
}

AmountDialog& amountDialog() {
    static AmountDialog dialog;
    return dialog;
}

double LEEPAGO(platform::WindowHandle owner, const std::string& caption, double initial,
               bool payment) {
    const AmountPreset preset = amountPreset(initial, payment);
    if (const AmountDialog& dialog = amountDialog()) return dialog(owner, caption, preset);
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

// What "Relación de vencimientos" shows of the due date the table stands
// on.
ListedDueDate listedRow(data::FVENCIMIENTOS& dueDates) {
    const int century = runtime::Expression::settings().century;
    const OriginText origin = describeOrigin(runtime::rtrim(dueDates.TIPO()), dueDates.TPNUMERO());
    const double terms = dueDates.PTIPO();
    return {dueDates.FECHA(),
            dueDates.PENDIENTE(),
            origin.kind,
            origin.number,
            std::string(runtime::alltrim(origin.text)),
            origin.date.text(century),
            terms == 0 ? std::string() : LEETIPOVTO(terms).TEXTO};
}

// The row as the plain list shows it.
std::string rowText(const ListedDueDate& row) {
    const std::string separator = "  ";
    return row.FECHA.text(runtime::Expression::settings().century) + separator +
           common::PNUMERO(row.PENDIENTE) + separator + row.TIPO + separator + row.NUMERO +
           separator + row.DESCRIPCION + separator + row.FECHADOC + separator + row.FORMA;
}

// The due dates from where the table stands while `within` holds.
struct Listed {
    std::vector<DueDateFound> found;
    std::vector<ListedDueDate> rows;
    std::vector<std::uint32_t> records;
    std::vector<runtime::Date> dates;  // listed by date only
};
Listed listFromHere(data::FVENCIMIENTOS& dueDates, const std::function<bool()>& within) {
    Listed listed;
    for (; !dueDates.EOF_() && within(); dueDates.SKIP(1)) {
        listed.found.push_back({dueDates.PENDIENTE(), dueDates.NUMERO(), dueDates.IMPORTE()});
        listed.rows.push_back(listedRow(dueDates));
        listed.records.push_back(dueDates.RECNO());
    }
    return listed;
}

// Every due date in date order that `keep` accepts.
Listed listByDate(data::FVENCIMIENTOS& dueDates, const std::function<bool()>& keep) {
    dueDates.SETORDER(data::orders::vencimientos::kFecha);
    Listed listed;
    for (dueDates.GOTOP(); !dueDates.EOF_(); dueDates.SKIP(1)) {
        if (!keep()) continue;
        listed.found.push_back({dueDates.PENDIENTE(), dueDates.NUMERO(), dueDates.IMPORTE()});
        listed.rows.push_back(listedRow(dueDates));
        listed.records.push_back(dueDates.RECNO());
        listed.dates.push_back(dueDates.FECHA());
    }
    return listed;
}

std::optional<int> showListed(platform::WindowHandle owner, const Listed& listed, int initial,
                              bool choosing = true) {
    if (const DueDateListWindow& window = dueDateListWindow())
        return window(owner, listed.rows, initial, choosing);
    std::vector<std::string> rows;
    for (const ListedDueDate& row : listed.rows) rows.push_back(rowText(row));
    return platform::ui().askChoice(core::TRADUCE_("Pendiente"),
                                    core::TRADUCE_("Relaci\xF3n de vencimientos"), rows, initial);
}

std::optional<DueDateFound> chooseListed(platform::WindowHandle owner, const Listed& listed,
                                         int initial = 0) {
    const std::optional<int> chosen = showListed(owner, listed, initial);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(listed.found.size()))
        return std::nullopt;
    return listed.found[static_cast<std::size_t>(*chosen)];
}

// Due dates pending `amount` (within 0.001), from the first in the order by
// pending amount.
Listed pendingExactly(data::FVENCIMIENTOS& dueDates, double amount) {
    dueDates.SETORDER(data::orders::vencimientos::kPendiente);
    dueDates.SEEK(runtime::Value(amount - 0.0005), true);
    return listFromHere(dueDates, [&] { return std::abs(amount - dueDates.PENDIENTE()) < 0.001; });
}

}  // namespace

std::optional<DueDateFound> BUSQUEDAPAGO(platform::WindowHandle owner, std::string_view kind,
                                         double key) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION position(&dueDates);
    Listed listed;
    if (kind == "I") {
        listed = pendingExactly(dueDates, key);
    } else {
        dueDates.SETORDER(data::orders::vencimientos::kTipo);
        const std::string document = runtime::padr(kind, 1) + runtime::str(key, 8, 0);
        dueDates.SEEK(runtime::Value(document));
        listed = listFromHere(dueDates, [&] {
            return runtime::padr(dueDates.TIPO(), 1) + runtime::str(dueDates.TPNUMERO(), 8, 0) ==
                   document;
        });
    }
    position.RECUPERA();
    // A document without due dates proposes nothing pending on none.
    if (listed.found.empty()) return kind == "I" ? std::nullopt : std::optional(DueDateFound{});
    if (listed.found.size() == 1) return listed.found.front();
    return chooseListed(owner, listed);
}

std::optional<DueDateFound> BUSQUEDAPAGO(platform::WindowHandle owner, runtime::Date from) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION position(&dueDates);
    const Listed listed = listByDate(dueDates, [] { return true; });
    position.RECUPERA();
    if (listed.found.empty()) return std::nullopt;
    const auto first =
        std::find_if(listed.dates.begin(), listed.dates.end(),
                     [from](runtime::Date d) { return d.julian() >= from.julian(); });
    const auto at = first == listed.dates.end() ? listed.dates.size() - 1
                                                : std::size_t(first - listed.dates.begin());
    return chooseListed(owner, listed, static_cast<int>(at));
}

void PAGOSPENDIENTES(platform::WindowHandle owner) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION position(&dueDates);
    const Listed listed =
        listByDate(dueDates, [&dueDates] { return !common::ESCERO(dueDates.PENDIENTE(), 2); });
    position.RECUPERA();
    showListed(owner, listed, 0, false);
}

namespace {

// "Corresponde a:" with the origin document and due date the table stands
// on, for an amount of `amount`; true when the user says it is the one.
bool confirmDueDate(data::FVENCIMIENTOS& dueDates, double amount) {
    using core::TRADUCE_;
    const std::string crlf = "\r\n";
    const std::string indent(5, ' ');
    const OriginText origin = describeOrigin(runtime::rtrim(dueDates.TIPO()), dueDates.TPNUMERO());
    const int century = runtime::Expression::settings().century;
    const std::string question =
        TRADUCE_("Corresponde a") + ":" + crlf + crlf + indent + origin.kind + " " +
        TRADUCE_("n\xBA") + " " + origin.number + crlf + indent + TRADUCE_("Descripci\xF3n") +
        " : " + std::string(runtime::alltrim(origin.text)) + crlf + indent + TRADUCE_("Fecha") +
        " : " + origin.date.text(century) + crlf + indent + TRADUCE_("Importe") + " : " +
        common::PNUMERO(amount) + crlf + indent + TRADUCE_("Vencimiento") + " : " +
        dueDates.FECHA().text(century) + crlf + crlf + TRADUCE_("\xBF Es correcto ?");
    return core::PREGUNTA(question);
}

}  // namespace

std::optional<DueDateFound> BUSCARPAGONUEVO(platform::WindowHandle owner, double amount) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    data::MARCAPOSICION position(&dueDates);
    // The amount is signed as the movement's lines are: a collection is
    // positive, a payment negative, so only a due date pending the same
    // signed amount is the one meant.
    const Listed listed = pendingExactly(dueDates, amount);
    std::optional<DueDateFound> chosen;
    if (listed.found.size() == 1) {
        dueDates.GOTO(listed.records.front());
        if (confirmDueDate(dueDates, amount))
            chosen = DueDateFound{amount, listed.found[0].number, listed.found[0].amount};
    } else if (listed.found.size() > 1) {
        chosen = chooseListed(owner, listed);
    }
    position.RECUPERA();
    return chosen;
}

}  // namespace vyr::treasury
