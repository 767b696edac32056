// Macintosh PICT pictures: a list of drawing commands (opcodes) after a
// 512-byte file header. Only the commands that carry pixels are drawn; the
// others are stepped over by the length their opcode gives.
#include <QList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/picture_readers.h"

namespace vyr::platform {

namespace {

constexpr std::size_t kFileHeader = 512;
// The most pixels a picture or one of its rasters may hold (256 MB once
// read, the allocation limit Qt's own readers keep).
constexpr std::int64_t kMaxPixels = std::int64_t(1) << 26;

// Big-endian reading that stops at the end of the bytes: a read beyond it
// gives zeros and marks the reader failed.
class Bytes {
public:
    Bytes(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    bool failed() const { return failed_; }
    std::size_t left() const { return failed_ || at_ > bytes_.size() ? 0 : bytes_.size() - at_; }

    std::string_view take(std::size_t n) {
        if (n > left()) {
            failed_ = true;
            return {};
        }
        const std::string_view part = bytes_.substr(at_, n);
        at_ += n;
        return part;
    }
    void skip(std::size_t n) { take(n); }
    unsigned u8() {
        const std::string_view b = take(1);
        return b.empty() ? 0 : static_cast<unsigned char>(b[0]);
    }
    unsigned u16() {
        const unsigned high = u8();
        return high << 8 | u8();
    }
    int s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() {
        const std::uint32_t high = u16();
        return high << 16 | u16();
    }
    // A rectangle as stored: top, left, bottom, right.
    QRect rect() {
        const int top = s16(), left = s16(), bottom = s16(), right = s16();
        return QRect(QPoint(left, top), QSize(right - left, bottom - top));
    }
    // Opcodes of a version 2 picture start on even bytes of the picture.
    void align(std::size_t start) {
        if ((at_ - start) % 2 != 0) skip(1);
    }

private:
    std::string_view bytes_;
    std::size_t at_;
    bool failed_ = false;
};

bool sane(const QRect& r) {
    return r.width() > 0 && r.height() > 0 && std::int64_t(r.width()) * r.height() <= kMaxPixels;
}

// How a raster's pixels are laid out: a 1-bit bitmap (black on white), or
// a pixel map of indexed (1, 2, 4, 8 bits) or direct (16, 32 bits) colour.
struct Layout {
    bool pixMap = false;
    std::size_t rowBytes = 0;
    QRect bounds;
    unsigned packType = 0;
    unsigned pixelSize = 1;
    unsigned cmpCount = 1;
    QList<QRgb> colours;  // of indexed pixels
};

bool readLayout(Bytes& in, Layout& l) {
    const unsigned rowBytes = in.u16();
    l.pixMap = rowBytes & 0x8000;
    l.rowBytes = rowBytes & 0x3FFF;
    l.bounds = in.rect();
    if (l.pixMap) {
        in.skip(2);  // version
        l.packType = in.u16();
        in.skip(4 + 4 + 4 + 2);  // packed size, resolutions, pixel type
        l.pixelSize = in.u16();
        l.cmpCount = in.u16();
        in.skip(2 + 4 + 4 + 4);  // component size, plane bytes, table handle, reserved
    }
    if (in.failed() || !sane(l.bounds)) return false;
    return l.rowBytes * 8 >= std::size_t(l.bounds.width()) * std::min(l.pixelSize, 32u) ||
           (l.pixelSize == 32 && l.packType == 2);
}

bool indexedSize(unsigned bits) { return bits == 1 || bits == 2 || bits == 4 || bits == 8; }

// The colour table of an indexed pixel map: each entry names the index it
// is for, unless the table is a device's, whose entries go in order.
bool readColours(Bytes& in, Layout& l) {
    in.skip(4);  // seed
    const bool inOrder = in.u16() & 0x8000;
    const unsigned last = in.u16();
    const unsigned size = 1u << l.pixelSize;
    if (in.failed() || last >= 256) return false;
    l.colours = QList<QRgb>(int(size), qRgb(0, 0, 0));
    for (unsigned i = 0; i <= last; ++i) {
        const unsigned value = in.u16();
        const unsigned r = in.u16() >> 8, g = in.u16() >> 8, b = in.u16() >> 8;
        const unsigned index = inOrder ? i : value;
        if (index < size) l.colours[int(index)] = qRgb(int(r), int(g), int(b));
    }
    return !in.failed();
}

// PackBits: a flag byte n below 128 is followed by n + 1 units as they are,
// one above 128 by one unit repeated 257 - n times; 128 is nothing. A unit
// is one byte, or two for 16-bit pixels.
bool unpackBits(std::string_view data, std::size_t unit, unsigned char* out, std::size_t size) {
    std::size_t at = 0, filled = 0;
    while (filled < size) {
        if (at >= data.size()) return false;
        const unsigned flag = static_cast<unsigned char>(data[at++]);
        if (flag == 128) continue;
        const bool run = flag > 128;
        const std::size_t count = run ? 257 - flag : flag + 1;
        const std::size_t stored = run ? unit : count * unit;
        if (data.size() - at < stored) return false;
        for (std::size_t i = 0; i < count * unit && filled < size; ++i)
            out[filled++] = static_cast<unsigned char>(data[at + (run ? i % unit : i)]);
        at += stored;
    }
    return true;
}

// The rows of pixel data, each `rowSize` bytes once unpacked. Packed rows
// carry their length first: a word when the row is longer than 250 bytes,
// else a byte.
bool readRows(Bytes& in, const Layout& l, bool packed, std::size_t rowSize, std::size_t unit,
              std::vector<unsigned char>& rows) {
    const std::size_t height = std::size_t(l.bounds.height());
    // A run packs at most 128 units into two bytes: more rows than that
    // could give are a damaged count.
    if (height * rowSize > (in.left() + 1) * 64 * unit) return false;
    rows.assign(height * rowSize, 0);
    for (std::size_t y = 0; y < height; ++y) {
        unsigned char* row = rows.data() + y * rowSize;
        if (!packed) {
            const std::string_view data = in.take(rowSize);
            if (in.failed()) return false;
            std::copy(data.begin(), data.end(), row);
            continue;
        }
        const std::size_t length = l.rowBytes > 250 ? in.u16() : in.u8();
        const std::string_view data = in.take(length);
        if (in.failed() || !unpackBits(data, unit, row, rowSize)) return false;
    }
    return true;
}

// The pixels of an indexed pixel map or a bitmap.
QImage readIndexed(Bytes& in, const Layout& l, bool packed) {
    std::vector<unsigned char> rows;
    if (!readRows(in, l, packed && l.rowBytes >= 8, l.rowBytes, 1, rows)) return {};
    QImage image(l.bounds.size(), QImage::Format_Indexed8);
    if (image.isNull()) return {};
    image.setColorTable(l.pixMap ? l.colours : QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const unsigned bits = l.pixelSize, mask = (1u << bits) - 1;
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* row = rows.data() + std::size_t(y) * l.rowBytes;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const std::size_t bit = std::size_t(x) * bits;
            out[x] = uchar((row[bit / 8] >> (8 - bits - bit % 8)) & mask);
        }
    }
    return image;
}

// The pixels of a direct-colour pixel map: 16 bits (x, then five bits each
// of red, green and blue), or 32 bits stored as x, red, green and blue;
// packed 32-bit rows hold each component's row in turn (alpha first when
// there are four), packed 16-bit rows whole pixels.
QImage readDirect(Bytes& in, const Layout& l) {
    const std::size_t width = std::size_t(l.bounds.width());
    const bool small = l.rowBytes < 8;
    std::size_t rowSize = l.rowBytes, unit = 1;
    bool packed = false, planes = false, threeBytes = false;
    if (l.pixelSize == 16) {
        packed = !small && (l.packType == 0 || l.packType == 3);
        if (!small && l.packType != 0 && l.packType != 1 && l.packType != 3) return {};
        if (packed) rowSize = 2 * width, unit = 2;
    } else {
        if (l.cmpCount != 3 && l.cmpCount != 4) return {};
        if (small || l.packType == 1) {
            // Stored as they are, four bytes a pixel.
        } else if (l.packType == 2) {
            threeBytes = true;
            rowSize = 3 * width;
        } else if (l.packType == 0 || l.packType == 4) {
            packed = planes = true;
            rowSize = l.cmpCount * width;
        } else {
            return {};
        }
    }
    std::vector<unsigned char> rows;
    if (!readRows(in, l, packed, rowSize, unit, rows)) return {};
    QImage image(l.bounds.size(), QImage::Format_RGB32);
    if (image.isNull()) return {};
    const std::size_t skipAlpha = planes && l.cmpCount == 4 ? width : 0;
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* row = rows.data() + std::size_t(y) * rowSize;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t x = 0; x < width; ++x) {
            if (l.pixelSize == 16) {
                const unsigned v = unsigned(row[2 * x]) << 8 | row[2 * x + 1];
                const auto five = [](unsigned c) { return int((c << 3) | (c >> 2)); };
                out[x] = qRgb(five((v >> 10) & 31), five((v >> 5) & 31), five(v & 31));
            } else if (planes) {
                const unsigned char* p = row + skipAlpha + x;
                out[x] = qRgb(p[0], p[width], p[2 * width]);
            } else if (threeBytes) {
                out[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            } else {
                out[x] = qRgb(row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
            }
        }
    }
    return image;
}

void skipRegion(Bytes& in) {
    const unsigned size = in.u16();
    if (size < 10) {
        in.take(in.left() + 1);  // damaged: stop
        return;
    }
    in.skip(size - 2);
}

// Copies the part `src` of `raster` (in the coordinates of its bounds) onto
// `dst` of the canvas (in the picture's coordinates, the canvas standing at
// `origin`), scaled to it. The raster is of 32-bit pixels.
void paste(QImage& canvas, QPoint origin, const QImage& raster, const QRect& bounds,
           const QRect& src, const QRect& dst) {
    if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) return;
    const QRect onCanvas = dst.translated(-origin).intersected(canvas.rect());
    for (int y = onCanvas.top(); y <= onCanvas.bottom(); ++y) {
        const int sy = src.top() - bounds.top() +
                       int(std::int64_t(y + origin.y() - dst.top()) * src.height() / dst.height());
        if (sy < 0 || sy >= raster.height()) continue;
        const auto* in = reinterpret_cast<const QRgb*>(raster.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = onCanvas.left(); x <= onCanvas.right(); ++x) {
            const int sx =
                src.left() - bounds.left() +
                int(std::int64_t(x + origin.x() - dst.left()) * src.width() / dst.width());
            if (sx >= 0 && sx < raster.width()) out[x] = in[sx];
        }
    }
}

class Drawing {
public:
    Drawing(std::string_view bytes, std::size_t start) : in_(bytes, start), start_(start) {}

