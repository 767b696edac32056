#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string_view>

namespace vyr::common {

// A picture file read into memory: its bytes and the picture decoded from
// them (a null image when the bytes are no picture that platform::Picture
// decodes).
struct PictureInMemory {
    QByteArray block;
    QImage picture;
};
// Reads the whole file and decodes it; nothing when the file cannot be read
// whole.
std::optional<PictureInMemory> ZDIBLEEPTR(std::string_view file);

// Width divided by height of a BMP file, read from its headers; 0 for a
// missing file, a file that is not a BMP, a header that leaves no room for
// the sizes (pixel data before byte 26) or a height not above 0 (top-down).
double PROPORCIONBMP(std::string_view file);

}  // namespace vyr::common
