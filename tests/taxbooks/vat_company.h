#pragma once

#include <string>
#include <vector>

#include "journal_fixture.h"
#include "output_fixture.h"
#include "printing/jformreport.h"
#include "printing/report_rows.h"
#include "runtime/date.h"
#include "taxbooks/resumeniva.h"

namespace vyr::test {

// A small company for the VAT summary, quarterly, with the accounts and VAT
// types below and the VAT settings (receivable 4700000, payable 4750000,
// the payment day 25 of every quarter); the report window is replaced by
// a recorder that walks the report once, and the program folder holds an
// external runner that keeps a copy of its parameter table
// (runnerParameters()). Settings and seams are put back.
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

    // A line without surcharge, deductible, not on investment goods.
    static Line plain(double type, double rate, const char* account, double base, double vat);

    // The second quarter of 2025: issued invoices at 21 % with surcharge
    // (two, grouped) and at 10 %, one in July, one under cash-basis VAT
    // from January half paid in the quarter; one received invoice at 21 %;
    // output VAT of 10 posted by a bank movement; a refund of 100 carried
    // on the receivable account (the opening entry's 60 and the first
    // quarter's settlement of 40). To pay: 201,20.
    void secondQuarter();
    // The summary's options for that quarter, without the data check: the
    // refund taken at the end (`final`) or carried, and the settlement entry
    // offered (`entry`) or not.
    static taxbooks::VatSummaryOptions secondQuarterOptions(bool final, bool entry);

    // The share of a cash-basis invoice paid within any period asked.
    void paidShare(double share);

    // The report rows the report window got, each as its printed texts
    // joined by "|" (blank columns left out).
    std::vector<std::string> printedRows() const;

    // The parameter table the runner got last.
    std::filesystem::path runnerParameters() const;

    output::test::ProgramFolder programFolder;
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
