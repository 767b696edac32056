#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_merge.h"
#include "invoicing/issued_invoice_editor.h"
#include "ui/windows/jddw.h"

class QTabWidget;

namespace vyr::accounting {
class VCONTABILIDAD;
}

namespace vyr::invoicing {

class TE_DATOS;
class VAJUSTES;

// VEEMITIDAS: the record-edit dialog of one issued invoice (company table
// 4), its pages in the tab control 100: "Datos" (TE_DATOS), "Ajustes"
// (VAJUSTES) and "Contabilidad" (the main entry as it will be posted). Its
// rules are IssuedInvoiceEditor's; the window moves values between its
// controls and them. Accepting runs the checks, the company write lock and
// the save; then, after a new invoice and when the general setting
// PREGENTSUCESIVAS is on, the quick dialog offers the next one. "Otros"
// item 1 adds a line of input VAT; toolbar command 1500 the attachments.
class VEEMITIDAS : public ui::XDDW, public IssuedInvoiceView, public accounting::EntryOwner {
public:
    explicit VEEMITIDAS(QWidget* owner);
    ~VEEMITIDAS() override;

    IssuedInvoiceEditor& editor() { return editor_; }
    TE_DATOS& datos() { return *datos_; }
    VAJUSTES& ajustes() { return *ajustes_; }
    accounting::VCONTABILIDAD& contabilidad() { return *contabilidad_; }
    QTabWidget* tabs() const;

    void OTROSIVASOPORTADO();
    // Script n of the "Otros" menu (after its first item): the invoice is
    // checked and saved, then its data text goes to the script.
    void OTROSPYTHON(int n);
    // One tab "A<n>" ("Asiento <n+1>") per further entry the adjustments
    // open, after "Ajustes", each showing its entry when selected.
    void PONPESTANASASIENTOS();
    // The attached documents' menu (toolbar command 1500): open one, add
    // one, or take one off the list.
    void JUSTIFICANTES();

    // IssuedInvoiceView.
    std::string CADFECHA() const override;
    void setDateText(const std::string& text) override;
    std::string totalText() const override;
    void setTotalText(const std::string& text) override;
    std::string registrationDateText() const override;
    void setRegistrationDateText(const std::string& text) override;
    std::string registrationNumberText() const override;
    void setRegistrationNumberText(const std::string& text) override;
    bool cashBasis() const override;
    void setCashBasis(bool ticked) override;
    std::string notes() const override;
    void setNotes(const std::string& text) override;
    void showCustomer(const std::string& label) override;
    void showOperation(const std::string& label) override;
    void refreshLines() override;
    void focusDate() override;
    accounting::NumberingControls* numberingControls() override;
    accounting::EntryPage& entryPage() override;
    platform::WindowHandle window() override { return this; }

    // EntryOwner.
    bool ACTIVA() const override { return CommandDialog::ACTIVA(); }

protected:
    void POSTINIT() override;
    void LAPRIMERAVEZ() override;
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    std::optional<bool> SIGUE_() override;
    void OTROS(int item) override;
    void TOOLS(int command) override;

private:
    void TABSELECT(int index);

    TE_DATOS* datos_ = nullptr;
    VAJUSTES* ajustes_ = nullptr;
    accounting::VCONTABILIDAD* contabilidad_ = nullptr;
    std::vector<accounting::VCONTABILIDAD*> furtherPages_;
    std::vector<std::unique_ptr<accounting::EDICIONASIENTOS>> furtherEntries_;
    IssuedInvoiceEditor editor_;
};

}  // namespace vyr::invoicing
