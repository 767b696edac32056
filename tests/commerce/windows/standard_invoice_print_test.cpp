// Invoices printed through the formats the data root ships in its standard
// scope, as a person prints them from the editor: "Imprimir", then the
// format chosen in the menu, then the preview's PDF, read back with
// pdftotext.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "commerce/document_invoicing.h"
#include "commerce/invoice_notes.h"
#include "commerce/windows/delivery_note_services_windows.h"
#include "commerce/windows/invoicing_tab.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/received_invoice_entry.h"
#include "invoicing/windows/invoice_data_page.h"
#include "invoicing/windows/invoice_notes_page.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/veemitidas.h"
#include "invoicing/windows/verecibidas.h"
#include "parties/party_format_variables.h"
#include "platform/system_text.h"
#include "printing/clformatos.h"
#include "printing/document_formats.h"
#include "printing/format_store.h"
#include "printing/print_jobs.h"
#include "printing/standard_formats.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/pdf_words.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace vyr::commerce {
namespace {

using runtime::Value;

// The leaves of a menu's items, in the order they are numbered, without
// their scopes.
void leaves(const runtime::Array& items, std::size_t first, std::vector<std::string>& out) {
    // Goes depth first, so a leaf's place in `out` is its place in the menu's numbering. Submenus
    // are entered at 1, which leaves out their element 0: {"A", {"S", "B"}, "C"} gives A, B, C.
    for (std::size_t i = first; i < items.size(); ++i) {
        if (items[i].isArray()) {
            leaves(*items[i].asArray(), 1, out);
            continue;
        }
        std::string text = items[i].asString();
        // Drops the marks in front of the name. In the scope cut that follows, a text without " ["
        // makes rfind return npos, and min then picks the text's size, so nothing is erased.
        text.erase(0, text.find_first_not_of("%?="));
        // A format is offered with its scope: "Factura [Estándar]".
        text.erase(std::min(text.size(), text.rfind(" [")));
        out.push_back(text);
    }
}

// Customer 7 and supplier 5 of the shop, the standard formats of the data
// root, and the document output of a person at the screen: the print menu
// answered with the format named `chosen`, the preview made a PDF file.
class StandardInvoicePrint : public ::testing::Test {
protected:
    StandardInvoicePrint() {
        test::ensureQtApplication();
        // Switched on through a reference to the program-wide settings, so it holds for code
        // outside the fixture too until the destructor puts the old value back.
        general.SIFACTURACION = true;
        invoicing::installInvoicePosting();
        invoicing::installInvoiceWindows();
        installDeliveryNoteServices();
        settings::companySettings().PLNUMEMI = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        // This plan gives the entry number expected of the received invoice: number 1 in 2026
        // becomes "1/2026".
        settings::companySettings().PLNUMREC = {{"0", "B\xE1sica", "{FACTURA}/{A\xD1O}", "S"}};
        shop.addCustomer(7, "CLIENTE SIETE", "4300007");
        shop.company.addAccount("4000005", "PROVEEDOR CINCO");
        shop.company.addAccount("7000000", "VENTAS");
        data::FPROVEEDORES& suppliers =
            *shop.company.registry.N<data::FPROVEEDORES>(data::kProveedores);
        EXPECT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(5);
        suppliers.NOMBRE("SUMINISTROS CINCO");
        suppliers.CUENTA("4000005");
        EXPECT_TRUE(
            printing::writeStandardFormats(printing::scopeFolder(printing::kScopeEstandar)));
        printing::DocumentOutput output;
        // Answers with the number of the leaf called `chosen`: with first = 1 and the name in
        // second place, 2. A name that is not offered gives 0. It reads `chosen` when the menu
        // opens, so a test can set it at any time before printing.
        output.menu = [this](platform::WindowHandle, const runtime::Array& items, int first) {
            std::vector<std::string> names;
            leaves(items, 0, names);
            offered = names;
            const auto found = std::find(names.begin(), names.end(), chosen);
            return found == names.end() ? 0 : first + int(found - names.begin());
        };
        // Stands in for the preview window and writes the spool to `pdf`; an empty text back means
        // that the file was written. Both callbacks hold `this`, so they must be uninstalled
        // before the fixture is gone.
        output.preview = [this](platform::WindowHandle, const std::string& title,
                                data::JSERVER& spool, printing::JPRINTEXTRA& printer, bool) {
            EXPECT_EQ(printing::writeSpoolPdf(spool, printer.ATAMDM(), pdf, title), "");
        };
        previous_ = printing::installDocumentOutput(output);
        // Installing returns the services in force, so an empty set is put in just to get hold of
        // them, and the next line puts them straight back. Taken before the installs below, this
        // copy lets the destructor undo what they change in these services.
        variables_ = printing::installDocumentVariableServices({});
        printing::installDocumentVariableServices(variables_);
        parties::installPartyFormatVariables();
        printing::installDocumentFormats();
    }
    // What the constructor installed is shared by the whole process, so later tests would meet it.
    // The output, the variables and the invoicing setting go back to their saved values; the
    // formats factory, the note services and the notes page are emptied.
    ~StandardInvoicePrint() override {
        printing::installFormatsFactory({});
        printing::installDocumentVariableServices(variables_);
        printing::installDocumentOutput(previous_);
        general.SIFACTURACION = savedInvoicing_;
        invoicing::deliveryNoteServices() = {};
        invoicing::invoiceNotesPageFactory() = nullptr;
    }

