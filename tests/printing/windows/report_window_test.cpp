/*
 * Drives the report window as a user would, sending it commands and working its child widgets,
 * then checks the lists, messages and files that result. A shared fixture gives each test a fresh
 * sample table, request and scratch folder, and replaces the file chooser so that the file name
 * comes from a member. ScriptedUserInterface supplies queued answers to choices and text prompts
 * and records the messages, so answers are queued before the command that consumes them. Modal
 * windows are handled by a callback registered beforehand, because the opening call does not
 * return until the window closes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <fstream>

#include "core/globals.h"
#include "platform/system_text.h"
#include "printing/format_store.h"
#include "printing/jprint.h"
#include "printing/page_templates.h"
#include "printing/windows/qt_printer.h"
#include "printing/windows/vformatoshoja.h"
#include "printing/windows/vformreport.h"
#include "report_fixture.h"
#include "runtime/codepage.h"
#include "support/dbfread.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::printing::reports {
namespace {

namespace fs = std::filesystem;
using vyr::test::ScriptedUserInterface;
using What = ScriptedUserInterface::What;

// Members are destroyed in reverse order of declaration: request_, which holds raw pointers into
// list_, goes before list_, and list_ goes before dir_, the folder the sample was built in. Keep
// that order when adding or moving members.
class ReportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // A QApplication has to exist before any QWidget is constructed.
        vyr::test::ensureQtApplication();
        vyr::test::useScratchTmp();
        saved_ = core::CARPETACOMUN;
        core::CARPETACOMUN = dir_.path().string() + "/";
        list_ = std::make_unique<SampleList>(dir_.path());
        request_.provider = list_.get();
        request_.table = &list_->table();
        request_.generalTitle = "Empresa de prueba";
        request_.workTitle = "Listado de Clientes";
        request_.job = 7;
        request_.columns = SampleList::columns();
        // The lambda reads nextFile_ when the window asks for a file, not when it is installed, so
        // a test may set the name at any point before the export command.
        previous_ =
            VFORMREPORT::installFileChooser([this](const std::string&, const common::FileFilters&,
                                                   const std::string&) { return nextFile_; });
    }
    void TearDown() override {
        // The installed chooser captures this fixture object, which is deleted after the test;
        // left in place, it would let a later window call into a dead object.
        VFORMREPORT::installFileChooser(previous_);
        core::CARPETACOMUN = saved_;
    }

    // The column list as shown: "+" before a printed column.
    static std::vector<std::string> shown(VFORMREPORT& w) {
        auto* list = w.findChild<QListWidget*>("columnas");
        std::vector<std::string> out;
        for (int r = 0; r < list->count(); ++r) {
            // The converted text has one byte per accented letter: ó is F3, not the UTF-8 pair C3
            // B3.
            out.push_back((list->item(r)->checkState() == Qt::Checked ? "+" : "-") +
                          platform::fromQString(list->item(r)->text()));
        }
        return out;
    }

    vyr::test::TempDir dir_;
    std::string saved_;
    std::unique_ptr<SampleList> list_;
    ReportRequest request_;
    std::string nextFile_;
    VFORMREPORT::FileChooser previous_;
};

TEST_F(ReportWindow, ShowsTheColumnsTotalsAndSavesAFormatThatComesBack) {
    ScriptedUserInterface ui;
    {
        VFORMREPORT w(request_);
        // The literal is split after \xF3 because a hex escape takes in every hex digit that
        // follows, and the d of digo is one. Alta is column 2 of the request but stands last here,
        // behind the printed columns, because it is unchecked.
        EXPECT_EQ(shown(w), (std::vector<std::string>{"+C\xF3"
                                                      "digo",
                                                      "+Nombre", "+Saldo", "+Riesgo", "-Alta"}));
        ASSERT_NE(w.toolbar()->commandAction(VFORMREPORT::kVerTotales), nullptr);
        w.COMANDO(VFORMREPORT::kVerTotales);
        ASSERT_EQ(ui.texts(What::Message).size(), 1u);
        // 1000.25 + 2000.50 + 3000.75 = 6001.50. Riesgo is numeric too but gets no total.
        EXPECT_EQ(ui.texts(What::Message)[0], "Saldo: 6.001,50\r\n");
        w.resize(640, 420);
        w.show();
        // Pending show and layout events are handled here; widths read earlier could be stale.
        QApplication::processEvents();
        // Every button of the toolbar is shown, none in its overflow menu,
        // within a 1360-pixel screen.
        EXPECT_GE(w.toolbar()->width(), w.toolbar()->sizeHint().width());
        EXPECT_LE(w.width(), 1360);
        for (QAction* a : w.toolbar()->actions()) {
            if (a->isSeparator()) continue;
            QWidget* button = w.toolbar()->widgetForAction(a);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << a->text().toStdString();
        }
        EXPECT_TRUE(vyr::test::grabToArtifact(&w, QStringLiteral("report_window")));

        // Saldo first, Nombre not printed, Alta printed last, landscape.
        auto* list = w.findChild<QListWidget*>("columnas");
        // Row 2 is Saldo. Two moves up take it to row 0, which needs the selection to follow the
        // moved row, and leave Saldo, Código, Nombre, Riesgo, Alta. Rows 2 and 4 below are
        // therefore Nombre and Alta, so the check marks have to be changed after the moves.
        list->setCurrentRow(2);
        w.findChild<QPushButton*>("subir")->click();
        w.findChild<QPushButton*>("subir")->click();
        list->item(2)->setCheckState(Qt::Unchecked);
        list->item(4)->setCheckState(Qt::Checked);
        w.findChild<QRadioButton*>("horizontal")->setChecked(true);
        // Choice 0 stores the present arrangement and asks for its name, so a choice and a text
        // are both queued.
        ui.answerChoice(0).answerText(std::string("Saldos"));
        w.COMANDO(VFORMREPORT::kFormatos);
        ui.answerChoice(2);  // the format just saved becomes the default
        w.COMANDO(VFORMREPORT::kFormatos);
    }
    // The first window is already destroyed, so the arrangement has to come back from the stored
    // format. Nombre, now unchecked, has moved behind the printed columns.
    VFORMREPORT again(request_);
    EXPECT_EQ(shown(again), (std::vector<std::string>{"+Saldo",
                                                      "+C\xF3"
                                                      "digo",
                                                      "+Riesgo", "+Alta", "-Nombre"}));
    EXPECT_TRUE(again.findChild<QRadioButton*>("horizontal")->isChecked());
    auto* formats = again.findChild<QComboBox*>("formatos");
    ASSERT_EQ(formats->count(), 2);
    EXPECT_EQ(formats->currentIndex(), 1);
    // Format 0 is the arrangement a new window starts with when no format is saved; format 1 is
    // the saved one.
    again.chooseFormat(0);
    EXPECT_EQ(shown(again).front(),
              "+C\xF3"
              "digo");
    again.chooseFormat(1);
    // chosen holds column numbers of the request in print order, not list rows: 3 is Saldo, 0
    // Código, 4 Riesgo, 2 Alta. Column 1, Nombre, is absent because it is not printed.
    EXPECT_EQ(again.session().chosen, (std::vector<std::size_t>{3, 0, 4, 2}));
}

TEST_F(ReportWindow, ExportsToDbfCsvAndPdf) {
    ScriptedUserInterface ui;
    VFORMREPORT w(request_);
    // The name has no extension and serves all three exports; the checks below look for .dbf, .csv
    // and .pdf files, so the window has to add it.
    nextFile_ = (dir_ / "clientes").string();
    ui.answerChoice(1);
    w.COMANDO(VFORMREPORT::kExportar);
    ui.answerChoice(2);
    w.COMANDO(VFORMREPORT::kExportar);
    ui.answerChoice(0);
    w.COMANDO(VFORMREPORT::kExportar);
    // The streamed text is evaluated only when the check fails, that is, when there is a message
    // for front() to return.
    EXPECT_TRUE(ui.texts(What::Message).empty()) << ui.texts(What::Message).front();

    EXPECT_EQ(vyr::test::readWithDbfread(dir_ / "clientes.dbf",
                                         "for r in table: print(r['CODIGO'], r['SALDO'], "
                                         "r['RIESGO'])\n"),
              "430001 1000.25 10.0\n430002 2000.5 20.0\n430003 3000.75 30.0\n");
    std::ifstream csv(dir_ / "clientes.csv");
    std::string header;
    std::getline(csv, header);
    // The lines end in CR LF and getline removes only the LF, so the CR stays in the header.
    EXPECT_EQ(header, runtime::w1252("Código;Nombre;Saldo;Riesgo\r"));
    std::string out;
    ASSERT_EQ(
        vyr::test::runProgram({"/usr/bin/pdftotext", (dir_ / "clientes.pdf").string(), "-"}, out),
        0);
    EXPECT_NE(out.find("Listado de Clientes"), std::string::npos) << out;
    EXPECT_NE(out.find("6.001,50"), std::string::npos) << out;
}

TEST_F(ReportWindow, NewColumnAddsACalculatedColumnOrShowsWhyNot) {
    ScriptedUserInterface ui;
    VFORMREPORT w(request_);
    ui.answerText(std::string("Doble")).answerText(std::string("SALDO *"));
    w.COMANDO(VFORMREPORT::kNuevaColumna);
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    // rfind limited to position 0 is a prefix test, so the rest of the message may vary.
    EXPECT_EQ(ui.texts(What::Message)[0].rfind(runtime::w1252("La fórmula no es válida"), 0), 0u);
    ui.answerText(std::string("Doble")).answerText(std::string("SALDO * 2"));
    w.COMANDO(VFORMREPORT::kNuevaColumna);
    EXPECT_EQ(shown(w)[4], "+Doble");
    const ReportData& data = w.session().pass();
    // List position and column number differ: Doble is shown at 4, after the four printed columns
    // and ahead of Alta, but its value is number 5, behind the request's columns 0 to 4. For the
    // first row, 1000.25 * 2 = 2000.5.
    EXPECT_DOUBLE_EQ(data.rows[0].values[5].asNumber(), 2000.5);
}

TEST_F(ReportWindow, OthersOpensTheListOfThePageTemplates) {
    ScriptedUserInterface ui;
    const std::string folder = scopeFolder(kScopeComun);
    ASSERT_GT(saveSheet(folder, kPageTemplateKind, 0, "Plantilla A4",
                        PREFORMATOAUTO(JPRINTEXTRA(kPdfPrinter), 1)),
              0);
    // A sheet of another kind in the same folder gives the list something to leave out.
    ASSERT_GT(saveSheet(folder, "FE", 0, "Factura", ""), 0);
    VFORMREPORT w(request_);
    ASSERT_NE(w.toolbar()->commandAction(VFORMREPORT::kOtros), nullptr);
    QString caption;
    std::vector<std::string> rows;
    vyr::test::whenModalShows([&](QWidget* window) {
        caption = window->windowTitle();
        auto& list = static_cast<VFORMATOSHOJA&>(static_cast<ui::JDLV*>(window)->logic());
        if (const auto sheet = list.currentSheet()) rows.push_back(sheet->name);
        data::JSERVER& table = *list.source().table();
        // One step from the only expected row must reach the end; a second row would leave EOF_
        // false.
        table.SKIP();
        EXPECT_TRUE(table.EOF_());
        list.TERMINAR(false);
    });
    w.COMANDO(VFORMREPORT::kOtros);
    EXPECT_EQ(caption, QString::fromUtf8("Almacén de hojas-formato"));
    EXPECT_EQ(rows, std::vector<std::string>{"Plantilla A4"}) << "only the page templates";
}

TEST_F(ReportWindow, PrintsThroughThePrinterAndReportsAJobWithoutOne) {
    ScriptedUserInterface ui;
    const fs::path file = dir_ / "impreso.pdf";
    const auto previous = VFORMREPORT::installPrinterSetup([&](QWidget*, JPRINTEXTRA& destination) {
        auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device->setOutputFormat(QPrinter::PdfFormat);
        device->setOutputFileName(QString::fromStdString(file.string()));
        // Paper measures are in tenths of a millimetre: 2100 x 2970 is A4, 210 x 297 mm.
        destination.usePrinter(
            std::make_unique<JPRINT>(std::make_unique<QtPrinter>(std::move(device)),
                                     std::vector<DevicePaper>{{9, "A4", {2100, 2970}}}));
        return true;
    });
    {
        // The window leaves scope before the PDF is read, so whatever it holds of the printer is
        // released first.
        VFORMREPORT w(request_);
        w.COMANDO(VFORMREPORT::kImprimir);
    }
    EXPECT_TRUE(ui.texts(What::Message).empty());
    std::string text;
    ASSERT_EQ(vyr::test::runProgram({"/usr/bin/pdftotext", file.string(), "-"}, text), 0);
    EXPECT_NE(text.find("Zapatos"), std::string::npos) << text;
    EXPECT_NE(text.find("6.001,50"), std::string::npos) << text;

    VFORMREPORT::installPrinterSetup([](QWidget*, JPRINTEXTRA& destination) {
        // The setup reports success but leaves a destination without a printer, so the print
        // command itself has to notice.
        destination = JPRINTEXTRA();
        return true;
    });
    {
        VFORMREPORT w(request_);
        w.COMANDO(VFORMREPORT::kImprimir);
    }
    EXPECT_EQ(ui.texts(What::Message).size(), 1u);
    VFORMREPORT::installPrinterSetup(previous);
}

TEST_F(ReportWindow, AFailedExportIsReportedAndLeavesNoFile) {
    ScriptedUserInterface ui;
    VFORMREPORT w(request_);
    // The folder "no" does not exist, and the export must fail without creating it.
    EXPECT_FALSE(w.exportTo(VFORMREPORT::ExportKind::Pdf, (dir_ / "no" / "x.pdf").string()));
    ASSERT_EQ(ui.texts(What::Message).size(), 1u);
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(ReportWindow, OpensThroughJformreport) {
    installReportWindowForms();
    int shownColumns = 0;
    vyr::test::whenModalShows([&](QWidget* window) {
        auto* report = dynamic_cast<VFORMREPORT*>(window);
        ASSERT_NE(report, nullptr);
        shownColumns = report->findChild<QListWidget*>("columnas")->count();
        EXPECT_EQ(report->windowTitle(), "Listado de Clientes");
        report->COMANDO(VFORMREPORT::kTerminar);
    });
    JFORMREPORT(nullptr, &list_->table(), *list_, "  Empresa  ", "  Listado de Clientes ", 7,
                SampleList::columns());
    // The counter starts at 0, so 5 also proves that the callback ran. Unprinted columns are
    // counted too.
    EXPECT_EQ(shownColumns, 5);
    installReportWindow({});
}

}  // namespace
}  // namespace vyr::printing::reports
