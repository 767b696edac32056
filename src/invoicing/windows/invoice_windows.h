#pragma once

#include <cstdint>
#include <optional>

#include "invoicing/issued_invoice_editor.h"
#include "ui/windows/jddw.h"

class QCheckBox;
class QLabel;

namespace vyr::ui {
class KELDORSLE;
}

namespace vyr::invoicing {

// VNEMITIDASC, the quick dialog of a new issued invoice: the customer
// ("CLIENTE", its number, or "BUSCACLIENTE"), the date ("FECHA"), the
// amount to collect ("IMPORTE") and the first due date ("VENCIMIENTO");
// "VARIOSIVA" asks for the invoice's bases by VAT type (SIVARIOSIVA).
// Accepting needs an existing customer and a date.
class VNEMITIDASC : public ui::JDDWSINRED {
public:
    VNEMITIDASC(QWidget* owner, runtime::Date date, double customer, double amount);
    ~VNEMITIDASC() override;

    void BUSCACLIENTE();
    const std::optional<NewIssuedInvoice>& result() const { return result_; }

    ui::KELDORSLE* ODCCLIENTE = nullptr;
    ui::KELDORSLE* ODCFECHA = nullptr;
    ui::KELDORSLE* ODCIMPORTE = nullptr;
    ui::KELDORSLE* ODCVENCIMIENTO = nullptr;
    QLabel* ODCFTCLIENTE = nullptr;
    QCheckBox* ODCVARIOSIVA = nullptr;

protected:
    std::optional<bool> CONTROLERRORES() override;
    bool GRABADATOS_() override;

private:
    void showCustomer();
    std::optional<NewIssuedInvoice> result_;
};

// NCLIENTEEMITIDAS: the customer new issued invoices are preset to (0 none).
inline double NCLIENTEEMITIDAS = 0;

// LEEINTROEMITIDANUEVA: the quick dialog over `owner` for a new invoice of
// `amount` dated `date` (empty: the date of the latest invoice, or the
// first day of the fiscal year without invoices); its data, or nothing
// when cancelled.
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
