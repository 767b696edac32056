#include "parties/windows/party_windows.h"

#include "accounting/windows/vreferencias.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/traduce.h"
#include "parties/clbusquedacp.h"
#include "parties/clgenrecibos.h"
#include "parties/clrecibos.h"
#include "parties/global_changes.h"
#include "parties/party_editing.h"
#include "parties/party_side.h"
#include "parties/windows/control_helpers.h"
#include "parties/windows/edicionclientes.h"
#include "parties/windows/party_editor.h"
#include "parties/windows/party_filters.h"
#include "parties/windows/party_window_services.h"
#include "parties/windows/receipt_variables_window.h"
#include "parties/windows/vclientes.h"
#include "parties/windows/vcpocasional.h"
#include "parties/windows/verecibos.h"
#include "parties/windows/vgenrecibos.h"
#include "platform/windows/window_handles.h"
#include "runtime/value.h"
#include "ui/windows/valtlista.h"

namespace vyr::parties {

namespace {

void pointAt(platform::WindowHandle field) {
    if (field) common::PONCURSOR(platform::widgetOf(field), "C");
}

}  // namespace

void installPartyWindows() {
    installPartyFilters();
    // The reference editor's "+" of customers and suppliers.
    accounting::installCarrierChooser('C', [](QWidget* owner, bool) {
        core::GR_LIMPIA();
        EDICIONCLIENTES(owner, false, false, 0);
        return accounting::chosenRecordNumber(1);
    });
    accounting::installCarrierChooser('P', [](QWidget* owner, bool) {
        core::GR_LIMPIA();
        EDICIONPROVEEDORES(owner, false, false, 0);
        return accounting::chosenRecordNumber(1);
    });
    receiptGenerationWindows().generationDialog = [](platform::WindowHandle owner,
                                                     std::string_view kind) {
        return askReceiptRun(platform::widgetOf(owner), kind);
    };
    receiptGenerationWindows().variablesDialog = [](platform::WindowHandle owner,
                                                    std::vector<ReceiptVariableRow>& rows) {
        return editReceiptVariables(platform::widgetOf(owner), rows);
    };
    receiptLineDialog() = [](platform::WindowHandle owner, CLRECIBOS& schedule, int n) {
        return editReceiptLine(platform::widgetOf(owner), schedule, n);
    };
    partyListFactories().customers = [](ui::ListSource& source, data::JSERVER& table) {
        return std::unique_ptr<JDLVCONBOTONES>(std::make_unique<VCLIENTES>(source, table));
    };
    partyListFactories().suppliers = [](ui::ListSource& source, data::JSERVER& table) {
        return std::unique_ptr<JDLVCONBOTONES>(std::make_unique<VPROVEEDORES>(source, table));
    };
    PartySearchPopups& popups = partySearchPopups();
    popups.pickList = [](platform::WindowHandle owner, platform::WindowHandle field,
                         const std::vector<std::string>& lines) -> std::optional<int> {
        runtime::Array menu;
        for (const std::string& line : lines) menu.emplace_back(line);
        pointAt(field);
        const int chosen = common::LANZAMENU(platform::widgetOf(owner), menu, 1);
        if (chosen <= 0) return std::nullopt;
        return chosen - 1;
    };
    popups.menu = [](platform::WindowHandle owner, platform::WindowHandle field,
                     const runtime::Array& menu, int first) {
        pointAt(field);
        return common::LANZAMENU(platform::widgetOf(owner), menu, first);
    };
    PartyWindowServices& lists = partyWindowServices();
    lists.editParty = [](QWidget* owner, const PartySide& side, data::JSERVER& table,
                         std::uint32_t record, const runtime::Array& entry,
                         const std::string& caption) {
        const std::string kind(1, side.kind);
        // The editor reads the registry's table: a copy starts from the row
        // the list stands on.
        if (record == 0) partyTable(kind).GOTO(table.RECNO());
        return static_cast<std::uint32_t>(
            std::max(0, editParty(owner, kind, record, entry, caption)));
    };
    lists.occasionalParty = [](QWidget* owner, const PartySide& side, const std::string& caption,
                               const std::string& account) {
        return askOccasionalParty(owner, partyTable(std::string(1, side.kind)), caption, account);
    };
    lists.globalChange = [](QWidget* owner, const PartySide& side, data::JSERVER& table,
                            int option) {
        const std::string kind(1, side.kind);
        if (option == 9) changeVatTypes(owner, table, kind);
        if (option == 10) changeInvoiceTypes(owner, table, kind);
        if (option == 12) copyAdjustmentLinesFromCurrent(owner, table);
    };
}

void changeVatTypes(QWidget* owner, data::JSERVER& table, const std::string& kind) {
    const std::string vatKind = isCustomerKind(kind) ? "R" : "S";
    // The type the parties have now, then the one they are to have, in a
    // list that also makes, changes and deletes types.
    CAMBIOGENERALIVA(table, kind,
                     [&](bool second) { return chooseVatTypeFromList(owner, vatKind, second); });
}

void changeInvoiceTypes(QWidget* owner, data::JSERVER& table, const std::string& kind) {
    const std::string operationKind = isCustomerKind(kind) ? "E" : "R";
    CAMBIOGENERALOPERACION(table, kind,
                           [&](bool) { return chooseOperationType(owner, operationKind); });
}

bool copyAdjustmentLinesFromCurrent(QWidget* owner, data::JSERVER& table) {
    return CAMBIOGLOBALCNF(table, [owner](const std::vector<std::string>& descriptions) {
        runtime::Array rows;
        for (const std::string& d : descriptions) rows.emplace_back(d);
        return ui::ALTLISTAMULTIPLE(owner, rows, runtime::Value(45),
                                    core::TRADUCE_("Elija los tipos de ajuste"));
    });
}

}  // namespace vyr::parties
