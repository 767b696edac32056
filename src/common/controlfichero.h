#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vyr::common {

// Integrity control of files delivered with the program (script templates,
// the PDF signer's archive). A companion control file (the path with its last
// three characters replaced by "con") holds, enciphered with the run-time key,
// the text size + "·" + checksum. This tells a damaged or replaced delivery
// apart from the delivered file; it is not a security gate (the files are
// trusted because they sit in the program's own folder, which users cannot
// write).

// True when `file` and its control file exist, the control file deciphers to
// exactly two numbers neither of which is 0, the first is the file's size and
// the second the checksum of its content (polynomial 0x11021). Any problem
// answers false, without a message.
bool CONTROLFICHERO(std::string_view file);

// Writes the control file of `file` as the delivery writes it (the record
// CONTROLFICHERO accepts for the file's present contents). False when the
// file cannot be read or the control file cannot be written.
bool writeControlFile(std::string_view file);

// The checksum: a bitwise 17-bit cyclic redundancy check. The polynomial's
// 17 low bits are kept process-wide until set again; the register starts at
// all ones (0x1FFFF) for every CRCGENERATE; bits go in most significant first,
// with no reflection and no final XOR. With CRCSETPOLYNOM(0x11021):
// "123456789" gives 103931, "abc" 93275, "" 131071.
void CRCSETPOLYNOM(std::uint32_t polynomial);
std::uint32_t CRCGENERATE(std::string_view bytes);
// Bit n (from 1) of the text: bit 7 - ((n - 1) mod 8) of byte (n - 1) div 8.
int SPCRCGETBIT(std::string_view bytes, std::size_t n);
// Shifts one bit into the register.
void SPCRCSHIFTARRAY(int bit);

// The control file's path: the last three characters of `file` replaced by
// "con", whatever they are.
std::string controlFileName(std::string_view file);

}  // namespace vyr::common
