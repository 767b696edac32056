/*
 * Prints the VAT registry books of issued and received invoices from a small invented company and
 * compares the rows, columns and PDF text with known figures. MarchBook stands in for the
 * selection dialog but still runs the real invoice selection, and the report window is swapped for
 * a callback that reads the rows or exports them. The callback is installed before IMPRIME and the
 * previous one put back after it, because the callbacks hold references to locals of the test. The
 * last test drives the real dialog instead, up to the renumbered invoices in the table.
 */
#include "taxbooks/windows/vat_registry_books.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <filesystem>
#include <map>

#include "platform/system_text.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "taxbooks/invoice_fixture.h"
#include "taxbooks/registry_book_selection.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::taxbooks {
namespace {

using Event = test::ScriptedUserInterface::What;
using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;
using test::shown;
using test::ymd;

// A book whose dialog answers with the invoices of March 2026 in the order
// the selection gives them.
template <class Book>
class MarchBook : public Book {
public:
    using Book::Book;
    // Set this before IMPRIME to have askSelection answer as a dismissed dialog would, with no
    // selection.
    bool cancelled = false;

protected:
    // Only the two dates are filled in; every other field of the choice keeps its default. The
    // invoices themselves come from selectRegistryInvoices, so a change in how it filters or
    // orders them shows up in the row tests.
    std::optional<RegistryBookSelection> askSelection() override {
        if (cancelled) return std::nullopt;
        RegistryBookChoice choice;
        choice.from = ymd(2026, 3, 1);
        choice.to = ymd(2026, 3, 31);
        auto records = selectRegistryInvoices(table(), choice);
        // The selection may yield nothing, and dereferencing an empty optional is undefined, so
        // that case is passed on like a cancelled dialog.
        if (!records) return std::nullopt;
        return RegistryBookSelection{choice.from, choice.to, *records};
    }

private:
    // Decided at compile time from the base class. Every book other than EMIIMPREGISTRO counts as
    // received, so a third kind of book would need its own case here.
    static int table() {
        return std::is_same_v<Book, EMIIMPREGISTRO> ? data::kEmitidas : data::kRecibidas;
    }
};

// Customer 12, supplier 5 with account 4000005. Issued invoices of March
// (registry number, VAT lines): 1 (1, three lines) customer 12; 2 (2, one
// non-deductible line) customer 0 on account 4300000 "VARIOS"; 3 (3, one
// line) self-invoice of supplier 5. Received invoice 1 (1, one line) of
// supplier 5.
class VatRegistryBooks : public ::testing::Test {
protected:
    VatRegistryBooks() {
        test::ensureQtApplication();
        test::useScratchTmp();
        // Invoice 2 has no customer, so this description is the only name the issued book can show
        // for it.
        f.addAccount("4300000", "VARIOS");
        f.addParty(data::kClientes, 12, "CLIENTE DOCE", "B12345678", "4300012");
        f.addParty(data::kProveedores, 5, "PROVEEDOR CINCO", "A5555555", "4000005");
        f.addIssued(1, ymd(2026, 3, 2), ymd(2026, 3, 2), 12, 176.4, 1);
        f.addVat("E", 1, 21, 100, 21);
        f.addVat("E", 1, 10, 50, 5);
        f.addVat("E", 1, 4, 10, 0.4);
        f.addIssued(2, ymd(2026, 3, 3), ymd(2026, 3, 3), 0, 121, 2);
        // Sets the account on the invoice just added, so it has to stay between adding invoice 2
        // and adding invoice 3.
        f.issued().CLCUENTA("4300000");
        // The closing "S" makes this line non-deductible. Invoice 2 therefore still gets its row
        // in the issued book, but with zero base, rate and tax.
        f.addVat("E", 2, 21, 100, 21, 0, 0, "S");
        // A negative party number on an issued invoice refers to a supplier: -5 is supplier 5,
        // whose name and NIF the book then prints.
        f.addIssued(3, ymd(2026, 3, 4), ymd(2026, 3, 4), -5, 60.5, 3);
        f.addVat("E", 3, 21, 50, 10.5);
        // The two dates differ on purpose: the received book is expected to show the second, 6
        // March, as REGFECHA.
        f.addReceived(1, ymd(2026, 3, 5), ymd(2026, 3, 6), 5, 1210, 1, "PR-77");
        f.addVat("R", 1, 21, 1000, 210);
    }

