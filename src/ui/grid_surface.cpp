#include "ui/grid_surface.h"

namespace vyr::ui {

using runtime::Value;

void GridSurface::repaintRow(int) {}
void GridSurface::repaintAll(bool) {}
void GridSurface::takeFocus() {}
int GridSurface::surfaceWidth() const { return 0; }
void GridSurface::ensureScrollBar() {}
bool GridSurface::hasScrollBar() const { return false; }
void GridSurface::setScrollRange(int) {}
void GridSurface::setScrollPosition(int) {}
void GridSurface::placeControls() {}
void GridSurface::openTextEditor(const GridRect&, const dbf::FIELDSPEC*, const std::string&, int) {}
void GridSurface::openListEditor(const GridRect&, const GridEditParameter&, const Value&, int) {}
bool GridSurface::editorOpen() const { return false; }
void GridSurface::lockEditor() {}
std::optional<Value> GridSurface::editorValue() { return std::nullopt; }
void GridSurface::closeEditor() {}
void GridSurface::captureMouse(bool) {}
void GridSurface::drawDragFeedback() {}

}  // namespace vyr::ui
