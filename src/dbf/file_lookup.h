#pragma once

#include <filesystem>
#include <string_view>

namespace vyr::dbf {

// The existing file whose path matches `path` component by component, letters
// compared without case (Windows-1252); `path` itself when nothing matches.
std::filesystem::path findNoCase(const std::filesystem::path& path);

// The table file a name given by the program means: "\\" taken as a folder
// separator, ".dbf" added when there is no extension, a relative name taken
// inside defaultFolder(), letters matched without case.
std::filesystem::path tableFile(const std::filesystem::path& file);

// `path` with its extension replaced by `ext` (".fpt", ".cdx"), in upper case
// when the table's own extension is upper case.
std::filesystem::path siblingFile(const std::filesystem::path& path, std::string_view ext);

}  // namespace vyr::dbf
