/*
 * Checks the quick PDF export from the proposed name to the text on the pages. A spool of two
 * pages is exported through CREAPDFRAPIDO while a replaced picker plays three answers in turn: a
 * good name, a name in a folder that does not exist, and a cancel. The messages and the text that
 * pdftotext extracts are compared at the end.
 */
#include "output/pdf_export.h"

#include <gtest/gtest.h>

#include "data/jserver.h"
#include "output/file_choice.h"
#include "printing/jprint.h"
#include "printing/print_orders.h"
#include "printing/spool.h"
#include "support/gui_application.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;

// Builds a page as a list of orders, with the setup of 66 rows by 80 columns first and then one
// text at row 5, column 5.
std::string pageWith(const std::string& text) {
    printing::CLDEFSETUP setup;
    setup.NFILAS = 66;
    setup.NCOLUMNAS = 80;
    printing::CLDEFTEXTO t;
    t.CTEXTO = text;
    t.DFILA = 5;
    t.DCOLUMNA = 5;
    t.DANCHO = 40;
    return printing::ORDENES2MEMO({printing::orderEntry(setup), printing::orderEntry(t)});
}

// The name proposed for an invoice's PDF is one file name, though the
// invoice's number holds a "/".
TEST(Creapdfrapido, TheProposedNameOfADocumentIsOneFileName) {
    std::string proposed;
    const auto previous =
        installFilePicker([&](bool, const std::string&, const std::string&,
                              const common::FileFilters&, const std::string& name) {
            proposed = name;
            // An empty answer stands for a cancelled dialog, and askPdfName passes it on as an
            // empty name.
            return std::string();
        });
    EXPECT_EQ(askPdfName(nullptr, "EMI_1/2025"), "");
    installFilePicker(previous);
    EXPECT_EQ(proposed, "EMI_1_2025.pdf");
}

TEST(Creapdfrapido, WritesEveryPageOrNothing) {
    vyr::test::ensureGuiApplication();
    vyr::test::useScratchTmp();
    vyr::test::ScriptedUserInterface ui;
    vyr::test::TempDir dir;
    auto spool = printing::CREADBHOJA();
    printing::appendPage(*spool, pageWith("Primera hoja"));
    printing::appendPage(*spool, pageWith("Segunda hoja"));
    printing::JPRINTEXTRA pdf(printing::kPdfPrinter);
    // The picker holds this variable by reference, so changing it between the calls changes the
    // next answer without installing the picker again.
    std::string answer = (dir / "doc").string();
    const auto previous =
        installFilePicker([&](bool, const std::string&, const std::string&,
                              const common::FileFilters&, const std::string&) { return answer; });
    EXPECT_TRUE(CREAPDFRAPIDO(nullptr, pdf, *spool, "Documento"));
    answer = (dir / "no-existe" / "doc.pdf").string();
    EXPECT_FALSE(CREAPDFRAPIDO(nullptr, pdf, *spool, "Documento"));
    answer.clear();
    EXPECT_FALSE(CREAPDFRAPIDO(nullptr, pdf, *spool, "Documento"));
    installFilePicker(previous);
    spool->CLOSE();

    // The file written is named; the failure says so.
    const auto said = ui.texts(vyr::test::ScriptedUserInterface::What::Message);
    // Three exports but two messages: the cancelled one says nothing.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Se ha generado el fichero " + (dir / "doc.pdf").string());
    EXPECT_NE(said[1].find("no-existe"), std::string::npos) << said[1];
    // The missing folder must not be created as a side effect of the failed export.
    EXPECT_FALSE(fs::exists(dir / "no-existe"));
    std::string text;
    // The "-" sends the text to standard output, where runProgram collects it.
    ASSERT_EQ(vyr::test::runProgram({"/usr/bin/pdftotext", (dir / "doc.pdf").string(), "-"}, text),
              0);
    EXPECT_NE(text.find("Primera hoja"), std::string::npos) << text;
    EXPECT_NE(text.find("Segunda hoja"), std::string::npos) << text;
}

}  // namespace
}  // namespace vyr::output::test
