#include "common/text_routines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

std::string collapseBlankPairs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return out;
}
}  // namespace

std::string CPEINA(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ') {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

bool JMEMOWRITE(std::string_view file, std::string_view text) {
    const std::optional<std::filesystem::path> path = platform::resolvePath(file);
    if (!path) return false;
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    std::error_code ec;
    return out.good() && std::filesystem::exists(*path, ec);
}

std::string firstMemoLine(std::string_view text) {
    return std::string(runtime::rtrim(text.substr(0, text.find_first_of("\r\n"))));
}

std::string PRIMERAMAYUSCULA(std::string_view text) {
    std::string out = runtime::lower(text);
    if (!out.empty()) out[0] = runtime::upperChar(out[0]);
    return out;
}

std::string PRIMERAMAYUSCULA1(std::string_view text) {
    std::string out(runtime::alltrim(text));
    if (!out.empty()) out[0] = runtime::upperChar(out[0]);
    return out;
}

std::vector<std::string> ADIVPALABRAS(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // Only spaces make a text empty here: a tab or a line end is a piece.
    if (runtime::rtrim(text).empty()) return pieces;
    if (separator.empty()) return {std::string(text)};
    for (;;) {
        std::size_t at = text.find(separator);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text);
            return pieces;
        }
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
}

std::vector<std::vector<std::string>> ADIVPALABRAS2(std::string_view text,
                                                    std::string_view separator1,
                                                    std::string_view separator2) {
    std::vector<std::vector<std::string>> groups;
    for (const std::string& piece : ADIVPALABRAS(text, separator1))
        if (!runtime::rtrim(piece).empty()) groups.push_back(ADIVPALABRAS(piece, separator2));
    return groups;
}

std::vector<std::string> ADIVBLOQUES(std::string_view text, int width) {
    const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
    std::vector<std::string> lines;
    std::string line;
    for (std::string word : ADIVPALABRAS(text, " ")) {
        if (line.size() + word.size() + 1 <= w) {
            if (!line.empty()) line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        while (word.size() > w) {
            lines.push_back(word.substr(0, w));
            word.erase(0, w);
        }
        line = word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string PRIMERALINEA(std::string_view text) {
    return std::string(text.substr(0, std::min(text.find('\r'), std::size_t{80})));
}

const std::vector<std::string>& ALINEASGRAFICAS() {
    static const std::vector<std::string> patterns = [] {
        const char dash = '\x97';
        const char dot = '\xB7';
        auto repeat = [](std::string_view unit, int times) {
            std::string s;
            for (int i = 0; i < times; ++i) s += unit;
            return s;
        };
        return std::vector<std::string>{
            std::string(9, dash),
            dash + repeat(std::string{' ', dash}, 9),
            std::string(33, dot),
            dash + repeat(std::string{dot, dash}, 9),
            dash + repeat(std::string{dot, dot, dash}, 6),
        };
    }();
    return patterns;
}

std::string NUMEROC4(long long n) {
    static constexpr std::string_view symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string code(4, ' ');
    for (int i = 3; i >= 0 && n > 0; --i) {
        const long long digit = (n - 1) % 36;
        code[i] = symbols[digit];
        n = (n - 1 - digit) / 36;
    }
    return code;
}

bool ESSOLONUMEROS(std::string_view text) {
    for (char c : text)
        if (!isAsciiDigit(c)) return false;
    return true;
}

std::string SOLONUMLETRAS(std::string_view text) {
    std::string out;
    for (char c : runtime::upper(text))
        if (isAsciiUpper(c) || isAsciiDigit(c)) out += c;
    return out;
}

std::string SOLONUMLETRASESPACIOS(std::string_view text) {
    std::string out;
    for (char c : collapseBlankPairs(collapseBlankPairs(text)))
        if (isAsciiUpper(c) || isAsciiLower(c) || isAsciiDigit(c) || c == ' ') out += c;
    return out;
}

std::string C3MAS(std::string_view code) {
    std::string next = runtime::padr(code, 3);
    // Steps one position over blank, 0-9, A-Z; true when it wrapped to blank.
    auto step = [](char& c) {
        int v = static_cast<unsigned char>(c) + 1;
        if (v == 33) v = '0';
        if (v == 58) v = 'A';
        const bool wrapped = v == 91;
        if (wrapped) v = ' ';
        c = static_cast<char>(v);
        return wrapped;
    };
    if (step(next[2]) && step(next[1])) {
        const int first = static_cast<unsigned char>(next[0]) + 1;
        if (first == 91) return "ZZZ";
        next[0] = static_cast<char>(first);
    }
    return next;
}

}  // namespace vyr::common
