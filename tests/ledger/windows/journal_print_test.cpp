#include "ledger/windows/journal_print.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <filesystem>

#include "accounting/journal_print_services.h"
#include "journal_print_test_support.h"
#include "ledger/windows/vimprimirdiario.h"
#include "ledger/windows/vimprimirdmdatos.h"
#include "printing/report_session.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ledger {
namespace {

using test::ymd;

class JournalPrintWindows : public ::testing::Test {
protected:
    JournalPrintWindows() {
        test::ensureQtApplication();
        previous_ = accounting::journalPrintServices();
        installJournalPrint(entries);
        f.entry(1, ymd(2025, 1, 10), {{"4300001", 121}, {"7000000", -121}}, 'M', 'X', 1,
                "VENTA UNO");
        f.entry(2, ymd(2025, 2, 20), {{"5720000", 121}, {"4300001", -121}}, 'M', 'B', 7,
                "COBRO UNO");
    }
    ~JournalPrintWindows() override { accounting::journalPrintServices() = previous_; }

    // Runs `change` on the print dialog when it opens, then accepts it.
    static void whenDialogShows(std::function<void(VIMPRIMIRDIARIO&)> change) {
        test::whenModalShows([change](QWidget* w) {
            auto* dialog = dynamic_cast<VIMPRIMIRDIARIO*>(w);
            ASSERT_NE(dialog, nullptr);
            change(*dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
    }

    test::JournalPrintCompany f;
    core::EntryFunctions entries;
    accounting::JournalPrintServices previous_;
};

// The journal window's print seam, over a filtering journal: no period page,
// every filtered row.
TEST_F(JournalPrintWindows, JournalWindowPrintsItsFilteredRows) {
    ASSERT_TRUE(f.journal().SETFILTER("asiento=2"));
    bool pageHidden = false;
    whenDialogShows([&](VIMPRIMIRDIARIO& d) {
        pageHidden = d.OPAGINA->isHidden();
        d.ODCSICONTROL->setChecked(false);
    });
    accounting::IMPRIMIRDIARIO(nullptr);
    EXPECT_TRUE(pageHidden);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.rows({"ASIENTO", "CUENTA"}),
              (std::vector<std::string>{"1|2|5720000+LE", "1|2|4300001"}));
}

// The main window's command by period: the period button's menu chooses the
// first period; the summary journal is printed instead.
TEST_F(JournalPrintWindows, MainWindowCommandWithPeriodMenu) {
    f.entry(3, ymd(2026, 1, 5), {{"5720000", 1}, {"7000000", -1}}, 'A', 'X', 900);
    settings::companySettings().GRABARPERIODOSCONTABLES();
    const core::EntryFunction* command = entries.find("CONTADIARIOIMP");
    ASSERT_NE(command, nullptr);
    std::string from;
    whenDialogShows([&](VIMPRIMIRDIARIO& d) {
        test::pickPopupItem(1);
        d.COMANDO(100);
        from = d.OPAGINA->ODCDESDE->TEXTVALUE();
        d.ODCSICONTROL->setChecked(false);
        d.ODCDIARIORESUMEN->click();
    });
    f.ui.answerNumber(1);
    (*command)(nullptr, 0);
    EXPECT_EQ(from, "10/01/2025");
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].job, 225);
    // One block at the full account level: both entries fall in the first
    // quarter of 2025, and the opening entry of 2026 is outside the period
    // chosen.
    EXPECT_EQ(f.rows({"TITULO"}),
              (std::vector<std::string>{"1|TRIMESTRE 1\xBA DE 2025+NE", "1|CLIENTE UNO", "1|BANCO",
                                        "1|CLIENTE UNO", "1|VENTAS",
                                        "50|TOTAL TRIMESTRE 1\xBA DE 2025+LE+NE"}));
}

// The journal printed to PDF on the default page reads back with its title,
// whole dates and account codes, lines and totals.
// A portrait page that keeps dates, accounts and a concept of the full 64
// characters whole.
TEST_F(JournalPrintWindows, PrintedToPdf) {
    const std::string concept64 =
        "Abono por devolucion de mercancia defectuosa segun albaran 0123B";
    f.entry(3, ymd(2025, 3, 5), {{"4300001", -10}, {"7000000", 10}}, 'M', 'X', 8, concept64);
    test::useScratchTmp();
    const std::filesystem::path pdf = f.root.path() / "diario.pdf";
    std::string exported = "not run";
    const printing::ReportWindowRunner recorder =
        printing::installReportWindow([&](const printing::ReportRequest& r) {
            printing::ReportSession session(r);
            exported = session.exportPdf(pdf, "18/12/2026");
        });
    settings::companySettings().IDNOMBRE = "EMPRESA DE PRUEBA";
    JournalPrintOptions o = test::year2025();
    IMPRIMIRDIARIO(nullptr, nullptr).IMPRIMIR(o);
    printing::installReportWindow(recorder);
    ASSERT_EQ(exported, "");
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    for (const char* wanted : {"EMPRESA DE PRUEBA", "DIARIO DE", "VENTA UNO", "CLIENTE UNO",
                               "COBRO UNO", "Totales", "252,00", "10/01/2025", "20/02/2025",
                               "05/03/2025", "4300001", "5720000", "7000000", concept64.c_str()}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    }
    std::string info;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdfinfo", pdf.string()}, info), 0);
    EXPECT_NE(info.find("595 x 842"), std::string::npos) << info;
}

}  // namespace
}  // namespace vyr::ledger
