/*
 * Decodes PCX and TGA pictures from a byte view into a QImage. Each reader checks the header,
 * bounds the claimed size by the data present, unpacks the pixels into a buffer of exactly the
 * stored size, and then converts that buffer row by row. The size check has to come before the
 * allocation, since the dimensions are taken from the input. Input that fails one of these checks
 * gives a null image, which lets a caller try one reader after another.
 */
#include "platform/picture_readers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vyr::platform {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kVgaPaletteSize = 768;

// Does no bounds check, so callers compare the size first. The cast keeps bytes from 0x80 up
// positive where char is signed.
unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned word(std::string_view bytes, std::size_t at) {
    // Low byte first: 0x80 0x02 gives 0x0280, which is 640.
    return byteAt(bytes, at) | byteAt(bytes, at + 1) << 8;
}

// The scan lines as stored, one plane after another in each line. Runs may
// go on from one line to the next, as some writers let them.
bool unpack(std::string_view data, bool encoded, std::vector<unsigned char>& out) {
    std::size_t at = 0, filled = 0;
    // The size of out decides when to stop, so whatever follows the pixels, such as an appended
    // palette, is left unread.
    while (filled < out.size()) {
        if (at >= data.size()) return false;
        unsigned value = byteAt(data, at++);
        std::size_t count = 1;
        // Two high bits set mark a run, with the count in the low six: 0xC5 0x07 stands for five
        // bytes of 7. A plain value from 0xC0 up therefore has to be stored as a run of one.
        if (encoded && (value & 0xC0) == 0xC0) {
            count = value & 0x3F;
            if (at >= data.size()) return false;
            value = byteAt(data, at++);
        }
        // A run reaching past the last line is cut there. A count of zero writes nothing, but the
        // loop still ends because two input bytes were used.
        for (; count > 0 && filled < out.size(); --count) out[filled++] = value;
    }
    return true;
}

QRgb headerColour(std::string_view bytes, unsigned index) {
    // Three bytes per colour from offset 16; the highest index used, 15, ends at byte 63, well
    // inside the header.
    const std::size_t at = 16 + 3 * index;
    return qRgb(byteAt(bytes, at), byteAt(bytes, at + 1), byteAt(bytes, at + 2));
}

}  // namespace

