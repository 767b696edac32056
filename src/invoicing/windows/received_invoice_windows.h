#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "invoicing/invoice_from_notes.h"
#include "invoicing/received_invoice_entry.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace vyr::accounting {
class TIPOVTOS;
}
namespace vyr::parties {
class CLBUSQUEDACP;
}
namespace vyr::ui {
class KELDORSLE;
}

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
class VNRECIBIDASP : public ui::JDDWSINRED {
public:
    explicit VNRECIBIDASP(QWidget* owner);
    ~VNRECIBIDASP() override;

    // After SETUP: the register date, the supplier (0 none: the dialog waits
    // for one; given: its group is hidden and its name is the caption) and
    // the amount; the payment part hidden unless FACTNUEPAGOS.
    void SETUP2(runtime::Date date, double supplier, double amount);

    void BUSCAPROVEEDOR();
    // The supplier typed into "PROVEEDOR", found by the company's search
    // codes.
    void searchTypedSupplier();
    // The due date from the payment form's rule.
    void RECALCULAVTO();
    // Offers to store the payment choices shown as the supplier account's
    // defaults.
    void PORDEFECTO();
    // The advance modes' menu (tool 101): 1 none, 2 an advance invoice
    // (accepted at once), 3 compensate advances chosen in a list.
    void MENUANTICIPOS(int mode);

    const std::optional<NewReceivedInvoice>& result() const { return result_; }
    int advanceMode() const { return advanceMode_; }

    ui::KELDORSLE* ODCPROVEEDOR = nullptr;
    ui::KELDORSLE* ODCFECHA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    ui::KELDORSLE* ODCPRFECHA = nullptr;
    ui::KELDORSLE* ODCPRFACTURA = nullptr;
    ui::KELDORSLE* ODCVENCIMIENTO = nullptr;
    QLabel* ODCFTPROVEEDOR = nullptr;
    QComboBox* ODCFORMASPAGO = nullptr;
    QLabel* ODCEP = nullptr;
    QCheckBox* ODCPAGOINMEDIATO = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    void TOOLS(int command) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // PONPROVEEDOR: the supplier found (or none) enables the dialog, takes
    // its account's payment defaults, its operation and VAT types.
    void PONPROVEEDOR(bool first);
    void SINPAGOS();

    runtime::Array supplier_;
    runtime::Array operation_;
    runtime::Array vat_;
    std::string rule_;
    int advanceMode_ = 1;
    std::vector<SupplierAdvance> advances_;
    std::vector<long> chosenAdvances_;
    bool withAdvancesTool_ = false;
    bool withVatTool_ = false;
    std::unique_ptr<accounting::TIPOVTOS> payment_;
    std::unique_ptr<parties::CLBUSQUEDACP> search_;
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
