#pragma once

#include <vector>

#include "parties/receipt_variables.h"

class QWidget;

namespace vyr::parties {

// The values dialog of receipt generation ("Claves de recibos"): a list
// window over the rows with "Aceptar" and "Cancelar", the kind and the name
// shaded and read-only, the value typed in its cell (64 characters, upper
// case), the cursor in that column. True when accepted, with the values in
// the rows' DATO.
bool editReceiptVariables(QWidget* owner, std::vector<ReceiptVariableRow>& rows);

}  // namespace vyr::parties
