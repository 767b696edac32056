#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/date.h"

#include "treasury/banks.h"

class QWidget;

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// The "Datos externos" entries of a movement list.

// The conversion of a bank's statement file by a converter script, which
// the exchange subsystem (above this one) installs: the converter's whole
// output, nothing when the user cancelled or it failed (told to the user).
// `start` is the date offered to start from, `account` and `number` the
// bank's ledger account and account number.
using StatementConverter = std::function<std::optional<std::string>(
    QWidget* owner, runtime::Date start, const std::string& account, const std::string& number)>;
StatementConverter& statementConverter();

// DATOSEXTIMPORTAR: a statement imported into the list's entity, converted
// by the installed converter from the day after the last listed movement
// (without one, the user picks a file converted already). True when it
// reached the writing stage (the list then refreshes). The list is left on
// the last movement imported, or on its last movement when none was.
bool DATOSEXTIMPORTAR(QWidget* owner, data::FMOVBANCOS& listed, const TreasuryEntity& entity);

// DATOSEXTREVISAR: the imported movements still marked, earliest first,
// each opened with `edit` (the list's own editing, given the record) until
// one is left without saving. The list's position and filter are put back.
void DATOSEXTREVISAR(data::FMOVBANCOS& listed, const std::function<void(std::uint32_t)>& edit);

}  // namespace vyr::treasury
