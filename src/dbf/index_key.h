#pragma once

#include <string>

#include "runtime/value.h"

namespace vyr::dbf {

// Encodes a value as the bytes of an index key, so that comparing the bytes
// (unsigned, left to right) orders the keys as their values:
// - 'C': the text's bytes padded with blanks to keyLength, or cut to it;
// - 'N': the number as an 8-byte big-endian IEEE double whose sign bit is set
//   for positive numbers and whose bytes are all inverted for negative ones
//   (-0 is stored as +0); keyLength is ignored;
// - 'D': the Julian day number encoded as an 'N' key, so the empty date (day
//   0) sorts before every real date.
// A value of another kind is encoded as the neutral value of the key type
// (blanks, 0, the empty date). Shorter text keys are allowed in seeks: they
// match as a prefix.
std::string encodeKey(const runtime::Value& v, char keyType, int keyLength);

// The inverse of encodeKey for 'N' and 'D' keys of 8 bytes: the number (the
// Julian day number for dates).
double decodeNumericKey(std::string_view key);

}  // namespace vyr::dbf
