#include "ui/windows/toolbar_images.h"

#include <QPainter>
#include <QPolygonF>
#include <array>
#include <optional>
#include <span>

#include "common/windows/small_pictures.h"

namespace vyr::ui {

namespace {

constexpr int kSize = 16;

// A neutral picture for a position without a fixed meaning: a tile in one of
// twelve hues with one of ten marks, so that neighbouring images differ.
void neutral(QPainter& p, int k) {
    const QColor tile = QColor::fromHsv((k * 37) % 360, 110, 200);
    p.setPen(QPen(tile.darker(160), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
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

// The images with a fixed meaning, by strip and position.
struct FixedImage {
    int image;
    common::Subject subject;
};

constexpr FixedImage kMainImages[] = {
    {2, common::Subject::First},     {5, common::Subject::Last},     {6, common::Subject::New},
    {7, common::Subject::Edit},      {8, common::Subject::Delete},   {9, common::Subject::Accept},
    {10, common::Subject::Cancel},   {11, common::Subject::Search},  {12, common::Subject::Print},
    {42, common::Subject::Calendar}, {52, common::Subject::Finish},  {58, common::Subject::Options},
    {75, common::Subject::Screen},   {107, common::Subject::Filter},
};

// The print preview's and the sheet designer's buttons.
constexpr FixedImage kPreviewImages[] = {
    {1, common::Subject::Finish},   {2, common::Subject::First},
    {3, common::Subject::Previous}, {4, common::Subject::Next},
    {5, common::Subject::Last},     {6, common::Subject::Fit},
    {7, common::Subject::Print},    {8, common::Subject::PrintPart},
    {9, common::Subject::GoTo},     {10, common::Subject::Undo},
    {11, common::Subject::ZoomIn},  {12, common::Subject::ZoomOut},
    {13, common::Subject::Copy},    {14, common::Subject::Cut},
    {15, common::Subject::Paste},   {16, common::Subject::Configure},
    {17, common::Subject::Accept},  {18, common::Subject::Cancel},
    {19, common::Subject::Add},     {20, common::Subject::Pdf},
    {21, common::Subject::Mail},
};

std::optional<common::Subject> fixedSubject(Strip strip, int k) {
    std::span<const FixedImage> images;
    if (strip == Strip::Main || strip == Strip::MainColour) images = kMainImages;
    if (strip == Strip::Preview) images = kPreviewImages;
    for (const FixedImage& f : images)
        if (f.image == k) return f.subject;
    return std::nullopt;
}

QImage buildStrip(Strip strip) {
    const int count = stripImageCount(strip);
    QImage image(count * kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Each strip's tiles start at another hue.
    const int tileOffset = strip == Strip::Preview ? 200 : strip == Strip::Small ? 400 : 0;
    for (int k = 1; k <= count; ++k) {
        if (const auto subject = fixedSubject(strip, k)) {
            p.drawPixmap((k - 1) * kSize, 0, common::subjectPicture(*subject, {kSize, kSize}));
            continue;
        }
        p.save();
        p.translate((k - 1) * kSize, 0);
        p.setClipRect(0, 0, kSize, kSize);
        neutral(p, k + tileOffset);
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
