/*
 * Translates the text before %1 is replaced, so that one translation serves every operation name.
 */
#include "accounting/unavailable_service.h"

#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::accounting {

void SERVICIONODISPONIBLE(const std::string& operation) {
    core::MENSAJE(core::_1(core::TRADUCE_("%1: no disponible en esta versión del programa."),
                           operation));
}

}  // namespace vyr::accounting
