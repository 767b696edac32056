#pragma once

#include <cstdint>
#include <string>

#include "runtime/date.h"

namespace vyr::maintenance {

// One entry of an archive's central directory: the fixed fields of a PKWARE
// central file header with the entry's name and comment. Built from the 42
// bytes that follow the header's signature (little-endian, APPNOTE order);
// the name comes already converted, with "\" separators. Never changes after
// construction.
class QOZZIPDIRENTRY {
public:
    QOZZIPDIRENTRY() = default;
    // `record` points at 42 readable bytes.
    QOZZIPDIRENTRY(const unsigned char* record, std::string fileName, std::string comment);

    int VERSION() const { return version_; }
    int FLAG() const { return flag_; }
    int COMPRESSIONMETHOD() const { return method_; }
    // Time in the low word, date in the high word, read as signed.
    std::int32_t DATETIME() const { return std::int32_t(dateTime_); }
    std::int32_t CRC32() const { return std::int32_t(crc_); }
    std::int32_t COMPRESSEDSIZE() const { return std::int32_t(compressed_); }
    std::int32_t UNCOMPRESSEDSIZE() const { return std::int32_t(uncompressed_); }
    int FILENAMELENGTH() const { return nameLength_; }
    int EXTRAFIELDLENGTH() const { return extraLength_; }
    int FILECOMMENTLENGTH() const { return commentLength_; }
    int STARTONDISK() const { return startDisk_; }
    int INTFILEATTRIB() const { return internal_; }
    std::uint32_t EXTFILEATTRIB() const { return external_; }
    std::uint32_t LOCALHEADEROFFSET() const { return localOffset_; }
    const std::string& FILENAME() const { return name_; }
    const std::string& FILECOMMENT() const { return comment_; }

    // "hh:mm:ss" of the time word.
    std::string FILETIME() const;
    // The date word as a date; the empty date when it names no day.
    runtime::Date FILEDATE() const;
    // Space saved in whole percent, truncated toward zero (negative when the
    // stored data is larger).
    int RATIO() const;
    // Bit 0 of the flags: the entry is encrypted.
    bool CRYPTED() const { return (flag_ & 1) != 0; }
    // "R", "H", "S", "A" for the read-only, hidden, system and archive bits.
    std::string ATTRIBUTES() const;

    bool operator==(const QOZZIPDIRENTRY& other) const = default;
    bool operator<(const QOZZIPDIRENTRY& other) const { return name_ < other.name_; }

private:
    std::uint16_t version_ = 0;
    std::uint16_t flag_ = 0;
    std::uint16_t method_ = 0;
    std::uint32_t dateTime_ = 0;
    std::uint32_t crc_ = 0;
    std::uint32_t compressed_ = 0;
    std::uint32_t uncompressed_ = 0;
    std::uint16_t nameLength_ = 0;
    std::uint16_t extraLength_ = 0;
    std::uint16_t commentLength_ = 0;
    std::uint16_t startDisk_ = 0;
    std::uint16_t internal_ = 0;
    std::uint32_t external_ = 0;
    std::uint32_t localOffset_ = 0;
    std::string name_;
    std::string comment_;
};

}  // namespace vyr::maintenance
