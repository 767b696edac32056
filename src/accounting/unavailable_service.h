#pragma once

#include <string>

namespace vyr::accounting {

// What a service of a subsystem that this build does not hold answers: an
// information box naming the operation ("Factura emitida", "Trasvase entre
// empresas"...) as not available in this build. The operation is then not
// carried out; its caller goes on as after a cancel.
void SERVICIONODISPONIBLE(const std::string& operation);

}  // namespace vyr::accounting
