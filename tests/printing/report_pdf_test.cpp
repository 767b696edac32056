/*
 * Exports small lists to real PDF files and checks them from outside with pdfinfo and pdftotext.
 * Each provider makes up its rows from a counter or a fixed answer, a ReportSession lays them out
 * and writes the file, and the tests search the extracted text. The tests share the global
 * CARPETACOMUN, which each points at its own temporary folder and later puts back.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "printing/report_session.h"
#include "report_fixture.h"
#include "runtime/date.h"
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
        // Starting again at 1 lets the same list be walked more than once. With n of 0 the first
        // call already reports the end.
        i_ = first ? 1 : i_ + 1;
        return i_ <= n_;
    }
    runtime::Value IMPFUNCION(runtime::Symbol key) override {
        if (key.name() == "NOMBRE") return "Cliente " + std::to_string(i_);
        // The balance equals the row number, so the sum after k rows is k(k+1)/2.
        if (key.name() == "SALDO") return double(i_);
        return {};
    }

private:
    int n_;
    int i_ = 0;
};

TEST(ReportPdf, TwoPageListPrintsItsRowsAndTotals) {
    // Qt needs its GUI application before fonts can be used, so this comes ahead of the session.
    vyr::test::ensureGuiApplication();
    vyr::test::useScratchTmp();
    vyr::test::TempDir dir;
    const std::string saved = core::CARPETACOMUN;
    core::CARPETACOMUN = dir.path().string() + "/";
    // A portrait page takes 55 rows under its headings, so 80 rows leave 25 for the second page.
    // The carried sum is 55*56/2 = 1540 and the final total 80*81/2 = 3240.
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
    // -layout keeps the cells of a row side by side on one line, and the final dash sends the text
    // to standard output.
    const std::string text =
        vyr::test::outputOf({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"});
    // pdftotext ends each page with a form feed, so the first one marks where page 1 stops.
    const auto page2 = text.find('\f');
    ASSERT_NE(page2, std::string::npos);
    const std::string first = text.substr(0, page2);
    const std::string second = text.substr(page2);
    // The blank after "Cliente 1 " keeps "Cliente 10" and its like from satisfying the search.
    for (const char* t : {"Empresa de prueba", "Listado de Clientes", "Hoja 1", "17/12/2026",
                          "Nombre", "Cliente 1 ", "Cliente 55", "Suma y sigue", "1.540,00"}) {
        EXPECT_NE(first.find(t), std::string::npos) << t << "\n" << first;
    }
    for (const char* t : {"Hoja 2", "Cliente 56", "Cliente 80", "Totales", "3.240,00"}) {
        EXPECT_NE(second.find(t), std::string::npos) << t << "\n" << second;
    }
    // Row 56 must open the second page without being repeated on the first.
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
    // The folder is put back as soon as the session is built, so the export itself runs under the
    // earlier setting.
    ReportSession session(request);
    core::CARPETACOMUN = saved;
    ASSERT_EQ(session.exportPdf(dir / "h.pdf", "x"), "");
    const std::string info = vyr::test::outputOf({"/usr/bin/pdfinfo", (dir / "h.pdf").string()});
    // A4 is 595 by 842 points upright; the width coming first shows that the page itself is
    // turned.
    EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
}

// A journal-like list whose columns are wider than the portrait page.
class WideList : public ReportProvider {
public:
    // Answering with the argument gives exactly one row: true on the first call, false on the
    // next.
    runtime::Value IMPNUEVOREGISTRO(bool first) override { return first; }
    runtime::Value IMPFUNCION(runtime::Symbol key) override {
        if (key.name() == "FECHA") return runtime::Date::fromYmd(2025, 2, 1);
        if (key.name() == "CUENTA") return "4300000001";
        if (key.name() == "CONCEPTO") return "COBRO FACTURA";
        // DEBE, HABER and SALDO all end up here and share one amount, long enough to need both
        // separators when printed.
        return 123456.78;
    }
};

// On the default page every date and account code prints whole, however
// many columns the list has.
TEST(ReportPdf, ColumnsWiderThanThePagePrintWholeDatesAndCodes) {
    vyr::test::ensureGuiApplication();
    vyr::test::useScratchTmp();
    vyr::test::TempDir dir;
    const std::string saved = core::CARPETACOMUN;
    core::CARPETACOMUN = dir.path().string() + "/";
    WideList list;
    ReportRequest request;
    request.provider = &list;
    // The widths add up to 147, or 152 with a blank between columns, against 84 between the
    // margins. Even with CONCEPTO cut to 25 the line needs 117, so the grid has to widen as well.
    request.columns = {
        column("FECHA", "F", false, "Fecha", 15),   column("CONCEPTO", "C", false, "Concepto", 60),
        column("CUENTA", "C", false, "Cuenta", 12), column("DEBE", "N", false, "Debe", 20),
        column("HABER", "N", false, "Haber", 20),   column("SALDO", "N", false, "Saldo", 20)};
    ReportSession session(request);
    const fs::path pdf = dir / "ancho.pdf";
    ASSERT_EQ(session.exportPdf(pdf, "17/12/2026"), "");
    core::CARPETACOMUN = saved;
    const std::string text =
        vyr::test::outputOf({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"});
    // A value cut anywhere would not be found, so each match shows that it printed whole.
    for (const char* t : {"01/02/2025", "4300000001", "123.456,78", "COBRO FACTURA"}) {
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
}

// A summary-like list: an account row and a block total in bold.
class BlockTotals : public ReportProvider {
public:
    runtime::Value IMPNUEVOREGISTRO(bool first) override {
        // Row 0 is the account and row 1 the block total; the third call ends the list.
        row_ = first ? 0 : row_ + 1;
        return row_ < 2 ? 1 : 0;
    }
    runtime::Value IMPFUNCION(runtime::Symbol key) override {
        // Only the total row carries directives, one to a line, under a key that is not among the
        // printed columns.
        if (key.name() == "DCON") return row_ == 1 ? "AD002TITULO\r\nLE001\r\nNE" : "";
        if (key.name() == "CUENTA") return row_ == 0 ? "572" : "";
        // The ordinal sign is written as its single Windows-1252 byte. The blank after it also
        // ends the hex escape, which would otherwise take in the letters D and E as digits.
        if (key.name() == "TITULO")
            return row_ == 0 ? "HACIENDA PUBLICA, DEUDORA POR DEVOLUCION DE IMPUESTOS"
                             : "TOTAL TRIMESTRE 2\xBA DE 2024";
        if (key.name() == "ASIENTO") return 1.0;
        return 1000.0;
    }

private:
    int row_ = 0;
};

// A long text column shortened to fit the page keeps room for its longest
// text: a bold block total prints whole.
TEST(ReportPdf, AShortenedDescriptionStillPrintsItsLongestTextWhole) {
    vyr::test::ensureGuiApplication();
    vyr::test::useScratchTmp();
    vyr::test::TempDir dir;
    const std::string saved = core::CARPETACOMUN;
    core::CARPETACOMUN = dir.path().string() + "/";
    BlockTotals list;
    ReportRequest request;
    request.provider = &list;
    request.withDirectives = true;
    // The other four columns and the gaps take 76 of the 84 columns, leaving 8 for TITULO. Its
    // longest text has 53 characters, so shrinking it to what is left, or even to 25, would cut
    // the text.
    request.columns = {column("ASIENTO", "N", false, "Asiento", 12),
                       column("CUENTA", "C", false, "Cuenta", 12),
                       column("TITULO", "C", false, "Descripci\xF3n", 87),
                       column("DEBE", "N", false, "Debe", 24, true),
                       column("HABER", "N", false, "Haber", 24, true)};
    ReportSession session(request);
    const fs::path pdf = dir / "resumen.pdf";
    ASSERT_EQ(session.exportPdf(pdf, "17/12/2026"), "");
    core::CARPETACOMUN = saved;
    const std::string text =
        vyr::test::outputOf({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"});
    // The closing blank demands that the text end there, with a gap before the next column. The
    // ordinal sign is two bytes here because pdftotext's output is searched as UTF-8.
    for (const char* t : {"HACIENDA PUBLICA, DEUDORA POR DEVOLUCION DE IMPUESTOS ",
                          "TOTAL TRIMESTRE 2\xC2\xBA DE 2024 "})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

}  // namespace
}  // namespace vyr::printing::reports
