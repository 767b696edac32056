#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace vyr::dbf {

// One field of a table: name (upper case, at most 10 characters), type
// letter (C, N, F, D, L, M; tables of Visual FoxPro also I, Y, B, T, V, Q,
// G, W, P and 0, see docs/formats/dbf.md), width and decimals as stored in
// the header, the byte offset of its data inside a record (after the
// deletion flag) and the descriptor's flags (byte 18).
struct DbfField {
    std::string name;
    char type = 'C';
    int len = 0;
    int dec = 0;
    int offset = 0;
    std::uint8_t flags = 0;
};

// Flags of a Visual FoxPro field descriptor.
inline constexpr std::uint8_t kFieldSystem = 0x01;    // hidden, such as _NullFlags
inline constexpr std::uint8_t kFieldNullable = 0x02;  // may hold the null value

// Where the null and "shorter than its width" marks of each field stand in
// the bits of a Visual FoxPro record's _NullFlags field (type 0), -1 for a
// field without that mark: every V and Q field has a length bit, then every
// nullable field its null bit, bits counted in field order from the lowest
// bit of the field's first byte.
struct NullFlagBits {
    int lengthBit = -1;
    int nullBit = -1;
};
std::vector<NullFlagBits> nullFlagBits(const std::vector<DbfField>& fields);
// Whether bit `bit` (as nullFlagBits counts it) is set in the bytes of a
// _NullFlags field; false for -1 or a bit beyond them.
bool nullFlagSet(std::string_view flags, int bit);

// Converting field bytes to values and back. Texts are the stored bytes; code
// page conversion is the caller's.

// C: the bytes as they are; N/F: the number (blank or unreadable reads 0);
// D: the date ("YYYYMMDD", blanks the empty date); L: true for T/t/Y/y, false
// for F/N/?/blank. Visual FoxPro's binary fields: I the 4-byte integer, Y the
// currency (an 8-byte integer of ten-thousandths), B the 8-byte double, T the
// date of its date-time (its time of day dropped). V, Q, G, W, P and 0 read as
// their bytes. Memo fields are not decoded here (see memoBlock).
runtime::Value decodeField(const DbfField& f, std::string_view bytes);

// The memo block a memo field points to: 10 digits in text (blank is 0), or
// a 4-byte little-endian number when the field is 4 bytes wide.
std::uint32_t memoBlock(const DbfField& f, std::string_view bytes);
// Writes a memo block number into a memo field (0 writes blanks / zeros).
void putMemoBlock(const DbfField& f, char* out, std::uint32_t block);

// Result of encoding a value into a field.
enum class EncodeResult { Ok, TooWide, WrongType };

// Writes the value into the field's bytes at out (f.len bytes). Texts are
// padded with blanks or cut; numbers are right-aligned with the field's
// decimals (rounded half away from zero) and refused (TooWide) when their
// digits do not fit, never cut or written as asterisks; dates as YYYYMMDD;
// logicals as T/F. Nil writes the blank value. Not for memo fields, nor for
// Visual FoxPro's own types, which are read only (WrongType).
EncodeResult encodeField(const DbfField& f, const runtime::Value& v, char* out);

// The value an empty field reads as: blanks, 0, the empty date, false, "".
runtime::Value blankValue(const DbfField& f);

}  // namespace vyr::dbf
