#pragma once

#include <memory>
#include <optional>
#include <string>

#include "invoicing/received_invoice_editor.h"
#include "invoicing/windows/invoice_editor_window.h"

namespace vyr::invoicing {

class TR_DATOS;

// VERECIBIDAS: the record-edit dialog of one received invoice (company
// table 14), its "Datos" page TR_DATOS. Its rules are
// ReceivedInvoiceEditor's; the window moves values between its controls and
// them. Accepting runs the checks, the company write lock and the save;
// then, for a window opened on a new invoice that may go on (SISEGUIR) and
// when the general setting PREGENTSUCESIVAS is on, the quick entry offers
// the next one. "Otros" item 1 registers an investment good, item 2 adds a
// line of output VAT; toolbar command 1500 the attachments.
class VERECIBIDAS : public InvoiceEditorWindow, public ReceivedInvoiceView {
public:
    explicit VERECIBIDAS(QWidget* owner);
    ~VERECIBIDAS() override;

    ReceivedInvoiceEditor& editor() { return editor_; }
    TR_DATOS& datos();

    // ReceivedInvoiceView.
    void showSupplier(const std::string& label) override;
    std::string supplierDateText() const override;
    void setSupplierDateText(const std::string& text) override;
    std::string supplierNumberText() const override;
    void setSupplierNumberText(const std::string& text) override;
    void focusSupplierDate() override;

protected:
    InvoiceEditorBase& rules() override { return editor_; }
    void showMainEntry() override { editor_.MUESTRACONTABILIDAD(); }
    void LAPRIMERAVEZ() override;
    std::optional<bool> SIGUE_() override;
    void OTROS(int item) override;
    // A new invoice cancelled: the assets created from it may go.
    std::optional<bool> CONTROLALCANCELAR() override;
    void TOOLS(int command) override;

private:
    ReceivedInvoiceEditor editor_;
};

}  // namespace vyr::invoicing
