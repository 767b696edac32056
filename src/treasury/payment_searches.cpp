#include "treasury/payment_searches.h"

#include <cmath>
#include <vector>

#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/number_format.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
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

std::string dueDateListColumn(data::FVENCIMIENTOS& dueDates, std::string_view key) {
    if (key == "FORMA") {
        const double terms = dueDates.PTIPO();
        return terms == 0 ? std::string() : LEETIPOVTO(terms).TEXTO;
    }
    if (key != "TIPO" && key != "NUMERO" && key != "DESCRIPCION" && key != "FECHADOC") return {};
    const OriginText origin = describeOrigin(runtime::rtrim(dueDates.TIPO()), dueDates.TPNUMERO());
    if (key == "TIPO") return origin.kind;
    if (key == "NUMERO") return origin.number;
    if (key == "DESCRIPCION") return std::string(runtime::alltrim(origin.text));
    return origin.date.text(runtime::Expression::settings().century);
}

namespace {

// The due date the table stands on as the plain list shows it.
std::string rowText(data::FVENCIMIENTOS& dueDates) {
    const std::string separator = "  ";
    std::string text = dueDates.FECHA().text(runtime::Expression::settings().century) + separator +
                       common::PNUMERO(dueDates.PENDIENTE());
    for (const char* key : {"TIPO", "NUMERO", "DESCRIPCION", "FECHADOC", "FORMA"})
        text += separator + dueDateListColumn(dueDates, key);
    return text;
}

// "Relación de vencimientos" over the table as the search left it: the
// record chosen. Without the window, the due dates it would list, from the
// first, as a plain list standing on the one the table stands on.
std::optional<std::uint32_t> showList(platform::WindowHandle owner, data::FVENCIMIENTOS& dueDates,
                                      bool choosing) {
    if (const DueDateListWindow& window = dueDateListWindow())
        return window(owner, dueDates, choosing);
    const std::uint32_t standing = dueDates.RECNO();
    std::vector<std::uint32_t> records;
    std::vector<std::string> rows;
    int initial = 0;
    for (dueDates.GOTOP(); !dueDates.EOF_(); dueDates.SKIP(1)) {
        if (dueDates.RECNO() == standing) initial = static_cast<int>(records.size());
        records.push_back(dueDates.RECNO());
        rows.push_back(rowText(dueDates));
    }
    const std::optional<int> chosen = platform::ui().askChoice(
        core::TRADUCE_("Pendiente"), core::TRADUCE_("Relaci\xF3n de vencimientos"), rows, initial);
    if (!choosing || !chosen || *chosen < 0 || *chosen >= static_cast<int>(records.size()))
        return std::nullopt;
    return records[static_cast<std::size_t>(*chosen)];
}

// The values a new payment line takes of the due date the table stands on.
DueDateFound foundHere(data::FVENCIMIENTOS& dueDates) {
    return {dueDates.PENDIENTE(), dueDates.NUMERO(), dueDates.IMPORTE()};
}

// The list, then the due date chosen as the table holds it now.
std::optional<DueDateFound> chooseInList(platform::WindowHandle owner,
                                         data::FVENCIMIENTOS& dueDates) {
    const std::optional<std::uint32_t> chosen = showList(owner, dueDates, true);
    if (!chosen || !dueDates.GOTO(*chosen)) return std::nullopt;
    return foundHere(dueDates);
}

bool pendingIs(data::FVENCIMIENTOS& dueDates, double amount) {
    return std::abs(amount - dueDates.PENDIENTE()) < 0.001;
}

// Order by pending amount, on the first due date pending `amount` (within
// 0.001) when there is one; how many are: 0, 1 or 2 for two or more.
int seekPending(data::FVENCIMIENTOS& dueDates, double amount) {
    dueDates.SETORDER(data::orders::vencimientos::kPendiente);
    dueDates.SEEK(runtime::Value(amount - 0.0005), true);
    if (dueDates.EOF_() || !pendingIs(dueDates, amount)) return 0;
    const std::uint32_t first = dueDates.RECNO();
    const bool more = dueDates.SKIP(1) && !dueDates.EOF_() && pendingIs(dueDates, amount);
    dueDates.GOTO(first);
    return more ? 2 : 1;
}

// The table's position on arrival, put back however the search ends. The
// scopes belong to the order they were set on: the search's own on the
// order by document go first, then the rest.
class SearchPosition {
public:
    explicit SearchPosition(data::FVENCIMIENTOS& dueDates)
        : dueDates_(dueDates), position_(&dueDates) {}
    ~SearchPosition() {
        if (scoped_) {
            dueDates_.SETORDER(data::orders::vencimientos::kTipo);
            dueDates_.ORDERSCOPE(0, top_);
            dueDates_.ORDERSCOPE(1, bottom_);
        }
        position_.RECUPERA();
    }
    SearchPosition(const SearchPosition&) = delete;
    SearchPosition& operator=(const SearchPosition&) = delete;

