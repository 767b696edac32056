#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "order_builders.h"
#include "platform/fonts.h"
#include "printing/preview_renderer.h"
#include "printing/spool.h"
#include "printing/windows/qt_printer.h"
#include "printing/windows/vvisordlg.h"
#include "recording_device.h"
#include "support/scratch_tmp.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/vjlee.h"

namespace vyr::printing {
namespace {

using test::RecordingDevice;
using What = test::ScriptedUserInterface::What;

std::string pageMemo(int page) {
    CLDEFTEXTO amount = test::textOrder("1.234,56 \x80", 8, 40, 30, kAlignRight);
    amount.OFONT.emplace();
    amount.OFONT->CNOMBRE = "Arial";
    amount.OFONT->NALTURA = 12;
    amount.OFONT->LNEGRITA = true;
    return ORDENES2MEMO(
        {orderEntry(test::gridSetup(66, 80)),
         orderEntry(test::shapeOrder(kShapeBox, 2, 2, 10, 78, 0, 0x804000)),
         orderEntry(test::shapeOrder(kShapeSolidRoundBox, 12, 2, 14, 78, 5, 0xE0E0E0)),
         orderEntry(test::textOrder("Hoja " + std::to_string(page), 4, 4, 40)),
         orderEntry(amount)});
}

// The window a preview is opened over, answering for pending pages.
class Owner : public QWidget, public DeferredPageOwner {
public:
    std::string IMP_HOJADIFERIDA(VVISORDLG& preview, int page, bool forPrinting) override {
        (void)preview;
        asked.push_back({page, forPrinting});
        return pageMemo(page);
    }
    std::vector<std::pair<int, bool>> asked;
};

// Every preview is a PDF-capable subclass; this one counts the PDF requests
// and prints on a recorder.
class TestPreview : public VVISORDLG {
public:
    using VVISORDLG::VVISORDLG;
    int pdf = 0;
    int quickPdf = 0;
    int printersMade = 0;
    bool failPrinter = false;
    // The device of the last printer made.
    std::unique_ptr<RecordingDevice> recorder;

protected:
    void PDFCREAR() override { ++pdf; }
    void PDFCREARRAPIDO() override { ++quickPdf; }
    std::unique_ptr<JPRINTER> makePrinter() override {
        ++printersMade;
        recorder = std::make_unique<RecordingDevice>(600);
        recorder->failAtPage = failPrinter ? 1 : 0;
        return std::make_unique<JPRINTER>(std::make_unique<test::BorrowedDevice>(*recorder),
                                          ATAMPAGINA);
    }
};

class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::useScratchTmp();
        owner_ = std::make_unique<Owner>();
        spool_ = CREADBHOJA();
        printer_.usePrinter(
            std::make_unique<JPRINT>(std::make_unique<QtPrinter>(std::make_unique<QPrinter>()),
                                     std::vector<DevicePaper>{{9, "A4", {2100, 2970}}}));
    }
    void TearDown() override { spool_->CLOSE(); }

    // A job of `produced` pages followed by `pending` pages left to the owner.
    void job(int produced, int pending) {
        for (int page = 1; page <= produced; ++page) appendPage(*spool_, pageMemo(page));
        for (int page = 0; page < pending; ++page) appendPendingPage(*spool_);
    }

    bool enabled(TestPreview& preview, int command) {
        return preview.toolbar()->commandAction(command)->isEnabled();
    }

    std::vector<std::string> printedTitles(TestPreview& preview) {
        std::vector<std::string> titles;
        for (const auto& page : preview.recorder->pages) titles.push_back(page.textList().at(0));
        return titles;
    }

    std::unique_ptr<Owner> owner_;
    std::unique_ptr<data::JSERVER> spool_;
    // A printer on A4; the test preview prints its jobs on a recorder.
    JPRINTEXTRA printer_;
    JPRINTEXTRA pdf_{kPdfPrinter};
};

