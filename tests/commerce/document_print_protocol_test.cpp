/*
 * Checks the protocol through which a print format asks a commercial document for its lines,
 * header variables and labels. SetUp fills a delivery note through the same GRIDPONVALOR calls a
 * grid edit makes, and protocol() wraps it with a window whose callbacks return fixed texts.
 * FMINITRABAJO starts the job; after it, FMNUMAPUNTES gives the number of lines and successive
 * FMAPUNTE calls deliver them in order.
 */
#include "commerce/document_print_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "commerce/document_amounts.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "document_company.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using runtime::Value;

class DocumentPrint : public ::testing::Test {
protected:
    // This is SetUp and not a constructor because ASSERT_TRUE returns from the function on
    // failure, which a constructor does not permit.
    void SetUp() override {
        shop.addItem(1, "TORNILLO", "T-1");
        shop.items().PVENTA(2);
        shop.items().PCOMPRA(1.5);
        data::JSERVER& customers = *shop.company.registry.N<data::JSERVER>(data::kClientes);
        ASSERT_TRUE(customers.APPEND());
        customers.FIELDPUT("NUMERO", Value(7));
        doc.PONAGENTE(7);
        // Two items, a rounding line, a line not to invoice, a commercial
        // discount and an item again.
        for (long r : {1, 2, 6}) {
            // At a price of 2, quantities 10, 20 and 60 give amounts of 20, 40 and 120. Row 6 lies
            // below the discount on row 5, so its 120 is not discounted.
            doc.lines().GOTO(r);
            doc.GRIDPONVALOR("CODIGO", Value("T-1"), {});
            doc.GRIDPONVALOR("CANTIDAD", Value(double(r) * 10), {});
        }
        doc.lines().GOTO(3);
        doc.GRIDPONVALOR("TIPO", Value("H"), {});
        doc.GRIDPONVALOR("IMPORTE", Value(0.01), {});
        doc.lines().GOTO(4);
        doc.GRIDPONVALOR("TEXTO", Value("MUESTRA"), {});
        doc.GRIDPONVALOR("REPARTO", Value("X"), {});
        doc.lines().GOTO(5);
        doc.GRIDPONVALOR("TIPO", Value("2"), {});
        doc.GRIDPONVALOR("DCTO1", Value(10), {});
    }
    DocumentPrintProtocol protocol() {
        DocumentPrintProtocol::Window w;
        w.dateText = [] { return std::string("14/03/2025 "); };
        w.numberText = [] { return std::string("A-7"); };
        w.sumText = w.vatText = w.totalText = w.finalText = [] { return std::string("x"); };
        w.notes = [] { return std::string("Primera\r\nSegunda"); };
        // Answers for CANTIDAD from the line the table stands on. Any other column gives "?",
        // which would show up in the printed lines if the protocol asked the window for the text
        // or the amount.
        w.cell = [this](const std::string& field) {
            return field == "CANTIDAD" ? std::to_string(static_cast<int>(
                                             doc.lines().FIELDGET(Value("CANTIDAD")).asNumber()))
                                       : std::string("?");
        };
        w.formatKind = [] { return std::string("AE"); };
        return DocumentPrintProtocol(doc, ALBCOLDLV(doc.lineTypes(), "E"), std::move(w));
    }
    test::DocumentCompany shop;
    // Declared after shop, so the company exists before the document is built and outlives it.
    CommercialDocument doc{"E", 0};
};

TEST_F(DocumentPrint, TheLinesPrintedLeaveOutRoundingUninvoicedAndTotalledLines) {
    DocumentPrintProtocol p = protocol();
    p.FMINITRABAJO(0);
    EXPECT_EQ(p.FMNUMAPUNTES(), 4) << "items and the discount line";
    // The lower-case name shows that columns are matched without regard to case.
    const std::vector<printing::SheetColumn> columns{
        {Symbol("TEXTO"), ""}, {Symbol("cantidad"), ""}, {Symbol("IMPORTE"), ""}};
    std::vector<std::string> printed;
    for (int i = 0; i < 4; ++i) {
        const std::vector<std::string> line = p.FMAPUNTE(columns, 1);
        printed.push_back(line[0] + "|" + line[1] + "|" + line[2]);
    }
    // Of six rows, the rounding line (3) and the line marked X (4) are left out. The discount is
    // 10 % of the 60 on rows 1 and 2, printed as -6,00.
    EXPECT_EQ(printed,
              (std::vector<std::string>{"TORNILLO|10|20,00", "TORNILLO|20|40,00",
                                        "DESCUENTO COMERCIAL|0|-6,00", "TORNILLO|60|120,00"}))
        << "the discount line prints the amount the totals gave it";
    // Tells the protocol which variables the format uses. Since the format prints the first
    // commercial discount itself, the discount line leaves the list and 4 lines become 3.
    p.FMCONTROL({"TOTAL", "dctocom_1_importe"});
    EXPECT_EQ(p.FMNUMAPUNTES(), 3) << "the discount prints as a total";
}

