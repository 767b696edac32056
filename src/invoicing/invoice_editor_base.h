#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/due_date_set.h"
#include "accounting/entry_edit.h"
#include "accounting/entry_writer.h"
#include "accounting/numbering.h"
#include "accounting/references.h"
#include "invoicing/apunteser.h"
#include "invoicing/attachments.h"
#include "invoicing/automatic_adjustments.h"
#include "invoicing/eriva.h"
#include "invoicing/invoice_editing.h"
#include "runtime/date.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::invoicing {

// What the issued- and received-invoice editors have in common: the
// invoice's editing objects (VAT lines, adjustment postings, due dates,
// numbering, entry view, attachments), its operation type and expense or
// income account, its declaration data, and the save sequence around the
// rows each book writes of its own. `kind` is the invoice kind ("E" or
// "R"), `table` the invoices' company table.
//
// An invoice is new while it has no record (NRECNO 0): the first save gives
// it one and leaves the editor on what it saved, so a second save rewrites
// the same rows.
class InvoiceEditorBase {
public:
    InvoiceEditorBase(InvoiceView& view, std::string kind, int table);
    virtual ~InvoiceEditorBase();
    InvoiceEditorBase(const InvoiceEditorBase&) = delete;
    InvoiceEditorBase& operator=(const InvoiceEditorBase&) = delete;

    // The operation type and account, shown as MUESTRAOPERACION does: the
    // type's name, or "* " and the account's name without a type. Without an
    // account, the type's own.
    void PONOPERACION(double operation, const std::string& account);
    // Shows the invoice's operation type and account as they stand.
    void MUESTRAOPERACION() const;
    // The counterpart of an invoice made from delivery notes: the account of
    // the advance they create, else the quick entry's operation type record
    // {record, TIPO, NUMERO, TEXTO, CUENTA, ...}.
    void PONOPERACIONDEALBARANES(const runtime::Array& operationType,
                                 const std::string& advanceAccount);

    // The rows {account, signed amount} of entry `entry` (1 the main one).
    virtual std::vector<accounting::EntryLine> CONTABILIDAD(int entry = 1) const = 0;
    // The text of the invoice's entries as the journal shows them.
    virtual std::string entryText() const = 0;
    // Shows entry `entry` on `view`'s posting page: the ledger data of the
    // invoice's date and number, its rows and the entry text. Every entry of
    // the invoice reads as the main one does.
    void MUESTRAASIENTO(accounting::EDICIONASIENTOS& view, int entry) const;
    // The checks before saving; the first refusal tells the user.
    virtual bool CONTROLERRORES() = 0;
    // Writes the invoice and everything that hangs from it, all or nothing
    // (data::SaveMark: a failed or killed save is taken back); the caller
    // holds the company write lock. Answers the record written, 0 when a
    // writer failed (the user has been told).
    std::uint32_t GRABADATOS_();
    // The accept sequence: checks, the company write lock, the save, the
    // date-order warning. The record saved, 0 when refused.
    std::uint32_t ACEPTAR();
    // MIRAFECHAER after a save that changed the date.
    bool warnDateOrder();
    // What the last save wrote, for the user: "Grabada la factura 7/2025,
    // asiento nº 23" (its number text and the entry of its own posting).
    std::string savedText() const;

    double total() const;
    runtime::Date date() const;
    // The date the payment terms of the invoice's due dates count from: the
    // invoice's date (a received invoice's supplier date when it has one,
    // else its accounting or registration date).
    virtual runtime::Date dueDateBase() const { return date(); }

    // What the invoice's own due dates add up to (signed: collections
    // positive, payments negative), and whether they do.
    virtual double dueTarget() const = 0;
    virtual bool MIRAVENCIMIENTOS() const = 0;
    // The party's VAT type, else the company's default of the invoice's VAT
    // kind; {0} when there is none.
    virtual runtime::Array vatTypeOfParty() const = 0;
    // The due dates are payments (received invoices).
    bool payments() const { return kind_ != "E"; }
    // The amount the VAT lines split from the total: the total less the
    // adjustments outside the VAT base (signed the book's way).
    double vatAmountFromTotal() const;
    // The amount to declare the total gives: the total less the adjustments
    // counted in the declaration (signed the book's way).
    double declaredFromTotal() const;

    ERIVA& OIVA() { return *oiva_; }
    APUNTESER& OAPUNTES() { return *oapuntes_; }
    const APUNTESER& OAPUNTES() const { return *oapuntes_; }
    accounting::CLVTOS& OVTOS() { return ovtos_; }
    accounting::CLNUMERACION& ONUMERACION() { return onumeracion_; }
    accounting::EDICIONASIENTOS* OCONTA() const { return oconta_.get(); }
    // The entry view of entry `entry`: 1 the main one, from 2 the one kept
    // for that further entry while the invoice is in the editor; null past
    // them.
    accounting::EDICIONASIENTOS* EDICIONASIENTO(int entry) const;
    // One entry view per further entry the adjustments open, each on a page
    // of the view's and made with its entry shown (the text, notes and
    // document stored with it on the page); those past them go, and their
    // pages with them. True when some went.
    bool MIRAASIENTOS();
    CLJUSTIFICANTES& OJUSTIFICANTES() { return ojustificantes_; }
    accounting::ACTREF& OREFERENCIAS() { return *oreferencias_; }

