#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/dbf_field.h"

namespace vyr::dbf {

// Code-page marks of the header byte 29.
inline constexpr std::uint8_t kCodePageOem437 = 0x01;
inline constexpr std::uint8_t kCodePageOem850 = 0x02;
inline constexpr std::uint8_t kCodePageAnsi = 0x03;

// Version bytes.
inline constexpr std::uint8_t kVersionPlain = 0x03;
inline constexpr std::uint8_t kVersionMemo = 0xF5;
// dBase III with its memos in a .dbt file.
inline constexpr std::uint8_t kVersionDbaseIIIMemo = 0x83;

// The fixed part of a table file: the 32-byte prefix, the field descriptors
// and the terminator (see docs/formats/dbf.md).
struct DbfHeader {
    std::uint8_t version = kVersionPlain;
    int year = 0, month = 0, day = 0;  // date of the last update
    std::uint32_t recCount = 0;
    std::uint16_t headerLen = 0;
    std::uint16_t recordLen = 0;
    std::uint8_t flags = 0;  // 0x01: the table has a structural index
    std::uint8_t codePage = kCodePageAnsi;
    std::vector<DbfField> fields;
    // The header counted more records than the file holds whole (a writer
    // stopped between raising the count and writing its records, or a file
    // cut short): recCount was cut to the whole records the file holds.
    bool countAhead = false;

    bool hasMemo() const;
    bool isOem() const { return codePage == kCodePageOem437 || codePage == kCodePageOem850; }
    // The field of that name (case-insensitive), or -1.
    int fieldIndex(std::string_view name) const;

    // A header for a new table with these fields (names upper-cased, offsets
    // computed, version 0xF5 when a memo field is present). Throws
    // runtime::Error (Arg, naming the file) for an invalid field list.
    static DbfHeader forFields(std::vector<DbfField> fields, const std::string& fileName);

    // Reads the header from the first bytes of a file of fileSize bytes.
    // `bytes` holds at least the first 32 bytes and as many more as the file
    // has, up to the header length the prefix states. Throws runtime::Error
    // (Corruption, naming the file and the fault) when the header is
    // damaged. A count past the records the file holds whole is cut to them
    // (countAhead).
    static DbfHeader parse(std::string_view bytes, std::uint64_t fileSize,
                           const std::string& fileName);
    // The header bytes (headerLen of them).
    std::string serialize() const;
    // The 7 bytes at offset 1: update date and record count.
    std::string countBytes() const;

    std::uint64_t recordOffset(std::uint32_t recno) const {
        return headerLen + std::uint64_t(recno - 1) * recordLen;
    }
};

}  // namespace vyr::dbf