    QImage read() {
        in_.skip(2);  // size: only its low 16 bits are kept
        frame_ = in_.rect();
        // The version opcode: 0x11 0x01 for the first version, whose
        // opcodes are bytes; 0x0011 0x02FF for the second, of words.
        const unsigned first = in_.u8();
        if (first == 0x11) {
            if (in_.u8() != 0x01) return {};
        } else if (first == 0x00 && in_.u8() == 0x11 && in_.u16() == 0x02FF) {
            version2_ = true;
        } else {
            return {};
        }
        for (;;) {
            if (version2_) in_.align(start_);
            const unsigned op = version2_ ? in_.u16() : in_.u8();
            if (in_.failed()) return {};
            if (op == 0x00FF) break;
            if (!step(op) || in_.failed()) return {};
        }
        if (drawn_) return canvas_;
        return {};
    }

private:
    // Runs one opcode: a raster is drawn, anything else stepped over. False
    // for an opcode this version does not have, or damaged data.
    bool step(unsigned op) {
        switch (op) {
            case 0x0090:
            case 0x0091:
            case 0x0098:
            case 0x0099:
                return raster(false, op & 1, op >= 0x0098);
            case 0x009A:
            case 0x009B:
                return version2_ && raster(true, op & 1, true);
            case 0x0C00:
                return version2_ && header();
            default:
                return skip(op);
        }
    }

