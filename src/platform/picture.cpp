/*
 * Turns files or byte buffers into a QImage, derives converted and scaled copies from it, and
 * writes it out as BMP, PNG or JPEG. Both load methods go through readFrom, which lets Qt try
 * first and then hands the whole content to the PCX, PICT and TGA readers in turn. A failed load
 * ends as a null image_, and the methods that measure, convert or save test for that before they
 * use the pixels.
 */
#include "platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include "platform/picture_readers.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace {

const char* qtFormat(PictureFormat f) {
    switch (f) {
        case PictureFormat::Bmp:
            return "BMP";
        case PictureFormat::Png:
            return "PNG";
        case PictureFormat::Jpeg:
            return "JPEG";
    }
    // Reached only by a value outside the enum, so that QImage::save still gets a format name.
    return "PNG";
}

// Reads through QImageReader so that a damaged file only yields a null image;
// what Qt has no reader for is tried with ours (the format is told by the
// bytes, never by the file name).
QImage readFrom(QIODevice* device) {
    QImageReader reader(device);
    reader.setAutoTransform(true);
    QImage image;
    if (reader.read(&image)) return image;
    // The failed attempt may have moved the read position, and the readers below need the content
    // from its first byte.
    if (!device->seek(0)) return QImage();
    const QByteArray read = device->readAll();
    const std::string_view bytes(read.constData(), static_cast<std::size_t>(read.size()));
    if (QImage pcx = readPcx(bytes); !pcx.isNull()) return pcx;
    // Before TGA, whose header has no mark of its own to tell it.
    if (QImage pict = readPict(bytes); !pict.isNull()) return pict;
    return readTga(bytes);
}

}  // namespace

std::optional<PictureFormat> pictureFormatOf(std::string_view extension) {
    // Only one leading dot is dropped: ".png" matches, "..png" gives nothing.
    if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
    const std::string e = runtime::upper(extension);
    if (e == "BMP" || e == "DIB") return PictureFormat::Bmp;
    if (e == "PNG") return PictureFormat::Png;
    if (e == "JPG" || e == "JPEG" || e == "JPE") return PictureFormat::Jpeg;
    return std::nullopt;
}

bool Picture::load(const std::filesystem::path& file) {
    QFile f(QString::fromStdString(file.string()));
    // A failed open also replaces the picture held before, so nothing of an earlier load survives.
    image_ = f.open(QIODevice::ReadOnly) ? readFrom(&f) : QImage();
    return !image_.isNull();
}

bool Picture::loadData(std::string_view bytes) {
    // fromRawData wraps the caller's memory without copying it, so the bytes have to stay valid
    // until this call returns.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The image must not keep pointing into the caller's bytes.
    image_ = readFrom(&buffer).copy();
    return !image_.isNull();
}

int Picture::depth() const {
    if (image_.isNull()) return 0;
    switch (image_.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return 1;
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8:
            return 8;
        case QImage::Format_RGB888:
        case QImage::Format_BGR888:
            return 24;
        default:
            return 32;
    }
}

double Picture::aspectRatio() const {
    // The cast comes before the division, so 3 x 2 gives 1.5 and not 1.
    return image_.isNull() || image_.height() == 0 ? 0.0 : double(image_.width()) / image_.height();
}

Picture Picture::converted(int bitsPerPixel) const {
    if (image_.isNull()) return {};
    switch (bitsPerPixel) {
        case 1:
            // ThresholdDither makes each pixel black or white by itself, without spreading the
            // error over its neighbours.
            return Picture(image_.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
        case 8:
            return Picture(image_.convertToFormat(QImage::Format_Indexed8));
        case 24:
            return Picture(image_.convertToFormat(QImage::Format_RGB888));
        default:
            return Picture(image_.convertToFormat(QImage::Format_ARGB32));
    }
}

Picture Picture::scaled(int width, int height, bool keepAspect) const {
    // With keepAspect, a 400 x 200 picture asked into 100 x 100 comes out as 100 x 50.
    if (image_.isNull() || width <= 0 || height <= 0) return {};
    return Picture(image_.scaled(width, height,
                                 keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation));
}

bool Picture::save(const std::filesystem::path& file, PictureFormat format, int quality) const {
    if (image_.isNull()) return false;
    // QSaveFile collects the output apart and replaces the target only in commit, so a failed
    // encode leaves an existing file as it was.
    QSaveFile out(QString::fromStdString(file.string()));
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (!image_.save(&out, qtFormat(format), quality)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::string Picture::encode(PictureFormat format, int quality) const {
    if (image_.isNull()) return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, qtFormat(format), quality)) return {};
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

}  // namespace vyr::platform
