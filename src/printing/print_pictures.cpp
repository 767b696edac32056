/*
 * Turns picture files into images and puts them on a print surface. Known formats other than BMP
 * are decoded and saved as a temporary BMP, so the loader has one format to read. A failure
 * travels as a value: an empty name gives a null image, and the painter ignores a null image, so
 * the three steps can be chained without checks between them.
 */
#include "printing/print_pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "platform/datosfichero.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "printing/surface.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

// Each byte goes through unsigned char because a plain char above 0x7F may be negative and would
// fill the higher bytes with ones. The bytes 36 10 00 00 (hex) give 0x1036, or 4150.
std::uint32_t le32(const char* p) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}

// The local file of a stored name, found without regard to case.
std::filesystem::path localFile(std::string_view stored) {
    if (auto found = platform::findPath(stored)) return *found;
    // A name with no match on disk still gets a path, since CONVIERTEIMG2BMP also asks for the
    // place of a file it is about to write.
    return platform::localPath(stored).value_or(std::filesystem::path(std::string(stored)));
}

QString qtName(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

constexpr std::array<std::string_view, 7> kConverted = {"PNG", "JPG", "TIF", "PCT",
                                                        "DIB", "TGA", "PCX"};

}  // namespace

std::string CONVIERTEIMG2BMP(std::string_view file) {
    const platform::DATOSFICHERO facts(file);
    if (!facts.EXISTE || facts.SIZE == 0) return {};
    if (facts.EXTENSION == "BMP") return std::string(file);
    bool converted = false;
    for (const auto ext : kConverted) converted = converted || facts.EXTENSION == ext;
    if (!converted) return {};
    // The format comes from the bytes, not the extension: a TIF or TGA named
    // by its extension decodes when Qt has a reader for it.
    QImageReader reader(qtName(localFile(file)));
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) return {};
    const std::string name = platform::FICHEROTEMPORALBASE(core::CARPETATMP, "BMP");
    if (!picture.save(qtName(localFile(name)), "BMP")) return {};
    return name;
}

QImage MDRGLOADBMP(std::string_view file) {
    const std::string name(runtime::alltrim(file));
    if (name.empty()) return {};
    std::ifstream in(localFile(name), std::ios::binary);
    if (!in) return {};
    std::array<char, 14> header{};
    if (!in.read(header.data(), header.size())) return {};
    if (header[0] != 'B' || header[1] != 'M') return {};
    const std::uint32_t declaredSize = le32(&header[2]);
    const std::uint32_t bitsOffset = le32(&header[10]);
    in.seekg(0, std::ios::end);
    const auto actualSize = static_cast<std::uint64_t>(in.tellg());
    // The pixel data must begin past the 14-byte header and within the declared size, which must
    // itself fit the file. In a file of 1000 bytes, size 900 with offset 54 passes and the last
    // 100 bytes are left unread; size 1200 is refused before a buffer is made for it.
    if (bitsOffset < 14 || declaredSize < bitsOffset || declaredSize > actualSize) return {};
    in.seekg(0);
    QByteArray bytes(static_cast<qsizetype>(declaredSize), '\0');
    if (!in.read(bytes.data(), bytes.size())) return {};
    QImage picture;
    picture.loadFromData(bytes, "BMP");
    return picture;
}

void MDRGPAINTBMP(Surface& surface, const QImage& picture, int x, int y, int width, int height,
                  bool stretch) {
    if (picture.isNull()) return;
    // Only two zeros together ask for the picture's own size; a single zero side is passed on as
    // it is.
    if (width == 0 && height == 0) {
        width = picture.width();
        height = picture.height();
    }
    surface.drawImage(QRect(x, y, width, height), picture, stretch);
}

}  // namespace vyr::printing