    // Prints `book` with the report window replaced by a walk reading
    // `keys` on every row.
    template <class Book>
    std::vector<std::map<std::string, std::string>> print(Book& book, int job,
                                                          const std::vector<std::string>& keys) {
        std::vector<std::map<std::string, std::string>> rows;
        const printing::ReportWindowRunner previous =
            printing::installReportWindow([&](const printing::ReportRequest& r) {
                // Kept for the tests to read the job, orientation and title afterwards. The
                // provider is used only inside this callback, while IMPRIME is still running.
                request = r;
                // Passing true goes to the first row and false to the next; an answer of 1 means
                // there is a row to read. A book without rows ends the loop before its first pass.
                for (bool more = r.provider->IMPNUEVOREGISTRO(true).asNumber() == 1; more;
                     more = r.provider->IMPNUEVOREGISTRO(false).asNumber() == 1) {
                    std::map<std::string, std::string> row;
                    for (const std::string& key : keys)
                        row[key] = shown(r.provider->IMPFUNCION(Symbol(key)));
                    rows.push_back(std::move(row));
                }
            });
        book.IMPRIME(job, true);
        // The callback refers to `rows` and `request` by reference, so it must not stay installed
        // once this function has returned.
        printing::installReportWindow(previous);
        return rows;
    }

    test::InvoiceCompany f;
    printing::ReportRequest request;
};

// One row per deductible VAT line; every row repeats its invoice's values.
TEST_F(VatRegistryBooks, IssuedBookRowsPerVatLine) {
    MarchBook<EMIIMPREGISTRO> book(nullptr);
    const auto rows = print(book, 236,
                            {"FECHA", "NUMREG", "CLIENTE", "NIF", "TOTAL", "NETO", "PIVA", "IVA",
                             "TOTAL_IVA", "ZC_NOMBRE", "MARCA"});
    // Three rows for invoice 1, one for invoice 2 and one for invoice 3.
    ASSERT_EQ(rows.size(), 5u);
    // Base and rate of the three VAT lines of invoice 1, in the order they were added.
    const std::pair<const char*, const char*> rates[] = {
        {"100.00", "21.00"}, {"50.00", "10.00"}, {"10.00", "4.00"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].at("FECHA"), "20260302") << i;
        EXPECT_EQ(rows[i].at("NUMREG"), "A1") << i;
        EXPECT_EQ(rows[i].at("CLIENTE"), "CLIENTE DOCE") << i;
        EXPECT_EQ(rows[i].at("NIF"), "B12345678") << i;
        EXPECT_EQ(rows[i].at("TOTAL"), "176.40") << i;
        EXPECT_EQ(rows[i].at("ZC_NOMBRE"), "CLIENTE DOCE") << i;
        EXPECT_EQ(rows[i].at("NETO"), rates[i].first) << i;
        EXPECT_EQ(rows[i].at("PIVA"), rates[i].second) << i;
    }
    // Its only line is non-deductible: one row without VAT; the customer is
    // the account's description.
    EXPECT_EQ(rows[3].at("CLIENTE"), "VARIOS");
    EXPECT_EQ(rows[3].at("NIF"), "");
    EXPECT_EQ(rows[3].at("TOTAL"), "121.00");
    for (const char* key : {"NETO", "PIVA", "IVA", "TOTAL_IVA"})
        EXPECT_EQ(rows[3].at(key), "0.00") << key;
    // A self-invoice shows its supplier and no customer information.
    EXPECT_EQ(rows[4].at("CLIENTE"), "PROVEEDOR CINCO");
    EXPECT_EQ(rows[4].at("NIF"), "A5555555");
    EXPECT_EQ(rows[4].at("ZC_NOMBRE"), "");
    EXPECT_EQ(request.job, 236);
    EXPECT_EQ(request.orientation, 2);
    EXPECT_EQ(request.workTitle, "Registro de Facturas Emitidas " + ui::dateText(ymd(2026, 3, 1)) +
                                     "-" + ui::dateText(ymd(2026, 3, 31)));
}

