#pragma once

#include <optional>

#include "common/win_fonts.h"

class QWidget;

namespace vyr::common {

// The font dialog with effects; nothing when cancelled, when the face is
// empty or when the size comes to 0 points.
std::optional<FontChoice> ELIGEPRINTFONT(QWidget* owner);
// The font dialog without its effects group (underline always false);
// nothing when cancelled.
std::optional<FontChoice> MDCHOOSEWINFONT(QWidget* owner);

}  // namespace vyr::common
