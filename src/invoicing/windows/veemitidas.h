#pragma once

#include <optional>
#include <string>

#include "invoicing/issued_invoice_editor.h"
#include "invoicing/windows/invoice_editor_window.h"

namespace vyr::invoicing {

class TE_DATOS;

// VEEMITIDAS: the record-edit dialog of one issued invoice (company table
// 4), its "Datos" page TE_DATOS. Its rules are IssuedInvoiceEditor's; the
// window moves values between its controls and them. Accepting runs the
// checks, the company write lock and the save; then, after a new invoice
// and when the general setting PREGENTSUCESIVAS is on, the quick dialog
// offers the next one. "Otros" item 1 adds a line of input VAT; toolbar
// command 1500 the attachments.
class VEEMITIDAS : public InvoiceEditorWindow, public IssuedInvoiceView {
public:
    explicit VEEMITIDAS(QWidget* owner);
    ~VEEMITIDAS() override;

    IssuedInvoiceEditor& editor() { return editor_; }
    TE_DATOS& datos();
    // Script n of the "Otros" menu (after its first item): the invoice is
    // checked and saved, then its data text goes to the script.
    void OTROSPYTHON(int n);
    // The additional information of issued delivery note `number` copied
    // into the "+ Datos" page's empty values of the same labels (nothing
    // without that page).
    void COPIAINFOADICIONALALBARAN(double number);

    // IssuedInvoiceView.
    void showCustomer(const std::string& label) override;

protected:
    InvoiceEditorBase& rules() override { return editor_; }
    void showMainEntry() override { editor_.MUESTRACONTABILIDAD(); }
    void LAPRIMERAVEZ() override;
    std::optional<bool> SIGUE_() override;
    void OTROS(int item) override;
    void TOOLS(int command) override;

private:
    IssuedInvoiceEditor editor_;
};

}  // namespace vyr::invoicing
