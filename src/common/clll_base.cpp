#include "common/clll_base.h"

#include <fstream>
#include <iterator>

#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

// Lines, header names and the ends of values are trimmed of blanks only: a
// tab there is part of the text. Keys lose their tabs as well.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string escapeKeyedValue(std::string_view value) {
    // Trailing blanks would be trimmed by the reader: they are written as %b.
    std::size_t keep = value.size();
    while (keep > 0 && value[keep - 1] == ' ') --keep;
    std::string out;
    out.reserve(value.size() + 8);
    for (std::size_t i = 0; i < keep; ++i) {
        const char c = value[i];
        switch (c) {
            case '%':
                out += "%p";
                break;
            case '#':
                out += "%-";
                break;
            case '\t':
                out += "%t";
                break;
            case '\r':
                if (i + 1 < keep && value[i + 1] == '\n') {
                    out += "%n";
                    ++i;
                } else {
                    out += "%r";
                }
                break;
            case '\n':
                out += "%l";
                break;
            default:
                out += c;
        }
    }
    for (std::size_t i = keep; i < value.size(); ++i) out += "%b";
    return out;
}

std::string unescapeKeyedValue(std::string_view text) {
    // One pass: what an escape produces is never read again, so "%p-" is "%-"
    // and not "#". An unknown escape stays as it stands.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[i + 1];
        const char* replacement = nullptr;
        switch (next) {
            case 'n':
                replacement = "\r\n";
                break;
            case 'r':
                replacement = "\r";
                break;
            case 'l':
                replacement = "\n";
                break;
            case 't':
                replacement = "\t";
                break;
            case 'b':
                replacement = " ";
                break;
            case 'p':
                replacement = "%";
                break;
            case '-':
                replacement = "#";
                break;
            case ':':
                replacement = "=";
                break;
            default:
                break;
        }
        if (replacement) {
            out += replacement;
            ++i;
        } else {
            out += '%';
        }
    }
    return out;
}

void CLLL_BLOQUE::PONVALOR(std::string_view key, std::string_view value, bool replaceable) {
    if (runtime::isBlankText(value)) return;
    PONVALORCONBLANCOS(key, value, replaceable);
}

void CLLL_BLOQUE::PONVALORCONBLANCOS(std::string_view key, std::string_view value,
                                     bool replaceable) {
    if (value.empty()) return;
    bool append = false;
    if (!key.empty() && key.front() == '+') {
        append = true;
        key.remove_prefix(1);
    }
    for (const Key& k : ACLAVES) {
        if (k.name != key) continue;
        if (replaceable && !k.replaceable) return;
        std::string& stored = AVALORES[k.position];
        if (append)
            stored += value;
        else
            stored = std::string(value);
        return;
    }
    AVALORES.emplace_back(value);
    ACLAVES.push_back({std::string(key), AVALORES.size() - 1, replaceable});
}

std::optional<std::string> CLLL_BLOQUE::V(std::string_view key) const {
    for (const Key& k : ACLAVES)
        if (k.name == key) return AVALORES[k.position];
    return std::nullopt;
}

std::string CLLL_BLOQUE::TEXTO() const {
    std::string out = "[" + NOMBRE + "]\r\n";
    for (const Key& k : ACLAVES)
        out += k.name + "=" + escapeKeyedValue(AVALORES[k.position]) + "\r\n";
    return out;
}

std::vector<std::pair<std::string, std::string>> CLLL_BLOQUE::LISTACLAVESVALORES() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(ACLAVES.size());
    for (const Key& k : ACLAVES) out.emplace_back(k.name, AVALORES[k.position]);
    return out;
}

void CLLL_BASE::LEEFICHERO_(std::string_view file, bool replaceable) {
    const auto path = platform::resolvePath(file);
    if (!path) return;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    leeTexto(text, replaceable);
}

void CLLL_BASE::leeTexto(std::string_view text, bool replaceable) {
    // An index, not a pointer: a new block may move the others.
    std::optional<std::size_t> current;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') std::erase(line, '\r');
        std::string_view l = trimBlanks(line);
        if (l.empty() || l.front() == '#') continue;
        if (const std::size_t hash = l.rfind('#'); hash != std::string_view::npos) {
            l = trimTrailingBlanks(l.substr(0, hash));
            if (l.empty()) continue;
        }
        if (l.front() == '[') {
            // A lone "[" has no name between its first and last character:
            // it is taken as a header with an empty name.
            const std::string name = runtime::upper(
                trimBlanks(l.size() >= 2 ? l.substr(1, l.size() - 2) : std::string_view{}));
            CLLL_BLOQUE* block = SIDIFERENTES ? DAMEBLOQUE_(name) : nullptr;
            if (!block) {
                block = CREABLOQUE_(name);
                block->LINEA = lineNumber;
            }
            current = static_cast<std::size_t>(block - LIBLOQUES.data());
            continue;
        }
        const std::size_t eq = l.find('=');
        if (!current || eq == std::string_view::npos) continue;
        std::string key;
        for (char c : l.substr(0, eq))
            if (c != ' ' && c != '\t') key += runtime::upperChar(c);
        const std::string value = unescapeKeyedValue(trimTrailingBlanks(l.substr(eq + 1)));
        LIBLOQUES[*current].PONVALOR(key, value, replaceable);
    }
}

bool CLLL_BASE::GRABAFICHERO_(std::string_view file) const {
    std::string text;
    for (const CLLL_BLOQUE& block : LIBLOQUES) text += block.TEXTO() + "\r\n";
    return platform::REEMPLAZAFICHERO(file, text);
}

CLLL_BLOQUE* CLLL_BASE::CREABLOQUE_(std::string_view name) {
    LIBLOQUES.emplace_back();
    LIBLOQUES.back().PONNOMBRE(name);
    return &LIBLOQUES.back();
}

CLLL_BLOQUE* CLLL_BASE::DAMEBLOQUE_(std::string_view name) {
    for (CLLL_BLOQUE& block : LIBLOQUES)
        if (block.NOMBRE == name) return &block;
    return nullptr;
}

}  // namespace vyr::common
