#include "commerce/screen_fit.h"

#include <gtest/gtest.h>

namespace vyr::commerce {
namespace {

TEST(ScreenFit, TheGridGrowsByWholeRowsToTheScreenHeight) {
    const struct {
        int screen, dialog, grid, row, growth;
    } cases[] = {
        // Grid of 242 pixels in a dialog of 500: 474 free less the frame
        // holds 26 rows of 18.
        {740, 500, 242, 18, 234},
        {740, 745, 242, 18, -18},   // a dialog just over the screen loses a row
        {400, 500, 242, 18, -108},  // a screen lower than the dialog
        {100, 500, 242, 18, -414},  // rows below none round down too
        {740, 500, 242, 0, 234},    // no row height: the default 18
        {900, 600, 320, 20, 288},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " " << c.dialog << " " << c.grid);
        EXPECT_EQ(gridGrowthToScreen(c.screen, c.dialog, c.grid, c.row), c.growth);
    }
}

TEST(ScreenFit, AnEditorIsAsWideAsItsColumnsWithinTheScreenAndItsMinimum) {
    const struct {
        int columns, border, screen, minimum, width;
    } cases[] = {
        {600, 4, 1920, 450, 613},    // columns, two borders and 5 pixels
        {300, 4, 1920, 450, 450},    // narrow columns: the minimum
        {300, 4, 400, 450, 313},     // a screen narrower than the minimum
        {2000, 4, 1280, 450, 1280},  // never wider than the screen
        {441, 0, 1920, 450, 450},   {446, 0, 1920, 450, 451},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " " << c.screen << " " << c.minimum);
        EXPECT_EQ(fittedDialogWidth(c.columns, c.border, c.screen, c.minimum), c.width);
    }
}

}  // namespace
}  // namespace vyr::commerce
