/*
 * Keeps the one installed pointer; installing returns the previous one, so that a caller can put
 * it back later.
 */
#include "settings/windows/chart_choosers.h"

namespace vyr::settings {

namespace {
ChartChoosers* installed = nullptr;
}

ChartChoosers* chartChoosers() { return installed; }

ChartChoosers* installChartChoosers(ChartChoosers* choosers) {
    ChartChoosers* previous = installed;
    installed = choosers;
    return previous;
}

}  // namespace vyr::settings
