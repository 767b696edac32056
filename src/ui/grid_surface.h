#pragma once

#include <optional>
#include <string>

#include "runtime/value.h"
#include "ui/grid_definition.h"

namespace vyr::ui {

// A rectangle of the grid's client area, origin at its top left.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// What the grid's logic asks of the control that shows it: repaints, focus,
// size, the scroll bar, the cell editors, the mouse capture and the drag
// feedback. The painting widget implements it; without one (tests,
// benchmarks) every request does nothing.
class GridSurface {
public:
    virtual ~GridSurface() = default;
    virtual void repaintRow(int row);
    virtual void repaintAll(bool erase);
    virtual void takeFocus();
    virtual int surfaceWidth() const;
    // The scroll bar: created on first need, then its range 1..limit and
    // its position.
    virtual void ensureScrollBar();
    virtual bool hasScrollBar() const;
    virtual void setScrollRange(int limit);
    virtual void setScrollPosition(int position);
    // Places the scroll bar and the configuration button.
    virtual void placeControls();
    // Opens an editor over the cell. `key` above 31 is typed into it at once,
    // replacing the initial text.
    virtual void openTextEditor(const GridRect& cell, const dbf::FIELDSPEC* spec,
                                const std::string& text, int key);
    virtual void openListEditor(const GridRect& cell, const GridEditParameter& parameter,
                                const runtime::Value& value, int key);
    virtual bool editorOpen() const;
    // Locks the open editor: from then on it reports neither its keys nor
    // its focus loss (the value is being stored, or the editor closes).
    virtual void lockEditor();
    // The open editor's value; none when a list editor has no valid choice.
    virtual std::optional<runtime::Value> editorValue();
    virtual void closeEditor();
    virtual void captureMouse(bool on);
    // Draws the drag feedback at the drag state's place, or removes it when
    // drawn there already.
    virtual void drawDragFeedback();
};

}  // namespace vyr::ui
