/*
 * Reads a customer or supplier by number through the registry's table and hands back its record as
 * an array. The public readers differ only in the table number and in whether element() picks out
 * one value. Reading the party the table already stands on costs no seek. A separate helper splits
 * the contacts memo.
 */
#include "data/party_lookup.h"

#include <stdexcept>
#include <string>

#include "common/text_routines.h"
#include "data/record_array.h"
#include "data/servidores.h"
#include "data/table_orders.h"

namespace vyr::data {

namespace {

runtime::Array lookup(int registryNumber, double number) {
    SERVIDORES* registry = OSERVIDORES();
    if (!registry)
        throw std::logic_error("no table registry for table " + std::to_string(registryNumber));
    JSERVER* table = registry->N(registryNumber);
    // The position and deletion tests come first, so field 1 is compared only on a live record.
    const bool onIt = table->RECNO() != 0 && !table->EOF_() && !table->DELETED() &&
                      table->FIELDGET(1).asNumber() == number;
    if (!onIt) {
        const int active = table->INDEXORD();
        // The qualified call runs DBSERVER's own SETORDER, whatever JSERVER defines under that
        // name.
        table->dbf::DBSERVER::SETORDER(orders::terceros::kNumero);
        table->SEEK(runtime::Value(number));
        table->dbf::DBSERVER::SETORDER(active);
    }
    // Not found, the table stands at its end, where the fields read blank.
    return ADBF2ARRAY(*table);
}

runtime::Value element(const runtime::Array& record, int n) {
    if (n == 0) return runtime::Value::array(record);
    return record.at(static_cast<std::size_t>(n - 1));
}

}  // namespace

runtime::Array LEECLIENTE(double number) { return lookup(2, number); }
runtime::Array LEEPROVEEDOR(double number) { return lookup(13, number); }
runtime::Value LEECLIENTE(double number, int n) { return element(lookup(2, number), n); }
runtime::Value LEEPROVEEDOR(double number, int n) { return element(lookup(13, number), n); }

std::vector<std::vector<std::string>> LEECONTACTOSCNF(std::string_view memo) {
    std::vector<std::vector<std::string>> lines;
    // A line "Ia·b" gives {"Ia", "b"}; a line "Xa·b" is dropped.
    for (const std::string& line : common::ADIVPALABRAS(memo, "\r\n"))
        if (!line.empty() && line[0] == 'I') lines.push_back(common::ADIVPALABRAS(line, "\xB7"));
    return lines;
}

}  // namespace vyr::data
