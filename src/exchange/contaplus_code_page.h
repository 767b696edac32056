#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::exchange {

// The code page of the texts of a ContaPlus file: Windows ANSI (1252) or
// DOS OEM (850; DOS 437 is read as 850, which shares its letters).
enum class TextEncoding { Ansi, Oem };

// What the DBF header's language byte (offset 29) says: the OEM marks
// (DOS 437 and 850, with their national variants), the Windows ANSI marks,
// or nothing for 0 and marks of other code pages.
std::optional<TextEncoding> encodingOfLanguageByte(std::uint8_t mark);

// The company setting that decides the code page of ContaPlus files whose
// header does not: "ANSI" or "OEM". Unset (or any other value) means OEM,
// as ContaPlus writes its tables for DOS.
inline constexpr const char* kCodePageSetting = "CONTAPLUS_CODIGOS";
TextEncoding encodingSetting(std::string_view value);
// The setting of the open company.
TextEncoding companyEncodingSetting();

// The text in Windows-1252, from a text in the given encoding.
std::string toW1252(std::string_view text, TextEncoding encoding);

}  // namespace vyr::exchange
