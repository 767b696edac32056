/*
 * Takes the VAT summary from its options dialog to the printed page and the settlement entry,
 * using a company with a prepared second quarter of 2025. Modal dialogs are answered by a callback
 * registered before the code that opens them, and questions by answers queued on the scripted
 * interface. Reports normally end up in the fixture's list of requests; the two printing tests
 * replace that runner for one run, then put it back. One of them collects the texts drawn at
 * several resolutions, the other measures word positions in an exported PDF.
 */
#include "taxbooks/windows/vat_summary_windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "core/entry_functions.h"
#include "data/fextras.h"
#include "data/fiva.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "printing/jprint.h"
#include "printing/jprinter.h"
#include "printing/page_device.h"
#include "printing/print_jobs.h"
#include "printing/report_session.h"
#include "printing/report_spool.h"
#include "printing/surface.h"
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
        // Must be called before the dialog is opened, since a modal dialog blocks its caller until
        // it closes. `change` is captured by value because the callback runs after this function
        // has returned. A failed ASSERT inside leaves only the callback, without accepting the
        // dialog.
        test::whenModalShows([change](QWidget* w) {
            auto* dialog = dynamic_cast<VCONFIGIVA*>(w);
            ASSERT_NE(dialog, nullptr);
            change(*dialog);
            dialog->COMANDO(ui::Cmd::Accept);
        });
    }

    // The summary of the second quarter printed, without the data check and
    // without the settlement entry.
    static void printSecondQuarter() {
        RESUMENIVA(nullptr, nullptr).PROCESA(test::VatCompany::secondQuarterOptions(false, false));
    }

    test::VatCompany f;
};

// The dialog starts on the period given, taking the refund at the end and
// offering the check and the entry; a period that ends before it starts is
// refused and the dialog stays open.
TEST_F(VatSummaryWindows, OptionsDialog) {
    // Filled in by the callback, the only place where the test has the dialog at hand, and checked
    // once the call has returned.
    std::string from, to;
    bool final = false, check = false, entry = false, stillOpen = false;
    whenDialogShows([&](VCONFIGIVA& d) {
        from = d.ODCDESDE->TEXTVALUE();
        to = d.ODCHASTA->TEXTVALUE();
        final = d.ODCFINAL->isChecked();
        check = d.ODCSICONTROL->isChecked();
        entry = d.ODCSIASIENTO->isChecked();
        // 1 July lies after the proposed end of 30 June, so this Accept must be refused. The start
        // date is then put back, because whenDialogShows accepts a second time after the callback
        // and that attempt has to succeed.
        d.ODCDESDE->TEXTVALUE("01/07/2025");
        d.COMANDO(ui::Cmd::Accept);
        stillOpen = d.isVisible();
        d.ODCDESDE->TEXTVALUE("01/04/2025");
        // Choosing this button releases ODCFINAL, which is why `final` comes back false in the
        // options.
        d.ODCPRINCIPIO->setChecked(true);
        d.ODCSIASIENTO->setChecked(false);
    });
    const std::optional<VatSummaryOptions> o =
        askVatSummaryOptions(nullptr, ymd(2025, 4, 1), ymd(2025, 6, 30));
    EXPECT_EQ(from, "01/04/2025");
    EXPECT_EQ(to, "30/06/2025");
    EXPECT_TRUE(final && check && entry);
    EXPECT_TRUE(stillOpen);
    // Exactly one message: the first Accept complained and the second passed silently.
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
    // SETUP2 has already built the captions, so the shared settings can go back to normal before
    // the checks without altering what the dialog shows.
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
    // Fetched by name from the table of commands, so the registration is tested along with the
    // command itself. The ASSERT guards the call through the pointer further down.
    const core::EntryFunction* command = entries.find("ADMONIVA");
    ASSERT_NE(command, nullptr);
    // The settlement entry is left as the dialog proposes it, switched on, while the data check is
    // switched off so that it does not come between the dialog and the print.
    whenDialogShows([](VCONFIGIVA& d) {
        d.ODCDESDE->TEXTVALUE("01/04/2025");
        d.ODCHASTA->TEXTVALUE("30/06/2025");
        d.ODCSICONTROL->setChecked(false);
        d.ODCPRINCIPIO->setChecked(true);
    });
    // Answers are used up in the order they are queued, so a new question in this path would shift
    // them. The figures below depend on both: an entry is made, and the refund carried over is not
    // deducted from it.
    f.ui.answerYes().answerNo();
    (*command)(nullptr, 0);
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].job, 210);
    // The carried refund was not offset: the whole amount is due.
    EXPECT_EQ(test::readTableRows(*f.registry.N<data::FEXTRAS>(data::kExtras), "TIPO,TEXTO"),
              (Lines{"P|REGUL. IVA 2 TRIM/2025"}));
    // Only the last posting is compared. Its 201.2 is the same amount that the PDF test finds
    // printed as "201,20" for this quarter.
    EXPECT_EQ(test::readTableRows(*f.registry.N(data::kExapun), "CUENTA,DH,IMPORTE").back(),
              "4750000|H|201.2");
}

