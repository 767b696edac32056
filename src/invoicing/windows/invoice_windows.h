#pragma once

#include <cstdint>
#include <optional>

#include "invoicing/issued_invoice_editor.h"
#include "invoicing/windows/quick_invoice_dialog.h"

class QLabel;

namespace vyr::invoicing {

// VNEMITIDASC, the quick dialog of a new issued invoice: the customer
// ("CLIENTE", a text found by the company's search codes, configured by
// "CONFIGBUSQUEDA", or "BUSCACLIENTE"), the date ("FECHA"), the amount to
// collect ("IMPORTE"), the first due date ("VENCIMIENTO", proposed by the
// customer's due-date rule) and how it is collected (the payment part, shown
// only with the general setting FACTNUEPAGOS). Nothing can be typed but the
// customer until one is found. Tool 100 accepts asking for several VAT
// types; tool 101 ("Anticipos") makes an advance invoice or compensates
// advances; neither is offered for an invoice of delivery notes.
class VNEMITIDASC : public QuickInvoiceDialog {
public:
    explicit VNEMITIDASC(QWidget* owner);
    ~VNEMITIDASC() override;

    // After SETUP: the date, the customer (0 none: the dialog waits for one;
    // given: its group is hidden and its name is the caption), the amount
    // and whether the invoice comes from delivery notes.
    void SETUP2(runtime::Date date, double customer, double amount, bool fromNotes);

    const std::optional<NewIssuedInvoice>& result() const { return result_; }

    ui::KELDORSLE* ODCCLIENTE = nullptr;
    ui::KELDORSLE* ODCFECHA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    QLabel* ODCFTCLIENTE = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;
    runtime::Date ruleBase() const override;
    // The rule's date from the invoice date; none without a rule.
    runtime::Date proposedDueDate() const override;
    // The company's default rule (VTOAUTOMATICO).
    std::string fallbackRule() const override;

private:
    std::optional<NewIssuedInvoice> result_;
};

// NCLIENTEEMITIDAS: the customer new issued invoices are preset to (0 none).
inline double NCLIENTEEMITIDAS = 0;

// LEEINTROEMITIDANUEVA: the quick dialog over `owner` for a new invoice of
// `amount` dated `date` (empty: the date of the latest invoice, or the
// first day of the fiscal year without invoices), for NCLIENTEEMITIDAS
// when set, else, with the general setting FACTNUEAPARTE, for a customer
// chosen first in the customers list; its data, or nothing when cancelled
// (the list too).
// An invoice of delivery notes (`fromNotes`) is not asked for several VAT
// types: its lines are the notes'.
std::optional<NewIssuedInvoice> LEEINTROEMITIDANUEVA(QWidget* owner, double amount,
                                                     runtime::Date date, bool fromNotes = false);

// EMI1EDITA: edits issued invoice `record` of table 4, or a new one (0)
// after the quick dialog; the record of the last invoice saved, 0 when none.
// A self-invoice opens in its own editor (AUTOFACTURA) and answers 0.
// A new invoice of delivery notes `notes` proposes their customer, date and
// amount and closes after its save.
std::uint32_t EMI1EDITA(QWidget* owner, std::uint32_t record,
                        const InvoiceFromNotes* notes = nullptr);

// Installs the invoice editors into the journal's documents (the opening
// of an invoice behind an entry), the several-bases dialog of the
// VAT lines and the grid of automatic adjustment lines. Call once at
// start-up.
void installInvoiceWindows();

}  // namespace vyr::invoicing
