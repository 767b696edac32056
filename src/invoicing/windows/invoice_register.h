#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "invoicing/windows/vimpresioner.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/value.h"

class QWidget;

namespace vyr::data {
class FEMITIDAS;
class FRECIBIDAS;
}  // namespace vyr::data

namespace vyr::output {
class XFUSION;
}

namespace vyr::invoicing {

class CLINFOADICIONAL;
class PartyColumnProvider;

// The column sets of issued-invoice prints, a new array on every call: the
// list's (FR_EMITIDAS: 42 columns, 41 without the invoicing module, then the
// journal's account columns "CTA_") and the register's (FR_IVAREP: 19
// columns). Only REGISTRO is a table field.
std::vector<printing::CLCOLREPORT> FR_EMITIDAS();
std::vector<printing::CLCOLREPORT> FR_IVAREP();

// The column builders of the invoice print sets: every description and
// header literal goes through the translation; amounts take the company's
// decimals with thousands separators and are totalled by default; rates
// take two decimals and are never totalled; account columns are as wide as
// the company's account codes.
namespace invoice_columns {
printing::CLCOLREPORT column(const char* key, std::string description, std::string header,
                             const char* type, int exportWidth, double printedWidth, int alignment,
                             bool shown);
printing::CLCOLREPORT text(const char* key, const char* description, const char* header,
                           int exportWidth, double printedWidth, int alignment, bool shown = false);
printing::CLCOLREPORT date(const char* key, const char* description, const char* header,
                           double printedWidth, bool shown);
printing::CLCOLREPORT amount(const char* key, std::string description, std::string header,
                             bool shown = false);
printing::CLCOLREPORT amount(const char* key, const char* description, const char* header,
                             bool shown = false);
printing::CLCOLREPORT rate(const char* key, std::string description, std::string header,
                           bool shown);
// REGISTRO read from the table, never totalled.
printing::CLCOLREPORT registerNumber();
printing::CLCOLREPORT account(const char* key, const char* description, const char* header);
// The company's name for VAT ("IVA", "IGIC", ...).
std::string vatLabel();
// What each book's list shows its own way among the columns both lists
// give in one order, from the post-office box to the fax.
struct ListMiddle {
    int boxAlignment;                        // AP_CORREOS
    const char* baseHeader;                  // NETO
    int tradeNameWidth;                      // COMERCIAL, in an exported table
    const char* tradeNameHeader;             // COMERCIAL
    printing::CLCOLREPORT operationAccount;  // TOCUENTA
    printing::CLCOLREPORT partyAccount;      // CLCUENTA or PRCUENTA
    int addressWidth;                        // DOMICILIO, in an exported table
    double addressPrintedWidth;              // DOMICILIO
    double faxPrintedWidth;                  // FAX
};
// A list set: `head`, the middle both lists share (AP_CORREOS, NETO,
// COD_POSTAL, COMERCIAL, CONTACTO, EMAIL, the two accounts, DOMICILIO,
// FAX), `rest`, then what both lists end with: the VAT lines'
// investment-good and non-deductible flags, the pending due date, the
// references (`referenceWidth` wide in an exported table), the payments
// (amount, dates, entities, numbers), the declared total with its
// difference from the total, `own` (the book's own last columns), with the
// invoicing module the delivery-note total, and the journal's account
// columns.
std::vector<printing::CLCOLREPORT> listSet(std::vector<printing::CLCOLREPORT> head,
                                           ListMiddle middle,
                                           std::vector<printing::CLCOLREPORT> rest,
                                           int referenceWidth,
                                           std::vector<printing::CLCOLREPORT> own = {});
}  // namespace invoice_columns

// What the prints of issued (table 4, kind "E") and received (table 14, kind
// "R") invoices share: the walk over the invoices as the list shows them
// (its order and filter) or over a sorted selection of their record
// numbers, one print line per invoice or, with VAT amounts on separate
// lines, one per VAT line (one for an invoice without any), and the values
// both kinds compute alike: dates, totals, accounts, notes, operation type,
// VAT sums and rates, pending and paid amounts, due dates, references,
// marks, additional information, activity amounts, delivery-note totals,
// VAT-rate columns and journal account amounts.
//
// The walk never sets a filter or an order on the table the list shows:
// a selection is tested record by record, and an ordered print walks its
// own sorted list of record numbers. IMPRIME puts the table back where it
// stood.
template <class Table>
class InvoicePrint : public printing::ReportProvider {
public:
    ~InvoicePrint() override;

