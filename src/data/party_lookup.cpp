#include "data/party_lookup.h"

#include <stdexcept>
#include <string>

#include "common/text_routines.h"
#include "data/record_array.h"
#include "data/servidores.h"

namespace vyr::data {

namespace {

runtime::Value blank(char type) {
    switch (type) {
        case 'N': return runtime::Value(0.0);
        case 'D': return runtime::Value(runtime::Date());
        case 'L': return runtime::Value(false);
        default: return runtime::Value("");
    }
}

runtime::Array lookup(int registryNumber, double number) {
    SERVIDORES* registry = OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for table " + std::to_string(registryNumber));
    JSERVER* table = registry->N(registryNumber);
    const bool onIt = table->RECNO() != 0 && !table->EOF_() && !table->DELETED() &&
                      table->FIELDGET(1).asNumber() == number;
    if (!onIt) {
        const int active = table->INDEXORD();
        table->dbf::DBSERVER::SETORDER(1);
        const bool found = table->SEEK(runtime::Value(number));
        table->dbf::DBSERVER::SETORDER(active);
        if (!found) {
            runtime::Array empty{runtime::Value(0)};
            for (const FieldDecl& field : table->LISTACAMPOS()) empty.push_back(blank(field.type));
            return empty;
        }
    }
    return ADBF2ARRAY(*table);
}

}  // namespace

runtime::Array LEECLIENTE(double number) { return lookup(2, number); }
runtime::Array LEEPROVEEDOR(double number) { return lookup(13, number); }

std::vector<std::vector<std::string>> LEECONTACTOSCNF(std::string_view memo) {
    std::vector<std::vector<std::string>> lines;
    for (const std::string& line : common::ADIVPALABRAS(memo, "\r\n"))
        if (!line.empty() && line[0] == 'I') lines.push_back(common::ADIVPALABRAS(line, "\xB7"));
    return lines;
}

}  // namespace vyr::data
