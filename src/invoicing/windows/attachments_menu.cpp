#include "invoicing/windows/attachments_menu.h"

#include <optional>
#include <string>
#include <vector>

#include "core/traduce.h"
#include "invoicing/attachments.h"
#include "platform/user_interface.h"

namespace vyr::invoicing {

void JUSTIFICANTESMENU(CLJUSTIFICANTES& attached) {
    const std::vector<std::string> shown = attached.shownNames();
    std::vector<std::string> items = shown;
    items.push_back(core::TRADUCE_("Añadir"));
    for (const std::string& name : shown) items.push_back(core::TRADUCE_("Borrar") + " : " + name);
    const std::optional<int> chosen = platform::ui().askChoice(
        core::TRADUCE_("Justificantes"), core::TRADUCE_("Justificantes"), items, 0);
    if (!chosen) return;
    const int n = static_cast<int>(shown.size());
    if (*chosen < n)
        attached.ABRE(*chosen + 1);
    else if (*chosen == n && attached.NUEVO())
        attached.ABRE(static_cast<int>(attached.names().size()));
    else if (*chosen > n)
        attached.BORRA(*chosen - n);
}

}  // namespace vyr::invoicing
