#include "platform/system_text.h"

#include <QList>
#include <array>

namespace vyr::platform {

namespace {
// Unicode code points of Windows-1252 bytes 0x80-0x9F; the undefined bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their C1 control meaning so that every
// byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnicode(unsigned char c) {
    return (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : char16_t(c);
}

char fromUnicode(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}
}  // namespace

QString toQString(std::string_view cp1252) {
    QString r;
    r.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252) r.append(QChar(toUnicode(static_cast<unsigned char>(c))));
    return r;
}

std::string fromQString(const QString& text) {
    std::string r;
    r.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t u : text.toUcs4()) r.push_back(fromUnicode(u));
    return r;
}

std::string toSystem(std::string_view cp1252) { return toQString(cp1252).toStdString(); }

std::string fromSystem(std::string_view utf8) {
    return fromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

}  // namespace vyr::platform
