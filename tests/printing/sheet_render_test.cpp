/*
 * Checks how a sheet described by a memo of KEY=value lines becomes the print orders of a page.
 * Most tests build the memo with join, call pageOrders with the records, blanks, page number and
 * page total, and then read the texts and the owner's log. The owner keeps its place in the
 * records between calls, so tests that expect detail texts start with FMINITRABAJO. The last tests
 * cover the designer's side: preview entries, and elements put back or removed by kind and
 * position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/formatohoja.h"
#include "printing/print_orders.h"
#include "printing/spool.h"
#include "runtime/codepage.h"
#include "runtime/date.h"
#include "sheet_owner.h"
#include "support/marks.h"
#include "support/scratch_tmp.h"

namespace vyr::printing {
namespace {

using vyr::test::kDot;

// The separator goes in only once there is some text, so a first part that is empty leaves no
// trace: {"", "A"} gives "A". Start with a part that is not empty, or the fields shift.
std::string join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : kDot) + p;
    return out;
}

// The text orders of a page, in order.
std::vector<CLDEFTEXTO> texts(const OrderArray& orders) {
    std::vector<CLDEFTEXTO> out;
    for (const OrderEntry& e : orders) {
        // The type tag is what makes the cast valid. Each text is copied, so the list can be read
        // after a temporary OrderArray is gone.
        if (e.type == kOrderText) out.push_back(*std::static_pointer_cast<CLDEFTEXTO>(e.order));
    }
    return out;
}

// Matches the whole text and answers the first hit, or null. The pointer goes into the list given,
// which must outlive it.
const CLDEFTEXTO* findText(const std::vector<CLDEFTEXTO>& list, const std::string& text) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const CLDEFTEXTO& t) { return t.CTEXTO == text; });
    return found == list.end() ? nullptr : &*found;
}

class SheetRender : public ::testing::Test {
protected:
    SheetRender() {
        owner_.fields = {{runtime::Symbol("CONCEPTO"), "Concepto"},
                         {runtime::Symbol("IMPORTE"), "Importe"}};
        // Record 3 reads "Linea 3" and "30,00"; TOTAL below is the sum of the five, 10 + 20 + 30 +
        // 40 + 50.
        for (int i = 1; i <= 5; ++i) {
            owner_.records.push_back({{"CONCEPTO", "Linea " + std::to_string(i)},
                                      {"IMPORTE", std::to_string(i * 10) + ",00"}});
        }
        owner_.values = {{"TOTAL", "150,00"}};
    }

    // Hands over the owner's fields and variables as they are at this call, so a test that needs
    // variables sets them first.
    FORMATOHOJA sheet(const std::string& memo) {
        return FORMATOHOJA(&owner_, memo, owner_.fields, owner_.variables);
    }

    vyr::test::SheetOwner owner_;
};

// The "S" on the second column makes a row use two records, so five records need three rows: 1 and
// 2, 3 and 4, then 5 and nothing. That is why six texts come out and the last is empty.
TEST_F(SheetRender, ARowWithANextRecordColumnTakesTwoRecords) {
    FORMATOHOJA s = sheet("APUNTE=" + join({"CONCEPTO", "2", "1", "20"}) + "\r\nAPUNTE=" +
                          join({"CONCEPTO", "2", "30", "20", "0", "1", "1", "0", "S"}) + "\r\n");
    // pageOrders does not start the job itself: the one FMINITRABAJO in the log is this call.
    owner_.FMINITRABAJO(0);
    const OrderArray orders = s.pageOrders(5, 0, 1, 1);
    EXPECT_EQ(owner_.log, (std::vector<std::string>{"FMINITRABAJO", "FMENBLANCO 0", "FMAPUNTE 1",
                                                    "FMAPUNTE 2", "FMAPUNTE 3"}));
    const auto t = texts(orders);
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(t[0].CTEXTO, "Linea 1");
    EXPECT_EQ(t[1].CTEXTO, "Linea 2");
    EXPECT_EQ(t[4].CTEXTO, "Linea 5");
    EXPECT_EQ(t[5].CTEXTO, "");
}

// Three records after two blanks fill five rows. With one column, the text index is the row less
// one, so "Linea 1" is t[2]. The page variable is worked out without the owner, which is why only
// TOTAL appears in the log.
TEST_F(SheetRender, BlankRecordsAreAnnouncedFirstAndVariablesComeAfterTheRows) {
    FORMATOHOJA s = sheet("APUNTE=" + join({"CONCEPTO", "2", "1", "20"}) +
                          "\r\nVARIABLE=" + join({"TOTAL", "40", "1", "20"}) +
                          "\r\nVARIABLE=" + join({"_XNTHojas", "41", "1", "20"}) + "\r\n");
    owner_.FMINITRABAJO(0);
    owner_.log.clear();
    const OrderArray orders = s.pageOrders(3, 2, 4, 12);
    // Every row is asked for with its row on the page, 1 to 5.
    const std::vector<std::string> expected{"FMENBLANCO 2",    "FMAPUNTE 1", "FMAPUNTE 2",
                                            "FMAPUNTE 3",      "FMAPUNTE 4", "FMAPUNTE 5",
                                            "FMVARIABLE TOTAL"};
    EXPECT_EQ(owner_.log, expected);
    const auto t = texts(orders);
    EXPECT_EQ(t[0].CTEXTO, "");
    EXPECT_EQ(t[2].CTEXTO, "Linea 1");
    EXPECT_NE(findText(t, "150,00"), nullptr);
    EXPECT_NE(findText(t, "4/12"), nullptr);
}

// With no records the detail column gives no text at all, not an empty one, so the fixed text is
// the only one on the page. The setup order still leads.
TEST_F(SheetRender, NoRecordsStillPrintsTheFixedElements) {
    FORMATOHOJA s = sheet("APUNTE=" + join({"CONCEPTO"}) +
                          "\r\nTEXTO=" + join({"Albar>|>Factura", "3", "1", "30"}) +
                          "\r\nLINEA=" + join({"2", "1", "5", "1", "5", "60"}) + "\r\n");
    owner_.log.clear();
    const OrderArray orders = s.pageOrders(0, 0, 1, 1);
    EXPECT_EQ(std::count_if(owner_.log.begin(), owner_.log.end(),
                            [](const std::string& call) { return call.starts_with("FMAPUNTE"); }),
              0);
    const auto t = texts(orders);
    ASSERT_EQ(t.size(), 1u);
    // ">|>" stands for a line break within a memo value, where a real one would end the element's
    // line.
    EXPECT_EQ(t[0].CTEXTO, "Albar\r\nFactura");
    const auto line = std::find_if(orders.begin(), orders.end(),
                                   [](const OrderEntry& e) { return e.type == kOrderShape; });
    ASSERT_NE(line, orders.end());
    EXPECT_EQ(std::static_pointer_cast<CLDEFLINEA>(line->order)->NTIPOLINEA, 1);
    EXPECT_EQ(orders.front().type, kOrderSetup);
}

// The third row stands two steps of 1 below the first at 16; the column's own 0.25 and the top
// margin of 0.5 bring it to 18.75. Across, column 4 plus the left margin of 2 gives 6.
TEST_F(SheetRender, DetailRowsStandOnTheirRowPlusTheMarginAndTheColumnOffset) {
    FORMATOHOJA s = sheet("APUNTE=" + join({"CONCEPTO", "2", "4", "20", "0", "1", "1", "0.25"}) +
                          "\r\nMARGEN_SUPERIOR=0.5\r\nMARGEN_IZQUIERDO=2\r\n");
    owner_.FMINITRABAJO(0);
    const auto t = texts(s.pageOrders(3, 0, 1, 1));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_DOUBLE_EQ(t[2].DFILA, 16 + 2 * 1.0 + 0.25 + 0.5);
    EXPECT_DOUBLE_EQ(t[2].DCOLUMNA, 6);
}

TEST_F(SheetRender, PageNumberVariables) {
    FORMATOHOJA s = sheet("VARIABLE=" + join({"_XNDETHojas1", "60", "1", "30"}) +
                          "\r\nVARIABLE=" + join({"_XNHoja", "61", "1", "30"}) + "\r\n");
    // On a one-page job this variable prints as an empty text; its order is still made, so index 0
    // exists.
    EXPECT_EQ(texts(s.pageOrders(0, 0, 1, 1))[0].CTEXTO, "");
    const auto second = texts(s.pageOrders(0, 0, 2, 3));
    EXPECT_NE(findText(second, "Hoja 2 de 3"), nullptr);
    // Whole texts are compared, so "Hoja 2 de 3" cannot pass for the plain page number.
    EXPECT_NE(findText(second, "2"), nullptr);
    // Consecutive pages: the first call answers the next page number.
    vyr::test::useScratchTmp();
    auto spool = CREADBHOJA();
    FORMATOHOJA pages = sheet("VARIABLE=" + join({"_XNHoja", "61", "1", "30"}) + "\r\n");
    const int next = pages.IMPRIMEV(*spool, 0, 0, 1, 2);
    EXPECT_EQ(next, 2);
    EXPECT_EQ(pages.IMPRIMEV(*spool, 0, 0, next, 2), 3);
    EXPECT_EQ(spoolPageCount(*spool), 2);
    // The separators on both sides keep the 2 from matching inside a longer number or text.
    EXPECT_NE(spoolPage(*spool, 2, false).find(kDot + "2" + kDot), std::string::npos);
    spool->CLOSE();
}

// Asking for the time variable has a lasting side effect on a setting shared by the whole process,
// so the test first makes sure that it starts switched off.
TEST_F(SheetRender, TheTimeVariableSwitchesTheProgramToTheTwelveHourClock) {
    ASSERT_FALSE(runtime::twelveHourClock());
    const std::string hour = FMVALORX("_XNHora", 1, 1);
    EXPECT_TRUE(hour.ends_with(" am") || hour.ends_with(" pm")) << hour;
    EXPECT_TRUE(runtime::twelveHourClock()) << "later time texts of the run too";
    const std::string later = runtime::timeText();
    EXPECT_TRUE(later.ends_with(" am") || later.ends_with(" pm")) << later;
    // Put back for the tests that run later in this process. The checks above are EXPECT and not
    // ASSERT, so a failed one still gets here.
    runtime::setTwelveHourClock(false);
    EXPECT_EQ(FMVALORX("_XNHoja", 3, 5), "3");
    EXPECT_EQ(FMVALORX("_XDesconocida", 1, 1), "");
}

// The last field of each text is its font number. 20 finds the last of the three added fonts,
// while 0 and 25 are outside the list and fall back to the sheet's font, number 3 here.
TEST_F(SheetRender, FontsOfElementsOutsideTheListPrintInTheSheetFont) {
    FORMATOHOJA s =
        sheet("MASFUENTE=" + join({"Arial", "9"}) + "\r\nMASFUENTE=" + join({"Verdana", "10"}) +
              "\r\nMASFUENTE=" + join({"Tahoma", "12"}) +
              "\r\nTEXTO=" + join({"A", "1", "1", "5", "2", "0"}) +
              "\r\nTEXTO=" + join({"B", "2", "1", "5", "2", "25"}) +
              "\r\nTEXTO=" + join({"C", "3", "1", "5", "2", "20"}) + "\r\n");
    const auto t = texts(s.pageOrders(0, 0, 1, 1));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t[0].OFONT->LESTANDAR);
    EXPECT_EQ(t[0].OFONT->NNUMERO, 3);
    EXPECT_TRUE(t[1].OFONT->LESTANDAR);
    EXPECT_EQ(t[2].OFONT->CNOMBRE, "Tahoma");
}

TEST_F(SheetRender, AddedDetailLinesAndSavedColumns) {
    FORMATOHOJA s = sheet("APUNTE=" + join({"CONCEPTO", "2"}) + "\r\n");
    s.IMPRIMEMASLINEA(3, 0, "A");
    s.IMPRIMEMASLINEA(3, 0, "M");
    s.IMPRIMEMASLINEA(3, 0, "D");
    ASSERT_EQ(s.AAPLINEAS.size(), 3u);
    EXPECT_DOUBLE_EQ(s.AAPLINEAS[0].DDESDEFILA, 17.1);
    EXPECT_EQ(s.AAPLINEAS[0].NORDEN, 1);
    EXPECT_DOUBLE_EQ(s.AAPLINEAS[1].DDESDEFILA, 17.5);
    EXPECT_DOUBLE_EQ(s.AAPLINEAS[2].DDESDEFILA, 18.1);
    EXPECT_EQ(s.AAPLINEAS[2].NTIPOLINEA, 1);

    // Restoring before anything was saved must leave the columns alone, not empty them.
    s.IMPRIMERECUPERAAPUNTES();
    EXPECT_EQ(s.AAPUNTES[0].NALINEACION, 2);
    s.IMPRIMEGUARDAAPUNTES();
    s.AAPUNTES[0].NALINEACION = 3;
    s.AAPUNTES[0].NNEGRITA = 2;
    s.IMPRIMERECUPERAAPUNTES();
    EXPECT_EQ(s.AAPUNTES[0].NALINEACION, 2);
    EXPECT_EQ(s.AAPUNTES[0].NNEGRITA, 1);
}

// The preview fills in labels instead of data, so the owner's log stays empty. A name the owner
// does not offer shows as "Error", and "total" finds TOTAL whatever its case.
TEST_F(SheetRender, TheDesignerPreviewShowsLabelsOnEveryDetailRow) {
    owner_.variables = {{"Total factura", "TOTAL"}};
    FORMATOHOJA s =
        sheet("APUNTE=" + join({"CONCEPTO", "2", "1", "20", "0", "1", "1", "0", "N", "3"}) +
              "\r\nAPUNTE=" + join({"OTRO", "2", "30", "20"}) + "\r\nAPNUMERO=3\r\n" +
              "VARIABLE=" + join({"total", "40", "1", "20"}) +
              "\r\nVARIABLE=" + join({"_XNDETHojas", "41", "1", "20"}) +
              "\r\nVARIABLE=" + join({"_IDnif", "42", "1", "20"}) +
              "\r\nVARIABLE=" + join({"DESCONOCIDA", "43", "1", "20"}) +
              "\r\nGRAFICO=" + join({"logo.png", "8", "1", "10", "5"}) +
              "\r\nGRAFICO=" + join({"sello.png", "60", "40", "10", "5"}) + "\r\n");
    s.PONFIRMA();
    owner_.log.clear();
    const std::vector<PreviewEntry> entries = s.IMPRIMEORDENESTEST();
    EXPECT_TRUE(owner_.log.empty());
    ASSERT_EQ(entries.front().kind, kKindSetup);
    const auto setup = std::static_pointer_cast<CLDEFSETUP>(entries.front().order);
    // The two pictures of the memo and then the signature's; the box's NDIB of 3 below is its
    // place in this list, counted from 1.
    ASSERT_EQ(setup->AGRAFICOS.size(), 3u);
    EXPECT_TRUE(setup->AGRAFICOS[2].ends_with("FirmaDigital.bmp"));
    int first = 0, repeated = 0;
    std::vector<std::string> shown;
    for (const PreviewEntry& e : entries) {
        first += e.kind == 1;
        repeated += e.kind == kKindRepeatedColumn;
        // The type tells which class the order is, the kind which sort of element it came from;
        // the cast depends on the type.
        if (e.type == kOrderText)
            shown.push_back(std::static_pointer_cast<CLDEFTEXTO>(e.order)->CTEXTO);
        if (e.kind == kKindSignature) {
            EXPECT_EQ(std::static_pointer_cast<CLDEFGRAFICO>(e.order)->NDIB, 3);
            EXPECT_EQ(e.drawingOrder, 99);
        }
    }
    EXPECT_EQ(first, 2);
    // Two columns on the two rows after the first, as APNUMERO is 3.
    EXPECT_EQ(repeated, 4);
    // The column takes up three rows, so its label is followed by two lines of dots.
    EXPECT_EQ(shown[0], "Concepto\r\n...\r\n...");
    EXPECT_EQ(shown[1], "Error");
    for (const char* title : {"Total factura", "Hoja <num> de <total>", "NIF", "Error"}) {
        EXPECT_NE(std::find(shown.begin(), shown.end(), title), shown.end()) << title;
    }
    EXPECT_EQ(entries.back().kind, kKindSignature);

    // The signature is a single box and no list, hence position 0. Its picture leaves the setup
    // along with it.
    s.BORRAUNO(kKindSignature, 0);
    EXPECT_EQ(std::static_pointer_cast<CLDEFSETUP>(s.IMPRIMEORDENESTEST().front().order)
                  ->AGRAFICOS.size(),
              2u);
}

// Positions count from 1, and 0 appends. A position past the end, or an element whose type does
// not fit the kind, changes nothing.
TEST_F(SheetRender, ElementsArePutBackAndRemovedByKindAndPosition) {
    FORMATOHOJA s = sheet("TEXTO=" + join({"Uno", "1"}) + "\r\n");
    CLFMTEXTO two;
    two.CTEXTO = "Dos";
    s.PONUNFM(4, 2, two);  // past the end: nothing
    EXPECT_EQ(s.ATEXTOS.size(), 1u);
    s.PONUNFM(4, 0, two);
    ASSERT_EQ(s.ATEXTOS.size(), 2u);
    EXPECT_EQ(s.ATEXTOS[1].CTEXTO, "Dos");
    s.PONUNFM(4, 1, CLFMLINEA());  // a line is no text
    EXPECT_EQ(s.ATEXTOS[0].CTEXTO, "Uno");
    // Removing the first text moves the next one up, so "Dos" is now at position 1 and position 2
    // is empty.
    s.BORRAUNO(4, 1);
    ASSERT_EQ(s.ATEXTOS.size(), 1u);
    EXPECT_EQ(std::get<CLFMTEXTO>(*s.element(4, 1)).CTEXTO, "Dos");
    EXPECT_FALSE(s.element(4, 2));
    s.PONFIRMA();
    s.OFIRMA->DFILA = 30;
    // A second call keeps the box already placed, with its row of 30, instead of making a new one.
    s.PONFIRMA();
    EXPECT_EQ(s.OFIRMA->DFILA, 30);
    EXPECT_EQ(FORMATOHOJA::MULTILINEA("x", 0), "x");
}

}  // namespace
}  // namespace vyr::printing