TEST_F(Preview, OnePageJobDisablesPagingButtons) {
    job(1, 0);
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, pdf_);
    for (int command : {kCmdPrintPartial, kCmdGoTo, kCmdFirst, kCmdPrevious, kCmdNext, kCmdLast})
        EXPECT_FALSE(enabled(preview, command)) << command;
    EXPECT_TRUE(enabled(preview, kCmdPrintAll));
    EXPECT_TRUE(enabled(preview, kCmdPdf));
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Hoja 1 de 1"));
    EXPECT_EQ(preview.ATAMPAGINA, pdf_.ATAMDM());
}

TEST_F(Preview, PdfDestinationMakesThePdfInsteadOfPrinting) {
    job(3, 0);
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, pdf_);
    EXPECT_FALSE(enabled(preview, kCmdPrintPartial));
    EXPECT_TRUE(enabled(preview, kCmdNext));
    EXPECT_TRUE(preview.COMANDO(kCmdPrintAll));
    EXPECT_EQ(preview.quickPdf, 1);
    EXPECT_EQ(preview.printersMade, 0);
    preview.COMANDO(kCmdPdf);
    EXPECT_EQ(preview.pdf, 1);
}

TEST_F(Preview, PendingPagesAreAskedOnceWhenShown) {
    job(2, 3);
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, printer_);
    preview.COMANDO(kCmdPrevious);  // nothing before page 1
    EXPECT_EQ(preview.pagina(), 1);
    preview.COMANDO(kCmdNext);
    preview.COMANDO(kCmdNext);
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Hoja 3 de 5"));
    EXPECT_EQ(owner_->asked, (std::vector<std::pair<int, bool>>{{3, false}}));
    ASSERT_GE(preview.AORDENES().size(), 4u);
    EXPECT_EQ(static_cast<const CLDEFTEXTO&>(*preview.AORDENES()[3].order).CTEXTO, "Hoja 3");
    preview.COMANDO(kCmdPrevious);
    preview.COMANDO(kCmdNext);
    EXPECT_EQ(owner_->asked.size(), 1u);
    preview.COMANDO(kCmdLast);
    EXPECT_EQ(preview.pagina(), 5);
    preview.COMANDO(kCmdNext);  // nothing after the last
    EXPECT_EQ(preview.pagina(), 5);
    EXPECT_EQ(owner_->asked.back(), (std::pair<int, bool>{5, false}));
}

TEST_F(Preview, GoToAcceptsOnlyPagesOfTheJob) {
    job(4, 0);
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, printer_);
    // Types the answer in the page dialog (Escape for none).
    auto goTo = [&](const char* typed) {
        test::whenModalShows([typed](QWidget* window) {
            auto* dialog = qobject_cast<ui::VJLEE*>(window);
            ASSERT_NE(dialog, nullptr);
            if (typed) {
                QTest::keyClicks(dialog->field(), typed);
                QTest::keyClick(dialog->field(), Qt::Key_Return);
            } else {
                QTest::keyClick(dialog->field(), Qt::Key_Escape);
            }
        });
        preview.COMANDO(kCmdGoTo);
    };
    for (const char* typed : {"3", "0", "9", "abc", static_cast<const char*>(nullptr)}) {
        goTo(typed);
        EXPECT_EQ(preview.pagina(), 3) << (typed ? typed : "cancelled");
    }
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Hoja 3 de 4"));
}

TEST_F(Preview, PrintingFollowingPagesKeepsThePageOnShow) {
    job(2, 3);
    test::ScriptedUserInterface ui;
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, printer_);
    preview.COLOCATEEN(3);
    preview.LEEHOJAACTUAL(false);
    owner_->asked.clear();
    preview.COMANDO(kCmdPrintFollowing);
    EXPECT_EQ(printedTitles(preview), (std::vector<std::string>{"Hoja 3", "Hoja 4", "Hoja 5"}));
    EXPECT_TRUE(preview.recorder->ended);
    EXPECT_EQ(owner_->asked, (std::vector<std::pair<int, bool>>{{4, true}, {5, true}}));
    EXPECT_EQ(preview.pagina(), 3);
    EXPECT_FALSE(ui.waitIsOpen());
    EXPECT_TRUE(preview.OVISOR()->isEnabled());
}

