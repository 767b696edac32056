#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::exchange {

// The code page of the texts of a ContaPlus file: Windows ANSI (1252) or
// DOS OEM (850; DOS 437 is read as 850, which shares its letters).
enum class TextEncoding { Ansi, Oem };

// What the DBF header's language byte (offset 29) says: the OEM marks
// (DOS 437 and 850, with their national variants), the Windows ANSI marks,
// or nothing for 0 and marks of other code pages.
std::optional<TextEncoding> encodingOfLanguageByte(std::uint8_t mark);

// The company setting that decides the code page of ContaPlus files whose
// header does not: "ANSI" or "OEM". Unset (or any other value) means ANSI,
// as ContaPlus's own files are on Windows.
inline constexpr const char* kCodePageSetting = "CONTAPLUS_CODIGOS";
TextEncoding encodingSetting(std::string_view value);
// The setting of the open company.
TextEncoding companyEncodingSetting();
// Stores the setting of the open company and writes its settings back.
void setCompanyEncodingSetting(TextEncoding encoding);

// How the code page is named to the user (translated): "Windows (ANSI)",
// "DOS (OEM 850)".
std::string encodingName(TextEncoding encoding);
// The caption under which the transfer window offers the setting.
std::string encodingSettingCaption();
// The line that closes an import which read `files` (as messages name them)
// without a code-page mark in their header: which code page their texts
// were read in, and where that is chosen (translated, beginning with a line
// break); "" when there are none.
std::string unmarkedFilesText(const std::vector<std::string>& files, TextEncoding encoding);

// The text in Windows-1252, from a text in the given encoding. OEM 850 is
// read as ContaPlus for DOS writes it since the euro, with "€" at 0xD5 as
// code page 858 has it.
std::string toW1252(std::string_view text, TextEncoding encoding);

}  // namespace vyr::exchange
