/*
 * Switches the cancel question on when the program settings ask for it.
 */
#include "ui/windows/jddl.h"

#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::ui {

void XDDL::POSTINIT() {
    if (settings::programSettings().SIMENSCANCELAR) CONMENSCANCELAR();
}

}  // namespace vyr::ui
