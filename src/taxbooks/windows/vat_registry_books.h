#pragma once

#include <optional>
#include <string>
#include <vector>

#include "invoicing/windows/invoice_register.h"
#include "invoicing/windows/received_invoice_register.h"
#include "platform/window_handle.h"
#include "printing/clcolreport.h"
#include "taxbooks/windows/vlibroregistro.h"

class QWidget;

namespace vyr::taxbooks {

// The column sets of the VAT registry books, a new array on every call:
// issued invoices (16 columns) and received invoices (18 columns); only
// REGISTRO is a table field.
std::vector<printing::CLCOLREPORT> FR_EMIREGISTRO();
std::vector<printing::CLCOLREPORT> FR_RECREGISTRO();

// A VAT registry book over an invoice print: the period and the invoices
// come from the registry book dialog (table `Table`: 4 or 14), and the
// book prints one row per deductible VAT line (one for an invoice without
// any); every row repeats the invoice's own values.
template <class Print>
class RegistryBook : public Print {
public:
    RegistryBook(QWidget* owner, int table) : Print(owner), table_(table) {}

    bool CONDICIONES(const invoicing::RegisterPrintOptions& options, bool registerMode) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

protected:
    // The registry book dialog set up as dialog 181; nothing when cancelled.
    virtual std::optional<RegistryBookSelection> askSelection();
    std::optional<invoicing::RegisterPrintOptions> askOptions(bool registerMode) override;
    // "`book` from-to" in the program's date form.
    std::string bookTitle(const std::string& book) const;

private:
    int table_;
    RegistryBookSelection selection_;
};

extern template class RegistryBook<invoicing::EMIIMPRESION>;
extern template class RegistryBook<invoicing::RECIMPRESION>;

// EMIIMPREGISTRO: the book of issued invoices (job 236): its customer is the
// supplier for a self-invoice, else the customer record or, without one,
// the account's description.
class EMIIMPREGISTRO : public RegistryBook<invoicing::EMIIMPRESION> {
public:
    explicit EMIIMPREGISTRO(QWidget* owner);
    std::string title(const invoicing::RegisterPrintOptions& options, bool registerMode) override;
    // FR_EMIREGISTRO, marks, additional information and the customer's
    // related-entity columns.
    std::vector<printing::CLCOLREPORT> printColumns(int job) override;
};

// RECIMPREGISTRO: the book of received invoices (job 237).
class RECIMPREGISTRO : public RegistryBook<invoicing::RECIMPRESION> {
public:
    explicit RECIMPREGISTRO(QWidget* owner);
    std::string title(const invoicing::RegisterPrintOptions& options, bool registerMode) override;
    // FR_RECREGISTRO, marks, additional information and the supplier's
    // related-entity columns.
    std::vector<printing::CLCOLREPORT> printColumns(int job) override;
};

// The main window's entries of the books: the invoice table in the
// company's preferred order, then the book (236 issued, 237 received).
void ADMONLEMI(platform::WindowHandle owner);
void ADMONLREC(platform::WindowHandle owner);

}  // namespace vyr::taxbooks
