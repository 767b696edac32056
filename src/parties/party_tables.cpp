#include "parties/party_tables.h"

#include "common/record_numbering.h"
#include "core/globals.h"
#include "core/table_writes.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::parties {

std::string partyAccountKey(std::string_view account) {
    const std::string_view code = runtime::alltrim(account);
    if (code.size() != static_cast<std::size_t>(core::NDIGITOSCUENTA)) return {};
    return std::string(code);
}

bool seekPartyAccount(data::JSERVER& table, std::string_view account) {
    const std::string wanted = partyAccountKey(account);
    if (wanted.empty()) {
        table.GOTO(table.LASTREC() + 1);
        return false;
    }
    const int active = table.INDEXORD();
    table.dbf::DBSERVER::SETORDER(data::orders::terceros::kCuenta);
    // A key that begins with the whole account is that account read cut to
    // the company's digits, however the rest of the stored code reads.
    const bool found = table.SEEK(runtime::Value(wanted));
    table.dbf::DBSERVER::SETORDER(active);
    return found;
}

int appendParty(data::JSERVER& table, std::string_view account) {
    if (!core::writableOrTell(table)) return 0;
    const int number = common::NUEVONUMERO(table);
    if (!core::appendOrTell(table)) return 0;
    table.FIELDPUT("NUMERO", runtime::Value(number));
    table.FIELDPUT("CUENTA", runtime::Value(core::XCUENTA12(std::string(account))));
    return number;
}

}  // namespace vyr::parties
