/*
 * Sets up the small company that the VAT summary tests run against and records what the summary
 * sends out. Construction overwrites the shared settings, fills the chart and VAT types, and
 * replaces the report window with a recorder; destruction puts settings and window back. Tests
 * then add invoices, journal rows and a payment share, run the summary, and read the result
 * through the recorded report or the runner's copied table. Since settings and hooks are global,
 * companies that overlap must be destroyed in reverse order of construction.
 */
#include "vat_company.h"

#include <gtest/gtest.h>

#include "data/feriva.h"
#include "data/ffacturas.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "invoicing/vat_lines.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::test {

VatCompany::VatCompany() {
    settings::RPARAMETROS& company = settings::companySettings();
    settings::RPARGEN& program = settings::programSettings();
    // Copied before the assignments below because the destructor writes these values back; another
    // setting changed here needs its own copy, or it leaks into later tests.
    previousDebe_ = company.IVADEBE;
    previousHaber_ = company.IVAHABER;
    previousDecimals_ = company.DECIMALES;
    previousPeriods_ = program.NTIPOIVA;
    previousDays_ = program.DIASIVA;
    company.IVADEBE = "4700000";
    company.IVAHABER = "4750000";
    company.DECIMALES = 2;
    program.NTIPOIVA = 4;
    // One payment day per quarter, matching the four periods above; the second entry leads to the
    // 25 July due date for April to June.
    program.DIASIVA = {25, 25, 25, 25};
    for (const auto& [code, title] :
         std::vector<std::pair<const char*, const char*>>{{"4700000", "H.P. DEUDORA POR IVA"},
                                                          {"4720000", "IVA SOPORTADO"},
                                                          {"4750000", "H.P. ACREEDORA POR IVA"},
                                                          {"4770000", "IVA REPERCUTIDO"},
                                                          {"4770010", "IVA REPERCUTIDO REDUCIDO"},
                                                          {"4770100", "RECARGO EQUIVALENCIA"},
                                                          {"5720000", "BANCO"}})
        addAccount(code, title);
    auto& types = *registry.N<data::FIVA>(data::kTiposIva);
    struct Type {
        const char* kind;
        double number;
        const char* text;
        double rate;
        const char* account;
        double surchargeRate;
        const char* surchargeAccount;
    };
    for (const Type& t :
         {Type{"R", 1, "GENERAL 21%", 21, "4770000", 5.2, "4770100"},
          Type{"R", 2, "REDUCIDO 10%", 10, "4770010", 0, ""}, Type{"R", 3, "EXENTO", 0, "", 0, ""},
          Type{"S", 1, "SOPORTADO 21%", 21, "4720000", 0, ""}}) {
        // EXPECT rather than ASSERT: the fatal form returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(types.APPEND());
        types.TIPO(t.kind);
        types.NUMERO(t.number);
        types.TEXTO(t.text);
        types.IVA(t.rate);
        types.CTA_IVA(t.account);
        types.IVA_RE(t.surchargeRate);
        types.CTA_IVA_RE(t.surchargeAccount);
    }
    // Copies its first argument into the folder it is started in, so runnerParameters() finds the
    // file if that is the runner folder. A later run overwrites the earlier copy.
    programFolder.installRunner("cp \"$1\" \"$PWD/recibido.dbf\"");
    // The handler captures this object, so the destructor has to remove it. Requests accumulate
    // while data holds the last report, which is why printedRows() pairs data with
    // requests.back().
    previousWindow_ = printing::installReportWindow([this](const printing::ReportRequest& r) {
        requests.push_back(r);
        data = printing::collectReport(*r.provider, r.table, r.columns, r.withDirectives);
    });
}

VatCompany::~VatCompany() {
    printing::installReportWindow(previousWindow_);
    // The payment hook is global too and would otherwise keep answering with this company's share.
    invoicing::PAGOSENUNPERIODO() = nullptr;
    settings::RPARAMETROS& company = settings::companySettings();
    settings::RPARGEN& program = settings::programSettings();
    company.IVADEBE = previousDebe_;
    company.IVAHABER = previousHaber_;
    company.DECIMALES = previousDecimals_;
    program.NTIPOIVA = previousPeriods_;
    program.DIASIVA = previousDays_;
}

std::filesystem::path VatCompany::runnerParameters() const {
    return programFolder.runnerFolder() / "recibido.dbf";
}

