#pragma once

#include "ui/grid_definition.h"
#include "ui/windows/jgride.h"

namespace vyr::commerce {

// ALBJGRIDE: the lines grid of the document editor. While the focus is
// elsewhere its current row shows the text and background colours
// exchanged; while the focus is in the grid (or its cell editor) the row
// buttons "OCCF2" to "OCCF8" of its window carry their keys ("F2 - Subir").
// It starts in the unfocused look.
class ALBJGRIDE : public ui::JGRIDE {
public:
    ALBJGRIDE(QWidget* parent, ui::GridOwner& owner);

    bool focused() const { return focused_; }

private:
    void FOCUSCHANGE(bool gained);

    // COLORTEXTOCAFOCO, COLORFONDOCAFOCO: the current row's colours while
    // the grid has the focus.
    ui::GridColour focusText_ = 0;
    ui::GridColour focusBack_ = 0;
    bool focused_ = false;
};

}  // namespace vyr::commerce