    // The whole job: the options dialog, the selection, the title and the
    // report window under job number `job`. Nothing when the options are
    // cancelled.
    void IMPRIME(int job, bool registerMode);

    // Prepares the walk for these options: true when it goes through a
    // sorted selection, false when it walks the table as the list shows it.
    virtual bool CONDICIONES(const RegisterPrintOptions& options, bool registerMode) = 0;
    // The work title of the job.
    virtual std::string title(const RegisterPrintOptions& options, bool registerMode) = 0;
    // The column set of the job (jobColumns) with the columns every print
    // adds: marks, activities, additional information, the book's VAT rates
    // and the party's related-entity columns (addPartyColumns).
    virtual std::vector<printing::CLCOLREPORT> printColumns(int job);

    // Steps the walk (n 0: to its first line); true at its end.
    bool SKIP(int n);
    void FINAL();

    // The report protocol: one line per invoice, or per VAT line when
    // vatLines is on.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    runtime::Value IMPNUEVOREGISTROIVA(bool first);
    // On the second and later VAT lines of an invoice its own amounts print
    // as 0, its dates empty and its texts empty.
    runtime::Value IMPFUNCIONIVA(runtime::Symbol key);
    // The value of a column for the current invoice.
    virtual runtime::Value invoiceValue(runtime::Symbol key) = 0;

    bool vatLines = false;
    bool nonDeductible = false;

protected:
    // `kind` "E" or "R", `table` the invoices' table number.
    InvoicePrint(QWidget* owner, Table& invoices, const char* kind, int table);

    // The options dialog; nothing when cancelled.
    virtual std::optional<RegisterPrintOptions> askOptions(bool registerMode);
    // The page orientation of the job: 1 portrait, 2 landscape.
    virtual int orientation(int job) const = 0;
    // The party record of the current invoice.
    virtual runtime::Array readParty() = 0;
    // The table of that party record (whose CONTACTOS it carries).
    virtual int partyTable() const = 0;
    // The job's own column set: the list's or the register's.
    virtual std::vector<printing::CLCOLREPORT> jobColumns(int job) const = 0;
    // The party's related-entity columns of this book.
    virtual std::unique_ptr<PartyColumnProvider> newPartyColumns() const = 0;
    // Appends the party's related-entity columns, which partyColumnValue
    // then answers.
    void addPartyColumns(std::vector<printing::CLCOLREPORT>& columns);
    // The party's related-entity column `key` for the current invoice, whose
    // party is `party`; nothing for another key. Only an invoice with a party
    // record (`party` above 0) has party columns: `readParty` puts the
    // party's table on it, never leaving it on an earlier one.
    std::optional<runtime::Value> partyColumnValue(runtime::Symbol key, double party,
                                                   const std::function<void()>& readParty);

