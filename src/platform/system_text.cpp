/*
 * Passes texts between Windows-1252, UTF-8 and QString through the runtime's code page functions,
 * with UTF-8 as the step between for Qt strings.
 */
#include "platform/system_text.h"

#include "runtime/codepage.h"

namespace vyr::platform {

QString toQString(std::string_view cp1252) {
    const std::string utf8 = runtime::toUtf8(cp1252);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string fromQString(const QString& text) { return runtime::w1252(text.toStdString()); }

std::string toSystem(std::string_view cp1252) { return runtime::toUtf8(cp1252); }

std::string fromSystem(std::string_view utf8) { return runtime::w1252(utf8); }

}  // namespace vyr::platform
