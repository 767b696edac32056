#pragma once

#include <functional>
#include <optional>
#include <string>

#include "parties/party_types.h"

#include "platform/windows/dialog_template.h"

class QWidget;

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
ui::KELDORSLE* maskedField(platform::TemplateDialog& dialog, const char* name, int x, int y,
                           int width, const dbf::FIELDSPEC& spec);

// The operation types of `kind` as a chooser list over `owner`
// (EDICIONOPERACIONES); the chosen type, or nothing.
std::optional<ChosenType> chooseOperationType(QWidget* owner, const std::string& kind);

}  // namespace vyr::parties
