/*
 * Draws text, lines, shapes and images through a QPainter the caller supplies, turning the
 * platform's colours, pen styles and rectangles into Qt's. The font set stays on the painter, and
 * both measuring and drawing text use it, so it has to be set before either. Pens, brushes and
 * text colours last for one call only, as the painter's state is saved and restored around them.
 */
#include "printing/surface.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include "platform/system_text.h"

namespace vyr::printing {

namespace {

// Style 5 draws no line at all; numbers outside 1 to 5, 0 among them, give a solid one.
Qt::PenStyle qtStyle(int style) {
    switch (style) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        case 5:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

QPen qtPen(const Pen& pen) {
    // Width 0 is the thinnest line the device draws, as a cosmetic pen.
    QPen q(windowsColour(pen.colour), pen.width, qtStyle(pen.style), Qt::SquareCap, Qt::MiterJoin);
    return q;
}

// The platform's rectangles exclude their right and bottom edge; Qt's outline
// of QRect(x, y, w, h) covers w + 1 pixels, so outlines take one pixel less.
QRect outlineBox(const QRect& box) { return box.adjusted(0, 0, -1, -1); }

}  // namespace

// Red is in the lowest byte and blue in the third: 0x0000FF is red and 0xFF0000 is blue, the
// reverse of Qt's own packed RGB order.
QColor windowsColour(unsigned rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// A resolution of 0 takes the device's logical one, so the painter must then already be active on
// a device. It is kept by reference and must outlive the surface.
PainterSurface::PainterSurface(QPainter& painter, int dpiX, int dpiY)
    : painter_(painter),
      dpiX_(dpiX ? dpiX : painter.device()->logicalDpiX()),
      dpiY_(dpiY ? dpiY : painter.device()->logicalDpiY()) {}

void PainterSurface::setFont(const QFont& font) { painter_.setFont(font); }

// Measured for the painter's own device, as the same font can have other widths on a printer than
// on a screen. The height is the font's, whatever the text.
QSize PainterSurface::textExtent(const std::string& text) {
    const QFontMetrics metrics(painter_.font(), painter_.device());
    return {metrics.horizontalAdvance(platform::toQString(text)), metrics.height()};
}

void PainterSurface::drawText(const QRect& box, TextPlacement placement, const std::string& text,
                              unsigned colour) {
    // Text wider than its box runs on past the edge instead of being cut.
    int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    flags |= placement == TextPlacement::Right    ? Qt::AlignRight
             : placement == TextPlacement::Centre ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
    painter_.save();
    painter_.setPen(windowsColour(colour));
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawText(box, flags, platform::toQString(text));
    painter_.restore();
}

void PainterSurface::line(QPoint from, QPoint to, const Pen& pen) {
    painter_.save();
    painter_.setPen(qtPen(pen));
    painter_.drawLine(from, to);
    painter_.restore();
}

void PainterSurface::shape(ShapeKind kind, const QRect& box, const std::optional<Pen>& pen,
                           std::optional<unsigned> fill, int corner) {
    painter_.save();
    // A missing pen or fill is set explicitly, since the painter would otherwise use whichever it
    // already holds.
    painter_.setPen(pen ? qtPen(*pen) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? QBrush(windowsColour(*fill)) : QBrush(Qt::NoBrush));
    const QRect outline = outlineBox(box);
    switch (kind) {
        case ShapeKind::Rectangle:
            painter_.drawRect(outline);
            break;
        case ShapeKind::Ellipse:
            painter_.drawEllipse(outline);
            break;
        case ShapeKind::RoundRect:
            // Qt takes radii, so the corner's full width is halved: a corner of 10 gives a radius
            // of 5.
            painter_.drawRoundedRect(outline, corner / 2.0, corner / 2.0);
            break;
    }
    painter_.restore();
}

void PainterSurface::fillRect(const QRect& box, unsigned colour) {
    painter_.fillRect(box, windowsColour(colour));
}

void PainterSurface::drawImage(const QRect& box, const QImage& image, bool stretch) {
    if (stretch && box.size() != image.size()) {
        painter_.drawImage(box, image);
    } else {
        // Drawn unscaled from the image's top left corner: a 300 x 200 image in a 100 x 80 box
        // shows its first 100 x 80 pixels.
        painter_.drawImage(box.topLeft(), image, QRect(QPoint(0, 0), box.size()));
    }
}

}  // namespace vyr::printing