TEST_F(DocumentPrint, HeaderVariablesComeFromTheWindowThePartyAndTheTotals) {
    DocumentPrintProtocol p = protocol();
    p.FMINITRABAJO(0);
    // The window's date text ends in a space, which is trimmed off.
    EXPECT_EQ(p.FMVARIABLE("fecha"), "14/03/2025");
    EXPECT_EQ(p.FMVARIABLE("NUMERO"), "A-7");
    // The notes are split at the line break and numbered from 1.
    EXPECT_EQ(p.FMVARIABLE("NOTA_2"), "Segunda");
    EXPECT_EQ(p.FMVARIABLE("DCTOCOM_1_PORC"), "10");
    EXPECT_EQ(p.FMVARIABLE("dctocom_1_importe"), "-6,00");
    EXPECT_EQ(p.FMVARIABLE("FECHAREG"), std::string(18, '+'));
    bool offersCustomer = false;
    for (const printing::FormatVariable& v : p.FMLISTAVARIABLES())
        offersCustomer = offersCustomer || v.name == "CL_NOMBRE";
    EXPECT_TRUE(offersCustomer);
}

TEST_F(DocumentPrint, InvoiceFormatsOfferTheColumnsOfDeliveryNoteLines) {
    // Installing returns the services in force until then, so an empty set is installed just to
    // get hold of them and they are put back at once.
    const printing::DocumentVariableServices previous =
        printing::installDocumentVariableServices({});
    printing::installDocumentVariableServices(previous);
    installDocumentFormatVariables();
    std::vector<std::string> names;
    for (const printing::CLAPUFORM& f : printing::FACTFMINITRABAJO())
        names.push_back(f.SCAMPO.name());
    // Restored before the assertions, because a failing ASSERT_GE leaves the test and would skip
    // it.
    printing::installDocumentVariableServices(previous);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "RECNO");
    EXPECT_NE(std::find(names.begin(), names.end(), "CANTIDAD"), names.end());
    EXPECT_EQ(names.back(), "FECHA_ALBARAN");
}

// Labels: one record per label, as many per item line as its quantity's
// whole part, each printing its line with the bar code between asterisks.
TEST_F(DocumentPrint, LabelsPrintEachItemLineAsOftenAsItsQuantity) {
    shop.items().FIELDPUT("EAN13", Value("8412345678905"));
    // The lines take the item again by its new bar code (its code, typed
    // again over the item's text, would keep the line as it is).
    doc.lines().GOTO(1);
    doc.GRIDPONVALOR("EAN13", Value("8412345678905"), {});
    doc.GRIDPONVALOR("CANTIDAD", Value(2.5), {});
    doc.lines().GOTO(2);
    doc.GRIDPONVALOR("EAN13", Value("8412345678905"), {});
    doc.GRIDPONVALOR("CANTIDAD", Value(1), {});
    doc.lines().GOTO(6);
    doc.GRIDPONVALOR("CANTIDAD", Value(0), {});
    DocumentPrintProtocol p = protocol();
    // Set before FMINITRABAJO, so that the job starts out counting labels instead of lines.
    p.setLabels(true);
    p.FMINITRABAJO(0);
    ASSERT_EQ(p.FMNUMAPUNTES(), 3) << "2 of line 1, 1 of line 2, none of line 6";
    const std::vector<printing::SheetColumn> columns{{Symbol("EAN13"), ""},
                                                     {Symbol("CANTIDAD"), ""}};
    std::vector<std::string> printed;
    for (int i = 0; i < 3; ++i) {
        // Each call moves to the next label, so row 1 is delivered twice before row 2. The
        // quantity is the line's own, cut to a whole number by the cell callback: 2.5 prints as 2.
        const std::vector<std::string> label = p.FMAPUNTE(columns, 1);
        printed.push_back(label[0] + "|" + label[1]);
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"*8412345678905*|2", "*8412345678905*|2",
                                                 "*8412345678905*|1"}));
}

}  // namespace
}  // namespace vyr::commerce
