#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/entry_merge.h"
#include "invoicing/invoice_editor_base.h"
#include "ui/windows/jddw.h"

class QTabWidget;

namespace vyr::accounting {
class VCONTABILIDAD;
}
namespace vyr::treasury {
class VERVTOS;
}

namespace vyr::invoicing {

class InvoiceDataPage;
class VAJUSTES;

// What both invoice editors' windows share: the record-edit dialog with the
// tab control 100 holding the book's "Datos" page, "Ajustes" (VAJUSTES),
// "Contabilidad" (the main entry as it will be posted) and one "Asiento n"
// page per further entry; the window side of the editor's view; the checks
// and the save through the book's rules; with the program's setting, a
// "Vencimientos" page after "Datos" (VERVTOS); the attachments' menu (toolbar
// command 1500) and a VAT line of the other kind.
class InvoiceEditorWindow : public ui::XDDW,
                            public virtual InvoiceView,
                            public accounting::EntryOwner {
public:
    InvoiceEditorWindow(QWidget* owner, platform::DialogTemplate layout);
    ~InvoiceEditorWindow() override;

    InvoiceDataPage& page() { return *page_; }
    const InvoiceDataPage& page() const { return *page_; }
    VAJUSTES& ajustes() { return *ajustes_; }
    accounting::VCONTABILIDAD& contabilidad() { return *contabilidad_; }
    QTabWidget* tabs() const;

    // One tab "A<n>" ("Asiento <n+1>") per further entry the adjustments
    // open, after "Ajustes", each showing its entry when selected.
    void PONPESTANASASIENTOS();
    // The attached documents' menu: open one, add one, or take one off the
    // list.
    void JUSTIFICANTES();
    // A VAT line of the other kind (output VAT on a received invoice, input
    // VAT on an issued one).
    void OTROSIVA();

    // InvoiceView.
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
    void showOperation(const std::string& label) override;
    void refreshLines() override;
    void focusDate() override;
    accounting::NumberingControls* numberingControls() override;
    accounting::EntryPage& entryPage() override;
    platform::WindowHandle window() override { return this; }

    // EntryOwner.
    bool ACTIVA() const override { return CommandDialog::ACTIVA(); }

protected:
    static constexpr int kJustificantes = 1500;

    virtual InvoiceEditorBase& rules() = 0;
    // Shows entry 1 on the "Contabilidad" page.
    virtual void showMainEntry() = 0;
    // Builds the tabs around the book's data page and ends the dialog's
    // construction.
    void buildPages(InvoiceDataPage* page);

    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void TABSELECT(int index);

    InvoiceDataPage* page_ = nullptr;
    VAJUSTES* ajustes_ = nullptr;
    accounting::VCONTABILIDAD* contabilidad_ = nullptr;
    treasury::VERVTOS* dueDates_ = nullptr;  // with the program's due-date tab
    std::vector<accounting::VCONTABILIDAD*> furtherPages_;
    std::vector<std::unique_ptr<accounting::EDICIONASIENTOS>> furtherEntries_;
};

}  // namespace vyr::invoicing
