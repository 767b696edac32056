/*
 * Holds the program's one set of service hooks, created on first use.
 */
#include "ui/windows/framework.h"

namespace vyr::ui {

FrameworkServices& frameworkServices() {
    static FrameworkServices services;
    return services;
}

}  // namespace vyr::ui