// Pages drawn at `dpi`, keeping every text the renderer drew (on a small
// picture of that resolution: only the texts are looked at).
class DrawnPages : public printing::PageDevice {
public:
    // The device only reports its resolution; the paper comes from the JPRINTEXTRA given to the
    // printer. Each page gets a fresh image, painter and surface, while `texts` keeps growing over
    // all pages of the document.
    explicit DrawnPages(int dpi) : dpi_(dpi) {}
    std::string name() const override { return "drawn"; }
    int dpiX() const override { return dpi_; }
    int dpiY() const override { return dpi_; }
    bool startDocument(const std::string&) override { return true; }
    bool startPage() override {
        page_ = QImage(16, 16, QImage::Format_RGB32);
        // Qt wants dots per metre, and an inch is 0.0254 m: 300 dpi becomes 11811 after
        // truncation. It is set before the painter is created, so that fonts are measured at this
        // resolution and not at the screen's.
        page_.setDotsPerMeterX(static_cast<int>(dpi_ / 0.0254));
        page_.setDotsPerMeterY(static_cast<int>(dpi_ / 0.0254));
        page_.fill(Qt::white);
        painter_ = std::make_unique<QPainter>(&page_);
        surface_ = std::make_unique<Recording>(*painter_, dpi_, texts);
        return true;
    }
    printing::Surface* surface() override { return surface_.get(); }
    bool endPage() override {
        // The surface draws through the painter and the painter works on page_, so they are
        // released in that order, before the next startPage replaces the image. The members are
        // declared in the reverse order, which gives the same sequence when the device is
        // destroyed in mid-page.
        surface_.reset();
        painter_.reset();
        return true;
    }
    bool endDocument() override { return true; }
    std::vector<std::string> texts;

private:
    class Recording : public printing::PainterSurface {
    public:
        Recording(QPainter& painter, int dpi, std::vector<std::string>& texts)
            : PainterSurface(painter, dpi, dpi), texts_(texts) {}
        // Notes the text exactly as the renderer passes it, before any clipping by the tiny image.
        // A name that had been shortened or split beforehand would arrive as a different string.
        void drawText(const QRect& box, printing::TextPlacement placement, const std::string& text,
                      unsigned colour) override {
            texts_.push_back(text);
            PainterSurface::drawText(box, placement, text, colour);
        }

    private:
        // Refers to the list of the enclosing DrawnPages, which outlives each surface it creates.
        std::vector<std::string>& texts_;
    };
    int dpi_;
    QImage page_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<Recording> surface_;
};

