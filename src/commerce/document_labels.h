#pragma once

#include <functional>
#include <memory>

#include "platform/window_handle.h"

namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

// The dialog where the user changes the label counts before printing: the
// label table (REGISTRO, ARTICULO, NUMERO) edited in place; true when
// accepted. Installed by the windows library; without it the counts read
// from the quantities are printed as they are.
using LabelCountsDialog = std::function<bool(platform::WindowHandle owner, ui::JTABLA& labels)>;
LabelCountsDialog& labelCountsDialog();

// IMPETIQUETAS: the labels of a document's item lines for one print. Each
// item line (TIPO "0") of the lines table gets as many labels as its
// quantity's whole part, which the user may change (LabelCountsDialog; a
// cancelled dialog prints nothing). The lines table stands on the line of
// the current label: from construction on the line of label 1 (so the first
// label is an item line's, whatever line comes first), then SIGUIENTE moves
// it to the line of each next label.
class IMPETIQUETAS {
public:
    IMPETIQUETAS(platform::WindowHandle owner, ui::JTABLA& lines);
    ~IMPETIQUETAS();
    IMPETIQUETAS(const IMPETIQUETAS&) = delete;
    IMPETIQUETAS& operator=(const IMPETIQUETAS&) = delete;

    // The label table: REGISTRO (the line's row), ARTICULO (its text), NUMERO
    // (its count).
    ui::JTABLA& labels() { return *labels_; }
    // NUMETIQUETAS: the sum of the counts.
    long NUMETIQUETAS() const;
    // SIGUIENTE: the next label; false, the lines table left where it was,
    // when there is none.
    bool SIGUIENTE();

private:
    // Puts the lines table on the line of label `label`; false when there is
    // no such label.
    bool standOn(long label);

    ui::JTABLA& lines_;
    std::unique_ptr<ui::JTABLA> labels_;
    long label_ = 1;
};

}  // namespace vyr::commerce
