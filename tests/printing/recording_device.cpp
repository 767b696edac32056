/*
 * Holds the recorder's longer methods, which measure text by arithmetic, keep each shape as data,
 * and give every started page its own surface unless a failure has been asked for.
 */
#include "recording_device.h"

#include <QFontInfo>
#include <cstdlib>

namespace vyr::test {

int RecordingSurface::fontPixels() const {
    // QFont answers -1 when its size was set in points, so such a font counts as 10 pixels.
    const int pixels = font_.pixelSize();
    return pixels > 0 ? pixels : 10;
}

QSize RecordingSurface::textExtent(const std::string& text) {
    // Counts bytes and halves in integers: "abc" at 15 pixels measures 21 by 15.
    return {static_cast<int>(text.size()) * (fontPixels() / 2), fontPixels()};
}

void RecordingSurface::shape(printing::ShapeKind kind, const QRect& box,
                             const std::optional<printing::Pen>& pen, std::optional<unsigned> fill,
                             int corner) {
    const Shape::Kind k = kind == printing::ShapeKind::Ellipse     ? Shape::Ellipse
                          : kind == printing::ShapeKind::RoundRect ? Shape::RoundBox
                                                                   : Shape::Box;
    shapes.push_back({k, box, pen, fill, corner});
}

std::vector<std::string> RecordingSurface::textList() const {
    std::vector<std::string> list;
    for (const auto& t : texts) list.push_back(t.text);
    return list;
}

bool RecordingDevice::startPage() {
    // The page about to start is one past those recorded; a refused page adds none.
    if (failAtPage == static_cast<int>(pages.size()) + 1) {
        error_ = "page refused";
        return false;
    }
    pages.emplace_back(dpi_);
    open_ = true;
    return true;
}

bool RecordingDevice::endDocument() {
    if (failAtEnd) {
        error_ = "document refused";
        return false;
    }
    ended = true;
    return true;
}

}  // namespace vyr::test
