/*
 * Answers a request to edit a report with a notice and returns false: nothing was saved.
 */
#include "core/mensaje.h"
#include "core/traduce.h"
#include "reports/windows/veinformes.h"

namespace vyr::reports {

bool EDITAINFORME(QWidget* owner, std::uint32_t record, bool noEditar) {
    (void)owner;
    (void)record;
    (void)noEditar;
    core::NODISPONIBLE(core::TRADUCE_("Edición de informes"));
    return false;
}

}  // namespace vyr::reports
