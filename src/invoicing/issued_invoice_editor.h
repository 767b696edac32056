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
#include "platform/window_handle.h"
#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::accounting {
class EntryPage;
}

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
class IssuedInvoiceView {
public:
    virtual ~IssuedInvoiceView() = default;
    virtual std::string CADFECHA() const = 0;
    virtual void setDateText(const std::string& text) = 0;
    virtual std::string totalText() const = 0;
    virtual void setTotalText(const std::string& text) = 0;
    virtual std::string registrationDateText() const = 0;
    virtual void setRegistrationDateText(const std::string& text) = 0;
    virtual std::string registrationNumberText() const = 0;
    virtual void setRegistrationNumberText(const std::string& text) = 0;
    virtual bool cashBasis() const = 0;
    virtual void setCashBasis(bool ticked) = 0;
    virtual std::string notes() const = 0;
    virtual void setNotes(const std::string& text) = 0;
    virtual void showCustomer(const std::string& label) = 0;
    virtual void showOperation(const std::string& label) = 0;
    // The editing objects changed: the VAT lines, due dates and adjustments
    // are shown again.
    virtual void refreshLines() = 0;
    virtual void focusDate() = 0;
    virtual accounting::NumberingControls* numberingControls() = 0;
    virtual accounting::EntryPage& entryPage() = 0;
    virtual platform::WindowHandle window() = 0;
};

// The issued-invoice editor without its widgets (VEEMITIDAS's rules): loads
// a stored invoice or prepares a new one, keeps its VAT lines (OIVA), due
// dates (OVTOS) and adjustment postings (OAPUNTES) in memory while the user
// edits them, checks it and saves it with its journal entries. Issued
// invoices are company table 4.
//
// Calling order: DBF2VARIABLES_ (or NUEVA_), edits, then CONTROLERRORES and,
// inside the company write lock, GRABADATOS_ (ACEPTAR does the three). A
// save leaves the editor on the saved invoice: its record, internal number
// and editing objects are those of the tables, so a later save rewrites the
// same rows.
class IssuedInvoiceEditor {
public:
    explicit IssuedInvoiceEditor(IssuedInvoiceView& view);
    ~IssuedInvoiceEditor();
    IssuedInvoiceEditor(const IssuedInvoiceEditor&) = delete;
    IssuedInvoiceEditor& operator=(const IssuedInvoiceEditor&) = delete;

    // Loads record `record` of table 4 (0: an empty new invoice dated today).
    void DBF2VARIABLES_(std::uint32_t record);
    // Prepares a new invoice from the quick dialog's data: number, customer,
    // counterpart, automatic adjustments and withholding, due dates, VAT
    // lines and the amount to declare.
    void NUEVA_(const NewIssuedInvoice& data);

    // PONCLIENTE and MUESTRAOPERACION. Without an account, customer
    // `customer`'s own.
    void PONCLIENTE(double customer, const std::string& account = {});
    void PONOPERACION(double operation, const std::string& account);

    // The rows {account, signed amount} of entry `entry` (1 the main one).
    std::vector<accounting::EntryLine> CONTABILIDAD(int entry = 1) const;
    // Shows entry 1 on the posting page.
    void MUESTRACONTABILIDAD();
    bool MIRAVENCIMIENTOS() const;
    // The checks before saving; the first refusal tells the user.
    bool CONTROLERRORES();
    // Writes the invoice and everything that hangs from it; the caller holds
    // the company write lock. Answers the record written, 0 when a writer
    // failed (the user has been told).
    std::uint32_t GRABADATOS_();
    // The accept sequence: checks, the company write lock, the save. The
    // record saved, 0 when refused.
    std::uint32_t ACEPTAR();
    // The save a script run from the "Otros" menu needs before it starts:
    // the checks, the save under the company write lock, and the editor
    // reloaded from what was saved. False when refused.
    bool GRABAPARASCRIPT();
    // MIRAFECHAER after a save that changed the date.
    bool warnDateOrder();

    // The VAT type of the customer, else the company's default output
    // type; {0} when there is none.
    runtime::Array vatTypeOfCustomer() const;

    double total() const;
    runtime::Date date() const;

    ERIVA& OIVA() { return *oiva_; }
    APUNTESER& OAPUNTES() { return *oapuntes_; }
    accounting::CLVTOS& OVTOS() { return ovtos_; }
    accounting::CLNUMERACION& ONUMERACION() { return onumeracion_; }
    accounting::EDICIONASIENTOS* OCONTA() const { return oconta_.get(); }
    CLJUSTIFICANTES& OJUSTIFICANTES() { return ojustificantes_; }

    std::uint32_t NRECNO = 0;
    bool SINUEVA = true;
    double NUMERO = 0;
    double CLIENTE = 0;
    std::string CLCUENTA;
    double TIPOOP = 0;
    std::string TOCUENTA;
    int NASIENTOSLEIDOS = 1;
    runtime::Date FECHAANTERIOR;
    double TOTDECLARAR = 0;
    std::string DECLTERC = "B";

private:
    void newObjects(double number);
    void initNumbering();

    IssuedInvoiceView& view_;
    std::unique_ptr<ERIVA> oiva_;
    std::unique_ptr<APUNTESER> oapuntes_;
    accounting::CLVTOS ovtos_;
    accounting::CLNUMERACION onumeracion_;
    std::unique_ptr<accounting::EDICIONASIENTOS> oconta_;
    CLJUSTIFICANTES ojustificantes_;
};

}  // namespace vyr::invoicing
