#include "ui/windows/reminder_pick_lists.h"

#include "core/traduce.h"
#include "ui/windows/valtlista.h"

namespace vyr::ui {

int chooseReminder(QWidget* owner, const runtime::Array& rows) {
    const runtime::Value columns =
        runtime::Value::array({runtime::Value::array({runtime::Value(10), runtime::Value(2)}),
                               runtime::Value::array({runtime::Value(40), runtime::Value(2)}),
                               runtime::Value::array({runtime::Value(4), runtime::Value(3)})});
    return static_cast<int>(
        ALTLISTA(owner, rows, columns, core::TRADUCE_("Elija un mensaje")).asNumber());
}

std::optional<std::vector<long>> chooseRecipients(QWidget* owner,
                                                  const std::vector<std::string>& names,
                                                  const std::vector<long>& marks) {
    const runtime::Array rows(names.begin(), names.end());
    const runtime::Array ticked(marks.begin(), marks.end());
    std::pair<bool, std::vector<long>> answer =
        ALTLISTAMULTIPLEEX(owner, rows, runtime::Value(30), core::TRADUCE_("Elige usuarios"),
                           runtime::Value::array(ticked));
    if (!answer.first) return std::nullopt;
    return std::move(answer.second);
}

}  // namespace vyr::ui
