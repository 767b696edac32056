#include "taxbooks/windows/vat_summary_windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/entry_functions.h"
#include "data/fextras.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "printing/report_session.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/pdf_words.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "taxbooks/windows/vconfigiva.h"
#include "ui/windows/keldorsle.h"
#include "vat_company.h"

namespace vyr::taxbooks {
namespace {

using test::ymd;
using What = test::ScriptedUserInterface::What;
using Lines = std::vector<std::string>;

class VatSummaryWindows : public ::testing::Test {
protected:
    VatSummaryWindows() { test::ensureQtApplication(); }

    // Runs `change` on the options dialog when it opens, then accepts it.
    static void whenDialogShows(std::function<void(VCONFIGIVA&)> change) {
        test::whenModalShows([change](QWidget* w) {
            auto* dialog = dynamic_cast<VCONFIGIVA*>(w);
            ASSERT_NE(dialog, nullptr);
            change(*dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
    }

    test::VatCompany f;
};

// The dialog starts on the period given, taking the refund at the end and
// offering the check and the entry; a period that ends before it starts is
// refused and the dialog stays open.
TEST_F(VatSummaryWindows, OptionsDialog) {
    std::string from, to;
    bool final = false, check = false, entry = false, stillOpen = false;
    whenDialogShows([&](VCONFIGIVA& d) {
        from = d.ODCDESDE->TEXTVALUE();
        to = d.ODCHASTA->TEXTVALUE();
        final = d.ODCFINAL->isChecked();
        check = d.ODCSICONTROL->isChecked();
        entry = d.ODCSIASIENTO->isChecked();
        d.ODCDESDE->TEXTVALUE("01/07/2025");
        d.COMANDO(ui::Cmd::Accept);
        stillOpen = d.isVisible();
        d.ODCDESDE->TEXTVALUE("01/04/2025");
        d.ODCPRINCIPIO->setChecked(true);
        d.ODCSIASIENTO->setChecked(false);
    });
    const std::optional<VatSummaryOptions> o =
        askVatSummaryOptions(nullptr, ymd(2025, 4, 1), ymd(2025, 6, 30));
    EXPECT_EQ(from, "01/04/2025");
    EXPECT_EQ(to, "30/06/2025");
    EXPECT_TRUE(final && check && entry);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(f.ui.texts(What::Message), (Lines{"Error en el periodo indicado"}));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->desde, ymd(2025, 4, 1));
    EXPECT_EQ(o->hasta, ymd(2025, 6, 30));
    EXPECT_FALSE(o->final);
    EXPECT_TRUE(o->control);
    EXPECT_FALSE(o->asiento);
}

// A company with its own VAT label sees it in the captions.
TEST_F(VatSummaryWindows, OwnVatLabel) {
    settings::RPARAMETROS& company = settings::companySettings();
    company.NOIVA = true;
    company.ETIIVA = "IGIC";
    VCONFIGIVA dialog(nullptr);
    dialog.SETUP2(ymd(2025, 4, 1), ymd(2025, 6, 30));
    company.NOIVA = false;
    company.ETIIVA = "IVA";
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configuración IGIC"));
    EXPECT_EQ(dialog.ODCRBIVADEVOLVER->title(),
              QStringLiteral("Saldo del IGIC a devolver calculado :"));
}

// The main window's command: the quarter chosen, printed, and settled.
TEST_F(VatSummaryWindows, MainWindowCommand) {
    f.secondQuarter();
    core::EntryFunctions entries;
    installTaxbooksCommands(entries);
    const core::EntryFunction* command = entries.find("ADMONIVA");
    ASSERT_NE(command, nullptr);
    whenDialogShows([](VCONFIGIVA& d) {
        d.ODCDESDE->TEXTVALUE("01/04/2025");
        d.ODCHASTA->TEXTVALUE("30/06/2025");
        d.ODCSICONTROL->setChecked(false);
        d.ODCPRINCIPIO->setChecked(true);
    });
    f.ui.answerYes().answerNo();
    (*command)(nullptr, 0);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].job, 210);
    // The carried refund was not offset: the whole amount is due.
    EXPECT_EQ(test::readTableRows(*f.registry.N<data::FEXTRAS>(data::kExtras), "TIPO,TEXTO"),
              (Lines{"P|REGUL. IVA 2 TRIM/2025"}));
    EXPECT_EQ(test::readTableRows(*f.registry.N(data::kExapun), "CUENTA,DH,IMPORTE").back(),
              "4750000|H|201.2");
}

// The summary printed to PDF reads back with its figures.
TEST_F(VatSummaryWindows, PrintedToPdf) {
    test::useScratchTmp();
    f.secondQuarter();
    const std::filesystem::path pdf = f.root.path() / "iva.pdf";
    std::string exported = "not run";
    const printing::ReportWindowRunner recorder =
        printing::installReportWindow([&](const printing::ReportRequest& r) {
            printing::ReportSession session(r);
            exported = session.exportPdf(pdf, "18/12/2026");
        });
    VatSummaryOptions o;
    o.desde = ymd(2025, 4, 1);
    o.hasta = ymd(2025, 6, 30);
    o.control = false;
    o.final = false;
    o.asiento = false;
    RESUMENIVA(nullptr, nullptr).PROCESA(o);
    printing::installReportWindow(recorder);
    ASSERT_EQ(exported, "");
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    for (const char* wanted :
         {"Resumen de IVA del periodo", "GENERAL 21%", "1.100,00", "231,00", "57,20",
          "Importe a pagar", "201,20", "A cobrar periodo anterior", "Saldo cta 4700000"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    // The column headings stand apart, long ones on two rows.
    for (const char* heading : {"imponible Cuenta de IVA", "IVA Equiv"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
    for (const char* joined : {"imponibleCuenta", "IVACuenta", "% Req. E "})
        EXPECT_EQ(text.find(joined), std::string::npos) << joined << "\n" << text;
    // And each stands flush with the figures of its column: the amounts end
    // where their headings end, the accounts and rates begin where theirs
    // begin.
    const std::vector<test::PdfWord> words = test::pdfWords(pdf.string());
    const std::vector<test::PdfWord> line = test::pdfLineOf(words, "GENERAL");
    const std::vector<test::PdfWord> work = test::pdfLineOf(words, "Resumen");
    const std::vector<test::PdfWord> section = test::pdfLineOf(words, "Repercutido");
    ASSERT_FALSE(line.empty() || work.empty() || section.empty());
    std::vector<test::PdfWord> headings;
    for (const test::PdfWord& w : words)
        if (w.yMin > work[0].yMin + 1 && w.yMin < section[0].yMin - 1) headings.push_back(w);
    struct Figure {
        const char* text;
        bool right;
    };
    for (const Figure f : {Figure{"1.100,00", true}, Figure{"IVA", false}, Figure{"21,00", false},
                           Figure{"231,00", true}, Figure{"R.Eq", false}, Figure{"5,20%", false},
                           Figure{"57,20", true}}) {
        const auto figure = std::find_if(line.begin(), line.end(),
                                         [&](const test::PdfWord& w) { return w.text == f.text; });
        ASSERT_NE(figure, line.end()) << f.text;
        EXPECT_TRUE(std::any_of(headings.begin(), headings.end(),
                                [&](const test::PdfWord& h) {
                                    return std::fabs(f.right ? h.xMax - figure->xMax
                                                             : h.xMin - figure->xMin) < 0.5;
                                }))
            << f.text << " at " << figure->xMin << "-" << figure->xMax;
    }
}

}  // namespace
}  // namespace vyr::taxbooks
