/*
 * Checks how a destination chooses, names, measures and turns its paper, both for PDF output and
 * for a printer driven through a device object. Sizes are {width, height} in tenths of a
 * millimetre, so A4 is {2100, 2970}. In the printer cases a test device records what the code
 * under test sets on it. The print adjustments, the decimal sign and the printer finder are state
 * shared by the whole process, so a test that changes one puts the earlier value back.
 */
#include "printing/jprint.h"

#include <gtest/gtest.h>

#include "common/number_signs.h"
#include "settings/rpargen.h"
#include "test_printer.h"

namespace vyr::printing {
namespace {

// The print adjustments in force for a test (the general settings' values).
class Adjustments {
public:
    // The old values are saved in the initialiser list, before the body overwrites the globals.
    Adjustments(long width, long height)
        : width_(settings::AJUSTEANCHOIMPRESION), height_(settings::AJUSTEALTOIMPRESION) {
        settings::AJUSTEANCHOIMPRESION = width;
        settings::AJUSTEALTOIMPRESION = height;
    }
    ~Adjustments() {
        settings::AJUSTEANCHOIMPRESION = width_;
        settings::AJUSTEALTOIMPRESION = height_;
    }

private:
    long width_, height_;
};

// The width adjustment of 100 shows in ATAMDM (2100 - 100 = 2000). ANCHODM in landscape still
// gives the full 2970. Turning the page swaps the sides but keeps the paper's name.
TEST(PdfDestination, A4ByDefault) {
    const Adjustments adjustments(100, 0);
    JPRINTEXTRA pdf(kPdfPrinter);
    EXPECT_TRUE(pdf.SIPDF);
    EXPECT_FALSE(pdf.sinImpresora());
    EXPECT_EQ(pdf.CDEVICE(), "PDF");
    EXPECT_EQ(pdf.CNOMBRE(), "#VYRPDF#");
    EXPECT_EQ(pdf.CNOMBREPAPEL(), "A4");
    EXPECT_EQ(pdf.CPAPERSIZE(), "0,2100,2970");
    EXPECT_EQ(pdf.ATAMDM(), (SizeTable{2000, 2970}));

    pdf.ORIENTATION(kLandscape);
    EXPECT_EQ(pdf.ANCHODM(), 2970);
    EXPECT_EQ(pdf.ALTODM(), 2100);
    EXPECT_EQ(pdf.CNOMBREPAPEL(), "A4");
}

TEST(PdfDestination, StoredPaperReadsBack) {
    JPRINTEXTRA pdf(kPdfPrinter);
    pdf.PONPAPERSIZE("9");
    EXPECT_EQ(pdf.PAPERSIZE(), 9);
    EXPECT_EQ(pdf.CNOMBREPAPEL(), "A4");
    pdf.PONPAPERSIZE("0,1485,2100");
    EXPECT_EQ(pdf.CNOMBREPAPEL(), "A5");
    // The code 3 is taken although the size is not, so the name still comes from the 1485 x 2100
    // stored before. An empty string changes neither.
    pdf.PONPAPERSIZE("3,1000");  // the sizes need exactly three pieces
    EXPECT_EQ(pdf.PAPERSIZE(), 3);
    EXPECT_EQ(pdf.CNOMBREPAPEL(), "A5");
    pdf.PONPAPERSIZE("");
    EXPECT_EQ(pdf.PAPERSIZE(), 3);
}

TEST(PdfDestination, ChosenRowOrTypedSize) {
    // The list texts and the name of a typed size are written with the process-wide decimal sign,
    // so the comma is fixed here and the previous sign put back at the end.
    const char sign = common::SEPARADORDECIMAL();
    common::setDecimalSign(',');
    const auto items = JPRINTEXTRA::ELIGEPDFLISTA();
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items[0], "A4 ( 21,00 x 29,70 )");
    EXPECT_EQ(items[6], "A5 ( 14,85 x 21,00 )");

