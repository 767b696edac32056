#include "accounting/windows/numbering_windows.h"

#include "accounting/numbering.h"
#include "common/windows/lanzamenu.h"
#include "runtime/value.h"

namespace vyr::accounting {

void installNumberingWindows() {
    numberingWindows().popupList = [](QWidget* owner,
                                      const std::vector<std::string>& items) -> std::optional<int> {
        runtime::Array menu;
        for (const std::string& item : items) menu.emplace_back(item);
        const int chosen = common::LANZAMENU(owner, menu, 1);
        if (chosen <= 0) return std::nullopt;
        return chosen - 1;
    };
}

}  // namespace vyr::accounting