    std::uint32_t NRECNO = 0;
    double NUMERO = 0;
    double TIPOOP = 0;
    std::string TOCUENTA;
    // The entries the invoice had when loaded or last saved.
    int NASIENTOSLEIDOS = 1;
    // The accounting date when loaded or last saved; empty for a new one.
    runtime::Date FECHAANTERIOR;
    double TOTDECLARAR = 0;
    std::string DECLTERC = "B";

protected:
    // The writes of GRABADATOS_, which runs them as one save.
    virtual std::uint32_t writeInvoice() = 0;
    // The party's account: the due dates' default accrual account.
    virtual const std::string& partyAccount() const = 0;
    // The party chosen anew on the data page: `setParty` makes it the
    // invoice's (its account the due dates' default), and the due dates owed
    // on the former party's account move to the new one, the movements that
    // paid them posted again at the next save.
    void changeParty(const std::function<void()>& setParty);

    const std::string& kind() const { return kind_; }
    data::JSERVER& invoiceTable() const;
    InvoiceView& view() const { return view_; }
    void initNumbering();
    // The number field's text as it stands (a free number as typed); empty
    // without a field.
    std::string numberFieldText() const;
    // Fresh editing objects for invoice `number` (0: a new one), its
    // references and entry views among them, read from the tables when it
    // has one; the former invoice's further entries' pages go.
    void newObjects(double number);
    // What a stored invoice shows of the invoice table's current record,
    // besides its party and total: number, dates (the registration date from
    // field `registrationField`), register number, numbering, cash basis,
    // operation, notes and declaration data.
    void readStored(std::string_view registrationField);
    // After loading an invoice: the numbering's controls, its delivery
    // notes, the lines drawn and the date focused.
    void showLoaded();
    // The automatic lines of a new invoice of `amount` dated `date` (the
    // date their due dates count from): the lines configured in the party's
    // memo `memo` and the withholding line `withholding` (empty: none), their
    // formulas over the amount.
    std::vector<AutomaticResult> automaticLines(const std::string& memo, double amount,
                                                runtime::Date date,
                                                const std::vector<std::string>& withholding);
    // Numbers a new invoice of `amount` dated `date`: a negative amount in
    // the credit notes' series.
    void numberNew(double amount, runtime::Date date);
    // The VAT lines and adjustment postings of a new invoice, once its
    // automatic lines are known: the lines `vatAmount` splits into with
    // `vatType` (the bases of several types asked for when SIVARIOSIVA is
    // on), then the automatic lines as postings.
    void takeNewLines(double vatAmount, const runtime::Array& vatType,
                      const std::vector<AutomaticResult>& automatic);
    // The declaration key of a new invoice: the party's `stored` one, "B"
    // when it has none.
    static std::string declarationKey(std::string_view stored);
    // The due dates of the automatic lines that carry one: each on its own
    // account, paid through that account's payment entity and type, directly
    // only when the account names an entity.
    void addLineDueDates(const std::vector<AutomaticResult>& lines);
    // The accounting date `when` inside the company's accounting period, so
    // too the due dates that settle when written (CLVTOS::CONTROLFECHACONTABLE),
    // and no more entries than the journal tells apart; the first refusal
    // tells the user.
    bool checkPeriodAndEntries(runtime::Date when);
    // Makes the invoice's record current, a new one appended with the next
    // free number or a stored one found again by its number (the record may
    // have moved since it was loaded), and writes its series and number. Its
    // record, 0 when it failed (told).
    std::uint32_t placeRecord();
    // Back on the invoice's record `record` after the save wrote other
    // tables, unless the invoice table still stands there: a move writes the
    // record's pending changes and, on a shared table, reads the record
    // again, while the changes waiting in the record buffer go out with the
    // save's commit.
    void backOnInvoice(std::uint32_t record);
    // Every entry through its entry view, with what the user typed on its
    // page, and the removal of those the adjustments no longer open. False,
    // the user told, when a row to rewrite or remove is held by another
    // user.
    [[nodiscard]] bool writeEntries(runtime::Date when);
    // After a save of record `record`: the window's pages are written and
    // the editor stands on what it saved. False, the user told, when a page
    // could not be written (the save then fails).
    [[nodiscard]] bool standOnSaved(std::uint32_t record);
    // The message of a failed save; 0.
    static std::uint32_t saveFailed();

    std::unique_ptr<ERIVA> oiva_;
    std::unique_ptr<APUNTESER> oapuntes_;
    accounting::CLVTOS ovtos_;
    accounting::CLNUMERACION onumeracion_;
    std::unique_ptr<accounting::EDICIONASIENTOS> oconta_;
    // The further entries' views, entry 2 first.
    std::vector<std::unique_ptr<accounting::EDICIONASIENTOS>> furtherConta_;
    CLJUSTIFICANTES ojustificantes_;
    std::unique_ptr<accounting::ACTREF> oreferencias_;

    // The references of invoice `number` (0 a new one), read afresh.
    void readReferences(double number);

private:
    InvoiceView& view_;
    std::string kind_;
    int table_;
};

}  // namespace vyr::invoicing
