#pragma once

#include <functional>

#include "platform/windows/dialog_template.h"

namespace vyr::dbf {
class FIELDSPEC;
}

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::parties {

// Runs `run` when the push button named `name` of `dialog` is clicked.
void onClick(platform::TemplateDialog& dialog, const char* name, std::function<void()> run);

// A masked field named `name` placed at the dialog units given (12 high).
ui::KELDORSLE* maskedField(platform::TemplateDialog& dialog, const char* name, int x, int y, int width,
                           const dbf::FIELDSPEC& spec);

}  // namespace vyr::parties
