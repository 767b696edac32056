#pragma once

#include "accounting/record_information.h"

namespace vyr::treasury {

// The additional information of the bank movements (kind "B"), kept by the
// invoicing subsystem, which installs it; until it does the movements have
// none (no labels, empty values, nothing written).
using MovementInformation = accounting::RecordInformation;

MovementInformation& movementInformation();

}  // namespace vyr::treasury