TEST_F(Preview, ChosenPagesPrintInOrder) {
    job(6, 0);
    test::ScriptedUserInterface ui;
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, printer_);
    ui.answerText("2,4-");
    preview.COMANDO(kCmdPrintChosen);
    EXPECT_EQ(printedTitles(preview),
              (std::vector<std::string>{"Hoja 2", "Hoja 4", "Hoja 5", "Hoja 6"}));
    // A list naming only pages beyond the last opens no printer.
    ui.answerText("9-");
    preview.COMANDO(kCmdPrintChosen);
    EXPECT_EQ(preview.printersMade, 1);
}

TEST_F(Preview, CancelledWaitStopsSendingPages) {
    job(4, 0);
    test::ScriptedUserInterface ui;
    ui.cancelWaitAt(3).allowUnusedAnswers();
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, printer_);
    preview.COMANDO(kCmdPrintAll);
    EXPECT_LT(preview.recorder->pages.size(), 4u);
    EXPECT_TRUE(preview.recorder->ended);  // the pages sent make a whole job
}

TEST_F(Preview, FailedJobIsReportedAndTheCanvasStaysUsable) {
    job(2, 0);
    test::ScriptedUserInterface ui;
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, printer_);
    preview.failPrinter = true;
    preview.COMANDO(kCmdPrintAll);
    const auto messages = ui.texts(What::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "page refused");
    EXPECT_TRUE(preview.recorder->abandoned);
    EXPECT_TRUE(preview.OVISOR()->isEnabled());
}

TEST_F(Preview, WindowIsGrabbed) {
    job(2, 0);
    TestPreview preview(owner_.get());
    preview.SETUP("Listado", *spool_, pdf_);
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    preview.OVISOR()->ZOOM(kZoomFitPage);
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToArtifact(&preview, QStringLiteral("preview_window")));
    // With the cell grid and the text frames of the test switches.
    preview.OVISOR()->TECLAPULSADA('F');
    preview.OVISOR()->TECLAPULSADA('R');
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToArtifact(&preview, QStringLiteral("preview_window_grid")));
    // The fitted page is smaller than the view: centred, both bars off.
    EXPECT_GT(preview.OVISOR()->renderer().NDESPX, 0);
    EXPECT_FALSE(preview.OVISOR()->verticalBar()->isEnabled());
    preview.COMANDO(kCmdLeave);
    EXPECT_FALSE(preview.isVisible());
}

TEST(PreviewScale, ZoomSteps) {
    PreviewRenderer r(96, 96);
    r.setView(800, 600, 16, 16);
    r.SETPAGESIZE(210000, 297000);
    struct Step {
        int from, command, to;
        bool repaint;
    };
    for (const Step& s : {Step{20, kZoomOut, 10, true}, Step{10, kZoomOut, 10, true},
                          Step{15, kZoomOut, 15, true}, Step{390, kZoomIn, 400, true},
                          Step{395, kZoomIn, 395, true}, Step{400, kZoomIn, 400, true},
                          Step{50, 1, 50, false}, Step{50, kZoomNormal, 100, true}}) {
        r.NZOOM = s.from;
        EXPECT_EQ(r.ZOOM(s.command), s.repaint) << s.from << " " << s.command;
        EXPECT_EQ(r.NZOOM, s.to) << s.from << " " << s.command;
    }
}

TEST(PreviewScale, FitZooms) {
    // A page of 100 mm wide in a view of 1000 pixels at 96 dpi: the exact
    // fit is 264.6 %, rounded 265; the fit zoom is one below; the initial zoom
    // stops at 100.
    PreviewRenderer r(96, 96);
    r.setView(1016, 2016, 16, 16);
    r.SETPAGESIZE(100000, 100000);
    r.ZOOM(kZoomInitial);
    EXPECT_EQ(r.NZOOM, 100);
    r.ZOOM(kZoomFitWidth);
    EXPECT_EQ(r.NZOOM, 264);
    r.ZOOM(kZoomFitPage);
    EXPECT_EQ(r.NZOOM, 264);
    EXPECT_EQ(RPVL2SCALE(0, 96, 1000), 5);
    EXPECT_EQ(RPVL2SCALE(100000000, 96, 10), 5);
}