    // Walks the table as the list shows it under the wait window "Ordenando
    // facturas para imprimir", asking `key` the sort key of each invoice
    // (nothing: left out); the print then walks those invoices in key order,
    // equal keys in the list's order.
    void selectBy(const std::function<std::optional<std::string>()>& key);
    // The print then walks these invoices in this order.
    void selectRecords(std::vector<std::uint32_t> records) { selection_ = std::move(records); }
    // The value of a key both kinds compute alike; nothing for another key.
    // `partyKey` names the party's name column ("CLIENTE", "PROVEEDOR").
    std::optional<runtime::Value> commonValue(runtime::Symbol key, const char* partyKey);
    // The text of element `i` (from 0) of the party record.
    std::string partyText(std::size_t i) const;
    // The sum of the bases of the invoice's VAT lines.
    double vatBase() const;
    // The title of a job: `list` for a listing; for a register `book` and
    // its period, which with every invoice chosen runs from the first to the
    // last date, in the list's order, of the invoices that `counts` (the
    // table keeps its record).
    std::string titleOf(const RegisterPrintOptions& options, bool registerMode,
                        const std::string& list, const std::string& book,
                        const std::function<bool()>& counts);

    // Reads the current invoice's VAT lines and party.
    void load();

    QWidget* owner_;
    Table& invoices_;
    // The current invoice's VAT lines, and which of them the line prints.
    std::vector<runtime::Array> vat_;
    int vatLine_ = 0;

private:
    const char* kind_;
    int table_;
    std::optional<std::vector<std::uint32_t>> selection_;
    std::size_t next_ = 0;
    runtime::Array party_;
    std::unique_ptr<CLINFOADICIONAL> information_;
    // Made by addPartyColumns.
    std::unique_ptr<PartyColumnProvider> partyColumns_;
};

extern template class InvoicePrint<data::FEMITIDAS>;
extern template class InvoicePrint<data::FRECIBIDAS>;

// EMIIMPRESION: the print of issued invoices: the list (job 4, FR_EMITIDAS)
// and the register (any other job, FR_IVAREP, registered invoices only),
// both in landscape, with the customer's related-entity columns and the
// merge rows of one invoice.
class EMIIMPRESION : public InvoicePrint<data::FEMITIDAS> {
public:
    explicit EMIIMPRESION(QWidget* owner);
    ~EMIIMPRESION() override;

    // Sorted selection for a period, an order by dates, self-invoices last,
    // series grouped or the register. Keys: "Z" for a self-invoice put
    // last, else "A"; the series letter when grouped, else a blank; the
    // reference date as YYYYMMDD when ordering by dates (FREGISTRO in the
    // register when it is set, else FECHA). Equal keys keep the walk's order.
    bool CONDICIONES(const RegisterPrintOptions& options, bool registerMode) override;
    // "Registro de Facturas Emitidas" and the dates of the period (all
    // invoices: the FECHA of the first and of the last registered invoice
    // walked), or "Listado de Facturas Emitidas".
    std::string title(const RegisterPrintOptions& options, bool registerMode) override;
    runtime::Value invoiceValue(runtime::Symbol key) override;

    // One merge key of an issued invoice: its name in templates, its
    // description and how its value is written: "C" text, "N" amount in the
    // company's decimals, "F" date written as date text, "%" a rate with 2
    // decimals, "X" a percentage text written as a number with 2 decimals.
    struct MergeKey {
        std::string key;
        std::string description;
        std::string type;
    };
    // IMPFUSIONCLAVES: the 68 keys of every invoice: party, dates, totals,
    // accounts, numbers, due date, pending and withholding, 20 note lines,
    // and base, VAT, surcharge and their rates of VAT lines 1 to 5.
    static std::vector<MergeKey> IMPFUSIONCLAVES();
    // IMPFUSIONGRABA: one "D" row of the merge per key for the invoice the
    // table stands on (non-deductible VAT lines included; a missing VAT or
    // note line gives 0 or an empty text). Nothing is moved.
    void IMPFUSIONGRABA(output::XFUSION& merge, const std::vector<MergeKey>& keys);

protected:
    int orientation(int) const override { return 2; }
    runtime::Array readParty() override;
    int partyTable() const override;
    std::vector<printing::CLCOLREPORT> jobColumns(int job) const override;
    std::unique_ptr<PartyColumnProvider> newPartyColumns() const override;
};

}  // namespace vyr::invoicing
