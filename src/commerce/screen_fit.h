#pragma once

namespace vyr::commerce {

// How many pixels a document editor grows so that its lines grid fills the
// screen with whole rows: the grid takes the height the screen leaves beside
// the rest of the dialog, less the 8 pixels of its frame, in whole rows of
// `rowHeight`, and gives back the difference from its present height. A
// screen lower than the dialog answers a negative growth.
int gridGrowthToScreen(int screenHeight, int dialogHeight, int gridHeight, int rowHeight);

// The width of an editor fitted to its lines grid: the shown columns'
// width, the dialog's two borders and 5 pixels, at most the screen's width,
// and raised to `minimum` when the screen is wider than that.
int fittedDialogWidth(int columnsWidth, int border, int screenWidth, int minimum);

}  // namespace vyr::commerce