TEST(PreviewScale, PageDownAsksForTheNextPageOnlyAtTheBottom) {
    PreviewRenderer r(96, 96);
    r.setView(1016, 416, 16, 16);
    r.SETPAGESIZE(210000, 297000);
    r.ZOOM(kZoomNormal);
    r.PAGERESET();
    EXPECT_EQ(r.VBAREVENT(2, 0).pageMessage, 1);  // at the top at once
    int guard = 0;
    while (r.VBAREVENT(3, 0).pageMessage == 0 && ++guard < 100) {
    }
    EXPECT_LT(guard, 100);
    EXPECT_EQ(r.NSCROLLY + r.NALTOVISTA, r.NALTOPIX);
    // Zooming in keeps the view at the same relative height.
    r.ZOOM(kZoomIn);
    EXPECT_EQ(r.NSCROLLY, r.NALTOPIX - r.NALTOVISTA);
}

}  // namespace
}  // namespace vyr::printing

namespace vyr::printing {
namespace {

// A canvas over a page of orders, with an owner that records what the
// canvas asks of it.
class CanvasOwner : public QWidget, public VisorOwner {
public:
    const OrderArray& AORDENES() const override { return orders; }
    void IMPRIMIRTODO() override { calls.push_back("T"); }
    void IMPRIMIRHOJAACTUAL() override { calls.push_back("H"); }
    void IMPRIMIRDETERMINADAS() override { calls.push_back("D"); }
    void IMPRIMIRSIGUIENTES() override { calls.push_back("S"); }
    void PONTEEN() override { calls.push_back("V"); }
    bool COMANDO(int command) override {
        calls.push_back(std::to_string(command));
        return true;
    }
    void ENDDIALOG() override { calls.push_back("Escape"); }
    void pageEndReached(int which) override { calls.push_back("end " + std::to_string(which)); }

    OrderArray orders;
    std::vector<std::string> calls;
};

// A canvas filling an owner of `width` x `height` over an A4 page fitted
// into it: the page is smaller than the view.
struct FittedCanvas {
    FittedCanvas(int width, int height) {
        owner.resize(width, height);
        canvas.SETPAGESIZE(210000, 297000);
        canvas.SETNEWSIZE(0, 0, width, height);
        canvas.ZOOM(kZoomFitPage);
    }
    CanvasOwner owner;
    VVISOR canvas{&owner, owner};
};

TEST(PreviewCanvas, KeysOfASmallPage) {
    test::ensureQtApplication();
    FittedCanvas fitted(800, 600);
    CanvasOwner& owner = fitted.owner;
    VVISOR& canvas = fitted.canvas;
    ASSERT_GT(canvas.renderer().NDESPX, 0);
    ASSERT_GT(canvas.renderer().NDESPY, 0);
    for (int key : {int('T'), int('H'), int('D'), int('S'), int('V'), 37, 39, 34, 33, 27})
        canvas.TECLAPULSADA(key);
    QApplication::processEvents();  // the page-end messages arrive after the keys
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"T", "H", "D", "S", "V", "3004", "3005",
                                                     "Escape", "end 2", "end 1"}));
    const bool grid = canvas.SITESTF();
    canvas.TECLAPULSADA('F');
    EXPECT_NE(canvas.SITESTF(), grid);
    canvas.TECLAPULSADA('R');
    EXPECT_TRUE(canvas.SITESTR());
    canvas.TECLAPULSADA('N');
    EXPECT_EQ(canvas.renderer().NZOOM, 100);
    canvas.TECLAPULSADA(189);
    EXPECT_EQ(canvas.renderer().NZOOM, 90);
    EXPECT_TRUE(canvas.verticalBar()->isEnabled());
}

