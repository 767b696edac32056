#include "accounting/windows/numbering_windows.h"

#include <QApplication>

#include "accounting/numbering.h"
#include "accounting/windows/venumeracion.h"
#include "accounting/windows/vplantillas.h"
#include "common/windows/lanzamenu.h"
#include "platform/windows/window_handles.h"
#include "runtime/value.h"
#include "settings/document_editors.h"

namespace vyr::accounting {

namespace {

// The series list as the settings pages open it; the format labels and the
// due-date rules go to the editors installed before.
class SeriesEditors : public settings::ChainedDocumentEditors {
public:
    using ChainedDocumentEditors::ChainedDocumentEditors;
    void EDICIONPLANTILLAS(int tabla) override {
        accounting::EDICIONPLANTILLAS(QApplication::activeWindow(), tabla);
    }
};

}  // namespace

void installNumberingWindows() {
    NumberingWindows& windows = numberingWindows();
    windows.popupList = [](platform::WindowHandle owner,
                           const std::vector<std::string>& items) -> std::optional<int> {
        runtime::Array menu;
        for (const std::string& item : items) menu.emplace_back(item);
        const int chosen = common::LANZAMENU(platform::widgetOf(owner), menu, 1);
        if (chosen <= 0) return std::nullopt;
        return chosen - 1;
    };
    windows.numberDialog = [](platform::WindowHandle owner, int table, CLNUMERACION& numbering,
                              runtime::Date from, runtime::Date to) {
        return runNumberDialog(platform::widgetOf(owner), table, numbering, from, to);
    };
    windows.seriesEditor = [](platform::WindowHandle owner, int table) {
        EDICIONPLANTILLAS(platform::widgetOf(owner), table);
    };
    static SeriesEditors* installed = nullptr;
    if (installed) return;
    // The editors installed before (or the defaults) keep their own kinds.
    static SeriesEditors editors(settings::installDocumentEditors(nullptr));
    installed = &editors;
    settings::installDocumentEditors(installed);
}

}  // namespace vyr::accounting