void VatCompany::invoice(const char* kind, double number, runtime::Date date, const Line& line,
                         bool cash) {
    const bool issued = std::string(kind) == "E";
    if (issued) {
        auto& invoices = *registry.N<data::FEMITIDAS>(data::kEmitidas);
        EXPECT_TRUE(invoices.APPEND());
        invoices.NUMERO(number);
        invoices.FECHA(date);
        invoices.CCAJA(cash ? "S" : "N");
    } else {
        auto& invoices = *registry.N<data::FRECIBIDAS>(data::kRecibidas);
        EXPECT_TRUE(invoices.APPEND());
        invoices.NUMERO(number);
        invoices.FECHA(date);
        invoices.CCAJA(cash ? "S" : "N");
    }
    auto& lines = *registry.N<data::FERIVA>(data::kLineasIva);
    EXPECT_TRUE(lines.APPEND());
    // The letters change meaning here: an invoice of kind "R" is received, but a line of TIPO "R"
    // is output VAT. An issued invoice "E" therefore gets "R" and a received one "S".
    lines.TIPO(issued ? "R" : "S");
    lines.FACTURA(number);
    lines.NUMERO(line.type);
    lines.IVA(line.rate);
    lines.IVA_CTA(line.account);
    lines.IVA_TOTAL(line.vat);
    lines.RE(line.surchargeRate);
    lines.RE_CTA(line.surchargeAccount);
    lines.RE_TOTAL(line.surcharge);
    lines.BASE(line.base);
    lines.NODEDU(line.nonDeductible);
    lines.BINVERSION(line.investment);
}

VatCompany::Line VatCompany::plain(double type, double rate, const char* account, double base,
                                   double vat) {
    return Line{type, rate, account, base, vat, 0, "", 0, "N", "N"};
}

taxbooks::VatSummaryOptions VatCompany::secondQuarterOptions(bool final, bool entry) {
    taxbooks::VatSummaryOptions o;
    o.desde = ymd(2025, 4, 1);
    o.hasta = ymd(2025, 6, 30);
    // With the data check on, a run adds a message of its own, which would disturb tests that
    // compare the exact message list.
    o.control = false;
    o.final = final;
    o.asiento = entry;
    return o;
}

void VatCompany::secondQuarter() {
    using test::ymd;
    invoice("E", 1, ymd(2025, 4, 10),
            Line{1, 21, "4770000", 1000, 210, 5.2, "4770100", 52, "N", "N"});
    invoice("E", 2, ymd(2025, 5, 15), plain(2, 10, "4770010", 500, 50));
    invoice("E", 3, ymd(2025, 7, 20), plain(1, 21, "4770000", 300, 63));
    // Dated January but under cash-basis VAT, so the payments bring it in: half of 200 and 42
    // gives base 100 and VAT 21.
    invoice("E", 4, ymd(2025, 1, 10), plain(1, 21, "4770000", 200, 42), true);
    invoice("E", 5, ymd(2025, 5, 20),
            Line{1, 21, "4770000", 100, 21, 5.2, "4770100", 5.2, "N", "N"});
    invoice("R", 1, ymd(2025, 4, 12), plain(1, 21, "4720000", 800, 168));
    paidShare(0.5);
    // Only ordinary bank and extra-movement entries count as VAT posted
    // directly: the invoice's own posting and a settlement do not.
    addRow('B', 7, "4770010", -10, ymd(2025, 6, 5), 20);
    addRow('E', 2, "4770010", -50, ymd(2025, 5, 15), 21);
    addRow('X', 8, "4770010", 99, ymd(2025, 6, 30), 22, " ", 'P');
    // The receivable account: only what follows the latest opening entry.
    addRow('X', 1, "4700000", 500, ymd(2024, 12, 31), 1);
    addRow('X', 2, "4700000", 60, ymd(2025, 1, 1), 1, " ", 'A');
    addRow('X', 3, "4700000", 40, ymd(2025, 3, 31), 30, " ", 'P');
}

void VatCompany::paidShare(double share) {
    // Ignores the invoice and the dates asked for: a share of 0.5 reports 50 paid out of 100 due
    // for whichever invoice is queried.
    invoicing::PAGOSENUNPERIODO() = [share](std::string_view, double, runtime::Date,
                                            runtime::Date) {
        invoicing::PeriodPayments p;
        p.dueTotal = 100;
        p.paidTotal = 100 * share;
        p.paidInPeriod = 100 * share;
        return p;
    };
}

std::vector<std::string> VatCompany::printedRows() const {
    // Needs at least one recorded report, as back() on an empty vector is undefined.
    const std::vector<printing::CLCOLREPORT>& columns = requests.back().columns;
    std::vector<std::string> out;
    for (const printing::ReportRow& row : data.rows) {
        std::string line;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // An empty shown list hides nothing; otherwise it is indexed in step with the columns.
            if (!row.shown.empty() && !row.shown[i]) continue;
            const std::string text(runtime::alltrim(columns[i].text(row.values[i])));
            if (text.empty()) continue;
            line += (line.empty() ? "" : "|") + text;
        }
        if (row.ruleAbove >= 0) line += "+LE";
        out.push_back(line);
    }
    return out;
}

}  // namespace vyr::test
