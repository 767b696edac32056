#pragma once

#include <stdexcept>
#include <string>

#include "data/servidores.h"

namespace vyr::accounting {

// The open company table of registry number `number` as its table class,
// switched to `order` when that is not 0 (SERVIDORES:N). Requires the
// company's table registry to be installed; without one, or when the number
// is registered with another class, it throws std::logic_error: both are
// faults of the program, not of the data.
template <class Table>
Table& companyTable(int number, int order = 0) {
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("no table registry for table " + std::to_string(number));
    auto* table = registry->N<Table>(number, order);
    if (!table) throw std::logic_error("table " + std::to_string(number) + " has another class");
    return *table;
}

// Registry numbers of the company tables the accounting layer reads.
inline constexpr int kBancos = 1;
inline constexpr int kClientes = 2;
inline constexpr int kCuentas = 3;
inline constexpr int kEmitidas = 4;
inline constexpr int kExapun = 5;
inline constexpr int kExtras = 7;
inline constexpr int kTiposIva = 8;
inline constexpr int kMovBancos = 9;
inline constexpr int kTiposOperacion = 10;
inline constexpr int kPagos = 11;
inline constexpr int kProveedores = 13;
inline constexpr int kRecibidas = 14;
inline constexpr int kDiario = 17;
inline constexpr int kDiarioTxt = 18;
inline constexpr int kVencimientos = 21;

}  // namespace vyr::accounting
