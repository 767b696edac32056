#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/entry_edit.h"
#include "accounting/entry_writer.h"
#include "accounting/numbering.h"
#include "invoicing/apunteser.h"
#include "invoicing/attachments.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_editing.h"
#include "invoicing/invoice_editor_base.h"
#include "invoicing/invoice_from_notes.h"
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// What the quick new-invoice dialog leaves for a new issued invoice: the
// customer (by number; 0 with only an account), its date and amount, the
// first due date and how it is collected, the operation type and VAT type
// records, and the advance mode (1 none, 2 advance invoice, 3 compensation
// of advances, with its adjustment line).
struct NewIssuedInvoice {
    double customer = 0;
    std::string customerAccount;
    runtime::Date date;
    double amount = 0;
    runtime::Date firstDueDate;
    double collectingEntity = 0;
    bool immediateCollection = false;
    double paymentType = 0;
    int advanceMode = 1;
    AdjustmentLine compensation;
    runtime::Array operationType;  // {record, TIPO, NUMERO, TEXTO, CUENTA, ...}
    runtime::Array vatType;        // the VAT-type record array
};

// What the issued-invoice editor reads from and shows in its window
// (VEEMITIDAS implements it over its controls; tests over plain values).
class IssuedInvoiceView : public virtual InvoiceView {
public:
    virtual void showCustomer(const std::string& label) = 0;
};

// The issued-invoice editor without its widgets (VEEMITIDAS's rules): loads
// a stored invoice or prepares a new one, keeps its VAT lines (OIVA), due
// dates (OVTOS) and adjustment postings (OAPUNTES) in memory while the user
// edits them, checks it and saves it with its journal entries. Issued
// invoices are company table 4.
//
// Calling order: DBF2VARIABLES_ (or NUEVA_), edits, then CONTROLERRORES and,
// inside the company write lock, GRABADATOS_ (ACEPTAR does the three).
class IssuedInvoiceEditor : public InvoiceEditorBase {
public:
    explicit IssuedInvoiceEditor(IssuedInvoiceView& view);

    // Loads record `record` of table 4 (0: an empty new invoice dated today).
    void DBF2VARIABLES_(std::uint32_t record);
    // Prepares a new invoice from the quick dialog's data: number, customer,
    // counterpart, automatic adjustments and withholding, due dates, VAT
    // lines and the amount to declare. With several VAT types asked for, the
    // bases are asked once the automatic adjustments are known; the
    // invoice's amount stays the one given.
    void NUEVA_(const NewIssuedInvoice& data);
    // NUEVAFACT_: a new invoice of the delivery notes `notes` from the quick
    // dialog's data: their VAT lines and adjustments, one due date for the
    // whole amount, no automatic accounts, cash basis off.
    void NUEVAFACT_(const NewIssuedInvoice& data, const InvoiceFromNotes& notes);

    // PONCLIENTE: without an account, customer `customer`'s own.
    void PONCLIENTE(double customer, const std::string& account = {});
    // The customer chosen anew on the data page: PONCLIENTE, and the due
    // dates owed on the former customer's account move to the new one, the
    // movements that paid them posted again at the next save.
    void CAMBIACLIENTE(double customer);

    std::vector<accounting::EntryLine> CONTABILIDAD(int entry = 1) const override;
    // Shows entry 1 on the posting page.
    void MUESTRACONTABILIDAD();
    // The entry text of issued invoices (PLEMICON) for this invoice: its
    // number, year, customer's name and trade name and the number shown.
    std::string entryText() const override;
    // The customer's share: the total less the adjustments set off against
    // the customer ("C").
    double dueTarget() const override;
    bool MIRAVENCIMIENTOS() const override;
    bool CONTROLERRORES() override;
    // After the save a script run from the "Otros" menu needs before it
    // starts (the window's own save): the invoice is no longer new, the
    // date order is warned about, and the editor is reloaded from what was
    // saved, so that a later accept rewrites the same record.
    void GRABADOPARASCRIPT();

    runtime::Array vatTypeOfParty() const override;

    bool SINUEVA = true;
    // After a save the window may go on to a next new invoice (not one made
    // from delivery notes).
    bool SISEGUIR = true;
    double CLIENTE = 0;
    std::string CLCUENTA;

protected:
    std::uint32_t writeInvoice() override;
    const std::string& partyAccount() const override { return CLCUENTA; }

private:
    // Empties the editor for a new invoice dated `date`.
    void startNew(runtime::Date date);

    IssuedInvoiceView& view_;
};

}  // namespace vyr::invoicing
