#include "ui/jddl.h"

#include "ui/framework.h"

namespace vyr::ui {

void XDDL::POSTINIT() {
    if (frameworkOptions().SIMENSCANCELAR) CONMENSCANCELAR();
}

}  // namespace vyr::ui
