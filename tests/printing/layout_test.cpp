/*
 * Prints pages of orders through JPRINTER onto a recording device and compares the texts, boxes
 * and pens it received with positions worked out by hand. A set-up order comes first on a page,
 * because its rows and columns turn the positions of the later orders into lengths and then into
 * pixels at 600 dpi. The job calls run in the order START, OPENPAGE, IMPRIME, CLOSEPAGE, CLOSE,
 * and CLOSE tells whether the whole job succeeded. Other cases cover fonts, pictures, the test
 * grid, failures and the job name.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/clinfo.h"
#include "order_builders.h"
#include "printing/jprinter.h"
#include "printing/print_orders.h"
#include "recording_device.h"
#include "support/gui_application.h"
#include "support/scratch_tmp.h"
#include "support/temp_dir.h"

namespace vyr::printing {
namespace {

using test::RecordingDevice;
using test::RecordingSurface;
using Shape = RecordingSurface::Shape;

// A4 at 600 dpi on a grid of 100 rows and 70 columns: a column is 3 mm
// (300000 hundredths of a micrometre), a row 2.97 mm. The page font is
// standard font 10 (10 points: 83 pixels at 600 dpi), whose characters the
// recorder makes 41 pixels wide.
CLDEFSETUP a4Grid() { return test::gridSetup(100, 70); }

using test::shapeOrder;
using test::textOrder;

// Holds the printer beyond printPage, so that a test can look at its grid, its font count and the
// recorded pages after the job has closed.
class Layout : public ::testing::Test {
protected:
    // Qt's fonts need a running GUI application object, so it has to exist before a page is
    // printed.
    void SetUp() override { test::ensureGuiApplication(); }

    // Prints one page of `orders` after the A4 set-up; the recorded page.
    const RecordingSurface& printPage(OrderArray orders, bool grid = false, bool frames = false) {
        // The set-up must come before the orders it scales; a test therefore passes only the
        // orders it is about.
        orders.insert(orders.begin(), orderEntry(a4Grid()));
        auto device = std::make_unique<RecordingDevice>(600);
        // The plain pointer is taken before the device moves into the printer. The page returned
        // below belongs to that device, so the reference holds only until the next printPage call
        // or the end of the test.
        recorder_ = device.get();
        printer_ = std::make_unique<JPRINTER>(std::move(device), SizeTable{2100, 2970});
        printer_->SITESTF = grid;
        printer_->SITESTR = frames;
        printer_->START("test");
        printer_->OPENPAGE();
        printer_->IMPRIME(orders);
        printer_->CLOSEPAGE();
        closed_ = printer_->CLOSE();
        return recorder_->pages.at(0);
    }

    RecordingDevice* recorder_ = nullptr;
    std::unique_ptr<JPRINTER> printer_;
    bool closed_ = false;
};

// NPW and NPH are in micrometres: 2100 tenths of a millimetre are 210000. NCOLW and NROWH are in
// hundredths of a micrometre: 210000 / 70 = 3000 µm gives 300000, and 297000 / 100 = 2970 µm gives
// 297000.
TEST_F(Layout, GridOfTheSizeTable) {
    printPage({});
    EXPECT_EQ(printer_->NPW, 210000);
    EXPECT_EQ(printer_->NPH, 297000);
    EXPECT_EQ(printer_->NCOLW, 300000);
    EXPECT_EQ(printer_->NROWH, 297000);
    EXPECT_TRUE(closed_);
    EXPECT_TRUE(recorder_->ended);
}

// One column position, which may be a fraction or negative, with the left pixel expected for it.
struct ColumnCase {
    const char* name;
    double column;
    int pixel;
};

// GoogleTest finds this function by its name and argument type and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class ColumnPositions : public Layout, public ::testing::WithParamInterface<ColumnCase> {};

// Column c is at c × 3 mm, converted at 600 dpi with halves away from zero.
TEST_P(ColumnPositions, AtSixHundredDpi) {
    // For column 10, 30 mm x 600 / 25.4 = 708.66, which rounds to 709. Column -2 is -6 mm, -141.7,
    // and rounds away from zero to -142, so a text may start left of the margin.
    const auto& page = printPage({orderEntry(textOrder("A", 10, GetParam().column, 5))});
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].box.left(), GetParam().pixel);
    // Row 10 is the bottom edge of the line: 29.7 mm is pixel 702.
    EXPECT_EQ(page.texts[0].box.bottom() + 1, 702);
    // The height is that of the font, 10 points of 1/72 inch at 600 dpi (83.3), not that of a grid
    // row, which would be about 70 pixels.
    EXPECT_EQ(page.texts[0].box.height(), 83);
    // Five columns, 15 mm, are 354 pixels.
    EXPECT_EQ(page.texts[0].box.width(), 354);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnPositions,
                         ::testing::Values(ColumnCase{"LeftEdge", 0, 0}, ColumnCase{"Ten", 10, 709},
                                           ColumnCase{"Fraction", 35.5, 2516},
                                           ColumnCase{"SixtyFive", 65, 4606},
                                           ColumnCase{"Negative", -2, -142},
                                           // Beyond 147,483,647 µm: on the margin.
                                           ColumnCase{"TooFar", 1e7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box keeps its full width of 20 columns, 60 mm or 1417 pixels, however short the text is. The
// text is not moved by the renderer; the placement tells the device to set it against the right
// edge.
TEST_F(Layout, RightAlignedTextEndsAtTheBoxEdge) {
    const auto& page = printPage({orderEntry(textOrder("12,50", 10, 10, 20, kAlignRight))});
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].placement, TextPlacement::Right);
    EXPECT_EQ(page.texts[0].box.left(), 709);
    EXPECT_EQ(page.texts[0].box.width(), 1417);
}

TEST_F(Layout, OneLineTextIsCutAtTheRight) {
    // The box is 354 pixels wide: eight characters take 8 x 41 = 328, a ninth would need 369.
    const auto& page = printPage({orderEntry(textOrder("ABCDEFGHIJ", 10, 0, 5)),
                                  // Nothing of a text fits a box of no width...
                                  orderEntry(textOrder("X", 20, 0, 0)),
                                  // ...but a blank text is never shortened.
                                  orderEntry(textOrder("   ", 30, 0, 0))});
    EXPECT_EQ(page.textList(), (std::vector<std::string>{"ABCDEFGH", "   "}));
    // The blank text takes its own measured width.
    EXPECT_EQ(page.texts[1].box.width(), 3 * 41);
}

// The leading blanks stay with the first word. Each later blank ends a word, so two in a row leave
// an empty word between them, and a text of blanks alone gives no words.
TEST(Words, SplitAtSingleBlanksKeepingTheIndent) {
    using V = std::vector<std::string>;
    EXPECT_EQ(PageRenderer::DIVPALABRAS("  uno  dos"), (V{"  uno", "", "dos"}));
    EXPECT_EQ(PageRenderer::DIVPALABRAS("uno dos"), (V{"uno", "dos"}));
    EXPECT_TRUE(PageRenderer::DIVPALABRAS("   ").empty());
    EXPECT_TRUE(PageRenderer::DIVPALABRAS("").empty());
}

TEST_F(Layout, JustifiedLineSpreadsItsWords) {
    // The second text has a single word and so no gap to widen; it is drawn from the left edge as
    // it is.
    const auto& page = printPage({orderEntry(textOrder("a b c", 10, 0, 10, kAlignJustified)),
                                  orderEntry(textOrder("alone", 20, 0, 10, kAlignJustified))});
    // Word widths 3471 ("a "), 3471 ("b ") and 1736 ("c") µm; the 21322 µm
    // left over go 10661 into each of the two gaps.
    ASSERT_EQ(page.textList(), (std::vector<std::string>{"a", "b", "c", "alone"}));
    EXPECT_EQ(page.texts[0].box.left(), 0);
    // The second word starts at 3471 + 10661 = 14132 and the third at twice that. The sums are
    // made in micrometres and converted to pixels only at the end, so rounding does not add up
    // from word to word.
    EXPECT_EQ(page.texts[1].box.left(), PRTL2PIX(14132, 600));
    EXPECT_EQ(page.texts[2].box.left(), PRTL2PIX(28264, 600));
    EXPECT_EQ(page.texts[3].box.left(), 0);
    EXPECT_EQ(page.texts[3].placement, TextPlacement::Left);
}

// The line has no blank to stretch, so the run of dots takes up the space instead. 12643 / 1736 =
// 7.28 is rounded down to 7, and the line goes out as one text, not word by word.
TEST_F(Layout, JustifiedDotLeaderIsFilledWithDots) {
    // 10 characters (17357 µm) in 30000 µm: 12643 µm left, 7 dots of 1736.
    const auto& page = printPage({orderEntry(textOrder("Total....5", 10, 0, 10, kAlignJustified))});
    EXPECT_EQ(page.textList(), (std::vector<std::string>{"Total.......5"}));
    EXPECT_EQ(page.texts[0].placement, TextPlacement::Left);
}

// A word of four letters takes 4 x 1736 = 6944 µm, and two words with their blank need 15624. The
// line break in the text also starts a new line, so there would be four lines; with a budget of
// three, "dddd" is dropped.
TEST_F(Layout, BlockStopsAtItsRowBudget) {
    // Three columns (9000 µm) hold one word of four letters per line.
    const auto& page =
        printPage({orderEntry(textOrder("aaaa bbbb\r\ncccc dddd", 10, 0, 3, kAlignLeft, 3))});
    ASSERT_EQ(page.textList(), (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    // Each line goes one line height (83 pixels, 3514 µm) below the last.
    EXPECT_EQ(page.texts[1].box.bottom() + 1, PRTL2PIX(29700 + 3514, 600));
    EXPECT_EQ(page.texts[2].box.bottom() + 1, PRTL2PIX(29700 + 2 * 3514, 600));
}

// Five characters take 8678 µm of the 9000, a sixth would pass them, so the word breaks after each
// fifth. "xy" goes to its own line because "fghij xy" is too wide, and the budget of five rows is
// not reached.
TEST_F(Layout, LongWordIsCutIntoPiecesAndNothingIsLost) {
    const auto& page = printPage({orderEntry(textOrder("abcdefghij xy", 10, 0, 3, kAlignLeft, 5))});
    EXPECT_EQ(page.textList(), (std::vector<std::string>{"abcde", "fghij", "xy"}));
}

TEST_F(Layout, JustifiedParagraphLastLineIsLeftAligned) {
    // All three words with their blanks would need 8 x 1736 = 13888 µm, more than the 12000 there
    // are, which forces the break before "cc".
    const auto& page = printPage({orderEntry(textOrder("aa bb cc", 10, 0, 4, kAlignJustified, 2))});
    // Four columns (12000 µm) hold "aa bb" (8678 µm); "cc" goes to line 2,
    // which is drawn left-aligned as one piece.
    ASSERT_EQ(page.textList(), (std::vector<std::string>{"aa", "bb", "cc"}));
    // 3471 µm is the width of "aa" alone, so this checks that "bb" lies to the right of it.
    EXPECT_GT(page.texts[1].box.left(), PRTL2PIX(3471, 600));
    EXPECT_EQ(page.texts[2].box.left(), 0);
}

// Six orders give five shapes, as the unknown form 9 is passed over. The first box has its corners
// swapped and must come out equal to the second, which has them in order.
TEST_F(Layout, ShapesByCode) {
    const auto& page = printPage({
        orderEntry(shapeOrder(kShapeBox, 20, 20, 10, 10, 5)),            // corners given backwards
        orderEntry(shapeOrder(kShapeSolidBox, 10, 10, 20, 20, 5)),       // fill only
        orderEntry(shapeOrder(kShapeSolidRoundBox, 10, 10, 20, 50, 5)),  // outline in 1/720 inch
        orderEntry(shapeOrder(kShapeBox, 10, 10, 20, 20, 1)),            // one pixel becomes 0
        orderEntry(shapeOrder(kShapeCircle, 10, 10, 20, 20)),
        orderEntry(shapeOrder(9, 10, 10, 20, 20)),  // unknown: nothing
    });
    ASSERT_EQ(page.shapes.size(), 5u);
    // Built from two corner points, a QRect includes both. Column 20 is pixel 1417 and row 20 is
    // pixel 1403, so the last pixels inside are 1416 and 1402.
    const QRect box(QPoint(709, 702), QPoint(1416, 1402));
    EXPECT_EQ(page.shapes[0].kind, Shape::Box);
    EXPECT_EQ(page.shapes[0].box, box);
    // A plain box takes the line width in pixels, unlike the solid round box below, whose 5 is
    // converted: 5 / 720 inch at 600 dpi is about 4 pixels.
    EXPECT_EQ(page.shapes[0].pen->width, 5);
    EXPECT_FALSE(page.shapes[0].fill);
    EXPECT_EQ(page.shapes[1].kind, Shape::Fill);
    EXPECT_EQ(page.shapes[1].box, box);
    EXPECT_EQ(page.shapes[2].kind, Shape::RoundBox);
    EXPECT_EQ(page.shapes[2].pen->width, PRTW2PIX(5, 600));
    EXPECT_EQ(page.shapes[2].corner, page.shapes[2].box.width() / 10);
    EXPECT_EQ(page.shapes[3].pen->width, 0);
    EXPECT_EQ(page.shapes[4].kind, Shape::Ellipse);
}

TEST_F(Layout, PicturesAndTheirOutlines) {
    test::useScratchTmp();
    test::TempDir dir;
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "logo.bmp").string()), "BMP"));
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "sello.jpg").string()), "JPG"));
    // The copy holds BMP data under a GIF name. It still ends as an outline, so the extension
    // decides, not the content.
    std::filesystem::copy_file(dir / "logo.bmp", dir / "other.gif");

    CLDEFSETUP setup = a4Grid();
    setup.AGRAFICOS = {(dir / "logo.bmp").string(), (dir / "sello.jpg").string(),
                       (dir / "missing.png").string(), (dir / "other.gif").string()};
    OrderArray orders{orderEntry(setup)};
    // NDIB counts from 1 into AGRAFICOS. The list has four entries, so number 5 points beyond it.
    for (int n = 1; n <= 5; ++n) {
        CLDEFGRAFICO p;
        p.NDIB = n;
        p.DFILA = 20;
        p.DCOLUMNA = 10;
        p.DANCHO = 10;
        p.DALTO = 10;
        orders.push_back(orderEntry(p));
    }
    // The printer is built by hand here because printPage would put its own set-up, which has no
    // pictures, before the orders.
    auto device = std::make_unique<RecordingDevice>(600);
    auto* recorder = device.get();
    JPRINTER printer(std::move(device), {2100, 2970});
    printer.START("pictures");
    printer.OPENPAGE();
    printer.IMPRIME(orders);
    printer.CLOSEPAGE();
    EXPECT_TRUE(printer.CLOSE());

    const auto& shapes = recorder->pages.at(0).shapes;
    ASSERT_EQ(shapes.size(), 5u);
    // BMP and JPG are drawn, stretched to the box whose bottom is row 20.
    const QRect box(709, 702, 709, 702);
    EXPECT_EQ(shapes[0].kind, Shape::Picture);
    EXPECT_EQ(shapes[0].box, box);
    EXPECT_EQ(shapes[1].kind, Shape::Picture);
    // A missing file, a GIF and a number beyond the list: thin black outlines.
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(shapes[i].kind, Shape::Box) << i;
        EXPECT_EQ(shapes[i].pen->width, 0) << i;
        EXPECT_EQ(shapes[i].pen->colour, 0u) << i;
    }
}

TEST_F(Layout, EqualFontsShareOneCacheEntry) {
    // The two font objects are separate but are read from the same text, so the cache has to match
    // them by value. The third order has no font at all.
    CLDEFTEXTO first = textOrder("one", 10, 0, 20);
    first.OFONT.emplace();
    first.OFONT->TEXTO("C|DejaVu Sans|9|S|N|N|0");
    CLDEFTEXTO second = textOrder("two", 20, 0, 20);
    second.OFONT.emplace();
    second.OFONT->TEXTO("C|DejaVu Sans|9|S|N|N|0");
    CLDEFTEXTO plain = textOrder("three", 30, 0, 20);
    const auto& page = printPage({orderEntry(first), orderEntry(second), orderEntry(plain)});
    EXPECT_EQ(printer_->NFONTS(), 2);  // the page font and the bold face
    ASSERT_EQ(page.texts.size(), 3u);
    // A text without a font of its own is drawn in the page font (83 pixels).
    EXPECT_EQ(page.texts[2].box.height(), 83);
    // 9 points are 90 / 720 inch, which is 75 pixels at 600 dpi.
    EXPECT_EQ(page.texts[0].box.height(), PRTW2PIX(90, 600));
}

TEST_F(Layout, PictureOfEveryPageIsConvertedOnce) {
    const auto& tmp = test::useScratchTmp();
    test::TempDir dir;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir / "sello.png").string()), "PNG"));
    // Counts the converted pictures anywhere below the scratch folder. The upper-case extension
    // belongs to the converted files; the source picture is a .png and is not counted.
    auto bitmaps = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp))
            count += entry.path().extension() == ".BMP";
        return count;
    };
    // The scratch folder may already hold conversions from earlier tests, so only the difference
    // is checked.
    const int before = bitmaps();
    CLDEFSETUP setup = a4Grid();
    setup.AGRAFICOS = {(dir / "sello.png").string()};
    auto device = std::make_unique<RecordingDevice>(600);
    JPRINTER printer(std::move(device), {2100, 2970});
    printer.START("pages");
    for (int page = 0; page < 3; ++page) {
        printer.OPENPAGE();
        // The page has a set-up and no picture order, so the set-up alone is enough to convert the
        // pictures it lists. Three pages name the same file and must share one result.
        printer.IMPRIME({orderEntry(setup)});
        printer.CLOSEPAGE();
    }
    EXPECT_TRUE(printer.CLOSE());
    EXPECT_EQ(bitmaps(), before + 1);
}

TEST_F(Layout, TestSwitchesDrawTheGridAndTextFrames) {
    const auto& page = printPage({orderEntry(textOrder("A", 10, 10, 5))}, true, true);
    const auto grey = std::count_if(page.shapes.begin(), page.shapes.end(), [](const Shape& s) {
        return s.kind == Shape::Line && s.pen->colour == 0xC0C0C0u;
    });
    // A grid of 100 rows has 101 lines with both outer edges, and one of 70 columns has 71.
    EXPECT_EQ(grey, 101 + 71);
    // One box, the text order's, white with a thin black outline: the
    // grid's labels get none.
    const auto frames = std::count_if(page.shapes.begin(), page.shapes.end(), [](const Shape& s) {
        return s.kind == Shape::Box && s.pen && s.pen->width == 0 && s.pen->colour == 0 &&
               s.fill == 0xFFFFFFu;
    });
    EXPECT_EQ(frames, 1);
    // The grid and its labels are drawn with the set-up, before the page's own orders, so the text
    // order comes last and lies on top of them.
    EXPECT_EQ(page.texts.back().text, "A");
}

// The grid's labels take the font of their own page's set-up, also when an
// earlier page had another.
TEST_F(Layout, GridLabelsTakeTheirPagesSetUpFont) {
    auto device = std::make_unique<RecordingDevice>(600);
    RecordingDevice* recorder = device.get();
    JPRINTER printer(std::move(device), SizeTable{2100, 2970});
    printer.SITESTF = true;
    printer.START("test");
    // Both pages belong to one job, so a label font kept from the first page would show up on the
    // second. LESTANDAR is off to make the height in NALTURA count.
    for (const int points : {10, 20}) {
        CLDEFSETUP setup = a4Grid();
        setup.OFONT.LESTANDAR = false;
        setup.OFONT.NALTURA = points;
        printer.OPENPAGE();
        printer.IMPRIME({orderEntry(setup)});
        printer.CLOSEPAGE();
    }
    EXPECT_TRUE(printer.CLOSE());
    ASSERT_EQ(recorder->pages.size(), 2u);
    for (std::size_t page = 0; page < 2; ++page) {
        const auto& texts = recorder->pages[page].texts;
        ASSERT_FALSE(texts.empty());
        for (const auto& label : texts)
            EXPECT_EQ(label.pixels, texts.front().pixels) << "page " << page + 1;
    }
    // 20 points against 10: twice the pixel height, whatever the rounding.
    EXPECT_GT(recorder->pages[1].texts.front().pixels,
              recorder->pages[0].texts.front().pixels * 3 / 2);
}

// The signature has a valid size and the second entry carries no order object. Both must be passed
// over without drawing, and the missing object must not be used.
TEST_F(Layout, SignaturesAndUnclassedTypesLeaveNoMark) {
    CLDEFFIRMADIGITAL signature;
    signature.NDIB = 1;
    signature.DANCHO = signature.DALTO = 5;
    const auto& page = printPage({orderEntry(signature), OrderEntry{4, nullptr, std::nullopt}});
    EXPECT_TRUE(page.shapes.empty());
    EXPECT_TRUE(page.texts.empty());
}

// A set-up with no columns gives no column width, and the text order after it cannot be placed.
// The job keeps the failure, CLOSE returns false, and the device is told to abandon the document
// instead of ending it.
TEST_F(Layout, GridWithoutColumnsIsReportedNotDividedBy) {
    CLDEFSETUP empty = a4Grid();
    empty.NCOLUMNAS = 0;
    auto device = std::make_unique<RecordingDevice>(600);
    auto* recorder = device.get();
    JPRINTER printer(std::move(device), {2100, 2970});
    printer.START("no grid");
    printer.OPENPAGE();
    printer.IMPRIME({orderEntry(empty), orderEntry(textOrder("A", 10, 10, 5))});
    printer.CLOSEPAGE();
    EXPECT_FALSE(printer.CLOSE());
    EXPECT_FALSE(printer.failureText().empty());
    EXPECT_TRUE(recorder->abandoned);
    EXPECT_FALSE(recorder->ended);
}

TEST_F(Layout, FailedPageFailsTheJob) {
    auto device = std::make_unique<RecordingDevice>(600);
    auto* recorder = device.get();
    recorder->failAtPage = 2;
    JPRINTER printer(std::move(device), {2100, 2970});
    printer.START("job");
    // The loop goes on after page 2 is refused, as a caller would that looks only at CLOSE. The
    // later calls must do nothing: one page is recorded, and the text is still that of the first
    // failure.
    for (int page = 0; page < 3; ++page) {
        printer.OPENPAGE();
        printer.IMPRIME({orderEntry(a4Grid()), orderEntry(shapeOrder(kShapeBox, 1, 1, 2, 2))});
        printer.CLOSEPAGE();
    }
    EXPECT_FALSE(printer.CLOSE());
    EXPECT_EQ(printer.failureText(), "page refused");
    EXPECT_EQ(recorder->pages.size(), 1u);
    EXPECT_TRUE(recorder->abandoned);
}

// The page itself goes well and the device refuses only the end of the document, so this failure
// can be seen nowhere but in the result of CLOSE.
TEST_F(Layout, FailedDocumentEndFailsTheJob) {
    auto device = std::make_unique<RecordingDevice>(600);
    device->failAtEnd = true;
    JPRINTER printer(std::move(device), {2100, 2970});
    printer.START("job");
    printer.OPENPAGE();
    printer.CLOSEPAGE();
    EXPECT_FALSE(printer.CLOSE());
    EXPECT_EQ(printer.failureText(), "document refused");
}

// Opening the job trims the stored name and empties the entry, so that the next job does not
// inherit the title. With the entry empty, jobName makes up a name that starts with VYR_.
TEST_F(Layout, JobNameIsTakenOnceFromTheRunTimeStore) {
    core::createClinfo().MAS("DOCUMENTO", "  Factura 12  ");
    auto device = std::make_unique<RecordingDevice>(600);
    auto* recorder = device.get();
    JPRINTER first(std::move(device), {2100, 2970});
    first.OPEN();
    EXPECT_EQ(recorder->titles.at(0), "Factura 12");
    EXPECT_EQ(core::clinfo()->VALOR("DOCUMENTO"), "");
    const std::string next = JPRINTER::jobName();
    EXPECT_EQ(next.rfind("VYR_", 0), 0u);
    // The sample name serves only for its length of 19 characters; the digits are not compared.
    EXPECT_EQ(next.size(), std::string("VYR_20260101_120000").size());
}

}  // namespace
}  // namespace vyr::printing
