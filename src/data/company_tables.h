#pragma once

#include <stdexcept>
#include <string>

#include "data/servidores.h"

namespace vyr::data {

// The open company table of registry number `number` as its table class,
// switched to `order` when that is not 0 (SERVIDORES:N). Requires the
// company's table registry to be installed; without one, or when the number
// is registered with another class, it throws std::logic_error: both are
// faults of the program, not of the data.
template <class Table>
Table& companyTable(int number, int order = 0) {
    SERVIDORES* registry = OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for table " + std::to_string(number));
    auto* table = registry->N<Table>(number, order);
    if (!table) throw std::logic_error("table " + std::to_string(number) + " has another class");
    return *table;
}

}  // namespace vyr::data
