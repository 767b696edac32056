#include "runtime/text.h"

#include <array>

namespace vyr::runtime {

namespace {
struct CaseTables {
    std::array<unsigned char, 256> up{}, down{};
    CaseTables() {
        for (int i = 0; i < 256; ++i) up[i] = down[i] = static_cast<unsigned char>(i);
        auto pair = [this](int u, int l) {
            up[l] = static_cast<unsigned char>(u);
            down[u] = static_cast<unsigned char>(l);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        // Windows-1252: Š/š, Œ/œ, Ž/ž, Ÿ/ÿ, and the Latin-1 letters À-Þ / à-þ
        // except × and ÷.
        pair(0x8A, 0x9A);
        pair(0x8C, 0x9C);
        pair(0x8E, 0x9E);
        pair(0x9F, 0xFF);
        for (int c = 0xC0; c <= 0xDE; ++c)
            if (c != 0xD7) pair(c, c + 32);
    }
};
const CaseTables& tables() {
    static const CaseTables t;
    return t;
}
}  // namespace

char upperChar(char c) { return static_cast<char>(tables().up[static_cast<unsigned char>(c)]); }
char lowerChar(char c) { return static_cast<char>(tables().down[static_cast<unsigned char>(c)]); }

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = upperChar(c);
    return r;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = lowerChar(c);
    return r;
}

bool isBlankText(std::string_view s) {
    for (char c : s)
        if (!isBlank(c)) return false;
    return true;
}

std::string_view rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string_view ltrim(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string_view alltrim(std::string_view s) { return ltrim(rtrim(s)); }

std::string padr(std::string_view s, std::size_t n, char fill) {
    std::string r(s.substr(0, n));
    r.resize(n, fill);
    return r;
}

std::string padl(std::string_view s, std::size_t n, char fill) {
    if (s.size() >= n) return std::string(s.substr(0, n));
    return std::string(n - s.size(), fill) + std::string(s);
}

std::string padc(std::string_view s, std::size_t n, char fill) {
    if (s.size() >= n) return std::string(s.substr(0, n));
    std::size_t left = (n - s.size()) / 2;
    return std::string(left, fill) + std::string(s) + std::string(n - s.size() - left, fill);
}

}  // namespace vyr::runtime
