#include "commerce/screen_fit.h"

#include <algorithm>

namespace vyr::commerce {

int gridGrowthToScreen(int screenHeight, int dialogHeight, int gridHeight, int rowHeight) {
    const int row = rowHeight > 0 ? rowHeight : 18;
    const int free = gridHeight + screenHeight - dialogHeight - 8;
    // Whole rows, rounded down also when the screen leaves less than none.
    const int rows = free >= 0 ? free / row : -((-free + row - 1) / row);
    return rows * row + 8 - gridHeight;
}

int fittedDialogWidth(int columnsWidth, int border, int screenWidth, int minimum) {
    const int width = std::min(columnsWidth + 2 * border + 5, screenWidth);
    return width < minimum && minimum < screenWidth ? minimum : width;
}

}  // namespace vyr::commerce