    // "Imprimir" of the editor's invoicing tab.
    static void print(invoicing::InvoiceEditorWindow& editor) {
        auto* tab = dynamic_cast<VEFACTURACION*>(editor.notesPage());
        // A failed assertion leaves just this function, not the test that called it; the tests
        // notice by the missing PDF.
        ASSERT_NE(tab, nullptr);
        tab->FMTOOLS(200);
    }

    // The issued invoice 70 of customer 7, dated 31/03/2025.
    std::uint32_t addIssuedInvoice(double total) {
        return shop.addIssuedInvoice(70, 7, "4300007", runtime::Date::fromText("31/03/2025"),
                                     total);
    }

    test::DocumentCompany shop;
    settings::RPARGEN& general = settings::programSettings();
    test::TempDir out;
    // Built from `out`, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path pdf = out.path() / "factura.pdf";
    std::string chosen;
    // The names in the last menu shown, overwritten by each print.
    std::vector<std::string> offered;

private:
    // Member initialisers run before the constructor's body, so this keeps the value from before
    // invoicing is switched on.
    bool savedInvoicing_ = settings::programSettings().SIFACTURACION;
    printing::DocumentOutput previous_;
    printing::DocumentVariableServices variables_;
};

// Finds the first word with exactly this text, or gives null. The pointer goes into `words`, so it
// is good for as long as that vector lives unchanged; a temporary must not be passed.
const test::PdfWord* word(const std::vector<test::PdfWord>& words, const std::string& text) {
    const auto found = std::find_if(words.begin(), words.end(),
                                    [&](const test::PdfWord& w) { return w.text == text; });
    return found == words.end() ? nullptr : &*found;
}

// An invoice made of delivery notes prints its lines under their headings,
// each heading flush with its figures, and its prices with the company's
// price decimals: all of them when the company fixes them, without their
// trailing zeros otherwise.
TEST_F(StandardInvoicePrint, AnInvoiceOfNotesPrintsItsLinesUnderTheirHeadings) {
    shop.addNote("E", 1, 7, runtime::Date::fromText("10/03/2025"));
    // The amount is given separately from the quantity and price and has to agree with them: 3 ×
    // 450.5 = 1351.5, and 2 × 85 = 170 for the brush.
    test::DocumentCompany::Line varnish = test::DocumentCompany::itemLine(1351.5);
    varnish.text = "BARNIZ";
    varnish.quantity = 3;
    varnish.price = 450.5;
    shop.addDocumentLine("E", 1, varnish);
    test::DocumentCompany::Line brush = test::DocumentCompany::itemLine(170);
    brush.text = "BROCHA";
    brush.quantity = 2;
    brush.price = 85;
    shop.addDocumentLine("E", 1, brush);
    // The total has to fit the note's lines: 1351.5 + 170 = 1521.5, whose 21 % is 319.515, rounded
    // to 319.52, and together 1841.02.
    const std::uint32_t record = addIssuedInvoice(1841.02);
    // Attaches the customer's pending note to invoice 70, given by its number and not by the
    // record kept above. Without this the invoice would have no lines to print.
    InvoiceNotes writer("E");
    writer.PONALBARANES(CLALBARANES("E").pendingNotes(0, 7, {}));
    ASSERT_TRUE(writer.GRABAALBARANES(70));

    settings::RPARAMETROS& company = settings::companySettings();
    // The company's settings are shared, so both values are kept here and put back after the loop.
    const long savedDecimals = company.DECPRECIOS;
    const bool savedFixed = company.SIFIJODECPRECIOS;
    struct Case {
        long decimals;
        bool fixed;
        const char* first;
        const char* second;
    };
    for (const Case c : {Case{2, true, "450,50", "85,00"}, Case{2, false, "450,5", "85"},
                         Case{3, true, "450,500", "85,000"}}) {
        SCOPED_TRACE(std::to_string(c.decimals) + (c.fixed ? " fixed" : ""));
        company.DECPRECIOS = c.decimals;
        company.SIFIJODECPRECIOS = c.fixed;
        // Removes the PDF of the round before; otherwise the check that it exists could pass on an
        // old file. On the first round there is none, which remove accepts.
        std::filesystem::remove(pdf);
        chosen = "Factura";
        {
            // Each round opens a new editor after the decimals are set and closes it before the
            // PDF is read.
            invoicing::VEEMITIDAS editor(nullptr);
            editor.editor().DBF2VARIABLES_(record);
            print(editor);
        }
        EXPECT_EQ(offered, (std::vector<std::string>{"Factura", "Factura sin albaranes"}));
        ASSERT_TRUE(std::filesystem::exists(pdf));
        const std::vector<test::PdfWord> words = test::pdfWords(pdf.string());
        const std::vector<test::PdfWord> first = test::pdfLineOf(words, "BARNIZ");
        const std::vector<test::PdfWord> second = test::pdfLineOf(words, "BROCHA");
        const std::vector<test::PdfWord> heads = test::pdfLineOf(words, "Concepto");
        // The item texts are single words, so a line has four: text, quantity, price and amount.
        // That is what makes index 2 the price and 3 the amount below.
        ASSERT_EQ(first.size(), 4u);
        ASSERT_EQ(second.size(), 4u);
        ASSERT_EQ(heads.size(), 4u);
        EXPECT_EQ(first[2].text, c.first);
        EXPECT_EQ(second[2].text, c.second);
        // The amount keeps its two decimals in all three cases; the price decimals do not reach
        // it.
        EXPECT_EQ(first[3].text, "1.351,50");
        EXPECT_NEAR(heads[0].xMin, first[0].xMin, 0.5) << "Concepto over the texts";
        // Texts were compared by their left edge; the figures are flush right, so from column 1 on
        // the right edges must agree, whatever the width of the number.
        for (std::size_t i = 1; i < 4; ++i) {
            EXPECT_NEAR(heads[i].xMax, first[i].xMax, 0.5) << heads[i].text;
            EXPECT_NEAR(heads[i].xMax, second[i].xMax, 0.5) << heads[i].text;
        }
        // The VAT line under its headings: 1.521,50 at 21 %, 319,52.
        const std::vector<test::PdfWord> vat = test::pdfLineOf(words, "319,52");
        const test::PdfWord* base = word(words, "imponible");
        const test::PdfWord* quota = word(words, "Cuota");
        ASSERT_TRUE(vat.size() >= 3u && base && quota);
        EXPECT_EQ(vat[0].text, "1.521,50");
        EXPECT_NEAR(base->xMax, vat[0].xMax, 0.5);
        EXPECT_NEAR(quota->xMax, vat[2].xMax, 0.5);
        EXPECT_NE(word(words, "1.841,02"), nullptr) << "the total";
    }
    company.DECPRECIOS = savedDecimals;
    company.SIFIJODECPRECIOS = savedFixed;
}

// An invoice without delivery notes prints through the format made for it:
// no table of lines, its observations where the lines would stand, then its
// own VAT line under headings flush with its figures, and its total.
TEST_F(StandardInvoicePrint, AnInvoiceWithoutNotesPrintsNoEmptyTableOfLines) {
    // 2904 is 2400 plus 21 % of it, 504, so both printed figures come out exact.
    const std::uint32_t record = addIssuedInvoice(2904);
    chosen = "Factura sin albaranes";
    {
        invoicing::VEEMITIDAS editor(nullptr);
        editor.editor().DBF2VARIABLES_(record);
        // Works back from the total at the 21 % given here: 2904 / 1.21 = 2400 for the base,
        // leaving 504. It comes after the record is loaded, as do the observations, and the test
        // itself saves neither.
        editor.editor().OIVA().PONSEGUNTOTAL(
            2904, {Value(1), Value("R"), Value(1), Value("GENERAL"), Value(21), Value("4770000"),
                   Value(0), Value(""), Value(false), Value(false), Value("T")});
        editor.page().ODCNOTAS->setPlainText(
            platform::toQString(runtime::w1252("Reparación de la cubierta")));
        print(editor);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::vector<test::PdfWord> words = test::pdfWords(pdf.string());
    for (const char* heading : {"Concepto", "Cantidad", "Precio"})
        EXPECT_EQ(word(words, heading), nullptr) << heading;
    // Found by the last word of the observations; the first word of that same line is then
    // checked.
    const std::vector<test::PdfWord> notes = test::pdfLineOf(words, "cubierta");
    const std::vector<test::PdfWord> vat = test::pdfLineOf(words, "504,00");
    ASSERT_FALSE(notes.empty());
    ASSERT_GE(vat.size(), 3u);
    // Words from the PDF are UTF-8, where ó takes two bytes, unlike the one-byte texts the program
    // works with.
    EXPECT_EQ(notes.front().text, "Reparaci\xC3\xB3n");
    // yMin is measured from the top of the page, so the smaller value is the higher line.
    EXPECT_LT(notes.front().yMin, vat.front().yMin) << "what it is for, above its figures";
    EXPECT_EQ(vat[0].text, "2.400,00");
    const test::PdfWord* base = word(words, "imponible");
    const test::PdfWord* quota = word(words, "Cuota");
    ASSERT_TRUE(base && quota);
    EXPECT_NEAR(base->xMax, vat[0].xMax, 0.5);
    EXPECT_NEAR(quota->xMax, vat[2].xMax, 0.5);
    EXPECT_NE(word(words, "2.904,00"), nullptr) << "the total";
}

// A received invoice prints the supplier's own number and date, as its
// invoice shows them, beside the entry number it was booked with.
TEST_F(StandardInvoicePrint, AReceivedInvoicePrintsTheSuppliersNumberBesideItsEntryNumber) {
    chosen = "Factura recibida sin albaranes";
    std::string entry;
    {
        invoicing::VERECIBIDAS editor(nullptr);
        // The two dates differ so that the printed one can be told apart: 12/01/2026, the second,
        // is the one expected beside "Fecha factura".
        invoicing::NewReceivedInvoice data = test::DocumentCompany::receivedInvoice(
            runtime::Date::fromText("20/01/2026"), runtime::Date::fromText("12/01/2026"));
        // Without spaces the number stays one word in the PDF and can be looked up whole.
        data.supplierNumber = "M-2026-118";
        data.amount = 121;
        editor.editor().NUEVA_(data);
        // Read after NUEVA_ has filled the page and copied out, because the editor is gone by the
        // time the PDF is checked.
        entry = editor.page().ODCCNUMERO->TEXTVALUE();
        print(editor);
    }
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::vector<test::PdfWord> words = test::pdfWords(pdf.string());
    const std::vector<test::PdfWord> number = test::pdfLineOf(words, "M-2026-118");
    const std::vector<test::PdfWord> date = test::pdfLineOf(words, "12/01/2026");
    ASSERT_FALSE(number.empty());
    ASSERT_FALSE(date.empty());
    EXPECT_EQ(number.front().text, "N\xC2\xBA");
    EXPECT_EQ(date.front().text, "Fecha");
    EXPECT_EQ(date[1].text, "factura");
    const std::vector<test::PdfWord> booked = test::pdfLineOf(words, "entrada");
    ASSERT_FALSE(booked.empty());
    // The number is the last word of its line. The field's text is trimmed first, since a word
    // from the PDF carries no padding.
    EXPECT_EQ(booked.back().text, std::string(runtime::alltrim(entry)));
    EXPECT_EQ(booked.back().text, "1/2026");
    EXPECT_LT(number.front().yMin, booked.front().yMin) << "the supplier's number first";
}

}  // namespace
}  // namespace vyr::commerce
