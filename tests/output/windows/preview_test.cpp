/*
 * Drives a customer report through its preview window, from the rows of a small provider to a PDF
 * and a mail link. The desktop opener and the file picker are replaced, so that opened targets are
 * recorded and the PDF gets a known path. The command that shows the preview is modal, so the work
 * inside the window is done by a callback registered beforehand. Shared settings are put back
 * before the results are checked with external PDF tools.
 */
#include "output/windows/vvisordlgx.h"

#include <gtest/gtest.h>

#include "core/clinfo.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "output/file_choice.h"
#include "printing/windows/preview_factory.h"
#include "printing/windows/vformreport.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jtoolbar.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;

// n customers with a summed balance of i euros each.
class Customers : public printing::ReportProvider {
public:
    explicit Customers(int n) : n_(n) {}
    // Moves to the next row and tells whether there is one. The first call restarts at 1, so the
    // rows can be walked again; with 80 customers, the 81st call answers false.
    runtime::Value IMPNUEVOREGISTRO(bool first) override {
        i_ = first ? 1 : i_ + 1;
        return i_ <= n_;
    }
    // Answers for the row last moved to: in row 12, NOMBRE gives "Cliente 12" and any other key
    // gives 12.0.
    runtime::Value IMPFUNCION(runtime::Symbol key) override {
        if (key.name() == "NOMBRE") return "Cliente " + std::to_string(i_);
        return double(i_);
    }

private:
    int n_;
    int i_ = 0;
};

printing::CLCOLREPORT column(const char* key, const char* type, const char* header) {
    printing::CLCOLREPORT c;
    c.SICAMPO = false;
    c.SCLAVE = runtime::Symbol(key);
    c.CTIPO = type;
    c.CCABECERA = c.CDESCRIPCION = header;
    c.DANCHO = 20;
    c.NDECIMALES = 2;
    c.SIPUNTOS = true;
    // Type "N" alone decides both the sum and the alignment, so SALDO is summed and NOMBRE is not.
    c.SISUMAR = std::string(type) == "N";
    c.NALINEACION = c.SISUMAR ? 1 : 2;
    return c;
}

TEST(ReportPreview, ShowsThePagesMakesTheirPdfAndMailsIt) {
    vyr::test::ensureQtApplication();
    vyr::test::useScratchTmp();
    vyr::test::ScriptedUserInterface ui;
    vyr::test::TempDir dir;
    // A global that other tests share, so its value is kept for later.
    const std::string savedShared = core::CARPETACOMUN;
    core::CARPETACOMUN = dir.path().string() + "/";
    installOutputWindows();
    std::vector<std::string> opened;
    const auto previousOpener = core::installDesktopOpener([&](const std::string& t) {
        opened.push_back(t);
        return true;
    });
    const fs::path pdf = dir / "listado.pdf";
    const auto previousPicker = installFilePicker([&](bool, const std::string&, const std::string&,
                                                      const common::FileFilters&,
                                                      const std::string&) { return pdf.string(); });
    // This address has to reappear at the start of the mail link.
    core::createClinfo().MAS("DESTINO", "cliente@example.com");

    Customers customers(80);
    printing::ReportRequest request;
    // The request holds a plain pointer, so the provider must outlive the report.
    request.provider = &customers;
    request.generalTitle = "Empresa de prueba";
    request.workTitle = "Listado de Clientes";
    request.columns = {column("NOMBRE", "C", "Nombre"), column("SALDO", "N", "Saldo")};
    printing::VFORMREPORT report(request);

    int pages = 0;
    bool mailButton = false;
    // Registered before the preview is asked for, because the report's command does not return
    // while the window is open. The page count and button state are copied out for the checks
    // after it closes.
    vyr::test::whenModalShows([&](QWidget* window) {
        auto* preview = dynamic_cast<VVISORDLGX*>(window);
        ASSERT_NE(preview, nullptr);
        pages = preview->paginas();
        mailButton = preview->toolbar()->commandAction(VVISORDLGX::kCmdCorreo) != nullptr;
        preview->resize(900, 700);
        EXPECT_TRUE(vyr::test::grabToArtifact(preview, QStringLiteral("report_preview")));
        // The order matters: the PDF must be the first target opened and the mail link the second,
        // and leaving comes last because it ends the modal window.
        preview->COMANDO(printing::kCmdPdf);
        preview->COMANDO(VVISORDLGX::kCmdCorreo);
        preview->COMANDO(printing::kCmdLeave);
    });
    report.COMANDO(printing::VFORMREPORT::kVistaPrevia);

    // Everything is restored before the checks, since a failing ASSERT returns at once and would
    // skip it.
    installFilePicker(previousPicker);
    core::installDesktopOpener(previousOpener);
    printing::installPreviewFactory({});
    core::CARPETACOMUN = savedShared;
    core::createClinfo();

    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(mailButton);
    // The PDF names its file; nothing else is said.
    EXPECT_EQ(ui.texts(vyr::test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{"Se ha generado el fichero " + pdf.string()});
    std::string info;
    ASSERT_EQ(vyr::test::runProgram({"/usr/bin/pdfinfo", pdf.string()}, info), 0) << info;
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::string text;
    ASSERT_EQ(vyr::test::runProgram({"/usr/bin/pdftotext", pdf.string(), "-"}, text), 0);
    // The last row can only be found if the PDF holds the report to its end.
    EXPECT_NE(text.find("Cliente 80"), std::string::npos);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], pdf.string());
    EXPECT_EQ(opened[1].rfind("mailto:cliente@example.com?subject=Listado%20de%20Clientes", 0), 0u)
        << opened[1];
    // The attachment is a file address escaped for use inside the link, so "://" shows as
    // "%3A%2F%2F".
    EXPECT_NE(opened[1].find("&attachment=file%3A%2F%2F"), std::string::npos) << opened[1];
}

}  // namespace
}  // namespace vyr::output::test
