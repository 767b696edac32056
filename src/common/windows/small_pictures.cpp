/*
 * Makes the picture of a subject at a requested size, from the desktop icon theme when it has one
 * and otherwise by drawing it with QPainter. A table indexed by the Subject value ties each
 * subject to its theme names and its drawing function, so its order must follow the enumeration.
 * drawnPicture sets up a scaled, centred 16 x 16 grid, with y growing downwards, before it calls
 * the drawing function. The drawing functions share small helpers, many of which leave the
 * painter's pen and brush changed, so a step that follows one must set what it needs again.
 */
#include "common/windows/small_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/icon_theme.h"

namespace vyr::common {

namespace {

// Every drawing works on a 16 x 16 grid; the painter scales it to the size.
const QColor kInk(0x20, 0x20, 0x40);
const QColor kBlue(0x1F, 0x4E, 0x9A);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGreen(0x1E, 0x8C, 0x2E);
const QColor kRed(0xC0, 0x20, 0x20);
// The fill of sheets and other light areas; the background itself stays transparent, so white
// parts have to be painted.
const QColor kPaper(0xFA, 0xFA, 0xF5);
const QColor kYellow(0xE8, 0xB8, 0x20);
const QColor kGrey(0xA0, 0xA0, 0xA8);
const QColor kGlass(0xCF, 0xE4, 0xF7);

// Round caps extend a line by half its width at both ends: the strokes of drawCancel, from 4 to 12
// with width 2.6, reach beyond their end points by 1.3 units.
QPen pen(const QColor& c, qreal width = 1.0) {
    QPen p(c, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void strokes(QPainter& p, const QColor& c, qreal width, const QPainterPath& path) {
    p.setPen(pen(c, width));
    // drawPath also fills with the current brush, even an open path, so a brush left by an earlier
    // step would colour the inside of the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A sheet with its top right corner folded. The defaults lie on half units so that a pen one unit
// wide covers whole grid cells: a left edge at 3.5 paints from 3 to 4, which stays sharp at 16 x
// 16 pixels.
void page(QPainter& p, qreal left = 3.5, qreal top = 1.5, qreal width = 10, qreal height = 13) {
    const qreal right = left + width;
    const qreal bottom = top + height;
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    // The outline leaves out a corner of 3 x 3 units; the polyline after it draws the two edges of
    // the fold.
    p.drawPolygon(QPolygonF(
        {{left, top}, {right - 3, top}, {right, top + 3}, {right, bottom}, {left, bottom}}));
    p.drawPolyline(QPolygonF({{right - 3, top}, {right - 3, top + 3}, {right, top + 3}}));
}

// Lines stand 2 units apart, so a top of 6.5 and a count of 3 give 6.5, 8.5 and 10.5. The caller
// keeps them inside its frame.
void textLines(QPainter& p, qreal left, qreal right, qreal top, int count) {
    p.setPen(pen(kGrey));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * 2), QPointF(right, top + i * 2));
}

// Fills a shape without an outline, so it ends exactly at its points. The painter is left without
// a pen: a line drawn afterwards stays invisible until a pen is set again.
void solid(QPainter& p, const QColor& c, const QPolygonF& shape) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(shape);
}

// fillRect uses neither pen nor brush and leaves both as they were.
void bar(QPainter& p, const QRectF& r) { p.fillRect(r, kBlue); }

// The arm is the length from the centre to one end, before the round cap is added.
void plus(QPainter& p, QPointF centre, qreal arm, const QColor& c, qreal width) {
    p.setPen(pen(c, width));
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

void minus(QPainter& p, QPointF centre, qreal arm, const QColor& c, qreal width) {
    p.setPen(pen(c, width));
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
}

// The lens is centred on (6.5, 6.5), where the zoom drawings put their plus or minus; move them
// together. The handle starts at (10, 10), just outside the lens edge, which crosses the diagonal
// near 9.7.
void magnifier(QPainter& p) {
    p.setPen(pen(kInk, 1.6));
    p.setBrush(kGlass);
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(pen(kInk, 2.6));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
}

// Painted from back to front: the sheet going in, the body over its lower end, then the sheet
// coming out over the body, and last the green lamp.
void printer(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kGrey);
    p.drawRect(QRectF(1.5, 6.5, 13, 6));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.fillRect(QRectF(12, 8, 1.5, 1.5), kGreen);
}

// A triangle with its point at the tip, directed away from `from`. Only the direction of `from`
// counts, since the head is always 3.5 units long. For tip (14, 7) and from (10, 7), u is (3.5, 0)
// and n is (0, 3.5), which puts the other corners at (10.5, 9.8) and (10.5, 4.2).
void arrowHead(QPainter& p, QPointF tip, QPointF from, const QColor& c) {
    const QPointF d = tip - from;
    // The lower bound avoids a division by zero when both points coincide; the head then shrinks
    // to a point.
    const qreal length = std::max<qreal>(0.001, std::hypot(d.x(), d.y()));
    const QPointF u = d / length * 3.5;
    const QPointF n(-u.y(), u.x());
    solid(p, c, QPolygonF({tip, tip - u + n * 0.8, tip - u - n * 0.8}));
}

// A picture of a letter or a sign, drawn as strokes on an 8 x 12 box placed
// at (4, 2) of the grid.
void letter(QPainter& p, const QColor& c, const QPainterPath& path) {
    // Saving and restoring keeps the shift from moving later drawing, and also gives back the
    // caller's pen and brush.
    p.save();
    p.translate(4, 2);
    strokes(p, c, 1.8, path);
    p.restore();
}

// Joins the points in order by straight lines and leaves the path open. An empty list gives an
// empty path.
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

// An upright and a bowl, in the box coordinates of letter(). drawReceived adds a leg to the same
// path, starting on the lower edge of the bowl at y 6.5.
QPainterPath letterP() {
    QPainterPath path;
    path.moveTo(1, 12);
    path.lineTo(1, 0);
    path.lineTo(4.5, 0);
    path.cubicTo(8, 0, 8, 6.5, 4.5, 6.5);
    path.lineTo(1, 6.5);
    return path;
}

void drawSearch(QPainter& p) { magnifier(p); }
// The bar stands one unit from the triangle's tip, from 3 to 5 with the tip at 6; drawLast,
// drawTop and drawBottom keep the same gap.
void drawFirst(QPainter& p) {
    bar(p, QRectF(3, 3, 2, 10));
    solid(p, kBlue, QPolygonF({{12, 3}, {12, 13}, {6, 8}}));
}
void drawPrevious(QPainter& p) { solid(p, kBlue, QPolygonF({{11, 3}, {11, 13}, {5, 8}})); }
void drawNext(QPainter& p) { solid(p, kBlue, QPolygonF({{5, 3}, {5, 13}, {11, 8}})); }
void drawLast(QPainter& p) {
    solid(p, kBlue, QPolygonF({{4, 3}, {4, 13}, {10, 8}}));
    bar(p, QRectF(11, 3, 2, 10));
}
// The tip has the smaller y because y grows downwards.
void drawUp(QPainter& p) { solid(p, kBlue, QPolygonF({{3, 11}, {13, 11}, {8, 5}})); }
void drawDown(QPainter& p) { solid(p, kBlue, QPolygonF({{3, 5}, {13, 5}, {8, 11}})); }
void drawTop(QPainter& p) {
    bar(p, QRectF(3, 3, 10, 2));
    solid(p, kBlue, QPolygonF({{3, 12}, {13, 12}, {8, 6}}));
}
void drawBottom(QPainter& p) {
    solid(p, kBlue, QPolygonF({{3, 4}, {13, 4}, {8, 10}}));
    bar(p, QRectF(3, 11, 10, 2));
}
void drawNew(QPainter& p) {
    page(p);
    // Comes after the page so that the sign lies over its lower right part; the darker yellow
    // stands out from the paper.
    plus(p, QPointF(11, 12), 3, kYellow.darker(120), 1.4);
}
void drawEdit(QPainter& p) {
    page(p);
    p.setPen(pen(kInk));
    p.setBrush(kYellow);
    // The pencil runs from its point at (6, 13) up to the right, past the edge of the page.
    p.drawPolygon(QPolygonF({{6, 13}, {6.5, 10.5}, {13, 4}, {15, 6}, {8.5, 12.5}}));
}
void drawDelete(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(0xD0, 0xD0, 0xD8));
    p.drawRect(QRectF(4.5, 5.5, 7, 9));
    p.drawLine(QPointF(3, 4), QPointF(13, 4));
    p.drawLine(QPointF(6.5, 2.5), QPointF(9.5, 2.5));
    // The can and its lid are finished before the pen turns red for the cross on its front.
    p.setPen(pen(kRed, 1.2));
    p.drawLine(QPointF(6.5, 7.5), QPointF(9.5, 12.5));
    p.drawLine(QPointF(9.5, 7.5), QPointF(6.5, 12.5));
}
void drawAccept(QPainter& p) { strokes(p, kGreen, 2.8, polyline({{3, 8.5}, {6.5, 12}, {13, 4}})); }
void drawCancel(QPainter& p) {
    p.setPen(pen(kRed, 2.6));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}
void drawPrint(QPainter& p) { printer(p); }
void drawPrintPart(QPainter& p) {
    printer(p);
    p.setPen(pen(kRed, 1.2));
    // The red line falls on the outgoing sheet, which printer() draws from y 10.5 to 14.5.
    p.drawLine(QPointF(5.5, 12.5), QPointF(10.5, 12.5));
}
void drawCalendar(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), kRed);
    // Three rows of four day marks. The last one starts at x 3 + 3 * 3 = 12 and y 7.5 + 2 * 2.3 =
    // 12.1 and ends at (13.6, 13.5), still inside the frame.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) p.fillRect(QRectF(3 + c * 3, 7.5 + r * 2.3, 1.6, 1.4), kBlue);
}
void drawFinish(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(0xB0, 0x80, 0x50));
    p.drawRect(QRectF(2.5, 1.5, 7, 13));
    p.setPen(pen(kRed, 2));
    // The arrow starts on the door and leaves it to the right, its head an open polyline that ends
    // on the same point.
    p.drawLine(QPointF(7, 8), QPointF(14, 8));
    p.drawPolyline(QPolygonF({{11.5, 5.5}, {14, 8}, {11.5, 10.5}}));
}
void drawOptions(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(pen(kBlue, 1.4));
    for (int r = 0; r < 3; ++r) p.drawLine(QPointF(4, 5 + r * 3), QPointF(12, 5 + r * 3));
}
void drawScreen(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(0x40, 0x70, 0xB0));
    p.drawRect(QRectF(1.5, 2.5, 13, 9));
    p.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
    p.drawLine(QPointF(4.5, 14.5), QPointF(11.5, 14.5));
    p.setPen(pen(kYellow, 1.6));
    // The lit line must follow the stand, which is drawn in ink with the pen set before it.
    p.drawLine(QPointF(4, 9), QPointF(12, 5));
}
void drawFilter(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(0x5A, 0x9B, 0xD5));
    p.drawPolygon(
        QPolygonF({{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}}));
}
void drawFit(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (const QPointF corner : {QPointF(4, 4), QPointF(12, 4), QPointF(4, 12), QPointF(12, 12)}) {
        // The arrow starts at 0.3 of the way from the centre to the corner: for (12, 4) that is
        // (9.2, 6.8), which keeps the middle free.
        const QPointF from = QPointF(8, 8) + (corner - QPointF(8, 8)) * 0.3;
        // Set in each pass because arrowHead leaves the painter without a pen, and the next line
        // would not show.
        p.setPen(pen(kBlue, 1.2));
        p.drawLine(from, corner);
        arrowHead(p, corner, from, kBlue);
    }
}
void drawGoTo(QPainter& p) {
    strokes(p, kBlue, 1.8, polyline({{3, 14}, {3, 7}, {10, 7}}));
    // The head reaches back from 14 to 10.5, so it meets the end of the stroke at 10.
    arrowHead(p, QPointF(14, 7), QPointF(10, 7), kBlue);
}
void drawZoomIn(QPainter& p) {
    magnifier(p);
    plus(p, QPointF(6.5, 6.5), 2.3, kInk, 1.4);
}
void drawZoomOut(QPainter& p) {
    magnifier(p);
    minus(p, QPointF(6.5, 6.5), 2.3, kInk, 1.4);
}
void drawUndo(QPainter& p) {
    QPainterPath path;
    path.moveTo(5, 6);
    path.cubicTo(13, 6, 14, 13, 7, 13);
    strokes(p, kBlue, 1.8, path);
    // The head's base falls exactly at x 5, where the curve begins.
    arrowHead(p, QPointF(1.5, 6), QPointF(5, 6), kBlue);
}
void drawCopy(QPainter& p) {
    page(p, 1.5, 1.5, 8, 10);
    // The second sheet is filled, so it hides the part of the first that lies under it; the order
    // decides which one is in front.
    page(p, 6.5, 4.5, 8, 10);
}
void drawCut(QPainter& p) {
    p.setPen(pen(kInk, 1.3));
    p.drawLine(QPointF(6, 10.5), QPointF(11.5, 1.5));
    p.drawLine(QPointF(10, 10.5), QPointF(4.5, 1.5));
    p.setPen(pen(kRed, 1.4));
    // The rings of the handles stay open, so whatever is behind them shows through.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(5, 12.5), 2.2, 2.2);
    p.drawEllipse(QPointF(11, 12.5), 2.2, 2.2);
}
void drawPaste(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(QColor(0xB0, 0x80, 0x50));
    p.drawRect(QRectF(2.5, 2.5, 11, 12));
    p.setBrush(kGrey);
    p.drawRect(QRectF(5.5, 1.5, 5, 2.5));
    // Board, clip and sheet are painted in that order, each over the one before.
    page(p, 5.5, 5.5, 7, 8);
}
void drawConfigure(QPainter& p) {
    p.setPen(pen(kGrey.darker(150), 2.4));
    // Eight teeth, one every 45 degrees, from radius 4 to 6.3. The disc painted afterwards has
    // radius 4.5 and covers their inner ends, so the teeth seem to grow out of its edge.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * 3.14159265 / 4;
        p.drawLine(QPointF(8 + 4 * std::cos(a), 8 + 4 * std::sin(a)),
                   QPointF(8 + 6.3 * std::cos(a), 8 + 6.3 * std::sin(a)));
    }
    p.setPen(pen(kGrey.darker(150)));
    p.setBrush(kGrey);
    p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 8), 1.8, 1.8);
}
void drawAdd(QPainter& p) { plus(p, QPointF(8, 8), 5.5, kGreen, 2.6); }
void drawRemove(QPainter& p) { minus(p, QPointF(8, 8), 5.5, kRed, 2.6); }
void drawPdf(QPainter& p) {
    page(p);
    // The band begins at x 2, left of the page's edge at 3.5, so it looks like a label laid across
    // the sheet.
    p.fillRect(QRectF(2, 8, 10, 4.5), kRed);
    p.setPen(pen(kPaper, 1.1));
    p.drawLine(QPointF(3.5, 10.3), QPointF(10.5, 10.3));
}
void drawMail(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    // The flap is a polyline, which is never filled, so the brush set above does not matter here.
    p.drawPolyline(QPolygonF({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
}
void drawTurn(QPainter& p) {
    QPainterPath path;
    path.arcMoveTo(QRectF(3, 3, 10, 10), 90);
    // Qt counts angles anticlockwise from three o'clock. The arc starts at the top, at 90 degrees,
    // and sweeps 270 degrees through the left and the bottom to three o'clock; the arrow head sits
    // at its start and points right, so the turn reads as clockwise.
    path.arcTo(QRectF(3, 3, 10, 10), 90, 270);
    strokes(p, kGreen, 1.8, path);
    arrowHead(p, QPointF(11, 3), QPointF(8, 3), kGreen);
}
void drawSwap(QPainter& p) {
    p.setPen(pen(kGreen, 1.6));
    p.drawLine(QPointF(2, 5.5), QPointF(11, 5.5));
    arrowHead(p, QPointF(14.5, 5.5), QPointF(11, 5.5), kGreen);
    // The pen is set again because the first arrow head has removed it.
    p.setPen(pen(kGreen, 1.6));
    p.drawLine(QPointF(14, 10.5), QPointF(5, 10.5));
    arrowHead(p, QPointF(1.5, 10.5), QPointF(5, 10.5), kGreen);
}
void drawLink(QPainter& p) {
    // Without a fill both links stay visible where they overlap, between x 6.5 and 9.5; the blue
    // one is drawn last and lies on top.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(0x60, 0x60, 0x60), 1.6));
    p.drawRoundedRect(QRectF(1.5, 5.5, 8, 5), 2.5, 2.5);
    p.setPen(pen(kBlue, 1.6));
    p.drawRoundedRect(QRectF(6.5, 5.5, 8, 5), 2.5, 2.5);
}
void drawCalculator(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kGrey);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.fillRect(QRectF(5, 3, 6, 3), QColor(0xC8, 0xE6, 0xC0));
    // Nine keys, 2.2 units apart and 1.5 wide, below the display.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.fillRect(QRectF(5 + c * 2.2, 7.5 + r * 2.2, 1.5, 1.5), kInk);
}
void drawInformation(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The disc has no outline; the dot and the stem are then painted on it in the paper colour.
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
    p.setPen(pen(kPaper, 2));
    p.drawLine(QPointF(8, 7.5), QPointF(8, 12));
}
void drawQuestion(QPainter& p) {
    QPainterPath path;
    path.moveTo(4.5, 5);
    path.cubicTo(4.5, 1, 11.5, 1, 11.5, 5);
    // The second curve continues the first from (11.5, 5) and ends above the dot, which is painted
    // separately below.
    path.cubicTo(11.5, 7.5, 8, 7.5, 8, 10.5);
    strokes(p, kBlue, 2, path);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(8, 13.5), 1.3, 1.3);
}
void drawDanger(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x00, 0x00));
    p.drawEllipse(QPointF(8, 8), 5, 5);
}
void drawInsert(QPainter& p) {
    p.setPen(pen(kGreen, 1.8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 7.5));
    arrowHead(p, QPointF(8, 11), QPointF(8, 7.5), kGreen);
    // The arrow head has removed the pen, so the base line needs a new one.
    p.setPen(pen(kInk, 1.6));
    p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 13.5));
}
void drawHome(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({{3.5, 7.5}, {3.5, 14.5}, {12.5, 14.5}, {12.5, 7.5}}));
    p.setBrush(kRed);
    // The roof goes over the upper edge of the walls and hides it; the door comes last.
    p.drawPolygon(QPolygonF({{1.5, 8}, {8, 1.5}, {14.5, 8}}));
    p.fillRect(QRectF(7, 10.5, 2.5, 4), kBlue);
}
void drawEuro(QPainter& p) {
    QPainterPath path;
    path.arcMoveTo(QRectF(4, 2.5, 10, 11), 50);
    // Starting at 50 degrees and sweeping 260 ends at 310, which leaves an opening of 100 degrees
    // centred on the right side. drawCustomers uses the same angles.
    path.arcTo(QRectF(4, 2.5, 10, 11), 50, 260);
    // moveTo begins a separate piece of the path, so the two bars are not joined to the arc or to
    // each other.
    path.moveTo(2, 6.5);
    path.lineTo(9.5, 6.5);
    path.moveTo(2, 9.5);
    path.lineTo(9.5, 9.5);
    strokes(p, kNavy, 1.5, path);
}
void drawLandscape(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 4.5, 13, 8));
    textLines(p, 3, 13, 6.5, 3);
}
void drawPortrait(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    textLines(p, 5, 11, 4, 5);
}
void drawLetterD(QPainter& p) {
    QPainterPath path;
    path.moveTo(1, 0);
    path.lineTo(3, 0);
    path.cubicTo(8.5, 0, 8.5, 12, 3, 12);
    path.lineTo(1, 12);
    // Closing the path draws the upright, from (1, 12) back to (1, 0).
    path.closeSubpath();
    letter(p, kNavy, path);
}
void drawCustomers(QPainter& p) {
    QPainterPath path;
    path.arcMoveTo(QRectF(0, 0, 8, 12), 50);
    path.arcTo(QRectF(0, 0, 8, 12), 50, 260);
    letter(p, QColor(0x00, 0x80, 0x00), path);
}
void drawIssued(QPainter& p) {
    QPainterPath path = polyline({{7, 0}, {1, 0}, {1, 12}, {7, 12}});
    // The middle stroke is added as a piece of its own, not as a continuation of the outline.
    path.addPath(polyline({{1, 6}, {6, 6}}));
    letter(p, kNavy, path);
}
void drawExtras(QPainter& p) {
    QPainterPath path = polyline({{1, 0}, {7, 12}});
    path.addPath(polyline({{7, 0}, {1, 12}}));
    letter(p, QColor(0x80, 0x00, 0x80), path);
}
void drawSuppliers(QPainter& p) { letter(p, QColor(0x80, 0x40, 0x00), letterP()); }
void drawReceived(QPainter& p) {
    QPainterPath path = letterP();
    path.addPath(polyline({{4, 6.5}, {7.5, 12}}));
    letter(p, QColor(0x80, 0x00, 0x00), path);
}
void drawOneMore(QPainter& p) {
    plus(p, QPointF(5, 8), 3.2, kGreen, 1.8);
    // The digit beside the sign is a short flag and an upright; drawOneLess repeats it in red with
    // a minus.
    strokes(p, kGreen, 1.8, polyline({{10, 5}, {12.5, 2.5}, {12.5, 13.5}}));
}
void drawOneLess(QPainter& p) {
    minus(p, QPointF(5, 8), 3.2, kRed, 1.8);
    strokes(p, kRed, 1.8, polyline({{10, 5}, {12.5, 2.5}, {12.5, 13.5}}));
}
void drawProgram(QPainter& p) { letter(p, kNavy, polyline({{0.5, 0}, {4, 12}, {7.5, 0}})); }