// Reads the one received invoice through its own set of keys. The last key is one the book does
// not know; it has to give an empty text and not disturb the rest of the row.
TEST_F(VatRegistryBooks, ReceivedBookShowsTheSupplier) {
    MarchBook<RECIMPREGISTRO> book(nullptr);
    const auto rows = print(book, 237,
                            {"REGFECHA", "PROVEEDOR", "NIF", "PRFACTURA", "NUMREG", "NETO", "IVA",
                             "TOTAL", "ZP_NOMBRE", "TIPOIVA", "UNKNOWN"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("REGFECHA"), "20260306");
    EXPECT_EQ(rows[0].at("PROVEEDOR"), "PROVEEDOR CINCO");
    EXPECT_EQ(rows[0].at("NIF"), "A5555555");
    EXPECT_EQ(rows[0].at("PRFACTURA"), "PR-77");
    EXPECT_EQ(rows[0].at("NUMREG"), "R1");
    EXPECT_EQ(rows[0].at("NETO"), "1000.00");
    EXPECT_EQ(rows[0].at("IVA"), "210.00");
    EXPECT_EQ(rows[0].at("ZP_NOMBRE"), "PROVEEDOR CINCO");
    EXPECT_EQ(rows[0].at("UNKNOWN"), "");
    EXPECT_EQ(request.job, 237);
    // The fixed part of the title is exactly 30 characters long; cutting there leaves out whatever
    // follows it.
    EXPECT_EQ(request.workTitle.substr(0, 30), "Registro de Facturas Recibidas");
}

// With no selection IMPRIME must stop before it reaches the report window, so `request` keeps its
// initial job number 0.
TEST_F(VatRegistryBooks, ACancelledDialogPrintsNothing) {
    MarchBook<EMIIMPREGISTRO> book(nullptr);
    book.cancelled = true;
    EXPECT_TRUE(print(book, 236, {"FECHA"}).empty());
    EXPECT_EQ(request.job, 0) << "no report window";
}

TEST_F(VatRegistryBooks, ColumnSets) {
    settings::RPARAMETROS& company = settings::companySettings();
    const std::string label = company.ETIIVA;
    // The label is read while the column sets are being built, so it only has to differ during the
    // two calls below. It is restored before the first ASSERT, which could leave the test early
    // and let "IGIC" leak into other tests.
    company.ETIIVA = "IGIC";
    const std::vector<CLCOLREPORT> issued = FR_EMIREGISTRO();
    const std::vector<CLCOLREPORT> received = FR_RECREGISTRO();
    company.ETIIVA = label;
    ASSERT_EQ(issued.size(), 16u);
    ASSERT_EQ(received.size(), 18u);
    // Returns a copy of the column. A missing key is recorded as a failure and answered with a
    // default column, so the remaining checks still run.
    const auto find = [](const std::vector<CLCOLREPORT>& set, const char* key) {
        for (const CLCOLREPORT& c : set)
            if (c.SCLAVE.name() == key) return c;
        ADD_FAILURE() << key;
        return CLCOLREPORT{};
    };
    // The issued total is printed with thousands signs and not summed; the
    // received total the other way round.
    EXPECT_FALSE(find(issued, "TOTAL").SISUMAR);
    EXPECT_TRUE(find(issued, "TOTAL").SIPUNTOS);
    EXPECT_TRUE(find(received, "TOTAL").SISUMAR);
    EXPECT_FALSE(find(received, "TOTAL").SIPUNTOS);
    for (const auto* set : {&issued, &received}) {
        for (const char* key : {"REGISTRO", "PIVA", "PRE"})
            EXPECT_EQ(find(*set, key).SISUMABLE, 2) << key;
        EXPECT_TRUE(find(*set, "REGISTRO").SICAMPO && find(*set, "REGISTRO").SIPORDEFECTO);
        EXPECT_EQ(find(*set, "PIVA").CCABECERA, "%IGIC");
        EXPECT_EQ(find(*set, "IVA").CDESCRIPCION, "IGIC");
        EXPECT_FALSE(find(*set, "RE").SIPORDEFECTO);
        // REGISTRO was found above to have SICAMPO, so a count of one means that no other column
        // has it.
        EXPECT_EQ(
            std::count_if(set->begin(), set->end(), [](const CLCOLREPORT& c) { return c.SICAMPO; }),
            1);
    }
    EXPECT_EQ(find(issued, "PIVA").CDESCRIPCION, "PORCENTAJE DE IGIC");
    EXPECT_EQ(find(received, "PRFECHA").CCABECERA, "Fecha  prov.");
}

// The book printed to PDF reads back with its title and rows.
TEST_F(VatRegistryBooks, PrintedToPdf) {
    const std::filesystem::path pdf = f.root.path() / "libro.pdf";
    // exportPdf answers with an empty text on success. If the report window is never opened this
    // starting value remains, and the ASSERT below fails instead of reading a file that was not
    // written.
    std::string exported = "not run";
    const printing::ReportWindowRunner previous =
        printing::installReportWindow([&](const printing::ReportRequest& r) {
            printing::ReportSession session(r);
            exported = session.exportPdf(pdf, "17/12/2026");
        });
    settings::companySettings().IDNOMBRE = "EMPRESA DE PRUEBA";
    MarchBook<EMIIMPREGISTRO> book(nullptr);
    book.IMPRIME(236, true);
    printing::installReportWindow(previous);
    ASSERT_EQ(exported, "");
    std::string text;
    // The final "-" sends the extracted text to standard output, where runProgram collects it;
    // -layout keeps the columns side by side.
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    // The amounts appear here with a decimal comma, while the provider hands them over with a
    // point: the rate read as "21.00" in the row test is "21,00" on paper.
    for (const char* wanted : {"EMPRESA DE PRUEBA", "Registro de Facturas Emitidas", "CLIENTE DOCE",
                               "PROVEEDOR CINCO", "VARIOS", "B12345678", "21,00", "0,40"}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    }
}

// The dialog proposes the previous month, keeps itself open on a refusal
// and hands back the period with the invoices.
TEST_F(VatRegistryBooks, TheDialog) {
    VLIBROREGISTRO dialog(nullptr);
    dialog.SETUP(181);
    dialog.SETUP2(data::kEmitidas);
    dialog.show();
    // The proposal depends on the current day, so the expected dates are computed at run time and
    // not written out.
    const runtime::DateRange proposed = registryBookPeriod(runtime::Date::today());
    EXPECT_EQ(ui::textDate(dialog.ODCDESDE->TEXTVALUE()), proposed.from);
    EXPECT_EQ(ui::textDate(dialog.ODCHASTA->TEXTVALUE()), proposed.to);
    ASSERT_EQ(dialog.ODCTIPOFECHA->count(), 2);
    EXPECT_EQ(platform::fromQString(dialog.ODCTIPOFECHA->currentText()), "Fecha de registro");
    EXPECT_EQ(platform::fromQString(dialog.windowTitle()), "Libro de registro");
    EXPECT_TRUE(test::grabToArtifact(&dialog, QStringLiteral("vlibroregistro")));

    dialog.ODCDESDE->TEXTVALUE(ui::dateText(ymd(2026, 3, 1)));
    dialog.ODCHASTA->TEXTVALUE(ui::dateText(ymd(2026, 3, 31)));
    // Renumbering without a first number is refused: the message appears and result() stays empty,
    // so the same dialog can be corrected and accepted again below.
    dialog.ODCSIRENUMERAR->setChecked(true);
    dialog.COMANDO(ui::Cmd::Accept);
    EXPECT_FALSE(dialog.result());
    EXPECT_EQ(f.ui.texts(Event::Message),
              std::vector<std::string>{runtime::w1252("Falta el número inicial para renumerar")});

    // Starting from 10, the three March invoices take registry numbers 10, 11 and 12 in place of
    // 1, 2 and 3.
    dialog.ODCNUMERO->TEXTVALUE("10");
    dialog.COMANDO(ui::Cmd::Accept);
    ASSERT_TRUE(dialog.result());
    EXPECT_EQ(dialog.result()->from, ymd(2026, 3, 1));
    EXPECT_EQ(dialog.result()->to, ymd(2026, 3, 31));
    EXPECT_EQ(dialog.result()->records.size(), 3u);
    // Commits before reading back, so that the comparison is made on stored rows.
    f.commitAll();
    EXPECT_EQ(test::readTableRows(f.issued(), "NUMERO,REGISTRO"),
              (std::vector<std::string>{"1|10", "2|11", "3|12"}));
}

}  // namespace
}  // namespace vyr::taxbooks
