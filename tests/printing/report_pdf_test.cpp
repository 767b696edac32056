#include <gtest/gtest.h>

#include "core/globals.h"
#include "printing/report_session.h"
#include "report_fixture.h"
#include "support/gui_application.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"

namespace vyr::printing::reports {
namespace {

namespace fs = std::filesystem;

// A list of n customers with a summed balance of i euros each.
class NumberedList : public ReportProvider {
public:
    explicit NumberedList(int n) : n_(n) {}
    runtime::Value IMPNUEVOREGISTRO(bool first) override {
        i_ = first ? 1 : i_ + 1;
        return i_ <= n_;
    }
    runtime::Value IMPFUNCION(runtime::Symbol key) override {
        if (key.name() == "NOMBRE") return "Cliente " + std::to_string(i_);
        if (key.name() == "SALDO") return double(i_);
        return {};
    }

private:
    int n_;
    int i_ = 0;
};

TEST(ReportPdf, TwoPageListPrintsItsRowsAndTotals) {
    vyr::test::ensureGuiApplication();
    vyr::test::useScratchTmp();
    vyr::test::TempDir dir;
    const std::string saved = core::CARPETACOMUN;
    core::CARPETACOMUN = dir.path().string() + "/";
    NumberedList list(80);
    ReportRequest request;
    request.provider = &list;
    request.generalTitle = "Empresa de prueba";
    request.workTitle = "Listado de Clientes";
    request.columns = {column("NOMBRE", "C", false, "Nombre", 30),
                       column("SALDO", "N", false, "Saldo", 14, true)};
    ReportSession session(request);
    const fs::path pdf = dir / "clientes.pdf";
    ASSERT_EQ(session.exportPdf(pdf, "17/12/2026"), "");
    core::CARPETACOMUN = saved;

    const std::string info = vyr::test::outputOf({"/usr/bin/pdfinfo", pdf.string()});
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    const std::string text =
        vyr::test::outputOf({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"});
    const auto page2 = text.find('\f');
    ASSERT_NE(page2, std::string::npos);
    const std::string first = text.substr(0, page2);
    const std::string second = text.substr(page2);
    for (const char* t : {"Empresa de prueba", "Listado de Clientes", "Hoja 1", "17/12/2026",
                          "Nombre", "Cliente 1 ", "Cliente 55", "Suma y sigue", "1.540,00"}) {
        EXPECT_NE(first.find(t), std::string::npos) << t << "\n" << first;
    }
    for (const char* t : {"Hoja 2", "Cliente 56", "Cliente 80", "Totales", "3.240,00"}) {
        EXPECT_NE(second.find(t), std::string::npos) << t << "\n" << second;
    }
    EXPECT_EQ(first.find("Cliente 56"), std::string::npos);
}

TEST(ReportPdf, LandscapeListHasLandscapePages) {
    vyr::test::ensureGuiApplication();
    vyr::test::useScratchTmp();
    vyr::test::TempDir dir;
    NumberedList list(3);
    ReportRequest request;
    request.provider = &list;
    request.orientation = 2;
    request.columns = {column("NOMBRE", "C", false, "Nombre", 30)};
    const std::string saved = core::CARPETACOMUN;
    core::CARPETACOMUN = dir.path().string() + "/";
    ReportSession session(request);
    core::CARPETACOMUN = saved;
    ASSERT_EQ(session.exportPdf(dir / "h.pdf", "x"), "");
    const std::string info = vyr::test::outputOf({"/usr/bin/pdfinfo", (dir / "h.pdf").string()});
    EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
}

}  // namespace
}  // namespace vyr::printing::reports
