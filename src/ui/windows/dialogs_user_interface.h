#pragma once

#include "platform/windows/qt_user_interface.h"

namespace vyr::ui {

// The program's user interface with the framework's own dialogs for the
// pickers: askText, askNumber and askDate through the input dialog (VJLEE,
// its masked field with the program's signs and date form), askDateRange
// through the range dialog (LEEDESDEHASTA), askFolder
// through the folder chooser (ELIGEDIRECTORIO), askRow through ALTLISTA,
// popupList through ALTLISTASIMPLE, askCancelEdit through VMENSCANCELAR. Boxes, questions and the
// wait window are QtUserInterface's. Every picker answers nothing when cancelled.
class DialogsUserInterface : public platform::QtUserInterface {
public:
    explicit DialogsUserInterface(QWidget* owner = nullptr)
        : platform::QtUserInterface(owner), owner_(owner) {}
    void setOwner(QWidget* owner) {
        owner_ = owner;
        platform::QtUserInterface::setOwner(owner);
    }

    std::optional<std::string> askText(const std::string& prompt, const std::string& title,
                                       const std::string& initial) override;
    std::optional<std::string> askTextOfWidth(const std::string& prompt, const std::string& title,
                                              const std::string& initial, unsigned width) override;
    std::optional<std::string> askSecret(const std::string& prompt,
                                         const std::string& title) override;
    std::optional<double> askNumber(const std::string& prompt, const std::string& title,
                                    double initial, int decimals) override;
    // The input dialog with a field of `digits` places, picture all "9".
    std::optional<double> askDigits(const std::string& prompt, const std::string& title,
                                    double initial, unsigned digits) override;
    std::optional<double> askDigitsOver(platform::WindowHandle owner, const std::string& prompt,
                                        const std::string& title, double initial,
                                        unsigned digits) override;
    // The input dialog with the eight-digit field FE8N.
    std::optional<double> askWholeNumber(const std::string& prompt, const std::string& title,
                                         long long initial) override;
    std::optional<double> askWholeNumberOver(platform::WindowHandle owner,
                                             const std::string& prompt, const std::string& title,
                                             long long initial) override;
    std::optional<runtime::Date> askDate(const std::string& prompt, const std::string& title,
                                         runtime::Date initial) override;
    // The range dialog LEEDESDEHASTA, which refuses blank or unordered dates.
    std::optional<runtime::DateRange> askDateRange(const std::string& title, runtime::Date from,
                                                   runtime::Date to) override;
    std::optional<std::string> askFolder(const std::string& title,
                                         const std::string& start) override;
    // The pick list ALTLISTA with one grid column per pick column.
    std::optional<int> askRow(const std::string& title,
                              const std::vector<std::vector<std::string>>& rows,
                              const std::vector<PickColumn>& columns) override;
    // The pop-up list ALTLISTASIMPLE.
    long popupList(const std::vector<std::string>& items, long defaultItem) override;
    long popupListOver(platform::WindowHandle owner, const std::vector<std::string>& items,
                       long defaultItem) override;
    // The confirmation dialog VMENSCANCELAR.
    std::optional<bool> askCancelEdit() override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace vyr::ui
