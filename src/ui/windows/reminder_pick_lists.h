#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/value.h"

class QWidget;

namespace vyr::ui {

// The pick lists of the reminder windows. The reminder of the list: rows
// {date, text, notice days}, titled "Elija un mensaje"; its position, 0 for
// none. The recipients: the names with `marks` (row numbers) ticked, titled
// "Elige usuarios"; the rows ticked when the user accepted, nothing when the
// list was left otherwise.
int chooseReminder(QWidget* owner, const runtime::Array& rows);
std::optional<std::vector<long>> chooseRecipients(QWidget* owner,
                                                  const std::vector<std::string>& names,
                                                  const std::vector<long>& marks);

}  // namespace vyr::ui
