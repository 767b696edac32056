#pragma once

#include <memory>
#include <string>
#include <vector>

#include "invoicing/windows/invoice_register.h"
#include "printing/clcolreport.h"
#include "runtime/value.h"

class QWidget;

namespace vyr::invoicing {

// The column sets of received-invoice prints, a new array on every call: the
// list's (FR_RECIBIDAS: 46 columns, 45 without the invoicing module, then
// the journal's account columns "CTA_"; only REGISTRO is a table field) and
// the register's (FR_IVASOP: 20 columns; PRFACTURA, PRFECHA and REGFECHA
// are table fields).
std::vector<printing::CLCOLREPORT> FR_RECIBIDAS();
std::vector<printing::CLCOLREPORT> FR_IVASOP();

// RECIMPRESION: the print of received invoices (table 14): the list (job 14,
// FR_RECIBIDAS, portrait) and the register (any other job, FR_IVASOP,
// landscape), with the supplier's related-entity columns ("ZP_").
class RECIMPRESION : public InvoicePrint<data::FRECIBIDAS> {
public:
    explicit RECIMPRESION(QWidget* owner);
    ~RECIMPRESION() override;

    // Sorted selection for a period, an order by dates or series grouped;
    // otherwise the table as the list shows it. Keys: the series letter
    // when grouped, else a blank, then FECHA as YYYYMMDD when ordering by
    // dates. Equal keys keep the walk's order; a period includes both its
    // dates.
    bool CONDICIONES(const RegisterPrintOptions& options, bool registerMode) override;
    // "Registro de Facturas Recibidas" and the dates of the period (all
    // invoices: the FECHA of the first and of the last invoice in the
    // list's order), or "Listado de Facturas Recibidas".
    std::string title(const RegisterPrintOptions& options, bool registerMode) override;
    // Besides the shared values: the supplier's fields and its invoice
    // number and date, the registration date, the entry number text,
    // cash-basis VAT ("S" or empty) and the withholding on the supplier's
    // withholding account (IRPFP the rate, IRPFPR the rate to the nearest
    // 0.05, IRPFI the amount; empty and 0 without a base or a line on that
    // account). Supplier columns of an invoice without supplier are empty.
    runtime::Value invoiceValue(runtime::Symbol key) override;

protected:
    int orientation(int job) const override;
    runtime::Array readParty() override;
    int partyTable() const override;
    std::vector<printing::CLCOLREPORT> jobColumns(int job) const override;
    std::unique_ptr<PartyColumnProvider> newPartyColumns() const override;

private:
    runtime::Value withholding(const std::string& key);
};

}  // namespace vyr::invoicing
