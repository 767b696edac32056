#pragma once

#include <QString>

#include "ui/grid_definition.h"
#include "ui/windows/jgride.h"

class QPushButton;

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
    // Widens the row buttons to their captions with the keys; called once
    // they have their captions.
    void reserveKeyCaptions();

private:
    void FOCUSCHANGE(bool gained);
    QPushButton* rowButton(int key) const;
    static QString keyPrefix(int key);

    // COLORTEXTOCAFOCO, COLORFONDOCAFOCO: the current row's colours while
    // the grid has the focus.
    ui::GridColour focusText_ = 0;
    ui::GridColour focusBack_ = 0;
    bool focused_ = false;
};

}  // namespace vyr::commerce