QImage readPcx(std::string_view bytes) {
    // From here on every header offset can be read without a further check.
    if (bytes.size() <= kHeaderSize) return {};
    const unsigned version = byteAt(bytes, 1), encoding = byteAt(bytes, 2);
    const unsigned bits = byteAt(bytes, 3), planes = byteAt(bytes, 65);
    if (byteAt(bytes, 0) != 0x0A || version > 5 || version == 1 || encoding > 1) return {};
    const unsigned xMin = word(bytes, 4), yMin = word(bytes, 6);
    const unsigned xMax = word(bytes, 8), yMax = word(bytes, 10);
    const std::size_t lineBytes = word(bytes, 66);
    if (xMax < xMin || yMax < yMin) return {};
    // Both corners belong to the picture: 0 to 639 is 640 pixels wide.
    const int width = int(xMax - xMin + 1), height = int(yMax - yMin + 1);

    const bool indexed = planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
    const bool planar = bits == 1 && planes >= 2 && planes <= 4;
    const bool colour = bits == 8 && (planes == 3 || planes == 4);
    if (!indexed && !planar && !colour) return {};
    // A line may be padded but not short: 10 pixels of 1 bit need 2 bytes. The pixel loops rely on
    // this to stay inside their plane.
    if (lineBytes * 8 < std::size_t(width) * bits) return {};

    // Runs pack at most 63 bytes into two: a header claiming more than that
    // is damaged, and no picture is made for it.
    const std::size_t stored = std::size_t(height) * planes * lineBytes;
    const std::string_view data = bytes.substr(kHeaderSize);
    if (stored > data.size() * 32) return {};
    std::vector<unsigned char> lines(stored);
    if (!unpack(data, encoding == 1, lines)) return {};

    const std::size_t stride = planes * lineBytes;
    if (colour) {
        QImage image(width, height, planes == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (image.isNull()) return {};
        for (int y = 0; y < height; ++y) {
            const unsigned char* line = lines.data() + y * stride;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const unsigned alpha = planes == 4 ? line[3 * lineBytes + x] : 255;
                // Each line holds all its red bytes, then green, then blue, then alpha if there is
                // a fourth plane, each lineBytes long.
                out[x] = qRgba(line[x], line[lineBytes + x], line[2 * lineBytes + x], alpha);
            }
        }
        return image;
    }

    // One plane of 8 bits gives 256 colours, four planes of 1 bit give 16. Indexes built below
    // stay under this number, so they always have a table entry.
    const unsigned colours = 1u << (bits * planes);
    QList<QRgb> table;
    if (colours == 256) {
        // The 256 colours follow the pixel data, after a byte 0x0C; without
        // them the picture is in shades of grey.
        const bool appended = bytes.size() >= kHeaderSize + kVgaPaletteSize + 1 &&
                              byteAt(bytes, bytes.size() - kVgaPaletteSize - 1) == 0x0C;
        const std::string_view vga = bytes.substr(bytes.size() - kVgaPaletteSize);
        for (unsigned i = 0; i < 256; ++i)
            table << (appended
                          ? qRgb(byteAt(vga, 3 * i), byteAt(vga, 3 * i + 1), byteAt(vga, 3 * i + 2))
                          : qRgb(i, i, i));
    } else {
        for (unsigned i = 0; i < colours; ++i) table << headerColour(bytes, i);
        // A black-and-white picture whose header leaves its two colours
        // alike (many writers leave them empty) is black on white.
        if (colours == 2 && table[0] == table[1]) table = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
    }

    QImage image(width, height, QImage::Format_Indexed8);
    if (image.isNull()) return {};
    image.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        const unsigned char* line = lines.data() + y * stride;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            unsigned index = 0;
            if (planar) {
                // Plane p supplies bit p of the index, leftmost pixel in the high bit: x = 10
                // reads byte 1 of each plane, shifted right by 5.
                for (unsigned p = 0; p < planes; ++p)
                    index |= ((line[p * lineBytes + x / 8] >> (7 - x % 8)) & 1u) << p;
            } else {
                const std::size_t bit = std::size_t(x) * bits;
                // With 2 bits and x = 5, bit is 10: byte 1 is shifted right by 4 and masked with
                // 3.
                index = (line[bit / 8] >> (8 - bits - bit % 8)) & (colours - 1);
            }
            out[x] = uchar(index);
        }
    }
    return image;
}

namespace {

// A colour of 15, 16, 24 or 32 bits as TGA stores it (blue first).
QRgb tgaColour(const unsigned char* p, unsigned bits, bool alpha) {
    if (bits <= 16) {
        const unsigned v = p[0] | p[1] << 8;
        // Repeats the top bits at the bottom so that the full range is reached: 31 becomes 255, 16
        // becomes 132.
        const auto five = [](unsigned c) { return (c << 3) | (c >> 2); };
        return qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
    }
    return qRgba(p[2], p[1], p[0], bits == 32 && alpha ? p[3] : 255);
}

}  // namespace

