#include "parties/windows/party_windows.h"

#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "parties/clbusquedacp.h"
#include "parties/clgenrecibos.h"
#include "parties/windows/receipt_variables_window.h"

namespace vyr::parties {

namespace {

void pointAt(QWidget* field) {
    if (field) common::PONCURSOR(field, "C");
}

}  // namespace

void installPartyWindows() {
    receiptGenerationWindows().variablesDialog = editReceiptVariables;
    PartySearchPopups& popups = partySearchPopups();
    popups.pickList = [](QWidget* owner, QWidget* field,
                         const std::vector<std::string>& lines) -> std::optional<int> {
        runtime::Array menu;
        for (const std::string& line : lines) menu.emplace_back(line);
        pointAt(field);
        const int chosen = common::LANZAMENU(owner, menu, 1);
        if (chosen <= 0) return std::nullopt;
        return chosen - 1;
    };
    popups.menu = [](QWidget* owner, QWidget* field, const runtime::Array& menu, int first) {
        pointAt(field);
        return common::LANZAMENU(owner, menu, first);
    };
}

}  // namespace vyr::parties
