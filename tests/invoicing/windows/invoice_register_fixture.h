#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/jserver.h"
#include "invoice_print_walk.h"
#include "journal_fixture.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/windows/qt_application.h"

namespace vyr::invoicing::print_walk {

// The company either book's print tests start from: amounts with two
// decimals and the book's series A and B numbered "A{FACTURA}" and
// "B{FACTURA}"; each book adds its parties and invoices. The report window
// is put back afterwards.
template <class Job, class Table>
class RegisterFixture : public ::testing::Test {
protected:
    // `series` the book's numbering, `table` its invoices' table and
    // `vatKind` the kind ("R", "S") of its VAT lines.
    RegisterFixture(settings::NumberingSeriesList& series, int table, const char* vatKind)
        : table_(table), vatKind_(vatKind) {
        test::ensureQtApplication();
        settings::companySettings().DECIMALES = 2;
        series = {{"A", "Serie A", "A{FACTURA}", "S"}, {"B", "Serie B", "B{FACTURA}", "S"}};
    }
    ~RegisterFixture() override { printing::installReportWindow(previous_); }

    Table& invoices() { return *f.registry.template N<Table>(table_); }

    // Adds a VAT line of `rate` % on `base` to invoice `invoice`.
    void vat(double invoice, double type, double rate, double base, double amount,
             const char* nonDeductible, const char* investment) {
        data::JSERVER& t = *f.registry.N(data::kLineasIva);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("TIPO", runtime::Value(vatKind_));
        t.FIELDPUT("FACTURA", runtime::Value(invoice));
        t.FIELDPUT("NUMERO", runtime::Value(type));
        t.FIELDPUT("IVA", runtime::Value(rate));
        t.FIELDPUT("IVA_TOTAL", runtime::Value(amount));
        t.FIELDPUT("BASE", runtime::Value(base));
        t.FIELDPUT("NODEDU", runtime::Value(nonDeductible));
        t.FIELDPUT("BINVERSION", runtime::Value(investment));
    }

    // The lines job `number` prints with these options, each with the
    // values of `keys`; the report window's request is left in `request`.
    std::vector<Line> print(const RegisterPrintOptions& options, int number, bool registerMode,
                            const std::vector<std::string>& keys) {
        ScriptedPrint<Job> job(nullptr);
        job.options = options;
        return printLines(job, number, registerMode, keys, request);
    }

    // The list print (job `number`) shows invoices `numbers` of `parties`
    // (the values of `partyKey`) under `title` in `orientation`.
    void expectListPrintedAsShown(int number, const char* partyKey,
                                  std::vector<std::string> numbers,
                                  std::vector<std::string> parties, const char* title,
                                  int orientation) {
        print_walk::expectListPrintedAsShown<Job>(
            invoices(),
            {number, partyKey, std::move(numbers), std::move(parties), title, orientation},
            request);
    }
    void expectCancelledPrintsNothing(int number) {
        print_walk::expectCancelledPrintsNothing<Job>(invoices(), number, request);
    }

    // The register (job `number`) printed with these options to `file` for
    // the company "EMPRESA DE PRUEBA" reads back holding every `wanted` text
    // and not `absent`, which `why` explains.
    void expectRegisterPrintedToPdf(const RegisterPrintOptions& options, int number,
                                    const char* file, std::initializer_list<const char*> wanted,
                                    const char* absent, const char* why) {
        test::useScratchTmp();
        const std::filesystem::path pdf = f.root.path() / file;
        std::string exported = "not run";
        previous_ = printing::installReportWindow([&](const printing::ReportRequest& r) {
            printing::ReportSession session(r);
            exported = session.exportPdf(pdf, "17/12/2026");
        });
        settings::companySettings().IDNOMBRE = "EMPRESA DE PRUEBA";
        ScriptedPrint<Job> job(nullptr);
        job.options = options;
        job.IMPRIME(number, true);
        printing::installReportWindow(previous_);
        ASSERT_EQ(exported, "");
        std::string text;
        ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
        for (const char* w : wanted)
            EXPECT_NE(text.find(w), std::string::npos) << w << "\n" << text;
        EXPECT_EQ(text.find(absent), std::string::npos) << why;
    }

    test::JournalFixture f;
    printing::ReportRequest request;
    printing::ReportWindowRunner previous_;

private:
    int table_;
    const char* vatKind_;
};

// A book's list column set (`make`) ends alike: with the invoicing module
// the delivery-note total is column `count` (from 1), only REGISTRO is a
// table field and the journal's account columns ("CTA_") follow; without
// the module `lastWithoutInvoicing` ends the set before those.
template <class Make>
void expectListSetEnds(Make make, std::size_t count, const char* lastWithoutInvoicing) {
    settings::RPARGEN& general = settings::programSettings();
    const bool invoicing = general.SIFACTURACION;
    general.SIFACTURACION = true;
    std::vector<printing::CLCOLREPORT> list = make();
    ASSERT_GE(list.size(), count);
    EXPECT_EQ(list[count - 1].SCLAVE.name(), "TOTALALB");
    EXPECT_EQ(std::count_if(list.begin(), list.end(),
                            [](const printing::CLCOLREPORT& c) { return c.SICAMPO; }),
              1);
    EXPECT_EQ(list[0].SCLAVE.name(), "REGISTRO");
    for (std::size_t i = count; i < list.size(); ++i)
        EXPECT_EQ(list[i].SCLAVE.name().substr(0, 4), "CTA_");
    general.SIFACTURACION = false;
    list = make();
    general.SIFACTURACION = invoicing;
    ASSERT_GE(list.size(), count - 1);
    EXPECT_EQ(list[count - 2].SCLAVE.name(), lastWithoutInvoicing);
    EXPECT_TRUE(list.size() == count - 1 || list[count - 1].SCLAVE.name().substr(0, 4) == "CTA_");
}

// The column set `make` gives while the company calls its VAT `label`.
template <class Make>
std::vector<printing::CLCOLREPORT> withVatLabel(const char* label, Make make) {
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string saved = company.ETIIVA;
    company.ETIIVA = label;
    std::vector<printing::CLCOLREPORT> set = make();
    company.ETIIVA = saved;
    return set;
}

// Every value in `expected` (key, text) stands on `line`.
inline void expectValues(const Line& line, const Line& expected, const char* which) {
    for (const auto& [key, value] : expected) EXPECT_EQ(line.at(key), value) << which << " " << key;
}

}  // namespace vyr::invoicing::print_walk
