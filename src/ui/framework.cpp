/*
 * Holds the program-wide options and services, each built on its first call.
 */
#include "ui/framework.h"

namespace vyr::ui {

FrameworkOptions& frameworkOptions() {
    static FrameworkOptions options;
    return options;
}

FrameworkServices& frameworkServices() {
    static FrameworkServices services;
    return services;
}

}  // namespace vyr::ui