    bool skip(unsigned op) {
        if (!version2_ && !inVersion1(op)) return false;
        if (const std::optional<std::size_t> n = fixedLength(op)) {
            in_.skip(*n);
            return true;
        }
        if (op == 0x0001 || (op >= 0x0070 && op <= 0x0087)) {
            skipRegion(in_);  // polygons and regions carry their size
        } else if (op >= 0x0012 && op <= 0x0014) {
            return pixPattern();
        } else if (op >= 0x0028 && op <= 0x002B) {
            // Texts: where they go (4, 1, 1 or 2 bytes), then a counted text.
            static constexpr std::size_t kPlace[] = {4, 1, 1, 2};
            in_.skip(kPlace[op - 0x0028]);
            in_.skip(in_.u8());
        } else if (op == 0x00A1) {
            in_.skip(2);  // the comment's kind
            in_.skip(in_.u16());
        } else if (op >= 0x00D0 && op <= 0x00FE) {
            in_.skip(in_.u32());
        } else if (op >= 0x8100) {
            in_.skip(in_.u32());  // QuickTime pictures among them
        } else {
            in_.skip(in_.u16());  // reserved, with a word of length
        }
        return true;
    }

    // The bytes after an opcode whose data has one length; nothing for
    // the others.
    std::optional<std::size_t> fixedLength(unsigned op) const {
        static constexpr std::size_t kFirst[] = {0, 0, 8, 2, 1, 2, 4, 4, 2, 8, 8, 4, 4, 2, 4, 4, 8};
        if (op <= 0x0010 && op != 0x0001) return kFirst[op];
        if (op == 0x0011) return version2_ ? 2 : 1;
        if (op == 0x0015 || op == 0x0016) return 2;
        if (op == 0x001A || op == 0x001B || op == 0x001D || op == 0x001F) return 6;
        if (op >= 0x0017 && op <= 0x001F) return 0;
        if (op >= 0x0020 && op <= 0x0023) {
            static constexpr std::size_t kLines[] = {8, 4, 6, 2};
            return kLines[op - 0x0020];
        }
        if (op >= 0x0030 && op <= 0x006F) {
            // Rectangles, rounded rectangles, ovals and arcs: in each group
            // of sixteen, eight opcodes with a shape, then eight of the same
            // shape again (an arc's angles still given).
            const bool same = (op & 0x08) != 0, arc = op >= 0x0060;
            return same ? (arc ? 4 : 0) : (arc ? 12 : 8);
        }
        if ((op >= 0x0078 && op <= 0x007F) || (op >= 0x0088 && op <= 0x008F)) return 0;
        if (op == 0x00A0) return 2;
        if (op >= 0x00B0 && op <= 0x00CF) return 0;
        if (op >= 0x0100 && op <= 0x7FFF) return (op >> 8) * 2;
        if (op >= 0x8000 && op <= 0x80FF) return 0;
        return std::nullopt;
    }

