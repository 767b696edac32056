#include "core/mensaje.h"
#include "core/traduce.h"
#include "reports/windows/vapuntes.h"

namespace vyr::reports {

// The line-tree editor is not part of this build yet.
void EDITAAPUNTES(QWidget* owner, int numero, const std::string& nombre, bool noEditar) {
    (void)owner;
    (void)numero;
    (void)nombre;
    (void)noEditar;
    core::NODISPONIBLE(core::TRADUCE_("Apuntes del informe"));
}

}  // namespace vyr::reports