struct SubjectEntry {
    // Repeats the entry's own position in the table, so that entry() can check the order.
    Subject subject;
    // Names not given are null, and the search stops at the first null, so a single name must come
    // first.
    std::array<const char*, 2> themeNames;  // the first found is used
    // Every entry must have one, since drawnPicture calls it without a test.
    void (*draw)(QPainter&);
};

// In the order of Subject.
constexpr SubjectEntry kSubjects[] = {
    {Subject::Search, {"edit-find", "system-search"}, drawSearch},
    {Subject::First, {"go-first"}, drawFirst},
    {Subject::Previous, {"go-previous"}, drawPrevious},
    {Subject::Next, {"go-next"}, drawNext},
    {Subject::Last, {"go-last"}, drawLast},
    {Subject::Up, {"go-up"}, drawUp},
    {Subject::Down, {"go-down"}, drawDown},
    {Subject::Top, {"go-top"}, drawTop},
    {Subject::Bottom, {"go-bottom"}, drawBottom},
    {Subject::New, {"document-new"}, drawNew},
    {Subject::Edit, {"document-edit", "accessories-text-editor"}, drawEdit},
    {Subject::Delete, {"edit-delete"}, drawDelete},
    {Subject::Accept, {"dialog-ok", "emblem-default"}, drawAccept},
    {Subject::Cancel, {"dialog-cancel", "process-stop"}, drawCancel},
    {Subject::Print, {"document-print"}, drawPrint},
    {Subject::PrintPart, {"printer"}, drawPrintPart},
    {Subject::Calendar, {"x-office-calendar"}, drawCalendar},
    {Subject::Finish, {"application-exit"}, drawFinish},
    {Subject::Options, {"preferences-other"}, drawOptions},
    {Subject::Screen, {"preferences-desktop-display", "video-display"}, drawScreen},
    {Subject::Filter, {"view-filter"}, drawFilter},
    {Subject::Fit, {"zoom-fit-best"}, drawFit},
    {Subject::GoTo, {"go-jump"}, drawGoTo},
    {Subject::ZoomIn, {"zoom-in"}, drawZoomIn},
    {Subject::ZoomOut, {"zoom-out"}, drawZoomOut},
    {Subject::Undo, {"edit-undo"}, drawUndo},
    {Subject::Copy, {"edit-copy"}, drawCopy},
    {Subject::Cut, {"edit-cut"}, drawCut},
    {Subject::Paste, {"edit-paste"}, drawPaste},
    {Subject::Configure, {"preferences-system"}, drawConfigure},
    {Subject::Add, {"list-add"}, drawAdd},
    {Subject::Remove, {"list-remove"}, drawRemove},
    {Subject::Pdf, {"application-pdf", "document-save-as"}, drawPdf},
    {Subject::Mail, {"mail-send"}, drawMail},
    {Subject::Turn, {"view-refresh"}, drawTurn},
    {Subject::Swap, {"object-flip-horizontal"}, drawSwap},
    {Subject::Link, {"insert-link"}, drawLink},
    {Subject::Calculator, {"accessories-calculator"}, drawCalculator},
    {Subject::Information, {"dialog-information"}, drawInformation},
    {Subject::Question, {"dialog-question", "help-about"}, drawQuestion},
    {Subject::Danger, {"emblem-important"}, drawDanger},
    {Subject::Insert, {"insert-object"}, drawInsert},
    {Subject::Home, {"user-home", "go-home"}, drawHome},
    // Signs and letters without a name in the icon themes.
    {Subject::Euro, {}, drawEuro},
    {Subject::Landscape, {}, drawLandscape},
    {Subject::Portrait, {}, drawPortrait},
    {Subject::LetterD, {}, drawLetterD},
    {Subject::Customers, {}, drawCustomers},
    {Subject::Issued, {}, drawIssued},
    {Subject::Extras, {}, drawExtras},
    {Subject::Suppliers, {}, drawSuppliers},
    {Subject::Received, {}, drawReceived},
    {Subject::OneMore, {}, drawOneMore},
    {Subject::OneLess, {}, drawOneLess},
    {Subject::Program, {}, drawProgram},
};
// Catches a subject added without a table entry, but not two entries in the wrong order; the
// assertion in entry() covers that in debug builds.
static_assert(std::size(kSubjects) == kSubjectCount);

