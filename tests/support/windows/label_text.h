// What a label shows, as the program's own Windows-1252 text.
#pragma once

#include <QLabel>
#include <string>

#include "platform/system_text.h"

namespace vyr::test {

inline std::string labelText(const QLabel* label) { return platform::fromQString(label->text()); }

}  // namespace vyr::test