QImage readTga(std::string_view bytes) {
    constexpr std::size_t kTgaHeader = 18;
    if (bytes.size() < kTgaHeader) return {};
    const unsigned idLength = byteAt(bytes, 0), mapType = byteAt(bytes, 1);
    const unsigned type = byteAt(bytes, 2);
    const unsigned mapFirst = word(bytes, 3), mapLength = word(bytes, 5);
    const unsigned mapBits = byteAt(bytes, 7);
    const unsigned width = word(bytes, 12), height = word(bytes, 14);
    const unsigned bits = byteAt(bytes, 16), descriptor = byteAt(bytes, 17);
    const bool encoded = type >= 9;
    const unsigned kind = encoded ? type - 8 : type;  // 1 mapped, 2 true colour, 3 grey
    const auto colourBits = [](unsigned b) { return b == 15 || b == 16 || b == 24 || b == 32; };
    // Leaves types 1 to 3 and their run-length forms 9 to 11.
    if (mapType > 1 || kind < 1 || kind > 3 || (type > 3 && type < 9) || type > 11) return {};
    if (kind == 1 && (mapType != 1 || (bits != 8 && bits != 16) || !colourBits(mapBits))) return {};
    if (kind == 2 && !colourBits(bits)) return {};
    if (kind == 3 && bits != 8) return {};
    if (mapType == 1 && !colourBits(mapBits)) return {};
    if (width == 0 || height == 0 || (descriptor & 0xC0) != 0) return {};

    // Rounded up to whole bytes, so 15 bits take 2.
    const std::size_t mapEntry = (mapBits + 7) / 8, pixelBytes = (bits + 7) / 8;
    const std::size_t mapAt = kTgaHeader + idLength;
    const std::size_t dataAt = mapAt + (mapType == 1 ? mapLength * mapEntry : 0);
    // Has to precede the map loop, which reads the entries through a raw pointer.
    if (dataAt > bytes.size()) return {};
    const bool alpha = (descriptor & 0x0F) == 8;
    QList<QRgb> map;
    if (mapType == 1)
        for (unsigned i = 0; i < mapLength; ++i)
            map << tgaColour(
                reinterpret_cast<const unsigned char*>(bytes.data()) + mapAt + i * mapEntry,
                mapBits, alpha);

    // A run packs at most 128 pixels into one more byte than a pixel: a
    // header claiming more than that is damaged.
    const std::size_t pixels = std::size_t(width) * height;
    const std::string_view data = bytes.substr(dataAt);
    // For plain data this also proves that the copy below stays in range: 300 bytes of 24-bit
    // pixels allow at most 100.
    if (pixels > (encoded ? 128 * data.size() : data.size() / pixelBytes)) return {};
    std::vector<unsigned char> stored(pixels * pixelBytes);
    if (!encoded) {
        std::copy_n(data.begin(), stored.size(), stored.begin());
    } else {
        std::size_t at = 0, filled = 0;
        while (filled < stored.size()) {
            if (at >= data.size()) return {};
            const unsigned packet = byteAt(data, at++);
            // The low seven bits hold the count less one: 0x82 repeats the next pixel 3 times,
            // 0x02 is followed by 3 separate pixels.
            const std::size_t count = (packet & 0x7F) + 1;
            const bool run = packet & 0x80;
            const std::size_t take = run ? pixelBytes : count * pixelBytes;
            if (at + take > data.size()) return {};
            // A last packet holding more pixels than the picture needs is cut off at its end.
            for (std::size_t i = 0; i < count && filled < stored.size(); ++i) {
                const std::size_t from = at + (run ? 0 : i * pixelBytes);
                std::copy_n(data.begin() + from, pixelBytes, stored.begin() + filled);
                filled += pixelBytes;
            }
            at += take;
        }
    }

    QImage image(int(width), int(height),
                 alpha && bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    const bool fromTop = descriptor & 0x20, fromRight = descriptor & 0x10;
    for (unsigned row = 0; row < height; ++row) {
        // Without the top flag the first stored row is the bottom one, so row 0 goes to height -
        // 1.
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(int(fromTop ? row : height - 1 - row)));
        for (unsigned column = 0; column < width; ++column) {
            const unsigned char* p =
                stored.data() + (std::size_t(row) * width + column) * pixelBytes;
            QRgb colour = 0;
            if (kind == 1) {
                const unsigned index = bits == 8 ? p[0] : unsigned(p[0] | p[1] << 8);
                // The map may start above zero: with mapFirst 16 and 4 entries, only 16 to 19 are
                // valid. One index outside rejects the whole picture.
                if (index < mapFirst || index - mapFirst >= unsigned(map.size())) return {};
                colour = map[index - mapFirst];
            } else if (kind == 3) {
                colour = qRgb(p[0], p[0], p[0]);
            } else {
                colour = tgaColour(p, bits, alpha);
            }
            out[fromRight ? width - 1 - column : column] = colour;
        }
    }
    return image;
}

}  // namespace vyr::platform
