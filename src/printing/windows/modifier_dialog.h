#pragma once

#include "printing/clmodificador.h"

class QWidget;

namespace vyr::printing {

// The modifier chooser, "Modificadores": the twenty descriptions with the
// element's codes marked. Accepted, the marked codes replace the element's,
// ordered by their group; cancelled, nothing changes. True when accepted.
bool EDITAMODIFICADOR(QWidget* owner, CLMODIFICADOR& modifier);

}  // namespace vyr::printing