    JPRINTEXTRA pdf;
    // Row 6 gives A3 while items[6] is A5, so a row number is not an index into the list. The
    // leading 6 in CPAPERSIZE is that row, not the printer paper code, which is 8 for A3.
    pdf.ELIGEPDFFILA(6);
    EXPECT_EQ(pdf.CNOMBREPAPEL(), "A3");
    EXPECT_EQ(pdf.CPAPERSIZE(), "6,2970,4200");
    pdf.ELIGEPDFTAMANO(1000, 1500);
    EXPECT_EQ(pdf.NTAMPAPEL, 0);
    EXPECT_EQ(pdf.CNOMBREPAPEL(), "10,00 x 15,00");
    common::setDecimalSign(sign);
}

TEST(PdfDestination, WithoutPrinterNothingAnswers) {
    JPRINTEXTRA none;
    EXPECT_TRUE(none.sinImpresora());
    EXPECT_EQ(none.CDEVICE(), "");
    EXPECT_EQ(none.CPAPERSIZE(), "");
    EXPECT_EQ(none.ANCHODM(), 0);
}

// Each side is shortened only if its adjustment is smaller than the side itself. In the second
// case the width stays 2100, because 2100 is not below 2100, while the height becomes 2970 - 50 =
// 2920.
TEST(PrintAdjustments, ShortenOnlyWhenSmaller) {
    EXPECT_EQ(adjusted({2100, 2970}, {100, 0}), (SizeTable{2000, 2970}));
    EXPECT_EQ(adjusted({2100, 2970}, {2100, 50}), (SizeTable{2100, 2920}));
    EXPECT_EQ(adjusted({2100, 2970}, {3000, 2970}), (SizeTable{2100, 2970}));
}

TEST(PaperCodes, MapToQtSizes) {
    EXPECT_EQ(pageSizeOfCode(9), QPageSize::A4);
    EXPECT_EQ(pageSizeOfCode(1), QPageSize::Letter);
    EXPECT_EQ(pageSizeOfCode(5), QPageSize::Legal);
    EXPECT_EQ(pageSizeOfCode(8), QPageSize::A3);
    EXPECT_FALSE(pageSizeOfCode(0));
    EXPECT_EQ(codeOfPageSize(QPageSize::A5), 11);
    EXPECT_EQ(codeOfPageSize(QPageSize::Custom), 0);
}

TEST(PrinterDevice, PaperTableOfTheDriver) {
    const Adjustments adjustments(100, 0);
    std::vector<DevicePaper> papers{{9, "A4", {2100, 2970}},
                                    {5, "Legal", {2159, 3556}},
                                    {99, "Broken", {0, 0}},
                                    {120, "Recibo", {1000, 1500}}};
    auto device = std::make_unique<test::TestPrinter>();
    // Taken before the move: the device keeps its address when its ownership passes to the
    // printer, so the test can go on reading what was set on it.
    test::TestPrinter& set = *device;
    JPRINT printer(std::move(device), papers);
    printer.PAPERSIZE(5);
    EXPECT_EQ(set.paper.id(), QPageSize::Legal);
    EXPECT_EQ(printer.CNOMBREPAPEL(), "Legal");
    EXPECT_EQ(printer.ATAMDM0(), (SizeTable{2159, 3556}));
    printer.ORIENTATION(kLandscape);
    EXPECT_EQ(set.orientation, kLandscape);
    EXPECT_EQ(printer.ATAMDM0(), (SizeTable{3556, 2159}));
    // ATAMDM0 gives the plain size, whereas ANCHODM takes the adjustment off the turned width:
    // 3556 - 100 = 3456.
    EXPECT_EQ(printer.ANCHODM(), 3456);
    printer.ORIENTATION(kPortrait);
    // A paper without a Qt size is set by the driver's size and name.
    printer.PAPERSIZE(120);
    EXPECT_EQ(set.paper.name(), QStringLiteral("Recibo"));
    EXPECT_EQ(set.paper.size(QPageSize::Millimeter), QSizeF(100, 150));
    // A paper whose size the driver gives as 0 x 0 reads as A4.
    printer.PAPERSIZE(99);
    // The adjustment of 100 is still in force, but the A4 fallback comes back without it.
    EXPECT_EQ(printer.ANCHODM(), 2100);
    EXPECT_EQ(printer.ALTODM(), 2970);
    // A code the driver does not list: {0, 0}.
    printer.PAPERSIZE(8);
    EXPECT_EQ(printer.ATAMDM0(), (SizeTable{0, 0}));
    EXPECT_EQ(printer.CNOMBREPAPEL(), "");
    printer.COPIAS(0);
    EXPECT_EQ(set.copies, 1);
}

TEST(PrinterDevice, WithoutPaperTableTheDeviceIsMeasured) {
    JPRINT measured(
        std::make_unique<test::TestPrinter>(std::filesystem::path(), SizeTable{2032, 2900}),
        std::nullopt);
    measured.PAPERSIZE(9);
    // With no paper table there is nothing to look code 9 up in, so ATAMDM0 gives the device's own
    // measurement and not the A4 size.
    EXPECT_FALSE(measured.ATAMDM2());
    EXPECT_EQ(measured.ATAMDM0(), (SizeTable{2032, 2900}));
    // A device that cannot measure reads as A4 by orientation.
    JPRINT unknown(std::make_unique<test::TestPrinter>(), std::nullopt);
    unknown.ORIENTATION(kLandscape);
    EXPECT_EQ(unknown.ATAMDM0(), (SizeTable{2970, 2100}));
}

// The device name the finder was last asked for, which shows whether the fallback to the default
// printer took place.
std::string gAskedFor;

std::unique_ptr<JPRINT> testPrinterOf(std::string_view device) {
    gAskedFor = device;
    if (device != "" && device != "Oficina") return nullptr;
    return std::make_unique<JPRINT>(std::make_unique<test::TestPrinter>(), std::nullopt);
}

// Printers are found by the device name of "device,driver,port"; an unknown
// one falls back on the default printer, and without a finder there is none.
TEST(PrinterDevice, FoundByDeviceName) {
    EXPECT_FALSE(JPRINT::make());
    const PrinterFinder previous = installPrinterFinder(testPrinterOf);
    // Blanks around the device name are dropped before the finder is asked.
    EXPECT_TRUE(JPRINT::make(" Oficina ,winspool,Ne01:"));
    EXPECT_EQ(gAskedFor, "Oficina");
    // The finder returns null for "Almacen" and is then asked for the empty name, the default
    // printer. NOMIMPRESORA keeps the text that was given, not the printer actually found.
    JPRINTEXTRA unknown("Almacen,winspool,LPT1:");
    EXPECT_EQ(gAskedFor, "");
    EXPECT_FALSE(unknown.sinImpresora());
    EXPECT_EQ(unknown.NOMIMPRESORA, "Almacen,winspool,LPT1:");
    installPrinterFinder(previous);
    JPRINTEXTRA none("");
    EXPECT_TRUE(none.sinImpresora());
}

}  // namespace
}  // namespace vyr::printing
