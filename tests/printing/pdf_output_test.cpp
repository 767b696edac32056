/*
 * Takes pages from a spool table through to a finished PDF and reads the file back with pdfinfo
 * and pdftotext. The spool starts with one stored page and one pending page, whose content a
 * callback supplies when it is needed. Pages are written straight to a PDF file or sent through a
 * printer that prints to a file. The failure cases check that an error is reported and that the
 * target folder is left as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "order_builders.h"
#include "printing/print_jobs.h"
#include "printing/print_orders.h"
#include "printing/spool.h"
#include "support/gui_application.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "test_printer.h"

namespace vyr::printing {
namespace {

namespace fs = std::filesystem;

CLDEFSETUP listGrid() { return test::gridSetup(66, 80); }

// A page of a list: a title, a rule, rows of name and amount, and a total.
std::string listPage(const std::string& title,
                     const std::vector<std::pair<std::string, std::string>>& rows,
                     const std::string& total) {
    // The set-up has to be the first order, as the rows and columns of all the others refer to its
    // grid.
    OrderArray orders{orderEntry(listGrid()),
                      orderEntry(test::textOrder(title, 3, 2, 60, kAlignLeft))};
    orders.push_back(orderEntry(test::shapeOrder(kShapeLine, 4, 2, 4, 78)));
    double row = 6;
    for (const auto& [name, amount] : rows) {
        orders.push_back(orderEntry(test::textOrder(name, row, 2, 40, kAlignLeft)));
        orders.push_back(orderEntry(test::textOrder(amount, row, 50, 20, kAlignRight)));
        ++row;
    }
    // After the loop, row is already one past the last entry, so adding 1 leaves an empty row
    // above the total: two entries on rows 6 and 7 put it on row 9.
    orders.push_back(orderEntry(test::textOrder(total, row + 1, 40, 30, kAlignRight)));
    return ORDENES2MEMO(orders);
}

class PdfOutput : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        test::useScratchTmp();
        spool_ = CREADBHOJA();
        // Page texts are in Windows-1252. The name is split into two literals because a hex escape
        // takes in all the hex digits that follow, and the "e" of "ez" would become part of it.
        appendPage(*spool_, listPage("Listado de clientes",
                                     {{"Ana Ib\xE1\xF1"
                                       "ez",
                                       "1.234,56"},
                                      {"Bodegas Sur", "78,00"}},
                                     "Suma y sigue 1.312,56"));
        // Page 2 exists in the table but has no content yet, so a job that reaches it has to ask
        // for it.
        appendPendingPage(*spool_);
    }
    void TearDown() override { spool_->CLOSE(); }

    std::unique_ptr<data::JSERVER> spool_;
    test::TempDir dir_;
};

TEST_F(PdfOutput, TwoPageListIsWrittenWhole) {
    int asked = 0;
    const fs::path file = dir_ / "listado.pdf";
    const std::string error =
        writeSpoolPdf(*spool_, {2100, 2970}, file, "Listado", [&](int page, bool forPrinting) {
            // The callback must run once: page 1 is already stored, and page 2 is kept after it
            // has been produced.
            ++asked;
            EXPECT_EQ(page, 2);
            EXPECT_TRUE(forPrinting);
            return listPage("Listado de clientes",
                            {{"Zapater\xED"
                              "a Norte",
                              "20,00"}},
                            "Total 1.332,56 \x80");
        });
    ASSERT_EQ(error, "");
    EXPECT_EQ(asked, 1);

    const std::string info = vyr::test::outputOf({"/usr/bin/pdfinfo", file.string()});
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Listado"), std::string::npos) << info;

    // pdftotext writes UTF-8, so one Windows-1252 byte becomes several: E1 is read back as C3 A1,
    // and the euro sign, 80, as E2 82 AC.
    const std::string page1 = vyr::test::outputOf(
        {"/usr/bin/pdftotext", "-f", "1", "-l", "1", "-layout", file.string(), "-"});
    EXPECT_NE(page1.find("Listado de clientes"), std::string::npos) << page1;
    EXPECT_NE(page1.find("Ana Ib\xC3\xA1\xC3\xB1"
                         "ez"),
              std::string::npos)
        << page1;
    EXPECT_NE(page1.find("Bodegas Sur"), std::string::npos) << page1;
    EXPECT_NE(page1.find("1.234,56"), std::string::npos) << page1;
    EXPECT_NE(page1.find("Suma y sigue 1.312,56"), std::string::npos) << page1;
    const std::string page2 = vyr::test::outputOf(
        {"/usr/bin/pdftotext", "-f", "2", "-l", "2", "-layout", file.string(), "-"});
    EXPECT_NE(page2.find("Zapater\xC3\xAD"
                         "a Norte"),
              std::string::npos)
        << page2;
    EXPECT_NE(page2.find("Total 1.332,56 \xE2\x82\xAC"), std::string::npos) << page2;

    // The produced page stays in the spool table.
    EXPECT_EQ(spoolPage(*spool_, 2, false), spoolPage(*spool_, 2, true));

    // Only the final file is left in the folder.
    int files = 0;
    // A second entry would be a leftover of the writing, such as a partial file.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(PdfOutput, FailedJobLeavesTheOldFileAndNoPart) {
    // The old content is written in a block of its own below, so that the stream is closed and the
    // text is on disk before the job starts.
    const fs::path file = dir_ / "listado.pdf";
    { std::ofstream(file) << "previous"; }
    // The broken page is added as the third, after two good ones, so the failure comes when part
    // of the document has already been produced.
    CLDEFSETUP noGrid = listGrid();
    noGrid.NFILAS = 0;
    appendPage(*spool_, ORDENES2MEMO({orderEntry(noGrid)}));
    const std::string error = writeSpoolPdf(*spool_, {2100, 2970}, file, "Listado",
                                            [](int, bool) { return listPage("x", {}, "y"); });
    EXPECT_NE(error, "");
    std::ifstream in(file);
    std::string content;
    std::getline(in, content);
    // The old file survives a failed job, so the target may be replaced only once the new document
    // is complete.
    EXPECT_EQ(content, "previous");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.path())) ++files;
    EXPECT_EQ(files, 1);
}

// The missing folder must lead to an error text and must not be created along the way.
TEST_F(PdfOutput, UnwritableFolderIsReported) {
    const std::string error =
        writeSpoolPdf(*spool_, {2100, 2970}, dir_ / "missing" / "x.pdf", "Listado");
    EXPECT_NE(error, "");
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// A printer of the print service that prints to a file: the job goes
// through the printer path whole.
TEST_F(PdfOutput, PrintingWithoutPreviewGoesThroughThePrinter) {
    const fs::path file = dir_ / "printer.pdf";
    JPRINTEXTRA destination;
    destination.usePrinter(
        std::make_unique<JPRINT>(std::make_unique<test::TestPrinter>(file),
                                 std::vector<DevicePaper>{{9, "A4", {2100, 2970}}}));
    // IMPRIMEHOJAS is given no callback, so the pending page is produced here first; otherwise
    // there would be no content for page 2.
    spoolPage(*spool_, 2, true, [](int, bool) { return listPage("Segunda", {}, "Fin"); });
    // Printing walks through the spool records. The position is set to 1 here so that the check
    // below can show it is put back afterwards.
    spool_->GOTO(1);
    // Created before the call so that it catches whatever is shown to the user. A successful job
    // must show nothing.
    test::ScriptedUserInterface ui;
    EXPECT_TRUE(IMPRIMEHOJAS(destination, *spool_));
    EXPECT_TRUE(ui.events().empty());
    EXPECT_EQ(spool_->RECNO(), 1u);
    const std::string info = vyr::test::outputOf({"/usr/bin/pdfinfo", file.string()});
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    const std::string text = vyr::test::outputOf({"/usr/bin/pdftotext", file.string(), "-"});
    EXPECT_NE(text.find("Segunda"), std::string::npos) << text;
}

// Without a printer the call returns false and tells the user once, with a single message.
TEST_F(PdfOutput, PrintingWithoutPrinterIsReported) {
    JPRINTEXTRA none;
    test::ScriptedUserInterface ui;
    EXPECT_FALSE(IMPRIMEHOJAS(none, *spool_));
    EXPECT_EQ(ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
}

}  // namespace
}  // namespace vyr::printing