// The canvas has a sunken static edge, one pixel of shadow above and left
// and of light below and right, and its view, bars and size grip lie inside
// it: a small page's surround starts right inside the edge.
TEST(PreviewCanvas, ASunkenEdgeFramesTheViewAndTheBars) {
    test::ensureQtApplication();
    FittedCanvas fitted(400, 300);
    VVISOR& canvas = fitted.canvas;
    const PreviewRenderer& r = canvas.renderer();
    ASSERT_GT(r.NDESPX, 0);
    const int v = canvas.verticalBar()->width();
    const int s = canvas.horizontalBar()->height();
    EXPECT_EQ(canvas.viewOrigin(), QPoint(1, 1));
    EXPECT_EQ(r.NANCHOVISTA, 398 - v);
    EXPECT_EQ(r.NALTOVISTA, 298 - s);
    EXPECT_EQ(canvas.verticalBar()->geometry(), QRect(399 - v, 1, v, 298 - s));
    EXPECT_EQ(canvas.horizontalBar()->geometry(), QRect(1, 299 - s, 398 - v, s));

    const QImage picture = canvas.grab().toImage();
    const QRgb shadow = canvas.palette().dark().color().rgb();
    const QRgb light = canvas.palette().light().color().rgb();
    ASSERT_NE(shadow, light);
    for (const QPoint at : {QPoint(0, 0), QPoint(0, 150), QPoint(200, 0)})
        EXPECT_EQ(picture.pixel(at), shadow) << at.x() << "," << at.y();
    for (const QPoint at : {QPoint(399, 150), QPoint(200, 299), QPoint(399, 299)})
        EXPECT_EQ(picture.pixel(at), light) << at.x() << "," << at.y();
    EXPECT_EQ(picture.pixel(1, 1), QColor(0, 128, 192).rgb()) << "the surround inside the edge";
}

// An A4 page at 96 dpi in a view of `width` x `height` at `zoom` per cent.
std::unique_ptr<PreviewRenderer> a4View(int width, int height, int zoom) {
    test::ensureQtApplication();
    auto r = std::make_unique<PreviewRenderer>(96, 96);
    r->setView(width, height, 16, 16);
    r->SETPAGESIZE(210000, 297000);
    r->NZOOM = zoom;
    r->RESETZOOMPAR();
    return r;
}

TEST(PreviewCanvas, PensFollowTheZoom) {
    auto view = a4View(4000, 4000, 200);
    PreviewRenderer& r = *view;
    CLDEFFIRMADIGITAL signature;
    signature.NDIB = 1;
    signature.DFILA = signature.DANCHO = signature.DALTO = 5;
    const OrderArray orders{orderEntry(test::gridSetup(66, 80)),
                            orderEntry(test::shapeOrder(kShapeLine, 10, 10, 10, 20, 2)),
                            orderEntry(test::shapeOrder(kShapeSolidRoundBox, 10, 10, 20, 20, 10)),
                            orderEntry(signature)};
    test::RecordingSurface surface(96);
    r.MUESTRA(surface, orders);
    ASSERT_EQ(surface.shapes.size(), 2u);  // the signature box is not shown
    EXPECT_EQ(surface.shapes[0].pen->width, 4);
    EXPECT_EQ(surface.shapes[1].pen->width,
              platform::mulDiv(platform::mulDiv(10, 96, 100), 200, 720));
    // Offsets centre the page in the larger view.
    EXPECT_EQ(surface.shapes[0].box.left(), r.NDESPX + r.X2PIX(r.IMPRIMEX(10)));
    r.SIMOSTRARFIRMA = true;
    test::RecordingSurface designer(96);
    r.MUESTRA(designer, orders);
    EXPECT_EQ(designer.shapes.size(), 3u);
}

