#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vyr::platform {

// Conversions between the program's Windows-1252 texts and the encodings of
// the system around it: Qt strings and UTF-8 (file names, arguments of child
// processes, names inside ZIP archives). Characters that Windows-1252 cannot
// hold become "?" on the way in.
QString toQString(std::string_view cp1252);
std::string fromQString(const QString& text);
std::string toSystem(std::string_view cp1252);
std::string fromSystem(std::string_view utf8);

}  // namespace vyr::platform
