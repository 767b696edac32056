#pragma once

#include <QImage>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::platform {

enum class PictureFormat { Bmp, Png, Jpeg };

// The picture format of a file extension ("bmp", ".PNG", "jpg", "jpeg"...),
// or nothing.
std::optional<PictureFormat> pictureFormatOf(std::string_view extension);

// A picture in memory over QImage: loaded from a file or from bytes in any
// format Qt reads (BMP, PNG, JPEG, GIF, TIFF...), PCX or TGA, converted and
// saved as BMP, PNG or JPEG. A file that is missing or cannot be decoded leaves the picture null
// and the load answers false; nothing throws.
class Picture {
public:
    Picture() = default;
    explicit Picture(QImage image) : image_(std::move(image)) {}

    bool load(const std::filesystem::path& file);
    bool loadData(std::string_view bytes);

    bool isNull() const { return image_.isNull(); }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // Bits per pixel: 1, 8, 24 or 32 (0 for a null picture).
    int depth() const;
    // Width divided by height; 0 for a null picture.
    double aspectRatio() const;

    // The picture with `bitsPerPixel` 1 (black and white), 8 (indexed), 24 or
    // 32 bits; any other depth gives 32.
    Picture converted(int bitsPerPixel) const;
    // The picture scaled to fit width x height, keeping its proportions when
    // asked (smooth scaling).
    Picture scaled(int width, int height, bool keepAspect) const;

    // Saves in `format`; `quality` 0..100 for JPEG, -1 for Qt's default. False
    // for a null picture or when the file cannot be written.
    bool save(const std::filesystem::path& file, PictureFormat format, int quality = -1) const;
    // The encoded bytes, empty when it cannot be encoded.
    std::string encode(PictureFormat format, int quality = -1) const;

    const QImage& image() const { return image_; }

private:
    QImage image_;
};

}  // namespace vyr::platform
