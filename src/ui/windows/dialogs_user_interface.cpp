#include "ui/windows/dialogs_user_interface.h"

#include <algorithm>

#include "core/windows/vmenscancelar.h"
#include "data/field_formats.h"
#include "platform/windows/window_handles.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/eligedirectorio.h"
#include "ui/windows/valtlista.h"
#include "ui/windows/vjlee.h"

namespace vyr::ui {

namespace {

// Room for a text answer: the initial text or a line of 60 characters.
constexpr unsigned kTextLength = 60;
// Places of a number answer, sign and decimals included.
constexpr unsigned kNumberLength = 15;

}  // namespace

std::optional<std::string> DialogsUserInterface::askText(const std::string& prompt,
                                                         const std::string& title,
                                                         const std::string& initial) {
    return askTextOfWidth(prompt, title, initial,
                          std::max<unsigned>(kTextLength, unsigned(initial.size())));
}

std::optional<std::string> DialogsUserInterface::askTextOfWidth(const std::string& prompt,
                                                                const std::string& title,
                                                                const std::string& initial,
                                                                unsigned width) {
    VJLEE dialog(owner_);
    dialog.SETUP(false, title, prompt, 'C', width, 0);
    dialog.CADENA(initial);
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return dialog.CADENA();
}

std::optional<std::string> DialogsUserInterface::askSecret(const std::string& prompt,
                                                           const std::string& title) {
    VJLEE dialog(owner_);
    dialog.SETUP(false, title, prompt, 'C', kTextLength, 0);
    // No template: its blank padding would show as typed characters, and
    // what the user types would land among them.
    dialog.PICTURE("");
    dialog.CADENA(runtime::Value());
    dialog.field()->setMaxLength(int(kTextLength));
    dialog.field()->setEchoMode(QLineEdit::Password);
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return dialog.CADENA();
}

std::optional<double> DialogsUserInterface::askNumber(const std::string& prompt,
                                                      const std::string& title, double initial,
                                                      int decimals) {
    VJLEE dialog(owner_);
    dialog.SETUP(false, title, prompt, 'N', kNumberLength, unsigned(std::clamp(decimals, 0, 8)));
    dialog.CADENA(initial);
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return dialog.NUMERO().asNumber();
}

std::optional<double> DialogsUserInterface::askDigits(const std::string& prompt,
                                                      const std::string& title, double initial,
                                                      unsigned digits) {
    return askDigitsOver(nullptr, prompt, title, initial, digits);
}

std::optional<double> DialogsUserInterface::askDigitsOver(platform::WindowHandle owner,
                                                          const std::string& prompt,
                                                          const std::string& title, double initial,
                                                          unsigned digits) {
    VJLEE dialog(owner ? platform::widgetOf(owner) : owner_.data());
    dialog.SETUP(false, title, prompt, 'N', digits, 0);
    dialog.PICTURE(std::string(digits, '9'));
    dialog.CADENA(initial);
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return dialog.NUMERO().asNumber();
}

std::optional<double> DialogsUserInterface::askWholeNumber(const std::string& prompt,
                                                           const std::string& title,
                                                           long long initial) {
    return askWholeNumberOver(nullptr, prompt, title, initial);
}

std::optional<double> DialogsUserInterface::askWholeNumberOver(platform::WindowHandle owner,
                                                               const std::string& prompt,
                                                               const std::string& title,
                                                               long long initial) {
    VJLEE dialog(owner ? platform::widgetOf(owner) : owner_.data());
    dialog.SETUP(false, title, prompt, 'N', 8, 0);
    dialog.FIELDSPEC(data::FE8N());
    // A zero leaves the field without a value, not showing "0".
    if (initial != 0)
        dialog.CADENA(runtime::Value(static_cast<double>(initial)));
    else
        dialog.field()->VALUE__(runtime::Value());
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return dialog.NUMERO().asNumber();
}

std::optional<runtime::Date> DialogsUserInterface::askDate(const std::string& prompt,
                                                           const std::string& title,
                                                           runtime::Date initial) {
    VJLEE dialog(owner_);
    dialog.SETUP(false, title, prompt, 'D', 8, 0);
    dialog.FECHA(initial);
    dialog.exec();
    if (!dialog.ACEPTADO()) return std::nullopt;
    return dialog.FECHA().asDate();
}

std::optional<runtime::DateRange> DialogsUserInterface::askDateRange(const std::string& title,
                                                                     runtime::Date from,
                                                                     runtime::Date to) {
    (void)title;  // the range dialog keeps its own caption
    return LEEDESDEHASTA(owner_, from, to);
}

std::optional<std::string> DialogsUserInterface::askFolder(const std::string& title,
                                                           const std::string& start) {
    std::string chosen = ELIGEDIRECTORIO(owner_, title, start);
    if (chosen.empty()) return std::nullopt;
    return chosen;
}

std::optional<int> DialogsUserInterface::askRow(const std::string& title,
                                                const std::vector<std::vector<std::string>>& rows,
                                                const std::vector<PickColumn>& columns) {
    runtime::Array cells;
    cells.reserve(rows.size());
    for (const std::vector<std::string>& row : rows)
        cells.push_back(runtime::Value::array(runtime::Array(row.begin(), row.end())));
    runtime::Array specs;
    for (const PickColumn& column : columns)
        specs.push_back(
            runtime::Value::array({runtime::Value(column.width), runtime::Value(column.code)}));
    const long chosen = static_cast<long>(
        ALTLISTA(owner_, cells, runtime::Value::array(std::move(specs)), title).asNumber());
    if (chosen < 1 || chosen > static_cast<long>(rows.size())) return std::nullopt;
    return static_cast<int>(chosen - 1);
}

long DialogsUserInterface::popupList(const std::vector<std::string>& items, long defaultItem) {
    return ALTLISTASIMPLE(owner_, items, defaultItem);
}

long DialogsUserInterface::popupListOver(platform::WindowHandle owner,
                                         const std::vector<std::string>& items, long defaultItem) {
    return ALTLISTASIMPLE(owner ? platform::widgetOf(owner) : owner_.data(), items, defaultItem);
}

std::optional<bool> DialogsUserInterface::askCancelEdit() {
    return core::runCancelConfirmation(owner_);
}

}  // namespace vyr::ui
