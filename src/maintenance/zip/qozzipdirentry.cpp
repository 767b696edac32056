/*
 * Decodes one central directory header into fields at construction, then derives readable values
 * from them on request. The packed MS-DOS stamp feeds both FILETIME and FILEDATE, the two sizes
 * feed RATIO, and the attribute dword feeds ATTRIBUTES.
 */
#include "maintenance/zip/qozzipdirentry.h"

#include <cstdio>

#include "maintenance/zip/zip_bytes.h"

namespace vyr::maintenance {

// Offsets count from after the 4-byte signature, so each is 4 less than in the full header. Bytes
// 0 and 1 are skipped, and the last read covers bytes 38 to 41.
QOZZIPDIRENTRY::QOZZIPDIRENTRY(const unsigned char* record, std::string fileName,
                               std::string comment)
    : version_(zipbytes::word(record + 2)),
      flag_(zipbytes::word(record + 4)),
      method_(zipbytes::word(record + 6)),
      dateTime_(zipbytes::dword(record + 8)),
      crc_(zipbytes::dword(record + 12)),
      compressed_(zipbytes::dword(record + 16)),
      uncompressed_(zipbytes::dword(record + 20)),
      nameLength_(zipbytes::word(record + 24)),
      extraLength_(zipbytes::word(record + 26)),
      commentLength_(zipbytes::word(record + 28)),
      startDisk_(zipbytes::word(record + 30)),
      internal_(zipbytes::word(record + 32)),
      external_(zipbytes::dword(record + 34)),
      localOffset_(zipbytes::dword(record + 38)),
      name_(std::move(fileName)),
      comment_(std::move(comment)) {}

std::string QOZZIPDIRENTRY::FILETIME() const {
    const unsigned time = dateTime_ & 0xFFFF;
    char text[16];
    // Seconds are stored halved: 0x6C2F gives 13, 33 and 15, printed as "13:33:30". Fields are not
    // range-checked.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (time >> 11) & 0x1F, (time >> 5) & 0x3F,
                  (time & 0x1F) * 2);
    return text;
}

runtime::Date QOZZIPDIRENTRY::FILEDATE() const {
    // Years count from 1980: 0x5A21 splits into 45, 1 and 1, which is 1 January 2025.
    const unsigned date = dateTime_ >> 16;
    return runtime::Date::fromYmd(int(date >> 9) + 1980, int((date >> 5) & 0x0F), int(date & 0x1F));
}

int QOZZIPDIRENTRY::RATIO() const {
    // Whole numbers: in floating point 4 of 5 would give 19 instead of 20.
    const std::int64_t unpacked = uncompressed_ > 0 ? std::int64_t(uncompressed_) : 1;
    // The 64-bit type keeps the product with 100 from overflowing. An empty entry divides by 1, so
    // 12 stored bytes give -1100.
    const std::int64_t saved = unpacked - std::int64_t(compressed_);
    return int(saved * 100 / unpacked);
}

// Letters keep this fixed order, so 0x21 gives "RA"; other bits are ignored.
std::string QOZZIPDIRENTRY::ATTRIBUTES() const {
    std::string letters;
    if (external_ & 0x01) letters += 'R';
    if (external_ & 0x02) letters += 'H';
    if (external_ & 0x04) letters += 'S';
    if (external_ & 0x20) letters += 'A';
    return letters;
}

}  // namespace vyr::maintenance
