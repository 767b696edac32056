#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "invoicing/invoice_editor_base.h"
#include "invoicing/invoice_from_notes.h"
#include "invoicing/received_invoice_entry.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// What the received-invoice editor reads from and shows in its window
// besides what both invoice books have: the supplier and the supplier's own
// invoice date and number (VERECIBIDAS implements it over its controls;
// tests over plain values).
class ReceivedInvoiceView : public virtual InvoiceView {
public:
    virtual void showSupplier(const std::string& label) = 0;
    virtual std::string supplierDateText() const = 0;
    virtual void setSupplierDateText(const std::string& text) = 0;
    virtual std::string supplierNumberText() const = 0;
    virtual void setSupplierNumberText(const std::string& text) = 0;
    virtual void focusSupplierDate() = 0;
};

// The received-invoice editor without its widgets (VERECIBIDAS's rules):
// loads a stored invoice of company table 14 or fills a new one from the
// quick entry, keeps its VAT lines (OIVA), due dates (OVTOS) and adjustment
// postings (OAPUNTES) in memory while the user edits them, checks it and
// saves it with its journal entries.
//
// Calling order: DBF2VARIABLES_ (or NUEVA_), edits, then CONTROLERRORES and,
// inside the company write lock, GRABADATOS_ (ACEPTAR does the three). LNUEVA
// only says the window was opened for a new invoice (and may go on to the
// next one after saving); whether the invoice itself is new is its record.
class ReceivedInvoiceEditor : public InvoiceEditorBase {
public:
    explicit ReceivedInvoiceEditor(ReceivedInvoiceView& view);

    // Loads record `record` of table 14.
    void DBF2VARIABLES_(std::uint32_t record);
    // Fills a new invoice from the quick entry's data: dates, supplier,
    // operation and expense account, number, total, cash basis, automatic
    // adjustment postings and withholding, due dates, VAT lines and the
    // declaration data. With several VAT types asked for, the bases are
    // asked once the automatic adjustments are known; the invoice's amount
    // stays the one given.
    void NUEVA_(const NewReceivedInvoice& data);
    // NUEVAFACT_: a new invoice of the received delivery notes `notes` from
    // the quick entry's data: their VAT lines and adjustments, one due date
    // for the whole amount, no automatic accounts; registered today.
    void NUEVAFACT_(const NewReceivedInvoice& data, const InvoiceFromNotes& notes);

    // PONPROVEEDOR: supplier `supplier` (0: an account without supplier
    // record) on account `account` (empty: the supplier's own).
    void PONPROVEEDOR(double supplier, const std::string& account = {});
    // The supplier chosen anew on the data page: PONPROVEEDOR, and the due
    // dates owed on the former supplier's account move to the new one, the
    // movements that paid them posted again at the next save.
    void CAMBIAPROVEEDOR(double supplier, const std::string& account = {});

    // Expense, supplier, then VAT and surcharge of the deductible lines and
    // the adjustment postings of entry `entry`.
    std::vector<accounting::EntryLine> CONTABILIDAD(int entry = 1) const override;
    // Shows entry 1 on the posting page with the company's entry text.
    void MUESTRACONTABILIDAD();
    // The entry text of received invoices (PLRECCON) for this invoice.
    std::string entryText() const override;
    // The due dates on the supplier's account add up to what is owed to it.
    bool MIRAVENCIMIENTOS() const override;
    bool CONTROLERRORES() override;

    runtime::Array vatTypeOfParty() const override;
    // What is owed to the supplier: minus the total less the adjustment
    // postings set off against the supplier ("P").
    double dueTarget() const override;
    runtime::Date dueDateBase() const override;

    // OTROSLBI, "Alta en Bienes de Inversión": a new asset of the
    // investment-goods book with the invoice's purchase data (asking first
    // when the invoice already has one); the asset is linked to the invoice
    // when the invoice is saved.
    void OTROSLBI(platform::WindowHandle owner);
    // Cancelling a new invoice: the assets created from it go when the user
    // says so, under the company write lock. A refused lock or asset record
    // (told) leaves them in the book without an invoice, as does keeping
    // them; the window closes either way.
    void ANULALBI();
    // The assets created from the invoice in this window (table 26 records).
    std::vector<std::uint32_t> ALBI;

    bool LNUEVA = true;
    bool SISEGUIR = true;
    double PROVEEDOR = 0;
    std::string PRCUENTA;

protected:
    std::uint32_t writeInvoice() override;
    const std::string& partyAccount() const override { return PRCUENTA; }

private:
    // Empties the editor for a new invoice of `supplier`, left on its record;
    // whether the supplier exists.
    bool startNew(double supplier);

    ReceivedInvoiceView& view_;
    // The supplier's invoice key as stored, so that the duplicate check
    // runs again only when it changed.
    std::string storedSupplierNumber_;
    runtime::Date storedSupplierDate_;
    double storedSupplier_ = 0;
};

}  // namespace vyr::invoicing