// A type's name of as many letters as its column holds prints whole, in
// capitals as in small letters, on paper and on the screen's preview.
TEST_F(VatSummaryWindows, ATypeNameAsLongAsItsColumnPrintsWhole) {
    test::useScratchTmp();
    f.secondQuarter();
    auto& types = *f.registry.N<data::FIVA>(data::kTiposIva);
    // Renames the first VAT type to a text of 29 characters. This has to be committed before
    // printing, as the summary is to show the new name.
    types.GOTO(1);
    types.TEXTO("IVA SUPERREDUCIDO REPERCUTIDO");
    ASSERT_TRUE(types.COMMIT());
    // Collects every failing combination as orientation * 1000 + dpi, so orientation 2 at 96 dpi
    // is 2096. The resolutions stay below 1000, which keeps the codes distinct, and a single run
    // reports all failures.
    std::vector<int> cut;
    const printing::ReportWindowRunner recorder =
        printing::installReportWindow([&](const printing::ReportRequest& r) {
            printing::ReportSession session(r);
            for (int orientation : {1, 2}) {
                // Set before layout() is called, as the pages are laid out for the session's
                // current orientation; the paper below is given the same one.
                session.orientation = orientation;
                const printing::ReportLayout pages = session.layout("18/12/2026");
                for (int dpi : {72, 96, 120, 150, 300, 600}) {
                    // Each resolution gets a spool of its own, printed once and then closed.
                    auto spool = printing::reportSpool(pages, false);
                    auto drawn = std::make_unique<DrawnPages>(dpi);
                    // Taken before the pointer is moved into the printer. The move hands over
                    // ownership but leaves the object where it is, so the reference holds for as
                    // long as `printer` lives, which covers the search below.
                    DrawnPages& device = *drawn;
                    printing::JPRINTEXTRA paper(printing::kPdfPrinter);
                    paper.ORIENTATION(orientation);
                    printing::JPRINTER printer(std::move(drawn), paper.ATAMDM0());
                    printer.START("IVA");
                    printing::printPages(printer, *spool);
                    spool->CLOSE();
                    const bool whole =
                        std::find(device.texts.begin(), device.texts.end(),
                                  "IVA SUPERREDUCIDO REPERCUTIDO") != device.texts.end();
                    if (!whole) cut.push_back(orientation * 1000 + dpi);
                }
            }
        });
    printSecondQuarter();
    printing::installReportWindow(recorder);
    EXPECT_EQ(cut, std::vector<int>{});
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
    printSecondQuarter();
    printing::installReportWindow(recorder);
    ASSERT_EQ(exported, "");
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    // The figures belong together: 231,00 is 21% of the base 1.100,00, and 57,20 is 5,20% of it.
    for (const char* wanted :
         {"Resumen de IVA del periodo", "GENERAL 21%", "1.100,00", "231,00", "57,20",
          "Importe a pagar", "201,20", "A cobrar periodo anterior", "Saldo cta 4700000"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    // The column headings stand apart, long ones on two rows.
    for (const char* heading : {"imponible Cuenta de IVA", "IVA Equiv"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << "\n" << text;
    // Neighbouring headings without a gap would be extracted as one word, so these joined forms
    // must not occur.
    for (const char* joined : {"imponibleCuenta", "IVACuenta", "% Req. E "})
        EXPECT_EQ(text.find(joined), std::string::npos) << joined << "\n" << text;
    // And each stands flush with the figures of its column: the amounts end
    // where their headings end, the accounts and rates begin where theirs
    // begin.
    const std::vector<test::PdfWord> words = test::pdfWords(pdf.string());
    const std::vector<test::PdfWord> line = test::pdfLineOf(words, "GENERAL");
    const std::vector<test::PdfWord> work = test::pdfLineOf(words, "Resumen");
    const std::vector<test::PdfWord> section = test::pdfLineOf(words, "Repercutido");
    // Checked before work[0] and section[0] are used below; indexing an empty vector would be
    // undefined.
    ASSERT_FALSE(line.empty() || work.empty() || section.empty());
    std::vector<test::PdfWord> headings;
    // The headings are the words lying between the title line and the "Repercutido" section. The
    // margin of 1 on either side keeps words of those two lines out despite small differences in
    // height.
    for (const test::PdfWord& w : words)
        if (w.yMin > work[0].yMin + 1 && w.yMin < section[0].yMin - 1) headings.push_back(w);
    struct Figure {
        const char* text;
        // True compares right edges, for amounts; false compares left edges, for accounts and
        // rates.
        bool right;
    };
    // Inside this loop `f` is the figure and hides the fixture's company of the same name.
    for (const Figure f : {Figure{"1.100,00", true}, Figure{"IVA", false}, Figure{"21,00", false},
                           Figure{"231,00", true}, Figure{"R.Eq", false}, Figure{"5,20%", false},
                           Figure{"57,20", true}}) {
        const auto figure = std::find_if(line.begin(), line.end(),
                                         [&](const test::PdfWord& w) { return w.text == f.text; });
        ASSERT_NE(figure, line.end()) << f.text;
        // One heading word with a matching edge is enough, because a long heading is spread over
        // two rows. The tolerance of 0.5 absorbs rounding: edges at 200.3 and 200.0 match, 200.6
        // and 200.0 do not.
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
