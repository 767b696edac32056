/*
 * Runs the sales and purchase VAT books from their column definitions through to the text of a
 * printed PDF. The fixture loads a small company, and scripted answers stand in for the user when
 * a book is printed. The call that would open the report window goes to a callback, which either
 * keeps the request for checking or prints it on the spot. Label, digit count, report window and
 * user interface are process-wide, so whatever a test swaps has to be put back for the next one.
 */
#include "taxbooks/windows/sales_purchase_book_print.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QTest>
#include "core/globals.h"

#include "platform/user_interface.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "printing/windows/vformreport.h"
#include "runtime/codepage.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "taxbooks/invoice_fixture.h"
#include "taxbooks/sales_purchase_books.h"
#include "ui/windows/dialogs_user_interface.h"
#include "ui/windows/vjlee.h"

namespace vyr::taxbooks {
namespace {

using Event = test::ScriptedUserInterface::What;
using printing::CLCOLREPORT;
using test::ymd;

// Invoice 1 of customer 12 with VAT at 21 and 10 on one income line of
// 150, and a purchase of 100 from supplier 7.
class SalesPurchaseBookPrint : public ::testing::Test {
protected:
    // The label is saved in the initializer list, before a test body can change it, so the
    // destructor has the earlier value to restore.
    SalesPurchaseBookPrint() : previousLabel_(settings::companySettings().ETIIVA) {
        test::ensureQtApplication();
        test::useScratchTmp();
        settings::companySettings().IDNOMBRE = "EMPRESA DE PRUEBA";
        f.addAccount("7000000", "VENTAS");
        f.addAccount("6000000", "COMPRAS");
        f.addParty(data::kClientes, 12, "CLIENTE DOCE", "B12345678");
        // The total of 176 is the income of 150 plus VAT of 21 and 5.
        f.addIssued(1, ymd(2026, 3, 3), ymd(2026, 3, 3), 12, 176);
        // Each VAT line gives rate, base and quota: 21 % of 100 is 21, and 10 % of 50 is 5. The
        // bases add up to the 150 of the income row, so the figures agree whether the rates are
        // split or joined.
        f.addVat("E", 1, 21, 100, 21);
        f.addVat("E", 1, 10, 50, 5);
        f.addRow('E', 1, "7000000", -150, ymd(2026, 3, 3), 4);
        f.addRow('X', 2, "6000000", 100, ymd(2026, 3, 4), 5);
    }
    // Runs even when an ASSERT leaves the test early. The installed callbacks capture the fixture
    // or locals of the test, so they must not stay installed afterwards.
    ~SalesPurchaseBookPrint() override {
        settings::companySettings().ETIIVA = previousLabel_;
        printing::installReportWindow(previous_);
    }

    // Catches the report window's request.
    void catchRequest() {
        // The request is copied into the fixture so it can be checked after the print call
        // returns. Install once per test: a second install would hand back the test's own callback
        // as the previous one.
        previous_ = printing::installReportWindow(
            [this](const printing::ReportRequest& r) { request = r; });
    }
    // Returns a reference into the set, so the vector must outlive it. An absent key throws with
    // its name, which fails the test instead of comparing a made-up column.
    static const CLCOLREPORT& find(const std::vector<CLCOLREPORT>& set, const char* key) {
        for (const CLCOLREPORT& c : set)
            if (c.SCLAVE.name() == key) return c;
        throw std::out_of_range(key);
    }

