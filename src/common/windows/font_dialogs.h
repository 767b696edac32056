#pragma once

#include <optional>

#include "common/win_fonts.h"

class QWidget;

namespace vyr::common {

// Both font dialogs open with no family, style or size chosen: the face is empty
// until the person picks a family, the size 0 until a size.
//
// The font dialog with effects; nothing when cancelled, when the face is
// empty or when the size comes to 0 points.
std::optional<FontChoice> ELIGEPRINTFONT(QWidget* owner);
// The font dialog without its effects group (underline always false);
// nothing when cancelled, the choice otherwise, even without a face.
std::optional<FontChoice> MDCHOOSEWINFONT(QWidget* owner);

}  // namespace vyr::common
