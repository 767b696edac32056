#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/windows/vimpresioner.h"
#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/value.h"

class QWidget;

namespace vyr::data {
class FEMITIDAS;
}

namespace vyr::output {
class XFUSION;
}

namespace vyr::invoicing {

class CLINFOADICIONAL;
class ZI_CLIENTE;

// The column sets of issued-invoice prints, a new array on every call: the
// list's (FR_EMITIDAS: 42 columns, 41 without the invoicing module, then the
// journal's account columns "CTA_") and the register's (FR_IVAREP: 19
// columns). Only REGISTRO is a table field.
std::vector<printing::CLCOLREPORT> FR_EMITIDAS();
std::vector<printing::CLCOLREPORT> FR_IVAREP();

// EMIIMPRESION: the print provider of issued invoices. It walks the issued
// invoices of the registry's table 4 as the list shows them (its order and
// filter), one print line per invoice or, with VAT amounts on separate lines,
// one per VAT line (one for an invoice without any), and computes every
// value a line prints: party, number text, VAT sums and rates, pending and
// paid amounts, due dates, withholding, references, marks, additional
// information, activity amounts, VAT-rate columns, journal account amounts
// and the customer's related-entity columns.
//
// The walk never sets a filter or an order on the table the list shows:
// the selection (a period, registered invoices only) is tested record by
// record, and an ordered print walks its own sorted list of record numbers.
// IMPRIME puts the table back where it stood.
class EMIIMPRESION : public printing::ReportProvider {
public:
    explicit EMIIMPRESION(QWidget* owner);
    ~EMIIMPRESION() override;

    // The whole job: the options dialog (in register mode with a period and
    // every option ticked), the selection, the title and the report window
    // under job number `job` (4 the list with FR_EMITIDAS, any other the
    // register with FR_IVAREP). Nothing when the options are cancelled.
    void IMPRIME(int job, bool registerMode);

    // Prepares the walk for these options: true when it goes through a
    // sorted selection (a period, an order by dates, self-invoices last,
    // series grouped or the register), false when it walks the table as the
    // list shows it. Keys: "Z" for a self-invoice put last, else "A"; the
    // series letter when grouped, else a blank; the reference date as
    // YYYYMMDD when ordering by dates (FREGISTRO in the register when it is
    // set, else FECHA). Equal keys keep the walk's order.
    bool CONDICIONES(const RegisterPrintOptions& options, bool registerMode);
    // The title of the job: "Registro de Facturas Emitidas" and the dates of
    // the period (all invoices: the FECHA of the first and of the last
    // registered invoice walked), or "Listado de Facturas Emitidas".
    std::string title(const RegisterPrintOptions& options, bool registerMode);
    // Steps the walk (n 0: to its first line); true at its end.
    bool SKIP(int n);
    void FINAL();

    // The report protocol: one line per invoice, or per VAT line when
    // vatLines is on.
    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;
    runtime::Value IMPNUEVOREGISTROIVA(bool first);
    runtime::Value IMPFUNCIONIVA(runtime::Symbol key);
    // The value of a column for the current invoice.
    runtime::Value invoiceValue(runtime::Symbol key);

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

    // The column set of the job with the columns every print adds: marks,
    // activities, additional information, VAT rates and the customer's
    // related-entity columns.
    std::vector<printing::CLCOLREPORT> printColumns(int job);

    bool vatLines = false;
    bool nonDeductible = false;

protected:
    // The options dialog; nothing when cancelled.
    virtual std::optional<RegisterPrintOptions> askOptions(bool registerMode);

private:
    void load();

    QWidget* owner_;
    data::FEMITIDAS& invoices_;
    std::optional<std::vector<std::uint32_t>> selection_;
    std::size_t next_ = 0;
    std::vector<runtime::Array> vat_;
    runtime::Array party_;
    bool selfInvoice_ = false;
    int vatLine_ = 0;
    std::unique_ptr<CLINFOADICIONAL> information_;
    std::unique_ptr<ZI_CLIENTE> customers_;
};

}  // namespace vyr::invoicing