TEST(PreviewCanvas, GridLabelsLeaveTextsInThePageFont) {
    auto view = a4View(900, 1200, 100);
    PreviewRenderer& r = *view;
    r.SITESTF = true;
    CLDEFSETUP setup = test::gridSetup(20, 20);
    setup.OFONT.NNUMERO = 14;  // 24 points: 32 pixels at 96 dpi
    test::RecordingSurface surface(96);
    r.MUESTRA(surface, {orderEntry(setup), orderEntry(test::textOrder("Total", 10, 5, 10))});
    ASSERT_FALSE(surface.texts.empty());
    EXPECT_EQ(surface.texts.back().text, "Total");
    EXPECT_EQ(surface.texts.back().box.height(), 32);
    // The labels are drawn in the small label font.
    EXPECT_LT(surface.texts.front().box.height(), 32);
}

// A zoom change drops the fonts of the cache; the first paint after it
// draws the grid's labels at the new zoom, as every later paint does, also
// when the page's own font is the labels' font.
TEST(PreviewCanvas, GridLabelsFollowAZoomChangeAtOnce) {
    auto view = a4View(900, 1200, 100);
    PreviewRenderer& r = *view;
    r.SITESTF = true;
    CLDEFSETUP setup = test::gridSetup(20, 20);
    setup.OFONT.NNUMERO = 1;
    const OrderArray orders{orderEntry(setup), orderEntry(test::textOrder("Total", 10, 5, 10))};
    auto labelPixels = [&] {
        test::RecordingSurface surface(96);
        r.MUESTRA(surface, orders);
        EXPECT_EQ(surface.texts.back().text, "Total");
        std::vector<int> pixels;
        for (const auto& text : surface.texts) pixels.push_back(text.pixels);
        return pixels;
    };
    const std::vector<int> atNormal = labelPixels();
    for (int step = 0; step < 10; ++step) ASSERT_TRUE(r.ZOOM(kZoomIn));
    ASSERT_EQ(r.NZOOM, 200);
    const std::vector<int> firstPaint = labelPixels();
    EXPECT_EQ(firstPaint, labelPixels());
    ASSERT_EQ(firstPaint.size(), atNormal.size());
    for (std::size_t i = 0; i < firstPaint.size(); ++i)
        EXPECT_NEAR(firstPaint[i], 2 * atNormal[i], 1) << "text " << i;
}

// A painter surface that keeps the boxes of the texts it draws.
class BoxedTexts : public PainterSurface {
public:
    using PainterSurface::PainterSurface;
    void drawText(const QRect& box, TextPlacement placement, const std::string& text,
                  unsigned colour) override {
        boxes.push_back(box);
        PainterSurface::drawText(box, placement, text, colour);
    }
    std::vector<QRect> boxes;
};

// Under the text switch a text's box is white with a thin black outline and
// its text on top: what an earlier order drew there is covered.
TEST(PreviewCanvas, TextFramesAreWhiteBoxesUnderTheirTexts) {
    auto view = a4View(900, 1200, 100);
    PreviewRenderer& r = *view;
    r.SITESTR = true;
    QImage page(900, 1200, QImage::Format_RGB32);
    page.fill(Qt::white);
    const unsigned grey = 0x808080;
    QPainter painter(&page);
    BoxedTexts surface(painter, 96, 96);
    r.MUESTRA(surface, {orderEntry(test::gridSetup(66, 80)),
                        orderEntry(test::shapeOrder(kShapeSolidBox, 5, 5, 15, 40, 0, grey)),
                        orderEntry(test::textOrder("Total", 10, 10, 20))});
    painter.end();
    ASSERT_EQ(surface.boxes.size(), 1u);
    const QRect box = surface.boxes.front();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(page.pixel(box.topLeft()), black);
    EXPECT_EQ(page.pixel(box.bottomRight()), black);
    EXPECT_EQ(page.pixel(box.right() - 3, box.center().y()), qRgb(255, 255, 255)) << "filled";
    EXPECT_EQ(page.pixel(box.right() + 3, box.center().y()), qRgb(128, 128, 128)) << "outside";
    int ink = 0;
    for (int x = box.left() + 1; x < box.right(); ++x)
        for (int y = box.top() + 1; y < box.bottom(); ++y)
            if (qGray(page.pixel(x, y)) < 100) ++ink;
    EXPECT_GT(ink, 10) << "the text is drawn over its box";
}

}  // namespace
}  // namespace vyr::printing
