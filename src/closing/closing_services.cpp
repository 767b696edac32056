/*
 * Holds the one shared services object, created empty at first use.
 */
#include "closing/closing_services.h"

namespace vyr::closing {

ClosingServices& closingServices() {
    static ClosingServices services;
    return services;
}

}  // namespace vyr::closing