const SubjectEntry& entry(Subject subject) {
    // The value is used directly as the index, so it must be one of the enumeration's subjects.
    const SubjectEntry& e = kSubjects[static_cast<int>(subject)];
    Q_ASSERT(e.subject == subject);
    return e;
}

}  // namespace

QPixmap drawnPicture(Subject subject, QSize size) {
    QPixmap picture(size);
    // A new pixmap has undefined content; without this fill the parts a drawing leaves free would
    // not be transparent.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The grid takes the shorter side and is centred along the longer one, so the drawing is not
    // stretched. For 47 x 34 the side is 34, the shift (6.5, 0) and the scale 34 / 16 = 2.125.
    const qreal side = std::min(size.width(), size.height());
    // The shift is in pixels and so must come before the scaling, which would otherwise multiply
    // it.
    p.translate((size.width() - side) / 2, (size.height() - side) / 2);
    p.scale(side / 16, side / 16);
    entry(subject).draw(p);
    return picture;
}

QPixmap subjectPicture(Subject subject, QSize size) {
    for (const char* name : entry(subject).themeNames) {
        // Subjects without theme names stop here at once and go straight to the program's drawing.
        if (!name) break;
        // A null picture means this name gave nothing, and the next one is tried.
        if (QPixmap themed = platform::themePicture(name, size); !themed.isNull()) return themed;
    }
    return drawnPicture(subject, size);
}

}  // namespace vyr::common