    // Order by document, scoped on `key`.
    void scopeDocument(const std::string& key) {
        dueDates_.SETORDER(data::orders::vencimientos::kTipo);
        top_ = dueDates_.ORDERSCOPE(0, runtime::Value(key));
        bottom_ = dueDates_.ORDERSCOPE(1, runtime::Value(key));
        scoped_ = true;
    }

private:
    data::FVENCIMIENTOS& dueDates_;
    data::MARCAPOSICION position_;
    bool scoped_ = false;
    runtime::Value top_;
    runtime::Value bottom_;
};

}  // namespace

std::optional<DueDateFound> BUSQUEDAPAGO(platform::WindowHandle owner, std::string_view kind,
                                         const runtime::Value& key) {
    auto& dueDates = data::companyTable<data::FVENCIMIENTOS>(data::kVencimientos);
    SearchPosition position(dueDates);
    if (kind == "I") {
        const double amount = key.asNumber();
        const int found = seekPending(dueDates, amount);
        if (found == 0) return std::nullopt;
        if (found == 1) return foundHere(dueDates);
        dueDates.SETFILTER(
            [amount](dbf::DBSERVER& t) {
                return std::abs(amount - t.FIELDGET("PENDIENTE").asNumber()) < 0.001;
            },
            "pendiente=" + common::NTRIMINTERNO(amount));
        dueDates.GOTOP();
        return chooseInList(owner, dueDates);
    }
    if (kind == "F") {
        dueDates.SETORDER(data::orders::vencimientos::kFecha);
        dueDates.SEEK(runtime::Value(key.asDate().dtos()), true);
        if (dueDates.EOF_()) dueDates.GOBOTTOM();
        return chooseInList(owner, dueDates);
    }
    if (!kind.empty() && std::string_view("ERX").find(kind) != std::string_view::npos) {
        position.scopeDocument(std::string(kind) + runtime::str(key.asNumber(), 8, 0));
        // A document without due dates proposes nothing pending on none.
        if (!dueDates.GOTOP()) return DueDateFound{};
        const std::uint32_t first = dueDates.RECNO();
        const bool several = dueDates.SKIP(1);
        dueDates.GOTO(first);
        if (!several) return foundHere(dueDates);
        return chooseInList(owner, dueDates);
    }
    if (kind == "T") {
        dueDates.SETORDER(data::orders::vencimientos::kFecha);
        dueDates.SETFILTER(
            [](dbf::DBSERVER& t) { return !common::ESCERO(t.FIELDGET("PENDIENTE").asNumber(), 2); },
            "pendiente#0.00");
        dueDates.GOTOP();
        showList(owner, dueDates, false);
        return std::nullopt;
    }
    return chooseInList(owner, dueDates);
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
    // The amount is signed as the movement's lines are: a collection is
    // positive, a payment negative, so only a due date pending the same
    // signed amount is the one meant. The table stays as the search leaves
    // it, in its order by pending amount.
    switch (seekPending(dueDates, amount)) {
        case 1:
            if (confirmDueDate(dueDates, amount))
                return DueDateFound{amount, dueDates.NUMERO(), dueDates.IMPORTE()};
            return std::nullopt;
        case 2:
            // On the second due date pending it, where the list of them
            // puts the table back.
            dueDates.SKIP(1);
            return BUSQUEDAPAGO(owner, "I", runtime::Value(amount));
        default:
            return std::nullopt;
    }
}

}  // namespace vyr::treasury
