#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commerce/document_amounts.h"
#include "commerce/families.h"
#include "commerce/invoice_notes.h"
#include "printing/document_formats.h"
#include "ui/grid_definition.h"

namespace vyr::accounting {
class CLVTOS;
}

namespace vyr::commerce {

// What an invoice's printing reads of the invoice itself: its editor's data
// page (the invoicing tab) or the stored invoice (batch printing). Every
// text as the invoice shows it.
struct InvoicePrintSource {
    std::function<std::string()> dateText;
    std::function<std::string()> registrationDateText;
    std::function<std::string()> registrationNumberText;
    std::function<std::string()> numberText;
    std::function<std::string()> notes;
    // The customer's (issued) or supplier's (received) record array.
    std::function<runtime::Array()> party;
    // VTO_n_field of the invoice's due dates.
    std::function<std::string(int n, const std::string& field)> dueDate;
    // REFERENCIAS.
    std::function<std::string()> references;
    // IA_field of the invoice's additional information; nothing when the
    // invoice has none (the name then prints as not found).
    std::function<std::optional<std::string>(const std::string& field)> additional;
    // The additional-information variables on offer (none when the setting
    // of the kind is off).
    std::function<void(std::vector<printing::FormatVariable>& list)> additionalVariables;
    // FACT_field: TOTAL, BASE, IVA and TIPOIVA of the invoice as typed;
    // NUMERO and FECHA of a received invoice, the supplier's own number and
    // date of it (empty for an issued one).
    std::function<std::string(const std::string& field)> invoiceValue;
    // IVA_n_field of the invoice's own VAT lines (BASE, PORC, IMPORTE,
    // PORC_RE, IMPORTE_RE, TOTAL of its n-th line); empty beyond its last
    // line. Not set where every invoice printed has delivery notes.
    std::function<std::string(int n, const std::string& field)> vatLine;
    // CTA_code: the invoice's entry summed over the accounts that begin with
    // the code; and the account variables on offer.
    std::function<std::string(const std::string& name)> account;
    std::function<void(std::vector<printing::FormatVariable>& list)> accountVariables;
};

// VTO_n_field of an invoice's due dates `dues`: the n-th one not removed
// whose accrual account is its own or the invoice's; IMPORTE, CIMPORTE (in
// words), FECHA and TIPOVTO (the payment type's name). Empty otherwise.
std::string dueDateVariable(const accounting::CLVTOS& dues, int n, const std::string& field);

// The additional-information variables of records of `kind`: one
// {label, "IA_" + letter} per labelled letter.
void FMLISTAVARIABLESIA(const std::string& kind, std::vector<printing::FormatVariable>& list);

// Who prints an invoice made of delivery notes: its editor's invoicing tab,
// or the batch printing of stored issued invoices, which prints the rounding
// lines in the body, never a separator line, the engine's whole base as BASE
// and base + VAT - IRPF as TOTALMENOSIRPF.
enum class InvoicePrinter { Panel, Batch };

// The print protocol of an issued ("E") or received ("R") invoice made of
// delivery notes, as its invoicing tab and the batch printing of issued
// invoices answer it. The detail lines are the linked notes' lines, each
// note totalled with its own split key, headed by the notes' titles; the
// variables are the invoice's, the notes' totals and their breakdowns.
class InvoicePrintProtocol : public printing::FormatPrintOwner {
public:
    InvoicePrintProtocol(InvoiceNotes& notes, InvoicePrintSource source,
                         InvoicePrinter printer = InvoicePrinter::Panel);

    // FMINICIO: before a print, the links' lines go into the engine's detail
    // table with the notes' title lines, and the totals are taken.
    void FMINICIO();
    const InvoiceNotesTotals& totals() const { return totals_; }

    std::vector<printing::CLAPUFORM> FMINITRABAJO(int job) override;
    std::vector<printing::FormatVariable> FMLISTAVARIABLES() override;
    // Rounding lines are not printed by the panel; the discount, IRPF,
    // increment, withholding and disbursement lines neither when the format
    // prints their first amount as a variable.
    void FMCONTROL(const std::vector<std::string>& names) override;
    // The detail records up to the last one holding anything, less the
    // lines left out. The table is left on its first record.
    int FMNUMAPUNTES() override;
    // A page is about to be drawn: its first line is a page's first line.
    void FMENBLANCO(int count) override;
    // One detail line; a page's first line (the batch printer: every line)
    // never starts on a separator line (each one skipped adds a blank record
    // at the end).
    std::vector<std::string> FMAPUNTE(const std::vector<printing::SheetColumn>& columns,
                                      int row) override;
    // The variable's text, trimmed; a name the invoice does not know prints
    // as itself upper-cased, a blank and "No encontrado". An invoice without
    // delivery notes totals its own VAT lines: TOTAL, CTOTAL, BASE, IVA and
    // IVA_n are the invoice's, not the empty notes' ones.
    std::string FMVARIABLE(const std::string& name) override;
    // NUM_ALBARAN and FECHA_ALBARAN of the current detail line's note.
    std::string FMDATOSALBARAN(runtime::Symbol datum) override;

    // COLUMNA: a computed column of the current detail line.
    std::string COLUMNA(const std::string& column);
    // FMNOTASALB: the links' observations in list order, one after another
    // on lines of their own; the batch printer trims each one first.
    std::string FMNOTASALB() const;

private:
    ui::JTABLA& lines();
    std::string lineType();
    bool leftOut();
    std::string column(const std::string& name);

    InvoiceNotes& notes_;
    InvoicePrintSource source_;
    InvoiceNotesTotals totals_;
    std::vector<LineTypeChoice> types_ = TIPOSAPUNTE();
    ui::GridDefinitions columns_;
    CLFAMILIAS families_;
    InvoicePrinter printer_;
    std::string leftOut_;
    bool started_ = false;
};

}  // namespace vyr::commerce
