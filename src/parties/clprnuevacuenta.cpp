/*
 * Works out the next free party account and checks it again just before saving. CUENTA stores the
 * digits that propose returns in NUEVA, along with the prefix and mode, so it has to run before
 * CONTROLERRORES, which repeats the same search and compares the results. Each search runs under
 * an OrderGuard, so the caller gets the shared table back with its order and scopes restored,
 * though on a different record.
 */
#include "parties/clprnuevacuenta.h"

#include <cstdint>
#include <cstdlib>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/jserver.h"

namespace vyr::parties {

namespace {

std::uint64_t asNumber(const std::string& digits) {
    return std::strtoull(digits.c_str(), nullptr, 10);
}

// Puts the table's active order and scopes back as they were.
class OrderGuard {
public:
    // The active order is read before it is switched, and the scopes after, because they are those
    // of the order given here.
    OrderGuard(data::JSERVER& table, int order) : table_(table), active_(table.INDEXORD()) {
        table_.dbf::DBSERVER::SETORDER(order);
        top_ = table_.ORDERSCOPE(0, {});
        bottom_ = table_.ORDERSCOPE(1, {});
    }
    // Undoes the constructor in reverse: the scopes go back while their order is still selected,
    // and only then does the earlier order return.
    ~OrderGuard() {
        table_.ORDERSCOPE(0, top_);
        table_.ORDERSCOPE(1, bottom_);
        table_.dbf::DBSERVER::SETORDER(active_);
    }
    OrderGuard(const OrderGuard&) = delete;
    OrderGuard& operator=(const OrderGuard&) = delete;

private:
    data::JSERVER& table_;
    int active_;
    runtime::Value top_, bottom_;
};

}  // namespace

CLPRNUEVACUENTA::CLPRNUEVACUENTA(data::JSERVER& table, int order) : table_(table), order_(order) {}

// Needs the CUENTA order active, which propose arranges through its guard. The key may be shorter
// than a stored account.
bool CLPRNUEVACUENTA::accountBegins(const std::string& digits) {
    return table_.SEEK(runtime::Value(digits));
}

std::string CLPRNUEVACUENTA::propose(std::string_view prefix, bool scan) {
    const std::string start = core::XCUENTA(std::string(prefix));
    OrderGuard guard(table_, order_);
    if (scan) {
        // Scanning fills gaps: with seven digits, prefix 430 and accounts 4300001 and 4300003 in
        // use, it gives 4300002, where the other way gives 4300004.
        std::uint64_t candidate = asNumber(start) + 1;
        while (accountBegins(std::to_string(candidate))) ++candidate;
        return std::to_string(candidate);
    }
    const std::string scope(prefix);
    // Equal top and bottom scopes leave just the accounts that begin with the prefix, so GOBOTTOM
    // lands on the highest one, or at EOF when there is none.
    table_.ORDERSCOPE(0, runtime::Value(scope));
    table_.ORDERSCOPE(1, runtime::Value(scope));
    table_.GOBOTTOM();
    std::string base = start;
    if (!table_.EOF_()) {
        const std::string stored = table_.FIELDGET("CUENTA").asString();
        base = core::XCUENTA(stored.substr(0, static_cast<std::size_t>(core::NDIGITOSCUENTA)));
    }
    return std::to_string(asNumber(base) + 1);
}

std::string CLPRNUEVACUENTA::CUENTA(std::string_view prefix, bool scan) {
    prefix_ = std::string(prefix);
    scan_ = scan;
    NUEVA = propose(prefix, scan);
    return NUEVA;
}

bool CLPRNUEVACUENTA::CONTROLERRORES(platform::WindowHandle owner, std::string_view account) {
    (void)owner;
    const std::string typed = core::XCUENTA(std::string(account));
    // A difference from NUEVA means the user typed another account, so no new search is made.
    if (typed != NUEVA) {
        NUEVA = typed;
        return true;
    }
    const std::string now = propose(prefix_, scan_);
    NUEVA = now;
    if (now == typed) return true;
    const std::string crlf = "\r\n";
    const std::string text =
        core::TRADUCE_("La cuenta a asignar automáticamente ha cambiado.") + crlf + crlf +
        core::TRADUCE_("La cuenta a grabar es") + " : " + typed + crlf +
        core::TRADUCE_("Pero la última cuenta que corresponde en este momento es") + " : " + now +
        crlf + crlf + core::TRADUCE_("¿ Cambiamos ?") + crlf +
        core::TRADUCE_("Pulse <SI> para grabar :") + " " + now + crlf +
        core::TRADUCE_("Pulse <NO> para grabar :") + " " + typed + crlf +
        core::TRADUCE_("Pulse <Cancelar> si quiere volver a la pantalla de edición.");
    switch (core::PREGUNTACANCELAR(text)) {
        case core::kAnswerYes:
            NUEVA = now;
            return true;
        case core::kAnswerNo:
            NUEVA = typed;
            return true;
        default:
            // Keeping the shown account in NUEVA makes the next attempt compare equal and search
            // again.
            NUEVA = typed;
            return false;
    }
}

}  // namespace vyr::parties
