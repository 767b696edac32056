#include "ui/windows/toolbar_images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>

namespace vyr::ui {

namespace {

constexpr int kSize = 16;

const QColor kInk(0x20, 0x20, 0x40);
const QColor kBlue(0x1F, 0x4E, 0x9A);
const QColor kGreen(0x1E, 0x8C, 0x2E);
const QColor kRed(0xC0, 0x20, 0x20);
const QColor kPaper(0xFA, 0xFA, 0xF5);
const QColor kYellow(0xE8, 0xB8, 0x20);

QPen pen(const QColor& c, qreal width = 1.0) {
    QPen p(c, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void page(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
    p.drawLine(QPointF(10.5, 1.5), QPointF(10.5, 4.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(13.5, 4.5));
}

void triangle(QPainter& p, bool left, qreal x) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    if (left)
        p.drawPolygon(QPolygonF({{x + 6, 3}, {x + 6, 13}, {x, 8}}));
    else
        p.drawPolygon(QPolygonF({{x, 3}, {x, 13}, {x + 6, 8}}));
}

void cross(QPainter& p, const QColor& c) {
    p.setPen(pen(c, 2.6));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

// A neutral picture for a position without a fixed meaning: a tile in one of
// twelve hues with one of ten marks, so that neighbouring images differ.
void neutral(QPainter& p, int k) {
    const QColor tile = QColor::fromHsv((k * 37) % 360, 110, 200);
    p.setPen(pen(tile.darker(160)));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    p.setPen(pen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    switch (k % 10) {
        case 0:
            p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
            break;
        case 1:
            p.drawLine(QPointF(5, 8), QPointF(11, 8));
            break;
        case 2:
            p.drawLine(QPointF(8, 5), QPointF(8, 11));
            break;
        case 3:
            p.drawRect(QRectF(5.5, 5.5, 5, 5));
            break;
        case 4:
            p.drawLine(QPointF(5, 11), QPointF(11, 5));
            break;
        case 5:
            p.drawLine(QPointF(5, 8), QPointF(11, 8));
            p.drawLine(QPointF(8, 5), QPointF(8, 11));
            break;
        case 6:
            p.drawPolyline(QPolygonF({{5, 10}, {8, 5}, {11, 10}}));
            break;
        case 7:
            p.drawPolyline(QPolygonF({{5, 6}, {8, 11}, {11, 6}}));
            break;
        case 8:
            p.drawLine(QPointF(5, 6), QPointF(11, 6));
            p.drawLine(QPointF(5, 10), QPointF(11, 10));
            break;
        default:
            p.drawPoint(QPointF(5.5, 8));
            p.drawPoint(QPointF(8, 8));
            p.drawPoint(QPointF(10.5, 8));
            break;
    }
}

void drawMain(QPainter& p, int k) {
    switch (k) {
        case 2:  // first record
            p.fillRect(QRectF(3, 3, 2, 10), kBlue);
            triangle(p, true, 6);
            break;
        case 5:  // last record
            triangle(p, false, 4);
            p.fillRect(QRectF(11, 3, 2, 10), kBlue);
            break;
        case 6: {  // new
            page(p);
            p.setPen(pen(kYellow.darker(120), 1.4));
            p.drawLine(QPointF(11, 9), QPointF(11, 15));
            p.drawLine(QPointF(8, 12), QPointF(14, 12));
            break;
        }
        case 7: {  // edit
            page(p);
            p.setPen(pen(kInk));
            p.setBrush(kYellow);
            p.drawPolygon(QPolygonF({{6, 13}, {6.5, 10.5}, {13, 4}, {15, 6}, {8.5, 12.5}}));
            break;
        }
        case 8: {  // delete: waste bin
            p.setPen(pen(kInk));
            p.setBrush(QColor(0xD0, 0xD0, 0xD8));
            p.drawRect(QRectF(4.5, 5.5, 7, 9));
            p.drawLine(QPointF(3, 4), QPointF(13, 4));
            p.drawLine(QPointF(6.5, 2.5), QPointF(9.5, 2.5));
            p.setPen(pen(kRed, 1.2));
            p.drawLine(QPointF(6.5, 7.5), QPointF(9.5, 12.5));
            p.drawLine(QPointF(9.5, 7.5), QPointF(6.5, 12.5));
            break;
        }
        case 9:  // accept
            p.setPen(pen(kGreen, 2.8));
            p.drawPolyline(QPolygonF({{3, 8.5}, {6.5, 12}, {13, 4}}));
            break;
        case 10:  // cancel
            cross(p, kRed);
            break;
        case 11: {  // search
            p.setPen(pen(kInk, 1.6));
            p.setBrush(QColor(0xCF, 0xE4, 0xF7));
            p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
            p.setPen(pen(kInk, 2.6));
            p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
            break;
        }
        case 12: {  // print
            p.setPen(pen(kInk));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(0xA0, 0xA0, 0xA8));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
            p.fillRect(QRectF(12, 8, 1.5, 1.5), kGreen);
            break;
        }
        case 42: {  // periods: a calendar sheet
            p.setPen(pen(kInk));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 13, 12));
            p.fillRect(QRectF(2, 3, 12, 3), kRed);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c)
                    p.fillRect(QRectF(3 + c * 3, 7.5 + r * 2.3, 1.6, 1.4), kBlue);
            break;
        }
        case 52: {  // close: a door with an arrow out
            p.setPen(pen(kInk));
            p.setBrush(QColor(0xB0, 0x80, 0x50));
            p.drawRect(QRectF(2.5, 1.5, 7, 13));
            p.setPen(pen(kRed, 2));
            p.drawLine(QPointF(7, 8), QPointF(14, 8));
            p.drawPolyline(QPolygonF({{11.5, 5.5}, {14, 8}, {11.5, 10.5}}));
            break;
        }
        case 58: {  // other options: a list with a pointer
            p.setPen(pen(kInk));
            p.setBrush(kPaper);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setPen(pen(kBlue, 1.4));
            for (int r = 0; r < 3; ++r) p.drawLine(QPointF(4, 5 + r * 3), QPointF(12, 5 + r * 3));
            break;
        }
        case 75: {  // screen set-up
            p.setPen(pen(kInk));
            p.setBrush(QColor(0x40, 0x70, 0xB0));
            p.drawRect(QRectF(1.5, 2.5, 13, 9));
            p.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
            p.drawLine(QPointF(4.5, 14.5), QPointF(11.5, 14.5));
            p.setPen(pen(kYellow, 1.6));
            p.drawLine(QPointF(4, 9), QPointF(12, 5));
            break;
        }
        case 107: {  // filter: a funnel
            p.setPen(pen(kInk));
            p.setBrush(QColor(0x5A, 0x9B, 0xD5));
            p.drawPolygon(QPolygonF(
                {{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}}));
            break;
        }
        default:
            neutral(p, k);
            break;
    }
}

QImage buildStrip(Strip strip) {
    const int count = stripImageCount(strip);
    QImage image(count * kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 1; k <= count; ++k) {
        p.save();
        p.translate((k - 1) * kSize, 0);
        p.setClipRect(0, 0, kSize, kSize);
        if (strip == Strip::Main || strip == Strip::MainColour)
            drawMain(p, k);
        else
            neutral(p, k + (strip == Strip::Preview ? 200 : 400));
        p.restore();
    }
    p.end();
    return image;
}

}  // namespace

int stripImageCount(Strip strip) {
    switch (strip) {
        case Strip::Main:
        case Strip::MainColour:
            return 125;
        case Strip::Preview:
            return 21;
        case Strip::Small:
            return 74;
    }
    return 0;
}

QPixmap toolbarStrip(Strip strip) {
    // Kept as images: a pixmap must not outlive the application object.
    static std::array<QImage, 4> built;
    QImage& s = built[static_cast<std::size_t>(strip)];
    if (s.isNull()) s = buildStrip(strip);
    return QPixmap::fromImage(s);
}

QPixmap toolbarImage(int k, Strip strip) {
    if (k < 1 || k > stripImageCount(strip)) return {};
    return toolbarStrip(strip).copy((k - 1) * kSize, 0, kSize, kSize);
}

}  // namespace vyr::ui
