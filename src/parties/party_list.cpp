#include "parties/party_list.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/number_lists.h"
#include "common/table_view.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/servidores.h"
#include "data/table_orders.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

using runtime::Value;

std::string field(data::JSERVER& table, const char* name) {
    return table.FIELDGET(name).asString();
}

// Walks the table from the record after the current one, wrapping once, until
// `matches` holds or the walk is back at the start; the table stays on the
// match or goes back to the start.
bool walkFrom(data::JSERVER& table, const std::function<bool()>& matches) {
    const std::uint32_t start = table.EOF_() ? 0 : table.RECNO();
    if (start) {
        table.SKIP(1);
    } else {
        table.GOTOP();
    }
    bool wrapped = false;
    for (;;) {
        if (table.EOF_()) {
            if (wrapped || !start) break;
            wrapped = true;
            table.GOTOP();
            if (table.EOF_()) break;
        }
        if (table.RECNO() == start) break;
        if (matches()) return true;
        table.SKIP(1);
    }
    if (start) table.GOTO(start);
    return false;
}

bool contains(const std::string& haystack, const std::string& needle) {
    return runtime::upper(haystack).find(needle) != std::string::npos;
}

// The 5-character key of the delivery-note, quote, item and order tables.
std::string partyKey(double number) { return runtime::padl(std::to_string(long(number)), 5); }

// Seeks `key` in registry table `tableNumber` in order `order`. The table
// may be on show in a list: it keeps its order and record, also when the
// seek fails (the order memory's way back would leave it at the end).
bool seekIn(int tableNumber, int order, const Value& key) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    data::JSERVER* table = registry ? registry->N(tableNumber) : nullptr;
    if (!table) return false;
    common::TableView kept(*table);
    return kept.select(order) && table->SEEK(key);
}

}  // namespace

bool BUSCAPARTE(data::JSERVER& table, const std::string& text) {
    const std::string wanted = runtime::upper(text);
    const std::size_t length = wanted.size();
    const bool found = walkFrom(table, [&] {
        if (contains(field(table, "NOMBRE"), wanted)) return true;
        if (contains(field(table, "COMERCIAL"), wanted)) return true;
        // The account brought to the company's length, a party without one
        // to all zeros.
        const std::string account =
            runtime::padr(runtime::alltrim(field(table, "CUENTA")),
                          static_cast<std::size_t>(core::NDIGITOSCUENTA), '0');
        if (length <= account.size() && length > 0) {
            if (account.compare(account.size() - length, length, wanted) == 0) return true;
            if (account.compare(0, length, wanted) == 0) return true;
        }
        return runtime::upper(runtime::alltrim(field(table, "NIF"))) == wanted;
    });
    if (found || length < 6) return found;
    return walkFrom(table, [&] { return contains(field(table, "CONTACTOS"), wanted); });
}

bool BUSCAAZPARTE(data::JSERVER& table, char letter) {
    return BUSCAAZCAMPOS(table, letter, {"NOMBRE", "COMERCIAL"});
}

bool BUSCAAZCAMPOS(data::JSERVER& table, char letter, std::initializer_list<const char*> names) {
    if (table.INDEXORD() == 2) {
        const std::uint32_t record = table.EOF_() ? 0 : table.RECNO();
        if (table.SEEK(Value(std::string(1, letter)))) return true;
        if (record) {
            table.GOTO(record);
        } else {
            table.GOTOP();
        }
    }
    return walkFrom(table, [&] {
        for (const char* name : names) {
            const std::string value = field(table, name);
            if (!value.empty() && value[0] == letter) return true;
        }
        return false;
    });
}

bool ordenPorColumna(data::JSERVER& table, const std::string& column) {
    int order = 0;
    if (column == "NOMBRE") order = data::orders::terceros::kNombre;
    if (column == "CUENTA") order = data::orders::terceros::kCuenta;
    if (column == "COMERCIAL") order = data::orders::terceros::kComercial;
    if (!order) return false;
    table.SETORDER(order);
    table.GOTOP();
    return true;
}

bool partyInUse(const PartySide& side, double number, bool withOrders) {
    for (const PartyUseCheck& check : side.useChecks) {
        if (check.deleteAllOnly && !withOrders) continue;
        const Value key = check.numberKey ? Value(number) : Value(partyKey(number));
        if (seekIn(check.table, check.order, key)) return true;
    }
    return false;
}

bool BORRAPARTE(const PartySide& side, data::JSERVER& table) {
    if (table.EOF_()) return false;
    const double number = table.FIELDGET("NUMERO").asNumber();
    if (number == 0) return table.BORRAREGISTRO();
    // Invoices, delivery notes and quotes (items for suppliers) keep a party;
    // its orders only keep it from the deletion of all the parties.
    if (partyInUse(side, number, false)) {
        core::MUESTRAERROR(core::TRADUCE_(side.inUse));
        return false;
    }
    if (!core::PREGUNTA(core::TRADUCE_(side.deleteQuestion))) return false;
    common::CompanyWriteLock lock;
    if (!lock.held()) return false;
    return table.BORRAREGISTRO();
}

int BORRATODOSPARTES(const PartySide& side, data::JSERVER& table) {
    if (!core::PREGUNTA(core::TRADUCE_(side.deleteAllQuestion))) return 0;
    if (!common::MOVIMIENTOPELIGROSO(core::TRADUCE_(side.deleteAllProcess))) return 0;
    common::TABLANUMEROS free;
    int blocked = 0;
    for (table.GOTOP(); !table.EOF_(); table.SKIP(1)) {
        if (partyInUse(side, table.FIELDGET("NUMERO").asNumber(), true)) {
            ++blocked;
        } else {
            free.NUEVO(table.RECNO());
        }
    }
    int deleted = 0;
    if (free.ELEMENTOS() == 0) {
        core::MUESTRAERROR(core::TRADUCE_(side.noneToDelete));
    } else {
        std::string question =
            core::_1(core::TRADUCE_(side.toDelete), std::to_string(free.ELEMENTOS())) + "\r\n";
        if (blocked) {
            question += core::_1(core::TRADUCE_(side.blocked), std::to_string(blocked)) + "\r\n";
        }
        question += core::TRADUCE_("¿ Seguimos ?");
        if (core::PREGUNTA(question)) {
            common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
            if (guard.admitted()) {
                for (std::size_t i = 1; i <= free.ELEMENTOS(); ++i) {
                    table.GOTO(std::uint32_t(free.NUMERO(i)));
                    if (table.BORRAREGISTRO()) ++deleted;
                }
                if (!table.SHARED() && !core::packOrTell(table)) return deleted;
            }
        }
    }
    table.GOTOP();
    return deleted;
}

}  // namespace vyr::parties
