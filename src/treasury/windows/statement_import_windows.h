#pragma once

#include <string>

#include "treasury/banks.h"

class QWidget;

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// The "Datos externos" entries of a movement list.

// DATOSEXTIMPORTAR: the converter's output file of a statement, chosen by
// the user, imported into the list's entity. True when it reached the
// writing stage (the list then refreshes).
bool DATOSEXTIMPORTAR(QWidget* owner, const TreasuryEntity& entity);

// DATOSEXTREVISAR: the imported movements still marked, earliest first,
// each opened in the movement editor until one is left without saving.
// The list's position and filter are put back.
void DATOSEXTREVISAR(QWidget* owner, data::FMOVBANCOS& listed, const TreasuryEntity& entity,
                     const std::string& entityName);

}  // namespace vyr::treasury
