/*
 * Loads a picture file whole into memory, or reads just enough of a BMP to work out its
 * proportions. Both functions first look the name up with platform::findPath and read the file in
 * binary. Failure is reported without an exception of their own: no value from the first, 0 from
 * the second.
 */
#include "common/picture_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/paths.h"
#include "platform/picture.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

// The bytes are widened to unsigned before the shift, so a high byte of 128 or more does not
// overflow an int. The bytes 54, 4, 0, 0 give 1078.
std::int32_t littleEndian32(const unsigned char* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}

}  // namespace

std::optional<PictureInMemory> ZDIBLEEPTR(std::string_view file) {
    const auto local = platform::findPath(file);
    if (!local) return std::nullopt;
    std::ifstream in(*local, std::ios::binary);
    if (!in) return std::nullopt;
    // The position at the end gives the size; tellg returns -1 on failure, which must not reach
    // resize.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0);
    PictureInMemory result;
    result.block.resize(static_cast<qsizetype>(size));
    if (!in.read(result.block.data(), size) || in.gcount() != size) return std::nullopt;
    platform::Picture picture;
    picture.loadData(std::string_view(result.block.constData(), std::size_t(result.block.size())));
    result.picture = picture.image();
    return result;
}

double PROPORCIONBMP(std::string_view file) {
    // The name is looked up upper-cased, as the program always did; the
    // lookup ignores case.
    const auto local = platform::findPath(runtime::upper(runtime::alltrim(file)));
    if (!local) return 0;
    std::ifstream in(*local, std::ios::binary);
    unsigned char header[14];
    // A file that did not open fails this read too, so it needs no test of its own.
    if (!in.read(reinterpret_cast<char*>(header), 14) || header[0] != 'B' || header[1] != 'M') {
        return 0;
    }
    const std::int32_t offset = littleEndian32(header + 10);
    // 26 is the 14 bytes already read plus the 12 read next; picture data cannot start before
    // them.
    if (offset < 26) return 0;
    unsigned char info[12];
    if (!in.read(reinterpret_cast<char*>(info), 12)) return 0;
    // The first four bytes of this block are the header's own size, so the width starts at 4 and
    // the height at 8.
    const std::int32_t width = littleEndian32(info + 4);
    const std::int32_t height = littleEndian32(info + 8);
    // 640 by 480 gives about 1.33; a height of zero or less gives 0, which also avoids dividing by
    // zero.
    return height > 0 ? double(width) / double(height) : 0;
}

}  // namespace vyr::common
