#include "parties/windows/party_windows.h"

#include "parties/global_changes.h"
#include "parties/party_editing.h"
#include "parties/clgenrecibos.h"
#include "parties/clrecibos.h"
#include "parties/windows/verecibos.h"
#include "parties/windows/vgenrecibos.h"
#include "runtime/value.h"
#include "ui/windows/valtlista.h"

namespace vyr::parties {

void installPartyWindows() {
    receiptGenerationWindows().generationDialog = askReceiptRun;
    receiptLineDialog() = editReceiptLine;
}

void changeVatTypes(data::JSERVER& table, const std::string& kind) {
    const std::string vatKind = isCustomerKind(kind) ? "R" : "S";
    CAMBIOGENERALIVA(table, kind, [&](bool) { return chooseType(vatKind, true); });
}

void changeInvoiceTypes(data::JSERVER& table, const std::string& kind) {
    const std::string operationKind = isCustomerKind(kind) ? "E" : "R";
    CAMBIOGENERALOPERACION(table, kind, [&](bool) { return chooseType(operationKind, false); });
}

bool copyAdjustmentLinesFromCurrent(QWidget* owner, data::JSERVER& table) {
    return CAMBIOGLOBALCNF(table, [owner](const std::vector<std::string>& descriptions) {
        runtime::Array rows;
        for (const std::string& d : descriptions) rows.emplace_back(d);
        return ui::ALTLISTAMULTIPLE(owner, rows, runtime::Value(45), "Elija los tipos de ajuste");
    });
}

}  // namespace vyr::parties