    // The opcodes of the first version; it had no colour patterns, no
    // direct pixels and none of the reserved ones with a length.
    static bool inVersion1(unsigned op) {
        if (op <= 0x0011) return true;
        if (op >= 0x0020 && op <= 0x0023) return true;
        if (op >= 0x0028 && op <= 0x002B) return true;
        if (op >= 0x0030 && op <= 0x008F) return (op & 0x07) <= 4;
        return op == 0x00A0 || op == 0x00A1;
    }

    // The version 2 header: an extended one gives the picture's frame at
    // its own resolution, which the drawing commands use.
    bool header() {
        const int version = in_.s16();
        if (version == -2) {
            in_.skip(2 + 4 + 4);
            const QRect source = in_.rect();
            in_.skip(4);
            if (sane(source)) frame_ = source;
        } else {
            in_.skip(22);
        }
        return true;
    }

    // A colour pattern: its old 8 x 8 pattern, then a pixel map or a colour.
    bool pixPattern() {
        if (!version2_) return false;
        const unsigned type = in_.u16();
        in_.skip(8);
        if (type == 2) {
            in_.skip(6);  // a colour to dither
            return true;
        }
        if (type != 1) return false;
        Layout l;
        if (!readLayout(in_, l) || !l.pixMap || !indexedSize(l.pixelSize)) return false;
        return readColours(in_, l) && !readIndexed(in_, l, true).isNull();
    }

    bool raster(bool direct, bool masked, bool packed) {
        if (direct) in_.skip(4);  // base address
        Layout l;
        if (!readLayout(in_, l)) return false;
        if (direct) {
            if (!l.pixMap || (l.pixelSize != 16 && l.pixelSize != 32)) return false;
        } else if (l.pixMap) {
            if (!version2_ || !indexedSize(l.pixelSize) || !readColours(in_, l)) return false;
        }
        const QRect src = in_.rect(), dst = in_.rect();
        in_.skip(2);  // transfer mode: every raster is copied as it is
        if (masked) skipRegion(in_);
        if (in_.failed()) return false;
        const QImage pixels = direct ? readDirect(in_, l) : readIndexed(in_, l, packed);
        if (pixels.isNull()) return false;
        if (!drawn_) {
            if (!sane(frame_)) return false;
            canvas_ = QImage(frame_.size(), QImage::Format_RGB32);
            if (canvas_.isNull()) return false;
            canvas_.fill(Qt::white);
            drawn_ = true;
        }
        paste(canvas_, frame_.topLeft(), pixels.convertToFormat(QImage::Format_RGB32), l.bounds,
              src, dst);
        return true;
    }

    Bytes in_;
    std::size_t start_;
    QRect frame_;
    bool version2_ = false;
    bool drawn_ = false;
    QImage canvas_;
};

}  // namespace

QImage readPict(std::string_view bytes) {
    // Files carry a 512-byte header of their own before the picture; a
    // picture copied out of a program's resources has none.
    for (std::size_t start : {kFileHeader, std::size_t(0)}) {
        if (bytes.size() < start + 12) continue;
        if (QImage image = Drawing(bytes, start).read(); !image.isNull()) return image;
    }
    return {};
}

}  // namespace vyr::platform
