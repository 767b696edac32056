// Stands in for the reference windows of a record editor's "Ref" button and
// notes, each time one of them shows, whether the editor's data page is
// enabled. The pop-up list is answered "<Añadir referencia>" once (the type
// chooser then chooses nothing) and closed without a choice the second time.
#pragma once

#include <QWidget>

#include <optional>
#include <string_view>
#include <vector>

#include "accounting/references.h"

namespace vyr::test {

class PageStateAtReferencePopUps : public accounting::ReferenceWindows {
public:
    explicit PageStateAtReferencePopUps(const QWidget& page) : page_(page) {
        previous_ = accounting::installReferenceWindows(this);
    }
    ~PageStateAtReferencePopUps() override { accounting::installReferenceWindows(previous_); }

    std::optional<int> chooseReference(platform::WindowHandle, std::string_view) override {
        enabled.push_back(page_.isEnabled());
        return std::nullopt;
    }
    long popupList(platform::WindowHandle, const std::vector<std::string>&) override {
        enabled.push_back(page_.isEnabled());
        return lists_++ == 0 ? 1 : 0;
    }

    // The page's state at the list, the chooser and the list again.
    std::vector<bool> enabled;

private:
    const QWidget& page_;
    accounting::ReferenceWindows* previous_ = nullptr;
    int lists_ = 0;
};

}  // namespace vyr::test
