// Printing documents through sheet formats. First, N invoice-like pages
// (N from the first argument, 1,000 by default; the goal is stated for
// 10,000) rendered from a sheet into page memos, beside the floor: the memos
// of the same pages built directly from print orders, with the values at
// hand. Goal: the sheet within 2x of the floor. Second, M documents of two
// pages (M from the second argument, 500 by default; goal stated for 5,000)
// printed by a document format into one spool as a batch, beside the
// renderer called directly with the sheets loaded once and the same pages
// appended. Goal: the batch within 1.3x.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_scratch.h"
#include "common/company_settings.h"
#include "core/globals.h"
#include "printing/clformatos.h"
#include "printing/format_store.h"
#include "printing/formatohoja.h"
#include "printing/print_orders.h"
#include "printing/spool.h"

namespace {

namespace fs = std::filesystem;
using namespace vyr::printing;

// Shared by the sheet's APNUMERO, both renderers and directPage, so the sides print the same
// number of rows. From row 16, 20 rows end at 35, inside the box drawn from 15 to 37.
constexpr int kRows = 20;
const std::string kDot = "\xB7";

template <class Step>
double timed(Step step) {
    const auto begin = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// An invoice: 20 detail rows of code, concept, quantity and amount; a
// heading of fixed texts, the customer and total variables and a box.
std::string invoiceSheet() {
    std::string memo;
    // Name, alignment, column and width. IMPORTE with 1, 50 and 12 matches directPage's text(...,
    // row, 50, 12, 1); change both together or the two sides lay out different pages.
    const char* columns[][4] = {{"CODIGO", "2", "1", "8"},
                                {"CONCEPTO", "2", "10", "30"},
                                {"CANTIDAD", "1", "41", "8"},
                                {"IMPORTE", "1", "50", "12"}};
    for (const auto& c : columns) {
        memo += "APUNTE=" + std::string(c[0]) + kDot + c[1] + kDot + c[2] + kDot + c[3] + "\r\n";
    }
    // The numbers are row, column, width and alignment: i = 3 gives row 5, column 2, width 30,
    // alignment 2, as in directPage.
    for (int i = 0; i < 8; ++i) {
        memo += "TEXTO=Texto fijo " + std::to_string(i) + kDot + std::to_string(2 + i) + kDot +
                "2" + kDot + "30" + kDot + "2\r\n";
    }
    // All six share row 50, column 40, and directPage stacks its six texts there too.
    for (const char* v : {"CL_NOMBRE", "CL_DOMICILIO", "CL_NIF", "BASE", "IVA", "TOTAL"}) {
        memo += "VARIABLE=" + std::string(v) + kDot + "50" + kDot + "40" + kDot + "20\r\n";
    }
    memo += "VARIABLE=_XNDETHojas" + kDot + "62" + kDot + "2" + kDot + "30" + kDot + "2\r\n";
    memo += "LINEA=1" + kDot + "1" + kDot + "15" + kDot + "1" + kDot + "37" + kDot + "62" + kDot +
            "2\r\n";
    memo += "APNUMERO=" + std::to_string(kRows) + "\r\n";
    return memo;
}

// Supplies the sheet's values through callbacks. Its state is the row counter, which runs on from
// call to call until FMINITRABAJO sets it back to zero.
class Invoices : public FormatPrintOwner {
public:
    int documents = 0;
    std::vector<CLAPUFORM> FMINITRABAJO(int) override {
        line_ = 0;
        return {{vyr::runtime::Symbol("CODIGO"), "Código"},
                {vyr::runtime::Symbol("CONCEPTO"), "Concepto"},
                {vyr::runtime::Symbol("CANTIDAD"), "Cantidad"},
                {vyr::runtime::Symbol("IMPORTE"), "Importe"}};
    }
    std::vector<FormatVariable> FMLISTAVARIABLES() override { return {}; }
    // 40 rows at 20 a page make the two pages of each document in the batch.
    int FMNUMAPUNTES() override { return 2 * kRows; }
    std::vector<std::string> FMAPUNTE(const std::vector<SheetColumn>&, int) override {
        // The row number comes from the order of the calls, not from the arguments. The four
        // values follow the order of the fields listed by FMINITRABAJO.
        ++line_;
        return {std::to_string(line_), "Servicio de mantenimiento " + std::to_string(line_), "1",
                std::to_string(line_) + ",00"};
    }
    std::string FMVARIABLE(const std::string& name) override { return name + " del documento"; }

private:
    int line_ = 0;
};

// The floor: the same page's orders built with the values at hand.
std::string directPage(int page, int total) {
    OrderArray orders;
    CLDEFSETUP setup;
    setup.NFILAS = setup.NCOLUMNAS = 64;
    setup.OFONT.LESTANDAR = true;
    setup.OFONT.NNUMERO = 3;
    // The setup order goes in ahead of the texts; its font is also copied into every text below.
    orders.push_back(orderEntry(setup));
    const auto text = [&](std::string value, double row, double column, double width, int align) {
        CLDEFTEXTO t;
        t.CTEXTO = std::move(value);
        t.DFILA = row;
        t.DCOLUMNA = column;
        t.DANCHO = width;
        t.NALINEACION = align;
        t.OFONT = setup.OFONT;
        orders.push_back(orderEntry(std::move(t)));
    };
    for (int r = 1; r <= kRows; ++r) {
        // Row r = 1 lands on 16 and r = 20 on 35.
        const double row = 16 + r - 1;
        text(std::to_string(r), row, 1, 8, 2);
        text("Servicio de mantenimiento " + std::to_string(r), row, 10, 30, 2);
        text("1", row, 41, 8, 1);
        text(std::to_string(r) + ",00", row, 50, 12, 1);
    }
    for (int i = 0; i < 8; ++i) text("Texto fijo " + std::to_string(i), 2 + i, 2, 30, 2);
    CLDEFLINEA box;
    box.DDESDEFILA = 15;
    box.DDESDECOLUMNA = 1;
    box.DHASTAFILA = 37;
    box.DHASTACOLUMNA = 62;
    box.NFORMA = 2;
    orders.push_back(orderEntry(box));
    for (const char* v : {"CL_NOMBRE", "CL_DOMICILIO", "CL_NIF", "BASE", "IVA", "TOTAL"}) {
        text(std::string(v) + " del documento", 50, 40, 20, 1);
    }
    text("Hoja " + std::to_string(page) + " de " + std::to_string(total), 62, 2, 30, 2);
    // Turning the orders into a memo is part of the floor, since the sheet side is also measured
    // up to its finished memo.
    return ORDENES2MEMO(orders);
}

class BenchCompany : public vyr::common::CompanySettings {
public:
    explicit BenchCompany(std::string path) : path_(std::move(path)) {}
    std::string PATH() const override { return path_; }

private:
    std::string path_;
};

// A missing, zero, negative or non-numeric argument gives the fallback, because atoi answers 0 for
// text such as "abc"; "250" gives 250.
int count(int argc, char** argv, int index, int fallback) {
    const int n = argc > index ? std::atoi(argv[index]) : 0;
    return n > 0 ? n : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int pages = count(argc, argv, 1, 1000);
    const int documents = count(argc, argv, 2, 500);
    const fs::path root = vyr::bench::makeScratchFolder("vyrsheetbench");
    fs::create_directories(root / "VYR001");
    fs::create_directories(root / "Comun");
    // The folders end in a slash because paths are built by plain concatenation. They are set
    // before any sheet or format is stored, so the bench's tables go to the scratch folder.
    vyr::core::CARPETARAIZ = root.string() + "/";
    vyr::core::CARPETACOMUN = vyr::core::CARPETARAIZ + "Comun/";
    vyr::core::CARPETATMP = vyr::core::CARPETARAIZ;
    BenchCompany company(vyr::core::CARPETARAIZ + "VYR001/");
    // Installed by address: company has to outlive all the printing below, which it does as a
    // local of main.
    vyr::common::installCompanySettings(&company);

    Invoices owner;
    const auto fields = owner.FMINITRABAJO(0);
    // Adds up the memo sizes of both sides, so the rendering has a used result; the exit code
    // depends on it.
    std::size_t bytes = 0;
    const double sheetSeconds = timed([&] {
        // Built inside the timed step, so preparing the sheet is paid once and spread over the
        // pages.
        FORMATOHOJA sheet(&owner, invoiceSheet(), fields, {});
        for (int p = 1; p <= pages; ++p) bytes += sheet.IMPRIMEVDIF(kRows, 0, p, pages).size();
    });
    const double directSeconds = timed([&] {
        for (int p = 1; p <= pages; ++p) bytes += directPage(p, pages).size();
    });
    std::printf("render %d pages: sheet %.3f s, direct memos %.3f s, ratio %.2f (goal <= 2.0)\n",
                pages, sheetSeconds, directSeconds, sheetSeconds / directSeconds);

    const std::string folder = scopeFolder(kScopeParticular);
    // The number given to the stored sheet is needed twice: in the format's DATOS and when the
    // direct renderer reads the sheet back.
    const int number = saveSheet(folder, "FE", 0, "Factura", invoiceSheet());
    auto formats = openFormatTable(folder, true);
    if (!formats->APPEND()) throw std::runtime_error("APPEND answered false");
    formats->TIPO("FE");
    // The batch prints this format by the same number, the first argument of its IMPRIMEV.
    formats->NUMERO(1);
    formats->TEXTO("Factura");
    formats->DATOS(std::to_string(number) + kDot + "2" + kDot + "1|VISTA=N");
    if (!formats->COMMIT()) throw std::runtime_error("COMMIT answered false");
    formats.reset();

    const double rendererSeconds = timed([&] {
        auto spool = CREADBHOJA();
        FORMATOHOJA sheet(&owner, readSheet(folder, "FE", number)->memo, fields, {});
        for (int d = 1; d <= documents; ++d) {
            // Restarts the row counter, so each document begins again at code 1.
            owner.FMINITRABAJO(0);
            // The first call returns the page number that the second starts from; two calls of 20
            // rows make up the 40 of FMNUMAPUNTES.
            int page = sheet.IMPRIMEV(*spool, kRows, 0, 1, 2);
            sheet.IMPRIMEV(*spool, kRows, 0, page, 2);
        }
        spool->CLOSE();
    });
    DocumentFormats batch("FE", "Facturas", nullptr, owner);
    std::size_t batchPages = 0;
    const double batchSeconds = timed([&] {
        JPRINTEXTRA printer("#VYRPDF#");
        for (int d = 1; d <= documents; ++d) {
            // d == 1 holds for the first document alone; the later ones go on in the same batch.
            batch.IMPRIMEV(1, false, &printer, d == 1, false, "Lote");
        }
        batchPages = static_cast<std::size_t>(spoolPageCount(*batch.OHOJAS()));
    });
    std::printf(
        "batch of %d documents (%zu pages): formats %.3f s, renderer %.3f s, ratio %.2f (goal <= "
        "1.3)\n",
        documents, batchPages, batchSeconds, rendererSeconds, batchSeconds / rendererSeconds);
    // With an error_code, a failed removal doesn't throw and leaves the exit code alone.
    std::error_code ec;
    fs::remove_all(root, ec);
    return bytes > 0 ? 0 : 1;
}
