#pragma once

#include <string>
#include <vector>

#include "journal_fixture.h"
#include "printing/jformreport.h"
#include "printing/report_rows.h"
#include "runtime/date.h"

namespace vyr::test {

// A small company for the VAT summary, quarterly, with the accounts and VAT
// types below and the VAT settings (receivable 4700000, payable 4750000,
// the payment day 25 of every quarter); the report window is replaced by
// a recorder that walks the report once. Settings and seams are put back.
//
// Output types "R" 1 "GENERAL 21%" (21 % on 4770000, surcharge 5,2 % on
// 4770100) and 2 "REDUCIDO 10%" (10 % on 4770010); input type "S" 1
// "SOPORTADO 21%" (21 % on 4720000).
class VatCompany : public JournalFixture {
public:
    VatCompany();
    ~VatCompany();

    // An invoice of kind "E" (issued) or "R" (received) numbered `number`,
    // dated `date`, under cash-basis VAT when `cash`, with one VAT line of
    // `type` at `rate` on `account`: base, VAT and surcharge amounts.
    struct Line {
        double type = 1;
        double rate = 21;
        std::string account;
        double base = 0;
        double vat = 0;
        double surchargeRate = 0;
        std::string surchargeAccount;
        double surcharge = 0;
        std::string nonDeductible = "N";
        std::string investment = "N";
    };
    void invoice(const char* kind, double number, runtime::Date date, const Line& line,
                 bool cash = false);

    // The share of a cash-basis invoice paid within any period asked.
    void paidShare(double share);

    // The report rows the report window got, each as its printed texts
    // joined by "|" (blank columns left out).
    std::vector<std::string> printedRows() const;

    std::vector<printing::ReportRequest> requests;
    printing::ReportData data;

private:
    printing::ReportWindowRunner previousWindow_;
    std::string previousDebe_, previousHaber_;
    long previousPeriods_;
    std::vector<long> previousDays_;
    int previousDecimals_;
};

}  // namespace vyr::test
