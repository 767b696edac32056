#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

class QPainter;
class QPaintDevice;

namespace vyr::printing {

// A pen: style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none),
// width in device pixels (0 is the thinnest line) and a Windows RGB colour.
struct Pen {
    int style = 0;
    int width = 0;
    unsigned colour = 0;
};

enum class ShapeKind { Rectangle, Ellipse, RoundRect };

// Horizontal placement of a text in its box.
enum class TextPlacement { Left, Centre, Right };

// What the layout engine draws on: a device in whole pixels with its own
// resolution. Boxes are in device pixels, right and bottom edges excluded
// (as the platform's rectangles are). Colours are Windows RGB values (red in
// the low byte). A surface keeps one selected font, in which it measures and
// draws texts (Windows-1252).
class Surface {
public:
    virtual ~Surface() = default;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    virtual void setFont(const QFont& font) = 0;
    // The natural extent of one line of text in the selected font, pixels.
    virtual QSize textExtent(const std::string& text) = 0;
    // One line of text in `box`, top-aligned, never clipped, transparent
    // background.
    virtual void drawText(const QRect& box, TextPlacement placement, const std::string& text,
                          unsigned colour) = 0;
    virtual void line(QPoint from, QPoint to, const Pen& pen) = 0;
    // A box, ellipse or rounded box (corner ellipses of `corner` pixels);
    // without pen no outline, without fill hollow.
    virtual void shape(ShapeKind kind, const QRect& box, const std::optional<Pen>& pen,
                       std::optional<unsigned> fill, int corner) = 0;
    // Fills the box without outline.
    virtual void fillRect(const QRect& box, unsigned colour) = 0;
    // The picture into the box, stretched to it when `stretch` and the sizes
    // differ, else copied from its top-left corner and cut to the box.
    virtual void drawImage(const QRect& box, const QImage& image, bool stretch) = 0;
};

// QColor components of a Windows RGB value.
QColor windowsColour(unsigned rgb);

// A surface over a QPainter that is active on a device (an image, a printer,
// a PDF writer, a widget). The painter stays owned by the caller.
class PainterSurface : public Surface {
public:
    // `dpiX`/`dpiY` 0 take the device's logical resolution.
    explicit PainterSurface(QPainter& painter, int dpiX = 0, int dpiY = 0);

    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }
    void setFont(const QFont& font) override;
    QSize textExtent(const std::string& text) override;
    void drawText(const QRect& box, TextPlacement placement, const std::string& text,
                  unsigned colour) override;
    void line(QPoint from, QPoint to, const Pen& pen) override;
    void shape(ShapeKind kind, const QRect& box, const std::optional<Pen>& pen,
               std::optional<unsigned> fill, int corner) override;
    void fillRect(const QRect& box, unsigned colour) override;
    void drawImage(const QRect& box, const QImage& image, bool stretch) override;

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    int dpiX_;
    int dpiY_;
};

}  // namespace vyr::printing
