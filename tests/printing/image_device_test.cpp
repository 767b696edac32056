#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "order_builders.h"
#include "printing/jprinter.h"
#include "printing/page_device.h"
#include "support/artifacts.h"
#include "support/gui_application.h"

namespace vyr::printing {
namespace {

// Pages drawn through QPainter into pictures: the colours and places the
// layout gives end up on the pixels.
TEST(ImageDevice, PagesArePaintedWhereTheGridSays) {
    test::ensureGuiApplication();
    // A6 at 100 dpi: 413 x 584 pixels; a grid of 10 x 10 cells of 10.5 x
    // 14.85 mm (41 x 58 pixels).
    auto device = std::make_unique<ImagePageDevice>(SizeTable{1050, 1485}, 100);
    auto* pictures = device.get();
    JPRINTER printer(std::move(device), {1050, 1485});
    printer.START("image");
    printer.OPENPAGE();
    CLDEFTEXTO title = test::textOrder("WWWW", 2, 1, 8);
    title.NCOLOR = 0xFF0000;  // blue (red is the low byte)
    printer.IMPRIME({orderEntry(test::gridSetup(10, 10)),
                     orderEntry(test::shapeOrder(kShapeSolidBox, 5, 5, 7, 8, 0, 0x0000FF)),
                     orderEntry(test::shapeOrder(kShapeBox, 8, 1, 9, 9, 3, 0x00FF00)),
                     orderEntry(title)});
    printer.CLOSEPAGE();
    printer.OPENPAGE();
    printer.CLOSEPAGE();
    ASSERT_TRUE(printer.CLOSE());

    ASSERT_EQ(pictures->pages().size(), 2u);
    const QImage& page = pictures->pages()[0];
    EXPECT_EQ(page.size(), QSize(413, 585));
    // The solid box spans columns 5 to 8 and rows 5 to 7.
    EXPECT_EQ(page.pixelColor(PRTL2PIX(52500 + 5000, 100), PRTL2PIX(74250 + 5000, 100)),
              QColor(255, 0, 0));
    EXPECT_EQ(page.pixelColor(PRTL2PIX(52500 - 2000, 100), PRTL2PIX(74250 + 5000, 100)),
              QColor(Qt::white));
    // The outlined box's left edge on column 1, three pixels wide.
    EXPECT_EQ(page.pixelColor(PRTL2PIX(10500, 100) + 1, PRTL2PIX(125000, 100)), QColor(0, 255, 0));
    // The title stands in blue above its row's line (row 2, 29.7 mm).
    int blue = 0;
    for (int y = PRTL2PIX(29700, 100) - 15; y < PRTL2PIX(29700, 100); ++y) {
        for (int x = PRTL2PIX(10500, 100); x < PRTL2PIX(10500 + 84000, 100); ++x) {
            const QColor c = page.pixelColor(x, y);
            blue += c.blue() > 200 && c.red() < 100;
        }
    }
    EXPECT_GT(blue, 20);
    // The second page is blank.
    EXPECT_EQ(pictures->pages()[1].pixelColor(200, 300), QColor(Qt::white));
    EXPECT_TRUE(test::saveArtifact(page, QStringLiteral("page_image")));
}

TEST(ImageDevice, PaperWithoutSizeIsRefused) {
    ImagePageDevice device({0, 1485}, 100);
    EXPECT_FALSE(device.startDocument("none"));
    EXPECT_FALSE(device.errorText().empty());
}

}  // namespace
}  // namespace vyr::printing
