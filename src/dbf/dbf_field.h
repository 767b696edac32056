#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::dbf {

// One field of a table: name (upper case, at most 10 characters), type
// letter (C, N, F, D, L, M), width and decimals as stored in the header, and
// the byte offset of its data inside a record (after the deletion flag).
struct DbfField {
    std::string name;
    char type = 'C';
    int len = 0;
    int dec = 0;
    int offset = 0;
};

// Converting field bytes to values and back. Texts are the stored bytes; code
// page conversion is the caller's.

// C: the bytes as they are; N/F: the number (blank or unreadable reads 0);
// D: the date ("YYYYMMDD", blanks the empty date); L: true for T/t/Y/y, false
// for F/N/?/blank. Memo fields are not decoded here (see memoBlock).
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
// logicals as T/F. Nil writes the blank value. Not for memo fields.
EncodeResult encodeField(const DbfField& f, const runtime::Value& v, char* out);

// The value an empty field reads as: blanks, 0, the empty date, false, "".
runtime::Value blankValue(const DbfField& f);

}  // namespace vyr::dbf