    test::InvoiceCompany f;
    printing::ReportRequest request;
    printing::ReportWindowRunner previous_;

private:
    std::string previousLabel_;
};

TEST_F(SalesPurchaseBookPrint, ColumnSets) {
    settings::companySettings().ETIIVA = "IGIC";
    // The digit count is put back before the first ASSERT, since a failing ASSERT returns at once
    // and would leave 9 for later tests. Both sets must be built in between, as the CUENTA width
    // checked below follows this count.
    const int digits = core::NDIGITOSCUENTA;
    core::NDIGITOSCUENTA = 9;
    const std::vector<CLCOLREPORT> sales = FR_LREGISTROV();
    const std::vector<CLCOLREPORT> purchases = FR_LREGISTROC();
    core::NDIGITOSCUENTA = digits;
    // ASSERT rather than EXPECT, because the checks below index up to element 18.
    ASSERT_EQ(sales.size(), 19u);
    ASSERT_EQ(purchases.size(), 19u);
    EXPECT_EQ(sales[0].SCLAVE.name(), "NUMERO");
    EXPECT_EQ(sales[18].SCLAVE.name(), "TOTAL");
    EXPECT_EQ(sales[9].CCABECERA, "%IGIC");
    EXPECT_EQ(sales[10].CDESCRIPCION, "IGIC");
    EXPECT_EQ(sales[10].CCABECERA, "IGIC");
    EXPECT_EQ(sales[18].CDESCRIPCION, "TOTAL = IMPORTE+TOTAL IGIC");
    EXPECT_EQ(sales[17].CCABECERA, "Total IGIC");
    EXPECT_EQ(find(sales, "CUENTA").NANCHODBF, 9);
    EXPECT_DOUBLE_EQ(find(sales, "CUENTA").DANCHO, 15.8);
    for (const auto* set : {&sales, &purchases}) {
        EXPECT_EQ(
            std::count_if(set->begin(), set->end(), [](const CLCOLREPORT& c) { return c.SICAMPO; }),
            0);
        EXPECT_EQ(find(*set, "NUMERO").SISUMABLE, 2);
        EXPECT_EQ(find(*set, "PIVA").SISUMABLE, 2);
        EXPECT_EQ(find(*set, "PRE").SISUMABLE, 0);
        EXPECT_FALSE(find(*set, "ASIENTO").SIPORDEFECTO);
        EXPECT_TRUE(find(*set, "CUENTA").SIPORDEFECTO);
        EXPECT_TRUE(find(*set, "IMPORTE").SISUMAR);
    }
    // What differs between the two books.
    EXPECT_EQ(find(sales, "AGENTE").CCABECERA, "Cliente");
    EXPECT_EQ(find(purchases, "AGENTE").CCABECERA, "Proveedor");
    EXPECT_DOUBLE_EQ(find(purchases, "AGENTE").DANCHO, 59.0);
    EXPECT_DOUBLE_EQ(find(purchases, "NIF").DANCHO, 24.0);
    EXPECT_EQ(find(sales, "FACTURA").NANCHODBF, 8);
    EXPECT_EQ(find(purchases, "FACTURA").NANCHODBF, 20);
    EXPECT_FALSE(find(sales, "PIVA").SIPUNTOS);
    EXPECT_TRUE(find(purchases, "PIVA").SIPUNTOS);
    EXPECT_EQ(find(purchases, "TIPOOP").NANCHODBF, 20);

    // Without the party breakdown a summary has 7 columns; with it there are 9, the fourth naming
    // the party.
    EXPECT_EQ(FR_LRESUMENV(false).size(), 7u);
    const std::vector<CLCOLREPORT> byParty = FR_LRESUMENC(true);
    ASSERT_EQ(byParty.size(), 9u);
    EXPECT_EQ(byParty[3].CDESCRIPCION, "PROVEEDOR");
    EXPECT_TRUE(std::all_of(byParty.begin(), byParty.end(),
                            [](const CLCOLREPORT& c) { return c.SICAMPO; }));
}

// The question speaks of the VAT label; a yes separates the rates; the
// purchases and sales books are different reports.
TEST_F(SalesPurchaseBookPrint, AsksAndOpensTheReportWindow) {
    settings::companySettings().ETIIVA = "IGIC";
    catchRequest();
    const struct {
        const char* kind;
        bool separate;
        int job;
    } cases[] = {{"V", true, 217}, {"C", false, 216}};
    for (const auto& c : cases) {
        // The answer is queued before printing, because the question is asked inside IMPRIME. Yes
        // means separate lines, so SIUNALINEA must come out as the opposite of the answer.
        c.separate ? f.ui.answerYes() : f.ui.answerNo();
        LIBROSREGISTRO book;
        book.CLIBRO = c.kind;
        IMPRIME(nullptr, book, "Ventas e Ingresos");
        EXPECT_EQ(book.SIUNALINEA, !c.separate) << c.kind;
        EXPECT_EQ(request.job, c.job);
        EXPECT_EQ(request.orientation, 2);
        EXPECT_EQ(request.workTitle, "Libro de registro de Ventas e Ingresos");
        EXPECT_EQ(request.generalTitle, "EMPRESA DE PRUEBA");
        // The request points at the caller's book instead of holding a copy, so the book has to
        // live for as long as the request is used.
        EXPECT_EQ(request.provider, &book);
    }
    // The label gets a plain "s" for the plural, so IGIC turns into "IGICs". The expected text is
    // converted to code page 1252 to compare like with like.
    EXPECT_EQ(
        f.ui.texts(Event::Ask).front(),
        runtime::w1252("¿ Separamos en distintas líneas si hay varios IGICs en una factura ?"));

    LIBROSREGISTRO book;
    book.CLIBRO = "C";
    ASSERT_TRUE(book.MARCAFECHAS("6", ymd(2026, 3, 1), ymd(2026, 3, 31)));
    // The summary is built from the marked dates before it is printed, and the request must carry
    // that same table.
    book.RESUMENCREA(false);
    RESUMENIMPRIME(nullptr, book, "Compras y Gastos", false);
    EXPECT_EQ(request.job, 218);
    EXPECT_EQ(request.orientation, 1);
    EXPECT_EQ(request.workTitle, "Resumen del libro registro de Compras y Gastos");
    EXPECT_EQ(request.table, book.summaryTable());
    EXPECT_EQ(request.columns.size(), 7u);
}

// The sales book printed to PDF, numbered from the number typed, with the
// second rate on its own row.
TEST_F(SalesPurchaseBookPrint, SalesBookPrintedToPdf) {
    const std::filesystem::path pdf = f.root.path() / "ventas.pdf";
    // A successful export returns an empty string, so this starting text makes the test fail if
    // the callback is never called.
    std::string exported = "not run";
    previous_ = printing::installReportWindow([&](const printing::ReportRequest& r) {
        printing::ReportSession session(r);
        exported = session.exportPdf(pdf, "17/12/2026");
    });
    // Answers in the order they are needed: yes to separate lines, then 101 as the first number.
    f.ui.answerYes().answerNumber(101);
    LIBROSREGISTRO book;
    ASSERT_TRUE(book.MARCAFECHAS("7", ymd(2026, 3, 1), ymd(2026, 3, 31)));
    IMPRIME(nullptr, book, "Ventas e Ingresos");
    ASSERT_EQ(exported, "");
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    // 100,00 and 50,00 are the bases of the two rates, 150,00 their sum and 176,00 the invoice
    // total with VAT.
    for (const char* wanted :
         {"EMPRESA DE PRUEBA", "Libro de registro de Ventas e Ingresos", "CLIENTE DOCE",
          "B12345678", "101", "150,00", "100,00", "50,00", "176,00"}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    }
    EXPECT_EQ(text.find("COMPRAS"), std::string::npos) << "not a sales line";
}

// The starting number is asked over the report window that prints the
// book, in a five-digit field showing 1.
TEST_F(SalesPurchaseBookPrint, TheStartingNumberIsAskedOverTheReportWindow) {
    const std::filesystem::path pdf = f.root.path() / "ventas.pdf";
    ui::DialogsUserInterface dialogs;
    QWidget* reportWindow = nullptr;
    QWidget* owner = nullptr;
    std::string picture, title;
    QString shown;
    bool exported = false;
    previous_ = printing::installReportWindow([&](const printing::ReportRequest& r) {
        printing::VFORMREPORT window(r);
        reportWindow = &window;
        // The real dialogs take over only here, after the script has answered the question about
        // separate lines, so just the starting number reaches a real window.
        platform::UserInterface* scripted = platform::installUserInterface(&dialogs);
        // Has to be set up before the export, which blocks while the dialog is open.
        test::whenModalOf<ui::VJLEE>([&](ui::VJLEE& d) {
            owner = d.parentWidget();
            title = d.windowTitle().toStdString();
            picture = d.field()->PICTURE();
            shown = d.field()->text();
            // Selecting the text makes the typed digits replace the 1 already shown.
            d.field()->selectAll();
            QTest::keyClicks(d.field(), "1234567");  // no more than five go in
            QTest::keyClick(d.field(), Qt::Key_Return);
        });
        exported = window.exportTo(printing::VFORMREPORT::ExportKind::Pdf, pdf.string());
        platform::installUserInterface(scripted);
    });
    f.ui.answerYes();
    LIBROSREGISTRO book;
    ASSERT_TRUE(book.MARCAFECHAS("7", ymd(2026, 3, 1), ymd(2026, 3, 31)));
    IMPRIME(nullptr, book, "Ventas e Ingresos");
    ASSERT_TRUE(exported);
    // Both pointers start as null, so equality alone would also hold if the dialog never appeared.
    // The window is gone by now, and only its address is compared.
    EXPECT_NE(owner, nullptr);
    EXPECT_EQ(owner, reportWindow);
    EXPECT_EQ(title, "Indica el número inicial");
    EXPECT_EQ(picture, "99999");
    EXPECT_EQ(shown.trimmed(), QStringLiteral("1"));
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    // Of the seven keys typed, five are kept: 12345 prints as 12.345 with the thousands dot, while
    // a sixth digit would give 123.456.
    EXPECT_NE(text.find("12.345"), std::string::npos) << text;
    EXPECT_EQ(text.find("123.456"), std::string::npos) << text;
}

}  // namespace
}  // namespace vyr::taxbooks
