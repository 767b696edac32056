#pragma once

#include <functional>
#include <optional>
#include <string>

#include "parties/party_types.h"

#include "platform/windows/dialog_template.h"

class QComboBox;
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

// The declaration-key list of party and invoice editors (DECLTERCEROS):
// the keys "A" to "J" that have a description in the general settings, by
// their description, `key` shown when it is one of them, else "B"; the
// list's change signals stay quiet.
void showDeclarationKeys(QComboBox* combo, const std::string& key);
// The key chosen in that list.
std::string chosenDeclarationKey(const QComboBox* combo);

// The operation types of `kind` as a chooser list over `owner`
// (EDICIONOPERACIONES); the chosen type, or nothing.
std::optional<ChosenType> chooseOperationType(QWidget* owner, const std::string& kind);

}  // namespace vyr::parties
