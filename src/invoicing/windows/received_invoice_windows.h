#pragma once

#include <cstdint>
#include <optional>

#include "invoicing/invoice_from_notes.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/windows/quick_invoice_dialog.h"

class QLabel;

namespace vyr::invoicing {

// VNRECIBIDASP, the quick entry every new received invoice begins with: the
// supplier ("PROVEEDOR", a search text or number, or "BUSCAPROVEEDOR"),
// the register date ("FECHA"), the amount to pay ("IMPORTE"), the
// supplier's invoice date and number ("PRFECHA", "PRFACTURA"), the due date
// ("VENCIMIENTO") and how it is paid ("FORMASPAGO", the paying entity "EP"
// with "BUSCAREP" and "BORRAREP", "PAGOINMEDIATO"), hidden unless the
// general setting FACTNUEPAGOS is on. Nothing can be typed but the supplier
// until one is found. Tool 100 accepts asking for several VAT types; tool
// 101 ("Anticipos", for a supplier with an advance account) chooses an
// advance invoice or the advances to compensate. Accepting checks the
// dates, the amount and whether the same supplier invoice was entered
// before; it writes nothing.
class VNRECIBIDASP : public QuickInvoiceDialog {
public:
    explicit VNRECIBIDASP(QWidget* owner);
    ~VNRECIBIDASP() override;

    // After SETUP: the register date, the supplier (0 none: the dialog waits
    // for one; given: its group is hidden and its name is the caption) and
    // the amount; the payment part hidden unless FACTNUEPAGOS.
    void SETUP2(runtime::Date date, double supplier, double amount);

    const std::optional<NewReceivedInvoice>& result() const { return result_; }

    ui::KELDORSLE* ODCPROVEEDOR = nullptr;
    ui::KELDORSLE* ODCFECHA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    ui::KELDORSLE* ODCPRFECHA = nullptr;
    ui::KELDORSLE* ODCPRFACTURA = nullptr;
    QLabel* ODCFTPROVEEDOR = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    runtime::Date ruleBase() const override;
    // Without a rule the register date; with one, the rule's date from the
    // supplier's date, none while that is empty.
    runtime::Date proposedDueDate() const override;

private:
    void lowerFields();

    std::optional<NewReceivedInvoice> result_;
};

// LEEINTRORECIBIDANUEVA: the quick entry over `owner` for a new invoice of
// `amount`, its register date `date` (empty: the proposed one), tied to the
// supplier NPROVEEDORRECIBIDAS when set; its data, or nothing when
// cancelled.
std::optional<NewReceivedInvoice> LEEINTRORECIBIDANUEVA(QWidget* owner, double amount,
                                                        runtime::Date date);

// REC1EDITA: edits received invoice `record` of table 14, or a new one (0)
// after the quick entry; the record of the last invoice saved, 0 when none.
// NPROVEEDORRECIBIDAS leaves as it came in.
// A new invoice of received delivery notes `notes` proposes their supplier,
// date and amount and closes after its save.
std::uint32_t REC1EDITA(QWidget* owner, std::uint32_t record,
                        const InvoiceFromNotes* notes = nullptr);

// Installs the received-invoice editor into the journal's documents (the
// opening of an invoice behind an entry, the party lists). Call once at
// start-up.
void installReceivedInvoiceWindows();

}  // namespace vyr::invoicing
