/*
 * Checks that page orders turned into memo text by ORDENES2MEMO come back the same through
 * MEMO2ORDENES, and that the text itself has the expected form. A memo holds one order per line,
 * with CR LF between lines and a middle dot between fields; the first field is the order's type
 * number and picks the class built. Font and picture fields are split again by bars. The later
 * tests take the picture list and the font text on their own, and the last one loads real fonts,
 * so it needs the GUI application started first.
 */
#include "printing/print_orders.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>

#include "common/number_signs.h"
#include "common/win_fonts.h"
#include "platform/fonts.h"
#include "support/gui_application.h"
#include "support/marks.h"

namespace vyr::printing {
namespace {

using vyr::test::kDot;

// The program's decimal sign set to "," and, where the machine has it, the C
// library's numeric locale set to Spanish, for the time of a test.
class SpanishNumbers {
public:
    // The sign in force is kept before it is changed, so the destructor can put back whatever an
    // earlier test or start-up had set.
    SpanishNumbers() : sign_(common::SEPARADORDECIMAL()) {
        common::setDecimalSign(',');
        // A null name only asks for the locale. The answer is copied into saved_ because the C
        // library may overwrite its buffer on the next setlocale call.
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = current ? current : "C";
        // The first name the machine knows wins. If none is known the locale stays as it was, and
        // only the program's own sign tests the comma.
        for (const char* name : {"es_ES.UTF-8", "es_ES.utf8", "es_ES"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~SpanishNumbers() {
        std::setlocale(LC_NUMERIC, saved_.c_str());
        common::setDecimalSign(sign_);
    }

private:
    char sign_;
    std::string saved_;
};

struct TextCase {
    const char* name;
    std::string text;
    std::string escaped;
};

// GoogleTest finds this by argument lookup and prints the case name in messages instead of the raw
// bytes of the texts, some of which are not ASCII.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextEscaping : public ::testing::TestWithParam<TextCase> {};

// Each text is written escaped in field 2 of its memo line and reads back the
// same, whatever the number signs in force.
TEST_P(TextEscaping, RoundTripsThroughTheMemo) {
    // Lives to the end of the test, so both writing and reading happen with the comma in force.
    const SpanishNumbers spanish;
    const auto& c = GetParam();
    CLDEFTEXTO order;
    order.CTEXTO = c.text;
    order.DFILA = 12.5;
    order.DCOLUMNA = 3;
    order.DANCHO = 20;
    order.NALINEACION = kAlignRight;
    EXPECT_EQ(order.CODTEXTO(), c.escaped);

    const std::string memo = ORDENES2MEMO({orderEntry(order)});
    // The row is written 12.5 with a point although the decimal sign is a comma. The two dots in a
    // row enclose the empty font field of an order that has no font of its own.
    EXPECT_EQ(memo, "1" + kDot + c.escaped + kDot + "12.5" + kDot + "3" + kDot + "20" + kDot + "1" +
                        kDot + kDot + "1" + kDot + "0");
    const auto orders = MEMO2ORDENES(memo);
    ASSERT_EQ(orders.size(), 1u);
    // The type is asserted before the static_cast, which checks nothing by itself.
    ASSERT_EQ(orders[0].type, kOrderText);
    const auto& back = static_cast<const CLDEFTEXTO&>(*orders[0].order);
    EXPECT_EQ(back.CTEXTO, c.text);
    EXPECT_DOUBLE_EQ(back.DFILA, 12.5);
    EXPECT_FALSE(back.OFONT.has_value());
}

// The hash is the escape mark, so it is escaped too: otherwise a text holding "#-" would read back
// as a carriage return. Literals are split after \xB7 and \xD7 where a "b" follows, because "b" is
// a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEscaping,
    ::testing::Values(TextCase{"MiddleDot",
                               "a\xB7"
                               "b",
                               "a#\xD7"
                               "b"},
                      TextCase{"Hash", "N#5", "N#C5"}, TextCase{"CrLf", "one\r\ntwo", "one#-#*two"},
                      TextCase{"Tab", "a\tb", "a#)b"}, TextCase{"Decimal", "12.5", "12.5"},
                      TextCase{"Euro", "\x80 3,50", "\x80 3,50"}, TextCase{"Empty", "", ""},
                      TextCase{"AllTogether", "#\xB7\r\n\t\x80", "#C#\xD7#-#*#)\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty memo gives no orders at all, unlike an empty line between others, which counts as an
// order.
TEST(PageMemo, EmptyArrayAndEmptyMemo) {
    EXPECT_EQ(ORDENES2MEMO({}), "");
    EXPECT_TRUE(MEMO2ORDENES("").empty());
}

TEST(PageMemo, ExampleLinesReadAsTheirOrders) {
    // The closing dot leaves an empty last field, which is the picture list. In the font, N marks
    // a standard font chosen by number, here 10.
    const std::string setupLine = "0" + kDot + "66" + kDot + "80" + kDot + "N|10|0|N|N|N|0" + kDot;
    // After the C of a named font come face, height, bold, italic, underline and degrees, so the S
    // here means bold.
    const std::string textLine = "1" + kDot + "Total" + kDot + "12.5" + kDot + "3" + kDot + "20" +
                                 kDot + "1" + kDot + "C|Arial|9|S|N|N|0" + kDot + "1" + kDot + "0";
    const auto orders = MEMO2ORDENES(setupLine + "\r\n" + textLine);
    ASSERT_EQ(orders.size(), 2u);
    const auto& setup = static_cast<const CLDEFSETUP&>(*orders[0].order);
    EXPECT_EQ(setup.NFILAS, 66);
    EXPECT_EQ(setup.NCOLUMNAS, 80);
    EXPECT_TRUE(setup.OFONT.LESTANDAR);
    EXPECT_EQ(setup.OFONT.NNUMERO, 10);
    // The height field of the text is 0; the 10 comes from the table of standard fonts.
    EXPECT_EQ(setup.OFONT.ALTURA(), 10);
    EXPECT_TRUE(setup.AGRAFICOS.empty());
    const auto& text = static_cast<const CLDEFTEXTO&>(*orders[1].order);
    EXPECT_EQ(text.CTEXTO, "Total");
    EXPECT_DOUBLE_EQ(text.DFILA, 12.5);
    EXPECT_EQ(text.NALINEACION, kAlignRight);
    // Asserted first because the lines below dereference the optional font.
    ASSERT_TRUE(text.OFONT);
    EXPECT_EQ(text.OFONT->CNOMBRE, "Arial");
    EXPECT_EQ(text.OFONT->ALTURA(), 9);
    EXPECT_TRUE(text.OFONT->LNEGRITA);
    // Written back, the same lines.
    EXPECT_EQ(ORDENES2MEMO(orders), setupLine + "\r\n" + textLine);
}

TEST(PageMemo, EveryOrderKindRoundTrips) {
    const SpanishNumbers spanish;
    CLDEFSETUP setup;
    setup.NFILAS = 100;
    setup.NCOLUMNAS = 70;
    setup.OFONT.CNOMBRE = "Courier New";
    setup.OFONT.NALTURA = 11;
    setup.OFONT.LCURSIVA = true;
    setup.OFONT.NGRADOS = 90;
    setup.AGRAFICOS = {"/data/fotos/form/logo.png", "/data/fotos/form/sello.bmp"};
    CLDEFGRAFICO picture;
    picture.NDIB = 2;
    picture.DFILA = 10.25;
    picture.DCOLUMNA = 1.5;
    picture.DANCHO = 8;
    picture.DALTO = 4.75;
    CLDEFLINEA shape;
    shape.DDESDEFILA = 0.5;
    shape.DDESDECOLUMNA = -1.25;
    shape.DHASTAFILA = 99.5;
    shape.DHASTACOLUMNA = 69;
    shape.NCOLOR = 0xFF8040;
    shape.NTIPOLINEA = 2;
    shape.NGROSOR = 5;
    shape.NFORMA = kShapeSolidRoundBox;
    CLDEFFIRMADIGITAL signature;
    signature.NDIB = 1;
    signature.DFILA = 30;
    // This reason belongs to the order in memory only; the memo has no field for it, so it is lost
    // on a round trip.
    signature.CMOTIVO = "not in the memo";

    const std::string memo = ORDENES2MEMO(
        {orderEntry(setup), orderEntry(picture), orderEntry(shape), orderEntry(signature)});
    EXPECT_NE(memo.find("0" + kDot + "100" + kDot + "70" + kDot + "C|Courier New|11|N|S|N|90" +
                        kDot + "/data/fotos/form/logo.png|/data/fotos/form/sello.bmp\r\n"),
              std::string::npos);
    EXPECT_EQ(memo.find("not in the memo"), std::string::npos);

    const auto orders = MEMO2ORDENES(memo);
    ASSERT_EQ(orders.size(), 4u);
    // Writing the reread orders again compares every written field at once; the checks below then
    // look at single values.
    EXPECT_EQ(ORDENES2MEMO(orders), memo);
    const auto& s = static_cast<const CLDEFSETUP&>(*orders[0].order);
    EXPECT_TRUE(s.OFONT.IGUALQUE(setup.OFONT));
    EXPECT_EQ(s.AGRAFICOS, setup.AGRAFICOS);
    const auto& p = static_cast<const CLDEFGRAFICO&>(*orders[1].order);
    EXPECT_DOUBLE_EQ(p.DALTO, 4.75);
    const auto& l = static_cast<const CLDEFLINEA&>(*orders[2].order);
    EXPECT_DOUBLE_EQ(l.DDESDECOLUMNA, -1.25);
    EXPECT_EQ(l.NCOLOR, 0xFF8040u);
    EXPECT_EQ(l.NFORMA, kShapeSolidRoundBox);
    EXPECT_EQ(orders[3].type, kOrderSignature);
    // The type number alone would not show which class was built, so the dynamic_cast does.
    EXPECT_NE(dynamic_cast<const CLDEFFIRMADIGITAL*>(orders[3].order.get()), nullptr);
}

// Types 4, 5 and 9 keep their number but carry a null order, so code walking the list must test
// the pointer before using it.
TEST(PageMemo, TypesWithoutClassGiveEntriesWithoutOrder) {
    const auto orders = MEMO2ORDENES("4" + kDot + "x\r\n5" + kDot + "y\r\n\r\n9");
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[0].type, 4);
    EXPECT_EQ(orders[0].order, nullptr);
    EXPECT_EQ(orders[1].type, 5);
    EXPECT_EQ(orders[1].order, nullptr);
    // An empty line is a line: its type reads 0, a set-up with no grid.
    EXPECT_EQ(orders[2].type, kOrderSetup);
    EXPECT_EQ(orders[3].type, 9);
    EXPECT_EQ(orders[3].order, nullptr);
}

// Input no writer produces still reads into orders, without stopping.
TEST(PageMemo, MalformedLinesReadWithDefaults) {
    // In turn: a text order with no fields, an escape mark ending the text, an unknown escape,
    // letters where numbers belong, a set-up with a bad row count, and a line of separators only.
    const auto orders = MEMO2ORDENES("1\r\n1" + kDot + "end#\r\n1" + kDot + "#\x05x\r\n3" + kDot +
                                     "x" + kDot + "\r\n0" + kDot + "abc\r\n\xB7\xB7\xB7");
    ASSERT_EQ(orders.size(), 6u);
    const auto& bare = static_cast<const CLDEFTEXTO&>(*orders[0].order);
    EXPECT_EQ(bare.CTEXTO, "");
    EXPECT_EQ(bare.NMAXFILAS, 0);
    EXPECT_EQ(static_cast<const CLDEFTEXTO&>(*orders[1].order).CTEXTO, "end#");
    // The mark and the unknown byte after it become one character, which with the "x" makes two.
    EXPECT_EQ(static_cast<const CLDEFTEXTO&>(*orders[2].order).CTEXTO.size(), 2u);
    EXPECT_EQ(static_cast<const CLDEFLINEA&>(*orders[3].order).NFORMA, 0);
    EXPECT_EQ(static_cast<const CLDEFSETUP&>(*orders[4].order).NFILAS, 0);
    // The type field before the first dot is empty and reads as 0, the set-up.
    EXPECT_EQ(orders[5].type, kOrderSetup);
}

TEST(PictureList, EmptyOneAndTwoNames) {
    CLDEFSETUP setup;
    setup.DECODGRAFICOS("");
    EXPECT_TRUE(setup.AGRAFICOS.empty());
    setup.DECODGRAFICOS("a.bmp");
    EXPECT_EQ(setup.AGRAFICOS, (std::vector<std::string>{"a.bmp"}));
    // Each call replaces the former list. The empty name between the bars is kept, so "b.png"
    // stays third.
    setup.DECODGRAFICOS("a.bmp||b.png");
    EXPECT_EQ(setup.AGRAFICOS, (std::vector<std::string>{"a.bmp", "", "b.png"}));
    EXPECT_EQ(setup.CODGRAFICOS(), "a.bmp||b.png");
    // Replaces the list too, and puts the folder in front of each name; the folder is passed with
    // its closing slash.
    setup.MASGRAFICOS("/root/fotos/form/", {"x.jpg", "y.png"});
    EXPECT_EQ(setup.CODGRAFICOS(), "/root/fotos/form/x.jpg|/root/fotos/form/y.png");
}

TEST(FontText, SixFieldsAndLowerCaseKind) {
    CLDEFFUENTE font;
    // The seventh field, the degrees, is absent here and reads as 0.
    font.TEXTO("N|11|0|S|N|S");
    EXPECT_TRUE(font.LESTANDAR);
    EXPECT_EQ(font.NGRADOS, 0);
    EXPECT_TRUE(font.LSUBRAYADO);
    // Only a capital N means a standard font; a lower-case one is read as a named font.
    font.TEXTO("n|Arial|9|N|N|N|0");
    EXPECT_FALSE(font.LESTANDAR);
    EXPECT_EQ(font.CNOMBRE, "Arial");
}

TEST(FontText, SameFontComparesByValue) {
    CLDEFFUENTE a, b;
    a.TEXTO("N|11|0|N|N|N|0");
    b.TEXTO("N|11|14|N|N|N|0");
    EXPECT_TRUE(a.IGUALQUE(b));  // standard height comes from the table
    CLDEFFUENTE named;
    // The face is called "11" here, so it must not match standard font number 11.
    named.TEXTO("C|11|12|N|N|N|0");
    EXPECT_FALSE(a.IGUALQUE(named));
    CLDEFFUENTE turned = a;
    turned.NGRADOS = 90;
    EXPECT_FALSE(a.IGUALQUE(turned));
    CLDEFFUENTE arial, ARIAL;
    arial.TEXTO("C|Arial|9|N|N|N|0");
    ARIAL.TEXTO("C|ARIAL|9|N|N|N|0");
    EXPECT_FALSE(arial.IGUALQUE(ARIAL));  // face names compare exactly
}

TEST(FontText, MissingFacesAreDrawnInAnInstalledOne) {
    test::ensureGuiApplication();
    CLDEFFUENTE installed, windows, unknown;
    installed.TEXTO("C|DejaVu Sans|10|N|N|N|0");
    windows.TEXTO("C|Arial|10|S|N|N|0");
    unknown.TEXTO("C|No Such Face|10|N|N|N|0");
    // A negative height of -40 gives a font 40 pixels high. The face must be installed on the
    // machine for its name to stay unchanged.
    EXPECT_EQ(installed.LOAD(-40).pixelSize(), 40);
    EXPECT_EQ(installed.CNOMBRE, "DejaVu Sans");
    EXPECT_TRUE(windows.LOAD(-40).bold());
    // LOAD writes the face really used back into CNOMBRE, so the order no longer holds the name it
    // was read with.
    EXPECT_EQ(windows.CNOMBRE, platform::substituteFontFamily("Arial"));
    unknown.LOAD(-40);
    EXPECT_TRUE(common::SIEXISTEFUENTE(unknown.CNOMBRE)) << unknown.CNOMBRE;
    // Standard fonts keep their table heights whatever the device height.
    CLDEFFUENTE standard;
    standard.TEXTO("N|14|0|N|N|N|0");
    EXPECT_EQ(standard.ALTURA(), 24);
    // The pixel size follows the argument, while ALTURA above gives the table height of 24.
    EXPECT_EQ(standard.LOAD(-50).pixelSize(), 50);
}

}  // namespace
}  // namespace vyr::printing
