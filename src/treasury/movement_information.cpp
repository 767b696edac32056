/*
 * Holds the single MovementInformation object that all callers share by reference.
 */
#include "treasury/movement_information.h"

namespace vyr::treasury {

MovementInformation& movementInformation() {
    static MovementInformation installed;
    return installed;
}

}  // namespace vyr::treasury
